/*
 * Runs the skin screen from the stored preferences: opening it reads the selected gun's index,
 * turns the gun strip to that gun and clicks the button of its stored skin. buttonClick is where a
 * skin becomes the one shown, and selectSkin and buySkin then act on the index it leaves in
 * currentGunSkinIndex. The gun view's movement is shared out: onEnable sets a target, update eases
 * towards it and onDisable puts the view back. awake has to come first, as it fills the widget
 * lists and takes the resting depth the others use.
 */
#include "frontend/shop/SkinSelection.h"

#include "frontend/MainMenuManager.h"
#include "frontend/shop/GunSelection.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/Gun.h"

#include <algorithm>
#include <optional>

PR_COMPONENT(SkinSelection) {
    t.field("manager", &SkinSelection::manager);
    t.field("gunSelection", &SkinSelection::gunSelection);
    t.field("GunNameText", &SkinSelection::GunNameText);
    t.field("SkinNameText", &SkinSelection::SkinNameText);
    t.field("selectButton", &SkinSelection::selectButton);
    t.field("skinBuyMoneyText", &SkinSelection::skinBuyMoneyText);
    t.field("buyButton", &SkinSelection::buyButton);
    t.field("notEnaughCoin", &SkinSelection::notEnaughCoin);
    t.field("inUseMark", &SkinSelection::inUseMark);
    t.field("buttonsObject", &SkinSelection::buttonsObject);
    t.field("selectedSprite", &SkinSelection::selectedSprite);
    t.field("deSelectedSprite", &SkinSelection::deSelectedSprite);
    t.field("selectedWidth", &SkinSelection::selectedWidth);
    t.field("deselectedWidth", &SkinSelection::deselectedWidth);
    t.field("changePostionInY", &SkinSelection::changePostionInY);
    t.field("defaultPostionInY", &SkinSelection::defaultPostionInY);
    t.field("rectTransform", &SkinSelection::rectTransform);
    t.field("currentGunSkinIndex", &SkinSelection::currentGunSkinIndex);
    t.field("currentGunIndex", &SkinSelection::currentGunIndex);
    t.method("buttonClick", &SkinSelection::buttonClick);
    t.method("selectSkin", &SkinSelection::selectSkin);
    t.method("buySkin", &SkinSelection::buySkin);
}

using pr::ui::setActive;

namespace {

pr::SceneObject* gunViewOf(const MainMenuManager* manager) { return manager ? manager->GunView.get() : nullptr; }

// Bottom offsets of the list for six, five and four skins: what the column
// needs below the panel's own height. Any other count keeps the layout as
// configured.
std::optional<float> listBottomFor(std::size_t skins) {
    switch (skins) {
    case 6: return -736.0f;
    case 5: return -470.0f;
    case 4: return -198.0f;
    default: return std::nullopt;
    }
}

} // namespace

void SkinSelection::awake() {
    if (!manager) manager = pr::findObjectOfType<MainMenuManager>();
    if (!gunSelection) gunSelection = pr::findObjectOfType<GunSelection>(true);
    // The depth is read once, before the screen moves the view, so that each opening adds
    // kOpenDepthShift to the same base instead of to a depth already shifted.
    if (pr::SceneObject* view = gunViewOf(manager.get())) restingZ_ = view->transform().localPosition().z;
    const std::size_t count = buttonsObject.size();
    // These lists get the length of buttonsObject, with empty entries where a widget is missing,
    // so one index means the same button in each of them.
    buttonBackImages.assign(count, {});
    gunskinImages.assign(count, {});
    button.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) {
        pr::SceneObject* b = buttonsObject[i].get();
        if (!b) continue;
        button[i] = b->getComponent<pr::ui::Button>();
        buttonBackImages[i] = b->getComponent<pr::ui::Image>();
        // The skin's picture sits on the button's first child; the image on the button itself is
        // the background that marks the choice.
        if (b->childCount() > 0) gunskinImages[i] = b->child(0)->getComponent<pr::ui::Image>();
        if (button[i]) button[i]->onClick.addListener([this, i] { buttonClick(static_cast<int>(i)); });
    }
}

// The index comes from the preferences and may not fit the list, and a listed entry may itself be
// empty, so callers test the result before use.
Gun* SkinSelection::listedGun() const {
    if (!gunSelection || currentGunIndex < 0 || currentGunIndex >= static_cast<int>(gunSelection->allGuns.size()))
        return nullptr;
    return gunSelection->allGuns[currentGunIndex].get();
}

void SkinSelection::onEnable() {
    if (pr::SceneObject* view = gunViewOf(manager.get()))
        yPostion = {view->transform().localPosition().x, changePostionInY, restingZ_ + kOpenDepthShift};
    currentGunIndex = pr::Prefs::getInt(PlayerPrefHelper::SELECTED_GUN_INDEX);
    Gun* g = listedGun();
    if (!g) return;
    // The display and the name follow the listed gun, even when the shop
    // was showing another one.
    if (gunSelection && gunSelection->currentGunSelection != currentGunIndex) gunSelection->buttonClick(currentGunIndex);
    for (std::size_t i = 0; i < g->skinsImage.size() && i < gunskinImages.size(); ++i)
        if (gunskinImages[i]) gunskinImages[i]->sprite = g->skinsImage[i];
    // Copied from the strip's own label, so this has to follow the strip's switch above; read
    // earlier, it could still hold the name of another gun.
    if (GunNameText && gunSelection && gunSelection->GunNameText) GunNameText->text = gunSelection->GunNameText->text;
    // Opening goes through the same path as a press, so the name, price, preview and buttons agree
    // with the stored skin from the start.
    buttonClick(PlayerPrefHelper::getGunSkinIndex(currentGunIndex));
    sizeList(g->skins.size());
    showButtons(*g, true);
}

