#pragma once
// The weapon shop's gun strip: one button per gun with its picture in the
// selected skin, name and lock; the chosen gun turns on the display stand
// with its shot sound, and an owned gun becomes the selected gun at once.
// A gun not owned shows its price and can be bought with coins.
#include "platform/core/Component.h"

#include <string>
#include <vector>

class Gun;
class MainMenuManager;
class UpgradeSystem;
namespace pr {
class AudioSource;
}
namespace pr::ui {
class Button;
class Image;
class RectTransform;
class Text;
}

class GunSelection : public pr::Component {
public:
    pr::Ref<MainMenuManager> manager;
    pr::Ref<pr::AudioSource> audioSource;
    pr::Ref<UpgradeSystem> _upgradeSystem;
    pr::Ref<pr::ui::Text> GunNameText;
    std::vector<pr::Ref<Gun>> allGuns;
    std::vector<pr::Ref<pr::SceneObject>> gunPrefabs;
    std::vector<pr::Ref<pr::SceneObject>> buttonsObject;
    std::string selectedSprite, deSelectedSprite;
    pr::Ref<pr::ui::RectTransform> Panel;
    pr::Ref<pr::SceneObject> leftArrow, rightArrow;
    pr::Ref<pr::SceneObject> buyButton;
    pr::Ref<pr::SceneObject> NotEnoughMoney_Prompt;
    pr::Ref<pr::SceneObject> unLockedButtons;
    pr::Ref<pr::SceneObject> skinSelectionButton;
    std::vector<pr::Ref<pr::ui::Image>> buttonBackImages;
    std::vector<pr::Ref<pr::ui::Text>> buttonGunNameText;
    std::vector<pr::Ref<pr::ui::Image>> buttonGunImage;
    std::vector<pr::Ref<pr::SceneObject>> buttonLockObject;
    std::vector<pr::Ref<pr::ui::Button>> button;
    int currentGunSelection = 0;
    pr::Ref<pr::SceneObject> gun;

    // The gun index without a skin screen.
    static constexpr int kNoSkinGun = 4;
    // How far the strip may sit from its centre before an arrow hides.
    static constexpr float kArrowEdge = 270;

    void awake() override;
    void onEnable() override;
    void update() override;

    void buttonClick(int buttonNo);
    void buyGun();
    void CheackGunLockedOrNot();

    // The gun shown, or nullptr when the list has none at that index.
    Gun* shownGun() const;

private:
    void showPrice(const Gun& shown);
    void showModel(int n, const Gun& shown);
};
