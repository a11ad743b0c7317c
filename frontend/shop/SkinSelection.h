#pragma once
// The skin screen ("枪械定制"): the skins of the selected gun as a column of
// buttons with a picture each; choosing one previews it on the display
// model and offers Select for an owned skin or Buy for coins. The gun
// display glides up while the screen is open and snaps back when it closes.
#include "platform/core/Component.h"

#include <string>
#include <vector>

class Gun;
class GunSelection;
class MainMenuManager;
namespace pr::ui {
class Button;
class Image;
class RectTransform;
class Text;
}

class SkinSelection : public pr::Component {
public:
    pr::Ref<MainMenuManager> manager;
    pr::Ref<GunSelection> gunSelection;
    pr::Ref<pr::ui::Text> GunNameText;
    pr::Ref<pr::ui::Text> SkinNameText;
    pr::Ref<pr::SceneObject> selectButton;
    pr::Ref<pr::ui::Text> skinBuyMoneyText;
    pr::Ref<pr::SceneObject> buyButton;
    pr::Ref<pr::SceneObject> notEnaughCoin;
    // Shown while the chosen skin is the one the gun uses.
    pr::Ref<pr::SceneObject> inUseMark;
    std::vector<pr::Ref<pr::SceneObject>> buttonsObject;
    std::string selectedSprite, deSelectedSprite;
    float selectedWidth = 0, deselectedWidth = 0;
    float changePostionInY = 0;
    float defaultPostionInY = 0;
    pr::Ref<pr::ui::RectTransform> rectTransform;
    pr::Vec3 yPostion{0};
    std::vector<pr::Ref<pr::ui::Image>> buttonBackImages;
    std::vector<pr::Ref<pr::ui::Image>> gunskinImages;
    std::vector<pr::Ref<pr::ui::Button>> button;
    int currentGunSkinIndex = 0;
    int currentGunIndex = 0;

    // How far back the gun display stands while the screen is open.
    static constexpr float kOpenDepthShift = 0.08f;

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

    void buttonClick(int buttonNo);
    void selectSkin();
    void buySkin();

private:
    // The gun whose skins are listed, or nullptr when there is none.
    Gun* listedGun() const;
    void sizeList(std::size_t skins);
    void showButtons(const Gun& g, bool shown);
    void showInUse();

    float restingZ_ = 0;  // the gun display's own depth, taken when the screen is built
};
