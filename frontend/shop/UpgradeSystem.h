#pragma once
// The weapon shop's stat bars: capacity, reload time and accuracy of the gun
// shown, at its stored upgrade level and at the next one, and buying that
// next level for coins (an owned gun below its top level only).
#include "platform/core/Component.h"

class Gun;
class GunSelection;
namespace pr::ui {
class Image;
class Text;
}

class UpgradeSystem : public pr::Component {
public:
    pr::Ref<GunSelection> _gunSelection;
    pr::Ref<pr::SceneObject> notEnougMoneyToUpgrade;
    pr::Ref<pr::SceneObject> gunView;
    pr::Ref<pr::ui::Image> currentCapasityImage, upgradableCapasityImage;
    pr::Ref<pr::ui::Text> currentCapasityValueText;
    float currentCapasityValue = 0, upgradeCapasityValue = 0;
    pr::Ref<pr::ui::Image> currentReloadImage, upgradableReloadImage;
    pr::Ref<pr::ui::Text> currentReloadValueText;
    float currentReloadValue = 0, upgradeReloadValue = 0;
    pr::Ref<pr::ui::Image> currentAccuracyImage, upgradableAccuracyImage;
    pr::Ref<pr::ui::Text> CurrentAccuracyValueText;
    float CurrentAccuracyValue = 0, upgradeAccuracyValue = 0;
    pr::Ref<pr::SceneObject> upgradeButton;
    pr::Ref<pr::ui::Text> upgradeAmountText;
    // Says why no upgrade is offered (the top level, or a gun not owned); hidden otherwise.
    pr::Ref<pr::ui::Text> upgradeHint;
    int upgradeAmountValue = 0;
    float maxmimumCapasity = 15;
    float maximumReloadTime = 3;
    pr::Ref<Gun> _gun;
    int upgradeIndex = 0;

    void onEnable() override;

    void gunChange();
    void upGrade();

private:
    // The stat tables' last index, -1 when the gun has none.
    int topLevel() const;
    void showValues(int next);
};
