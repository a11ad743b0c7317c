/*
 * Builds a complete shop scene before each test and gives the tests short helpers to open the
 * screens and read them. SetUp works in dependency order: the manager and the display stand come
 * first, then the guns, then the shop that lists those guns, and last the skin screen that points
 * back at the shop. Both panels are left hidden, so a test can still change gun tables, stored
 * keys and the wallet before openShop or openSkins activates them. One index ties everything
 * together: gun i, its model, its card and its stored selection share the same number.
 */
#pragma once
// The weapon shop and the skin screen laid out the way the shooting home
// lays them out, on five small guns whose tables the tests set, with the
// achievements component live.
#include "frontend/FrontendFixture.h"
#include "frontend/Check_Achievements.h"
#include "frontend/MainMenuManager.h"
#include "frontend/shop/GunSelection.h"
#include "frontend/shop/SkinSelection.h"
#include "frontend/shop/UpgradeSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "shell/PlayerPrefHelper.h"
#include "shooting/Gun.h"

#include <string>
#include <vector>

class ShopFixture : public FrontendFixture {
protected:
    using H = PlayerPrefHelper;

    void SetUp() override {
        FrontendFixture::SetUp();
        achievements = rt.createObject("Achievements")->addComponent<Check_Achievements>();
        // The ids double as the stored keys that earned() looks up, so the strings here and in the
        // tests must match.
        achievements->Weapon_master = "Weapon_master";
        achievements->Weapon_expert = "Weapon_expert";
        achievements->Professional_Guns_improvements = "Professional_Guns_improvements";

        // The home screen only lends the display's objects; it stays unbuilt.
        pr::SceneObject* home = rt.createObject("Home");
        // The object is switched off before the manager goes on, which is what keeps the home from
        // being built.
        home->setActive(false);
        manager = home->addComponent<MainMenuManager>();
        gunView = rt.createObject("GunView");
        // The resting place of the display. The height equals defaultPostionInY in buildSkins, and
        // the skin screen has to return the stand to this height and depth when it closes.
        gunView->transform().setLocalPosition({0, 0.95f, 0.6f});
        manager->GunView = gunView;
        manager->GunSpownPoint = rt.createObject("GunSpownPoint", gunView);

        pr::SceneObject* holder = rt.createObject("Guns");
        // Under an inactive holder the guns serve as tables and models to draw on, not as objects
        // live in the scene.
        holder->setActive(false);
        for (int i = 0; i < 5; ++i) addGun(holder, i);
        buildShop();
        buildSkins();
        // The player starts with gun 0 and its first skin; the other four guns are left for the
        // tests to unlock or buy.
        H::setGunUnLocked("Gun0");
        H::setGunSkinUnLocked(0, 0);
    }

    // Prices rise with the index: gun 0 is free, gun 2 costs 2000 and gun 4 costs 4000. The stat
    // tables hold four levels and UpgradesMoney three prices, where entry n pays for the step from
    // level n to n + 1. The four skin tables are parallel, so a test that changes the number of
    // skins must resize them all.
    void addGun(pr::SceneObject* holder, int i) {
        pr::SceneObject* o = rt.createObject("Gun" + std::to_string(i), holder);
        Gun* g = o->addComponent<Gun>();
        g->GunName = "Gun" + std::to_string(i);
        g->GunMoney = i == 0 ? 0 : 1000 * i;
        g->Capacity = {5, 6, 7, 8};
        g->ReloadTime = {2.4f, 2.1f, 1.8f, 1.5f};
        g->Accuracy = {60, 70, 80, 90};
        g->UpgradesMoney = {100, 200, 300};
        g->skinNames = {"经典", "沙漠", "黄金"};
        g->skins = {"materials/gun_black", "materials/gun_tan", "materials/gun_gold"};
        g->skinsImage = {"pic" + std::to_string(i) + "_0", "pic" + std::to_string(i) + "_1", "pic" + std::to_string(i) + "_2"};
        g->SkinMoney = {0, 800, 2500};
        pr::SceneObject* model = rt.createObject("Model", o);
        model->addComponent<pr::MeshRenderer>();
        // A second renderer below the first gives the model more than one part; materialOf reads
        // the first one found.
        rt.createObject("Barrel", model)->addComponent<pr::MeshRenderer>();
        g->gunPrefab = model;
        guns.push_back(g);
    }

    // Panels and prompts stay hidden until the game shows them.
    pr::SceneObject* hidden(const std::string& name, pr::SceneObject* parent = nullptr) {
        // Made and then switched off, so components added to it afterwards go onto an inactive
        // object and can be wired in any order before it opens.
        pr::SceneObject* o = make(name, parent);
        o->setActive(false);
        return o;
    }

    // A card as the shop's strip holds it: background and button, and a face
    // with the lock, the picture and the name.
    pr::SceneObject* card(const std::string& name, pr::SceneObject* parent) {
        pr::SceneObject* c = make(name, parent);
        c->addComponent<pr::ui::Image>();
        c->addComponent<pr::ui::Button>();
        // The shop is handed the whole card and not its parts. Its lock, picture, name and
        // background lists, which the tests read, are filled from this structure.
        pr::SceneObject* face = make("Face", c);
        make("Lock", face);
        image("Picture", face);
        text("Name", face);
        return c;
    }