// Only the vertical offsets change and the x parts are written back as read. Five skins set the
// bottom to -470 and the top to 0; seven skins change nothing.
void SkinSelection::sizeList(std::size_t skins) {
    const std::optional<float> bottom = listBottomFor(skins);
    if (!rectTransform || !bottom) return;
    rectTransform->setOffsetMin({rectTransform->offsetMin().x, *bottom});
    rectTransform->setOffsetMax({rectTransform->offsetMax().x, 0});
}

// Buttons past the gun's skins are left as they are. What opening shows must therefore be hidden
// on closing, or a gun with four skins would keep the extra buttons of one with six.
void SkinSelection::showButtons(const Gun& g, bool shown) {
    for (std::size_t i = 0; i < g.skins.size() && i < buttonsObject.size(); ++i) setActive(buttonsObject[i], shown);
}

void SkinSelection::onDisable() {
    if (pr::SceneObject* view = gunViewOf(manager.get())) {
        pr::Transform& t = view->transform();
        // Set directly rather than eased, with x left where it is.
        t.setLocalPosition({t.localPosition().x, defaultPostionInY, restingZ_});
    }
    currentGunIndex = pr::Prefs::getInt(PlayerPrefHelper::SELECTED_GUN_INDEX);
    if (Gun* g = listedGun()) showButtons(*g, false);
}

void SkinSelection::update() {
    pr::SceneObject* view = gunViewOf(manager.get());
    if (!view) return;
    pr::Transform& t = view->transform();
    // Each frame covers a share of the distance that remains: at 0.02 seconds a frame the share is
    // 0.1, so the view slows as it arrives. The cap at 1 keeps a frame longer than 0.2 seconds
    // from overshooting the target.
    t.setLocalPosition(glm::mix(t.localPosition(), yPostion, std::min(pr::Time::deltaTime() * 5, 1.0f)));
}

// A skin index past the gun's lists (another build's store) shows skin 0.
void SkinSelection::buttonClick(int n) {
    Gun* g = listedGun();
    if (!g || g->skins.empty()) return;
    if (n < 0 || n >= static_cast<int>(g->skins.size())) n = 0;
    // Stored before showInUse is called below, which compares this field with the gun's stored
    // skin.
    currentGunSkinIndex = n;
    if (SkinNameText && n < static_cast<int>(g->skinNames.size())) SkinNameText->text = g->skinNames[n];
    if (skinBuyMoneyText && n < static_cast<int>(g->SkinMoney.size())) skinBuyMoneyText->text = std::to_string(g->SkinMoney[n]);
    // This is a preview on the display model only; the gun's stored skin changes in selectSkin.
    if (gunSelection && gunSelection->gun) Gun::applyMaterial(*gunSelection->gun, g->skins[n]);
    const bool owned = PlayerPrefHelper::isGunSkinUnLocked(currentGunIndex, n);
    setActive(selectButton, owned);
    setActive(buyButton, !owned);
    showInUse();
    for (std::size_t i = 0; i < buttonBackImages.size(); ++i) {
        const bool chosen = static_cast<int>(i) == n;
        if (buttonBackImages[i]) buttonBackImages[i]->sprite = chosen ? selectedSprite : deSelectedSprite;
        // buttonBackImages was sized from buttonsObject in awake, so i is a valid index for both
        // lists.
        if (auto* rect = buttonsObject[i] ? buttonsObject[i]->getComponent<pr::ui::RectTransform>() : nullptr)
            rect->sizeDelta.x = chosen ? selectedWidth : deselectedWidth;
    }
    for (std::size_t i = 0; i < g->skinsImage.size() && i < gunskinImages.size(); ++i)
        if (gunskinImages[i]) gunskinImages[i]->sprite = g->skinsImage[i];
}

// Only an owned skin can be selected, whoever asks.
void SkinSelection::selectSkin() {
    if (!PlayerPrefHelper::isGunSkinUnLocked(currentGunIndex, currentGunSkinIndex)) return;
    PlayerPrefHelper::setGunSkinIndex(currentGunIndex, currentGunSkinIndex);
    showInUse();
}

// Compares the stored skin with the one on show, so it is called after either side changes. With
// skin 2 stored and skin 3 previewed the mark is hidden; selecting skin 3 brings it up.
void SkinSelection::showInUse() {
    setActive(inUseMark, PlayerPrefHelper::getGunSkinIndex(currentGunIndex) == currentGunSkinIndex);
}

// A skin already owned is not sold twice, whoever asks.
void SkinSelection::buySkin() {
    Gun* g = listedGun();
    // A skin without an entry in the price list cannot be bought.
    if (!g || currentGunSkinIndex >= static_cast<int>(g->SkinMoney.size())) return;
    if (PlayerPrefHelper::isGunSkinUnLocked(currentGunIndex, currentGunSkinIndex)) return;
    const int price = g->SkinMoney[currentGunSkinIndex];
    // An exact amount is enough: 500 coins buy a skin priced 500 and leave 0.
    if (PlayerPrefHelper::getGameMoney() < price) {
        setActive(notEnaughCoin, true);
        return;
    }
    PlayerPrefHelper::setGameMoney(PlayerPrefHelper::getGameMoney() - price);
    PlayerPrefHelper::setGunSkinUnLocked(currentGunIndex, currentGunSkinIndex);
    // Showing the same skin again swaps Buy for Select, now that it is owned. Buying does not
    // write the gun's skin index here; that takes selectSkin.
    buttonClick(currentGunSkinIndex);
}
