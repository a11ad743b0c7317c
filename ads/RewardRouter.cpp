/*
 * Connects reward keys to game actions. While the program's statics are set up, registerRewards
 * gives the SDK's receiver a handler for each key. A handler then either adds to the wallet
 * directly or looks up the level menus, garage or main menu at the moment of the call. Nothing is
 * cached here, so a screen that has been replaced since start-up is not called by mistake.
 */
#include "ads/RewardRouter.h"

#include "frontend/MainMenuManager.h"
#include "level/LevelUIManager.h"
#include "platform/core/Runtime.h"
#include "platform/services/GameEntry.h"
#include "shell/PlayerPrefHelper.h"

namespace {

// The garage lives in the driving game's folder; it is reached by its
// registered name so the two games do not depend on each other.
pr::Component* liveCarSelect() {
    pr::Component* found = nullptr;
    if (pr::Runtime* rt = pr::Runtime::current())
        rt->forEachObject(
            [&](pr::SceneObject& o) {
                // The walk has no early exit, so the test on found keeps the first enabled match
                // and skips later ones.
                for (const auto& c : o.components())
                    if (!found && c->typeInfo().name == "CarSelect" && c->isActiveAndEnabled()) found = c.get();
            },
            false);
    return found;
}

// The SDK's receiver gets the game's rewards when the program starts.
[[maybe_unused]] const bool registeredWithSdk = RewardRouter::registerRewards(pr::GameEntry::Receiver());

} // namespace

bool RewardRouter::registerRewards(pr::NativeMsgReceiver& receiver) {
    // Using &= instead of && means a key that is already taken does not stop the remaining ones
    // from being registered.
    bool all = true;
    all &= receiver.add("AddBullet", &RewardRouter::continueLevel);
    all &= receiver.add("AddTime", &RewardRouter::continueLevel);
    all &= receiver.add("AddMoney500", &RewardRouter::addMoney500);
    all &= receiver.add("UnlockFree", &RewardRouter::unlockFreeMode);
    all &= receiver.add("DoubleReward", &RewardRouter::doubleReward);
    all &= receiver.add("GetCoinFree", &RewardRouter::coinsBeforeLevel);
    all &= receiver.add("AddMoney1000", &RewardRouter::addMoney1000);
    return all;
}

void RewardRouter::continueLevel(const std::string& key) {
    if (key.empty()) return;
    if (LevelUIManager* menus = LevelUIManager::LevelUIManagerIns.get()) menus->callBackAdShown();
}

void RewardRouter::addMoney500(const std::string& key) {
    if (!key.empty()) PlayerPrefHelper::addGameMoney(500);
}

void RewardRouter::unlockFreeMode(const std::string& key) {
    if (key.empty()) return;
    // The method is found by its registered name, so renaming it in the garage would not show up
    // here as a compile error.
    if (pr::Component* garage = liveCarSelect()) garage->callMethod("OnVideoUnlockFree");
}

void RewardRouter::doubleReward(const std::string& key) {
    if (key.empty()) return;
    if (LevelUIManager* menus = LevelUIManager::LevelUIManagerIns.get()) menus->callBackRewards_2x();
}

void RewardRouter::coinsBeforeLevel(const std::string& key) {
    if (key.empty()) return;
    if (MainMenuManager* home = MainMenuManager::instance()) home->ShowExtraAdCallBack();
}

void RewardRouter::addMoney1000(const std::string& key) {
    if (!key.empty()) PlayerPrefHelper::addGameMoney(1000);
}
