/*
 * Runs the weapon shop: it shows one gun at a time, stores the selection and sells guns. awake
 * caches the parts of each button, and onEnable then replays the stored selection through
 * buttonClick, which every change of gun passes through. buttonClick sets the buttons and prices,
 * rebuilds the model and informs the upgrade system. The button, gun and prefab lists share one
 * index, and currentGunSelection remembers which gun buyGun will sell.
 */
#include "frontend/shop/GunSelection.h"

#include "frontend/MainMenuManager.h"
#include "frontend/shop/Decimal.h"
#include "frontend/shop/UpgradeSystem.h"
#include "level/Achievements.h"
#include "level/ChildPath.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/Gun.h"

PR_COMPONENT(GunSelection) {
    t.field("manager", &GunSelection::manager);
    t.field("audioSource", &GunSelection::audioSource);
    t.field("_upgradeSystem", &GunSelection::_upgradeSystem);
    t.field("GunNameText", &GunSelection::GunNameText);
    t.field("allGuns", &GunSelection::allGuns);
    t.field("gunPrefabs", &GunSelection::gunPrefabs);
    t.field("buttonsObject", &GunSelection::buttonsObject);
    t.field("selectedSprite", &GunSelection::selectedSprite);
    t.field("deSelectedSprite", &GunSelection::deSelectedSprite);
    t.field("Panel", &GunSelection::Panel);
    t.field("leftArrow", &GunSelection::leftArrow);
    t.field("rightArrow", &GunSelection::rightArrow);
    t.field("buyButton", &GunSelection::buyButton);
    t.field("NotEnoughMoney_Prompt", &GunSelection::NotEnoughMoney_Prompt);
    t.field("unLockedButtons", &GunSelection::unLockedButtons);
    t.field("skinSelectionButton", &GunSelection::skinSelectionButton);
    t.field("currentGunSelection", &GunSelection::currentGunSelection);
    t.method("buttonClick", &GunSelection::buttonClick);
    t.method("buyGun", &GunSelection::buyGun);
    t.method("CheackGunLockedOrNot", &GunSelection::CheackGunLockedOrNot);
}

using pr::ui::setActive;

namespace {

// Ownership is stored under the gun's name, so renaming a gun makes an owned one look locked.
bool owned(const Gun& g) { return PlayerPrefHelper::isGunUnlocked(g.GunName); }

// Moves the model so that its parts' middle stands over the spawn point,
// which it turns about.
void standOnItsMiddle(pr::SceneObject& model, const pr::Transform& spawnPoint) {
    const auto parts = model.getComponentsInChildren<pr::MeshRenderer>(true);
    if (parts.empty()) return;
    pr::Vec3 middle(0);
    // Sums the part positions in the spawn point's own space, which is also the model's parent
    // space. With two parts at x 1 and 3 the middle is 2, so the model moves to x -2; the height
    // stays 0. This works only if the model stood at local zero beforehand, as showModel ensures.
    for (const pr::MeshRenderer* r : parts) middle += spawnPoint.inverseTransformPoint(r->transform().position());
    middle /= static_cast<float>(parts.size());
    model.transform().setLocalPosition(-pr::Vec3(middle.x, 0, middle.z));
}

// The picture of the skin the player selected for gun `index`.
std::string selectedSkinPicture(const Gun& g, int index) {
    // An index outside the picture list falls back to the first picture, or to an empty name when
    // the gun has none.
    const int skin = PlayerPrefHelper::getGunSkinIndex(index);
    if (skin < 0 || skin >= static_cast<int>(g.skinsImage.size())) return g.skinsImage.empty() ? "" : g.skinsImage[0];
    return g.skinsImage[skin];
}

} // namespace

void GunSelection::awake() {
    const std::size_t count = buttonsObject.size();
    // All five lists get the full button count, so a missing button leaves empty entries and the
    // other indices still line up.
    buttonBackImages.assign(count, {});
    buttonGunNameText.assign(count, {});
    buttonGunImage.assign(count, {});
    buttonLockObject.assign(count, {});
    button.assign(count, {});
    for (std::size_t i = 0; i < count; ++i) {
        pr::SceneObject* b = buttonsObject[i].get();
        if (!b) continue;
        button[i] = b->getComponent<pr::ui::Button>();
        buttonBackImages[i] = b->getComponent<pr::ui::Image>();
        // The paths pick children by position: under the button's first child come the lock, the
        // picture and the name, in that order. Reordering the children in the scene breaks these
        // lookups.
        buttonLockObject[i] = childAt(b, {0, 0});
        buttonGunImage[i] = componentAt<pr::ui::Image>(b, {0, 1});
        buttonGunNameText[i] = componentAt<pr::ui::Text>(b, {0, 2});
        if (buttonGunNameText[i] && i < allGuns.size() && allGuns[i]) buttonGunNameText[i]->text = allGuns[i]->GunName;
    }
    CheackGunLockedOrNot();
    // Each listener captures its own copy of i, so the third button calls buttonClick(2).
    for (std::size_t i = 0; i < count; ++i)
        if (button[i]) button[i]->onClick.addListener([this, i] { buttonClick(static_cast<int>(i)); });
}

void GunSelection::CheackGunLockedOrNot() {
    for (std::size_t i = 0; i < buttonLockObject.size() && i < allGuns.size(); ++i)
        if (allGuns[i]) setActive(buttonLockObject[i], !owned(*allGuns[i]));
}

