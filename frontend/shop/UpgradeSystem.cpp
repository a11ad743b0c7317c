/*
 * Shows one gun's row of the capacity, reload and accuracy tables beside the next row, and sells
 * the step between them. gunChange is the full refresh: it takes the gun from the shop's strip,
 * reads its stored level and fills in the price, values, bars and button. It runs when the
 * component is enabled and again after a purchase. upGrade works from the gun, level and price
 * that gunChange left in the fields, so gunChange has to run whenever the strip shows another gun.
 */
#include "frontend/shop/UpgradeSystem.h"

#include "frontend/shop/Decimal.h"
#include "frontend/shop/GunSelection.h"
#include "level/Achievements.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/Gun.h"

#include <algorithm>

PR_COMPONENT(UpgradeSystem) {
    t.field("_gunSelection", &UpgradeSystem::_gunSelection);
    t.field("notEnougMoneyToUpgrade", &UpgradeSystem::notEnougMoneyToUpgrade);
    t.field("gunView", &UpgradeSystem::gunView);
    t.field("currentCapasityImage", &UpgradeSystem::currentCapasityImage);
    t.field("upgradableCapasityImage", &UpgradeSystem::upgradableCapasityImage);
    t.field("currentCapasityValueText", &UpgradeSystem::currentCapasityValueText);
    t.field("currentReloadImage", &UpgradeSystem::currentReloadImage);
    t.field("upgradableReloadImage", &UpgradeSystem::upgradableReloadImage);
    t.field("currentReloadValueText", &UpgradeSystem::currentReloadValueText);
    t.field("currentAccuracyImage", &UpgradeSystem::currentAccuracyImage);
    t.field("upgradableAccuracyImage", &UpgradeSystem::upgradableAccuracyImage);
    t.field("CurrentAccuracyValueText", &UpgradeSystem::CurrentAccuracyValueText);
    t.field("upgradeButton", &UpgradeSystem::upgradeButton);
    t.field("upgradeAmountText", &UpgradeSystem::upgradeAmountText);
    t.field("upgradeHint", &UpgradeSystem::upgradeHint);
    t.field("maxmimumCapasity", &UpgradeSystem::maxmimumCapasity);
    t.field("maximumReloadTime", &UpgradeSystem::maximumReloadTime);
    t.method("gunChange", &UpgradeSystem::gunChange);
    t.method("upGrade", &UpgradeSystem::upGrade);
}

using pr::ui::setActive;
using pr::ui::setText;

namespace {

void setFill(pr::ui::Image* bar, float amount) {
    // A value beyond its configured maximum gives a full bar: a capacity of 18 against 15 is 1.2,
    // held at 1.
    if (bar) bar->fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

} // namespace

void UpgradeSystem::onEnable() { gunChange(); }

// The three tables are parallel; the shortest one bounds the levels.
int UpgradeSystem::topLevel() const {
    if (!_gun) return -1;
    const std::size_t levels = std::min({_gun->Capacity.size(), _gun->ReloadTime.size(), _gun->Accuracy.size()});
    // Converted to int before the subtraction, because an unsigned zero minus one would wrap
    // round. Table lengths of 5, 5 and 4 give level 3, and an empty table gives -1.
    return static_cast<int>(levels) - 1;
}

void UpgradeSystem::gunChange() {
    // Cleared on each refresh, so a refusal for one gun does not stay up when another is shown.
    setActive(notEnougMoneyToUpgrade, false);
    _gun = _gunSelection ? _gunSelection->shownGun() : nullptr;
    const int top = topLevel();
    if (top < 0) return;
    // A stored level past the tables (another build's store) shows the top one.
    upgradeIndex = std::clamp(PlayerPrefHelper::getGunUpgradeIndex(_gun->GunName), 0, top);
    if (upgradeIndex < static_cast<int>(_gun->UpgradesMoney.size())) upgradeAmountValue = _gun->UpgradesMoney[upgradeIndex];
    setText(upgradeAmountText, std::to_string(upgradeAmountValue));
    // At the top level the next row is the current one, which makes both bars of a pair equal and
    // avoids reading past the tables.
    showValues(upgradeIndex < top ? upgradeIndex + 1 : upgradeIndex);

    const bool owned = PlayerPrefHelper::isGunUnlocked(_gun->GunName);
    const bool canUpgrade = upgradeIndex < top && owned;
    setActive(upgradeButton, canUpgrade);
    if (upgradeAmountText) upgradeAmountText->object().setActive(canUpgrade);
    if (upgradeHint) {
        upgradeHint->object().setActive(!canUpgrade);
        // An owned gun sees this hint only at its top level, so ownership alone is enough to
        // choose the text.
        upgradeHint->text = owned ? "已满级" : "购买后可升级";
    }
}

// Reads the tables unchecked: _gun must be set, and both upgradeIndex and next must lie between 0
// and topLevel(), as gunChange ensures.
void UpgradeSystem::showValues(int next) {
    const Gun& g = *_gun;
    currentCapasityValue = static_cast<float>(g.Capacity[upgradeIndex]);
    currentReloadValue = g.ReloadTime[upgradeIndex];
    CurrentAccuracyValue = static_cast<float>(g.Accuracy[upgradeIndex]);
    upgradeCapasityValue = static_cast<float>(g.Capacity[next]);
    upgradeReloadValue = g.ReloadTime[next];
    upgradeAccuracyValue = static_cast<float>(g.Accuracy[next]);
    setText(currentCapasityValueText, shortestDecimal(currentCapasityValue));
    setText(currentReloadValueText, shortestDecimal(currentReloadValue));
    setText(CurrentAccuracyValueText, shortestDecimal(CurrentAccuracyValue));

    setFill(currentCapasityImage.get(), currentCapasityValue / maxmimumCapasity);
    setFill(upgradableCapasityImage.get(), upgradeCapasityValue / maxmimumCapasity);
    // Reload bars are inverted, so a quicker reload fills more: a time of 1.2 against a maximum of
    // 3 fills 0.6.
    setFill(currentReloadImage.get(), 1 - currentReloadValue / maximumReloadTime);
    setFill(upgradableReloadImage.get(), 1 - upgradeReloadValue / maximumReloadTime);
    // Accuracy is measured against a fixed 100, so 80 fills 0.8 of the bar.
    setFill(currentAccuracyImage.get(), CurrentAccuracyValue / 100);
    setFill(upgradableAccuracyImage.get(), upgradeAccuracyValue / 100);
}

// Only an owned gun below its top level takes an upgrade, whoever asks.
void UpgradeSystem::upGrade() {
    const int top = topLevel();
    if (top < 0 || upgradeIndex >= top || !PlayerPrefHelper::isGunUnlocked(_gun->GunName)) return;
    // The price is the one gunChange put on display, and having exactly that many coins is enough.
    if (PlayerPrefHelper::getGameMoney() < upgradeAmountValue) {
        setActive(notEnougMoneyToUpgrade, true);
        setActive(gunView, false);
        return;
    }
    PlayerPrefHelper::setGameMoney(PlayerPrefHelper::getGameMoney() - upgradeAmountValue);
    PlayerPrefHelper::setGunUpgradeIndex(_gun->GunName, upgradeIndex + 1);
    // upgradeIndex still holds the level before the purchase until gunChange reads the new one,
    // hence the + 1. With five rows the top is 4, so the announcement comes on the step from 3 to
    // 4.
    if (upgradeIndex + 1 == top)
        announceAchievement(&Check_Achievements::Professional_Guns_improvements,
                            &Check_Achievements::Professional_Guns_improvements_ID);
    gunChange();
}