    // Needs guns to hold all five entries, since it indexes them directly. The shop and the
    // upgrade system sit on the same panel, so one activation opens both, and each holds a
    // reference to the other.
    void buildShop() {
        shopPanel = hidden("WeaponCanvas");
        shop = shopPanel->addComponent<GunSelection>();
        upgrades = shopPanel->addComponent<UpgradeSystem>();
        shop->manager = manager;
        shop->_upgradeSystem = upgrades;
        shop->GunNameText = text("GunName", shopPanel);
        pr::SceneObject* strip = make("Strip", shopPanel);
        for (int i = 0; i < 5; ++i) {
            // The three lists are filled in the same pass because they are read by one shared gun
            // index.
            shop->allGuns.push_back(guns[i]);
            shop->gunPrefabs.push_back(guns[i]->gunPrefab);
            shop->buttonsObject.push_back(card("Card" + std::to_string(i), strip));
        }
        shop->selectedSprite = "chosen";
        shop->deSelectedSprite = "plain";
        shop->Panel = strip->getComponent<pr::ui::RectTransform>();
        shop->leftArrow = make("Left", shopPanel);
        shop->rightArrow = make("Right", shopPanel);
        shop->buyButton = make("Buy", shopPanel);
        // The order of these children matters: buyText(1) reads the crossed-out price and
        // buyText(2) the price to pay.
        text("Title", shop->buyButton.get());
        text("Was", shop->buyButton.get());
        text("Price", shop->buyButton.get());
        shop->NotEnoughMoney_Prompt = hidden("NotEnough", shopPanel);
        shop->unLockedButtons = make("Owned", shopPanel);
        // A child of the owned controls, yet it keeps a flag of its own: for a gun on sale the
        // parent is hidden while this button still counts as shown().
        shop->skinSelectionButton = make("Customize", shop->unLockedButtons.get());

        upgrades->_gunSelection = shop;
        upgrades->notEnougMoneyToUpgrade = hidden("UpgradePrompt", shopPanel);
        upgrades->gunView = gunView;
        upgrades->currentCapasityImage = image("CapacityNow", shopPanel);
        upgrades->upgradableCapasityImage = image("CapacityNext", shopPanel);
        upgrades->currentCapasityValueText = text("Capacity", shopPanel);
        upgrades->currentReloadImage = image("ReloadNow", shopPanel);
        upgrades->upgradableReloadImage = image("ReloadNext", shopPanel);
        upgrades->currentReloadValueText = text("Reload", shopPanel);
        upgrades->currentAccuracyImage = image("AccuracyNow", shopPanel);
        upgrades->upgradableAccuracyImage = image("AccuracyNext", shopPanel);
        upgrades->CurrentAccuracyValueText = text("Accuracy", shopPanel);
        upgrades->upgradeButton = make("Upgrade", shopPanel);
        upgrades->upgradeAmountText = text("UpgradePrice", shopPanel);
        upgrades->upgradeHint = text("UpgradeHint", shopPanel);
    }

    // Must run after buildShop, because the screen keeps a pointer to the shop and repaints the
    // model that the shop put on the stand.
    void buildSkins() {
        skinPanel = hidden("SkinCanvas");
        skins = skinPanel->addComponent<SkinSelection>();
        skins->manager = manager;
        skins->gunSelection = shop;
        skins->GunNameText = text("GunName", skinPanel);
        skins->SkinNameText = text("SkinName", skinPanel);
        skins->selectButton = make("Select", skinPanel);
        skins->skinBuyMoneyText = text("Price", skinPanel);
        skins->buyButton = make("Buy", skinPanel);
        skins->notEnaughCoin = hidden("NotEnough", skinPanel);
        skins->inUseMark = make("InUse", skinPanel);
        pr::SceneObject* list = make("List", skinPanel);
        // Six buttons are more than the three skins of a default gun; they start hidden and the
        // screen shows as many as the selected gun has skins.
        for (int i = 0; i < 6; ++i) {
            pr::SceneObject* b = make("Skin" + std::to_string(i), list);
            b->addComponent<pr::ui::Image>();
            b->addComponent<pr::ui::Button>();
            image("Picture", b);
            b->setActive(false);
            skins->buttonsObject.push_back(b);
        }
        skins->selectedSprite = "chosen";
        skins->deSelectedSprite = "plain";
        skins->selectedWidth = 380;
        skins->deselectedWidth = 340;
        skins->changePostionInY = 1.3f;
        skins->defaultPostionInY = 0.95f;
        skins->rectTransform = list->getComponent<pr::ui::RectTransform>();
    }

    // Switching off first makes the second call a real change even if the shop is already open, so
    // a test can call this again after altering stored values.
    void openShop() {
        shopPanel->setActive(false);
        shopPanel->setActive(true);
    }
    // Unlike openShop this does not close first, so call closeSkins before opening the screen a
    // second time.
    void openSkins() { skinPanel->setActive(true); }
    void closeSkins() { skinPanel->setActive(false); }

    // An empty reference counts as not shown. Only the object's own flag is read, so a control can
    // be shown here while a parent panel is hidden.
    static bool shown(const pr::Ref<pr::SceneObject>& o) { return o && o->activeSelf(); }
    std::string buyText(int child) { return shop->buyButton->child(child)->getComponent<pr::ui::Text>()->text; }
    static std::string materialOf(pr::SceneObject& model) {
        // Both front() calls need something to return: the model must have a renderer, and that
        // renderer a material.
        return model.getComponentsInChildren<pr::MeshRenderer>(true).front()->materials.front();
    }
    bool earned(const std::string& achievement) { return pr::Prefs::getInt(achievement) == 1; }

    Check_Achievements* achievements = nullptr;
    MainMenuManager* manager = nullptr;
    pr::SceneObject* gunView = nullptr;
    // Filled in index order by addGun, so guns[i] is the gun named "Gun" plus i.
    std::vector<Gun*> guns;
    pr::SceneObject* shopPanel = nullptr;
    GunSelection* shop = nullptr;
    UpgradeSystem* upgrades = nullptr;
    pr::SceneObject* skinPanel = nullptr;
    SkinSelection* skins = nullptr;
};