void GunSelection::onEnable() {
    // Pictures are refreshed on every opening because the player may have selected another skin
    // since the last one.
    for (std::size_t i = 0; i < buttonGunImage.size() && i < allGuns.size(); ++i)
        if (buttonGunImage[i] && allGuns[i]) buttonGunImage[i]->sprite = selectedSkinPicture(*allGuns[i], static_cast<int>(i));
    buttonClick(pr::Prefs::getInt(PlayerPrefHelper::SELECTED_GUN_INDEX));
}

void GunSelection::update() {
    if (!Panel) return;
    // The two ranges overlap when kArrowEdge is positive: near the centre both arrows show, and
    // beyond an edge only one does.
    const float x = Panel->anchoredPosition.x;
    setActive(leftArrow, x < kArrowEdge);
    setActive(rightArrow, x >= -kArrowEdge);
}

// Returns null for an index outside the list or an empty entry, which buyGun takes as nothing to
// sell.
Gun* GunSelection::shownGun() const {
    if (currentGunSelection < 0 || currentGunSelection >= static_cast<int>(allGuns.size())) return nullptr;
    return allGuns[currentGunSelection].get();
}

// A stored index without a gun (a store written by another build) shows gun 0.
void GunSelection::buttonClick(int n) {
    if (n < 0 || n >= static_cast<int>(allGuns.size()) || !allGuns[n]) n = 0;
    // The reset to 0 does not guarantee a gun, so an empty list or a missing gun 0 stops here,
    // before anything is dereferenced.
    if (allGuns.empty() || !allGuns[n]) return;
    const Gun& shown = *allGuns[n];
    setActive(NotEnoughMoney_Prompt, false);
    setActive(skinSelectionButton, n != kNoSkinGun);
    // A price of 0 makes a gun usable even without an unlock record.
    const bool usable = owned(shown) || shown.GunMoney == 0;
    // Only a usable gun becomes the stored selection. Looking at a locked one leaves the previous
    // choice in the store, and the next opening returns to it.
    if (usable) pr::Prefs::setInt(PlayerPrefHelper::SELECTED_GUN_INDEX, n);
    else showPrice(shown);
    setActive(buyButton, !usable);
    setActive(unLockedButtons, usable);
    // Set for locked guns as well, since buyGun sells whatever is shown, and set before the
    // upgrade system is told of the change.
    currentGunSelection = n;
    for (std::size_t i = 0; i < buttonBackImages.size(); ++i)
        if (buttonBackImages[i]) buttonBackImages[i]->sprite = static_cast<int>(i) == n ? selectedSprite : deSelectedSprite;
    showModel(n, shown);
    if (_upgradeSystem) _upgradeSystem->gunChange();
}

// The crossed-out price is half as much again as the real one.
void GunSelection::showPrice(const Gun& shown) {
    // The product is a double, so a price of 1001 is written as "1501.5" and 1000 as "1500".
    if (auto* was = componentAt<pr::ui::Text>(buyButton.get(), {1})) was->text = shortestDecimal(shown.GunMoney * 1.5);
    if (auto* price = componentAt<pr::ui::Text>(buyButton.get(), {2})) price->text = std::to_string(shown.GunMoney);
}

void GunSelection::showModel(int n, const Gun& shown) {
    // The old model goes first and the reference is cleared, so a gun without a prefab or spawn
    // point shows no model instead of the previous one.
    if (gun) pr::destroy(gun.get());
    gun = nullptr;
    pr::SceneObject* spawnPoint = manager ? manager->GunSpownPoint.get() : nullptr;
    if (n < static_cast<int>(gunPrefabs.size()) && gunPrefabs[n] && spawnPoint) {
        gun = pr::instantiate(*gunPrefabs[n], spawnPoint);
        gun->transform().setLocalPosition(pr::Vec3(0));
        standOnItsMiddle(*gun, spawnPoint->transform());
        gun->setActive(true);
    }
    if (GunNameText) GunNameText->text = shown.GunName;
    if (audioSource) audioSource->playOneShot(shown.shootAudioClip);
    // An index outside the gun's skins leaves the model with the materials of its prefab.
    const int skin = PlayerPrefHelper::getGunSkinIndex(n);
    if (gun && skin >= 0 && skin < static_cast<int>(shown.skins.size())) Gun::applyMaterial(*gun, shown.skins[skin]);
}

// A gun already owned is not sold twice, whoever asks.
void GunSelection::buyGun() {
    Gun* shown = shownGun();
    if (!shown || owned(*shown)) return;
    const int price = shown->GunMoney;
    // A balance equal to the price is enough. A refusal changes nothing but the prompt, which the
    // next buttonClick hides.
    if (PlayerPrefHelper::getGameMoney() < price) {
        setActive(NotEnoughMoney_Prompt, true);
        return;
    }
    PlayerPrefHelper::setGunUnLocked(shown->GunName);
    // Skin 0 comes with the gun, stored under the gun's index and not its name.
    PlayerPrefHelper::setGunSkinUnLocked(currentGunSelection, 0);
    PlayerPrefHelper::setGameMoney(PlayerPrefHelper::getGameMoney() - price);
    // Shows the same gun again now that it is owned, which selects it and replaces the buy button.
    // This has to follow the unlock above, or the gun would still count as locked.
    buttonClick(currentGunSelection);
    CheackGunLockedOrNot();
    announceAchievement(&Check_Achievements::Weapon_master, &Check_Achievements::Weapon_master_ID);
    // Depends on the position in the list, not on how many guns are owned: with 8 guns, buying
    // index 7 triggers it.
    if (currentGunSelection + 1 == static_cast<int>(allGuns.size()))
        announceAchievement(&Check_Achievements::Weapon_expert, &Check_Achievements::Weapon_expert_ID);
}
