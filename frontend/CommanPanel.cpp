/*
 * Shows the wallet and the player's profile, then keeps the balance and name current by polling in
 * update. showMoney remembers the amount it printed, so the text is rebuilt only when the wallet
 * differs. The video offer has two halves: one method requests the ad under a reward name, and the
 * other adds the coins.
 */
#include "frontend/CommanPanel.h"

#include "frontend/Check_Achievements.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

#include <cstdlib>

PR_COMPONENT(CommanPanel) {
    t.field("UserNameText", &CommanPanel::UserNameText);
    t.field("UserImage", &CommanPanel::UserImage);
    t.field("GameMoneyText", &CommanPanel::GameMoneyText);
    t.field("GameMoneyValue", &CommanPanel::GameMoneyValue);
    t.method("OnClickGetCoin500", &CommanPanel::OnClickGetCoin500);
    t.method("VideoGetCoin500", &CommanPanel::VideoGetCoin500);
}

namespace {
constexpr int kVideoCoins = 500;
}

std::string CommanPanel::makeVisibleMoney(int Money) {
    // The value is widened before its sign is dropped, because the lowest int has no positive
    // counterpart in an int.
    const std::string digits = std::to_string(std::llabs(static_cast<long long>(Money)));
    std::string grouped;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three: 1234567 gets one with 6
        // left and one with 3 left. The test on i keeps 123456 from starting with a comma.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
        grouped += digits[i];
    }
    return Money < 0 ? "-" + grouped : grouped;
}

void CommanPanel::start() {
    // The first draw is unconditional: GameMoneyValue starts at 0, so update would see no change
    // for an empty wallet.
    showMoney(PlayerPrefHelper::getGameMoney());
    if (Check_Achievements* profile = Check_Achievements::instance()) {
        if (auto* name = UserNameText.get()) name->text = profile->profileName;
        // An empty picture name keeps the sprite the image already has.
        if (auto* picture = UserImage.get(); picture && !profile->_myImage.empty()) picture->sprite = profile->_myImage;
    }
}

void CommanPanel::update() {
    if (const int money = PlayerPrefHelper::getGameMoney(); money != GameMoneyValue) showMoney(money);
    // The sign-in finishes while the frame is on screen; its name shows at once.
    if (Check_Achievements* profile = Check_Achievements::instance())
        if (auto* name = UserNameText.get(); name && name->text != profile->profileName) name->text = profile->profileName;
}

void CommanPanel::showMoney(int money) {
    GameMoneyValue = money;
    if (auto* t = GameMoneyText.get()) t->text = makeVisibleMoney(money);
}

void CommanPanel::OnClickGetCoin500() { pr::GameEntry::Ad().ShowRewardedVideoAd({"AddMoney500"}); }

void CommanPanel::VideoGetCoin500() { PlayerPrefHelper::addGameMoney(kVideoCoins); }
