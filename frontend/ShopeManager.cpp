/*
 * Keeps the coin display in step with the wallet through two kinds of count. coinAdd starts one
 * that writes the wallet when it ends; otherwise update calls followWallet, which counts towards a
 * balance already stored. Both go through showAmount, so shownMoney_ always matches the last
 * amount displayed and one kind can take over from the other.
 */
#include "frontend/ShopeManager.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>
#include <limits>

PR_COMPONENT(ShopeManager) {
    t.field("freeCoinAds", &ShopeManager::freeCoinAds);
    t.field("gameMoneyText", &ShopeManager::gameMoneyText);
    t.field("gameMoneyAnimator", &ShopeManager::gameMoneyAnimator);
    t.field("_audio", &ShopeManager::_audio);
    t.field("_MoneyCollectingSoundClip", &ShopeManager::_MoneyCollectingSoundClip);
    t.method("coinAdd", &ShopeManager::coinAdd);
    t.method("adShown", &ShopeManager::adShown);
}

namespace {
constexpr int kCountFrames = 100;
constexpr const char* kRunningParameter = "isUpdateGameMoney";
} // namespace

// Opening the store shows the balance as it is; only later rewards count up.
void ShopeManager::onEnable() {
    // A zero step marks that no catch-up is running, so the next rise picks its own step and plays
    // the sound again.
    catchUpStep_ = 0;
    showAmount(PlayerPrefHelper::getGameMoney());
}

// Display only: the wallet already holds the new balance.
void ShopeManager::followWallet() {
    const int wallet = PlayerPrefHelper::getGameMoney();
    // Reaching or dropping below the shown amount ends the catch-up. The animator is touched only
    // on a drop or when a count was running, not on every idle frame.
    if (wallet <= shownMoney_) {
        if (wallet < shownMoney_ || catchUpStep_ > 0) setAnimatorFlag(false);
        catchUpStep_ = 0;
        showAmount(wallet);
        return;
    }
    if (catchUpStep_ == 0) {
        // The step is fixed when the count starts: a rise from 1000 to 1500 gives 5 a frame, and a
        // rise of 30 gives 1 instead of 0.
        catchUpStep_ = std::max((wallet - shownMoney_) / kCountFrames, 1);
        if (auto* a = _audio.get()) a->playOneShot(_MoneyCollectingSoundClip);
        setAnimatorFlag(true);
    }
    // The cap makes the last step land exactly on the balance when the step does not divide the
    // rise evenly.
    showAmount(std::min(shownMoney_ + catchUpStep_, wallet));
}

void ShopeManager::coinAdd(int money) {
    isUpdateGameMoney = true;
    currentGameMoney = PlayerPrefHelper::getGameMoney();
    // Small additions still count up, one coin a frame, instead of never arriving.
    IncrementRatio = money >= 0 ? std::max(money / kCountFrames, 1) : money / kCountFrames;
    updateGameMoney = PlayerPrefHelper::addCoins(currentGameMoney, money);
}

void ShopeManager::adShown() { coinAdd(freeCoinAds); }

void ShopeManager::update() {
    if (!isUpdateGameMoney) {
        followWallet();
        return;
    }
    // A count that reached the int limit cannot step past its target.
    if (updateGameMoney < currentGameMoney || currentGameMoney == std::numeric_limits<int>::max()) {
        // When the target lies below the start, as after a deduction, this is reached on the first
        // update, with no steps or sound.
        finishCount();
        return;
    }
    setAnimatorFlag(true);
    currentGameMoney = PlayerPrefHelper::addCoins(currentGameMoney, IncrementRatio);
    showAmount(currentGameMoney);
    if (!isAudioPlay) {
        if (auto* a = _audio.get()) a->playOneShot(_MoneyCollectingSoundClip);
        isAudioPlay = true;
    }
}

void ShopeManager::finishCount() {
    // The target is written, not the running count, which may have stepped past it.
    PlayerPrefHelper::setGameMoney(updateGameMoney);
    showAmount(updateGameMoney);
    isUpdateGameMoney = false;
    isAudioPlay = false;
    setAnimatorFlag(false);
}

void ShopeManager::showAmount(int amount) {
    shownMoney_ = amount;
    if (auto* t = gameMoneyText.get()) t->text = std::to_string(amount);
}

void ShopeManager::setAnimatorFlag(bool running) {
    if (auto* a = gameMoneyAnimator.get()) a->setBool(kRunningParameter, running);
}
