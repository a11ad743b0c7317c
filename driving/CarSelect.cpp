/*
 * Runs the garage page around one index, ID: showChosenCar reads it from the store, NextCar and
 * PrevCar move it, and showCar redraws the car, price, name and feature card from it. Ownership
 * lives in the preference store, so BuyCar writes it there and SelectCar checks it there before
 * handing over to the level page. The mode buttons meet in ModeSelection, which stores the mode
 * and then changes page or loads a scene. start() looks up the MainMenu that the page changes go
 * through; without one those changes are skipped.
 */
#include "driving/CarSelect.h"

#include "driving/DrivingPrefs.h"
#include "driving/MainMenu.h"
#include "driving/SceneLoading.h"
#include "platform/anim/Tween.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

using pr::Prefs;

// ID and gamemanagerObj are not registered because start() fills them, the first through
// showChosenCar.
PR_COMPONENT(CarSelect) {
    t.field("cars", &CarSelect::cars);
    t.field("Values", &CarSelect::Values);
    t.field("Names", &CarSelect::Names);
    t.field("CarFeatures", &CarSelect::CarFeatures);
    t.field("Buy", &CarSelect::Buy);
    t.field("PrevBtn", &CarSelect::PrevBtn);
    t.field("NextBtn", &CarSelect::NextBtn);
    t.field("TotalScore", &CarSelect::TotalScore);
    t.field("TotalScore2", &CarSelect::TotalScore2);
    t.field("TotalScore3", &CarSelect::TotalScore3);
    t.field("TotalScore4", &CarSelect::TotalScore4);
    t.field("CarValue", &CarSelect::CarValue);
    t.field("playerName", &CarSelect::playerName);
    t.field("LoadingMenuObj", &CarSelect::LoadingMenuObj);
    t.field("powerAnim", &CarSelect::powerAnim);
    t.field("preanim", &CarSelect::preanim);
    t.field("nextanim", &CarSelect::nextanim);
    t.field("fillImage", &CarSelect::fillImage);
    t.field("freeModeLock", &CarSelect::freeModeLock);
    t.method("NextCar", &CarSelect::NextCar);
    t.method("PrevCar", &CarSelect::PrevCar);
    t.method("SelectCar", &CarSelect::SelectCar);
    t.method("BuyCar", &CarSelect::BuyCar);
    t.method("showPowerOnStart", &CarSelect::showPowerOnStart);
    t.method("OnClickFreeMode", &CarSelect::OnClickFreeMode);
    t.method("ModeSelection", &CarSelect::ModeSelection);
    t.method("SetTotalcoins", &CarSelect::SetTotalcoins);
    t.method("OnVideoUnlockFree", &CarSelect::OnVideoUnlockFree);
}

namespace {

// Ownership is tested by equality with this value, while the chooser's own keys hold 1 for a
// bought car.
constexpr int kOwned = 3;
constexpr int kFirstRunDone = 3;
constexpr int kFreeRoamUnlocked = 2;
constexpr int kArrivalMode = 1;
constexpr int kFreeRoamMode = 4;
constexpr int kTrainingMode = 5;
// Equal to kArrivalMode but stored under CURRENT_MODE, not Mode, so the two must not be merged.
constexpr int kRangeMode = 1;

void setActive(const pr::Ref<pr::SceneObject>& object, bool active) {
    if (pr::SceneObject* o = object.get()) o->setActive(active);
}

std::string carKey(int index) { return DrivingPrefs::indexed(DrivingPrefs::Car, index); }

} // namespace

std::string_view CarSelect::chooserKey(int index) {
    switch (index) {
    case 1: return DrivingPrefs::BusBuy;
    case 2: return DrivingPrefs::TruckBuy;
    default: return "";
    }
}

// Either key is enough: the bus (index 1) is owned with "Car1" at 3 or BusBuy at 1. Car 0 passes
// without a lookup, and a car with no chooser key is judged by its "Car" key alone.
bool CarSelect::isOwned(int index) {
    const std::string_view chooser = chooserKey(index);
    return index == 0 || Prefs::getInt(carKey(index)) == kOwned || (!chooser.empty() && Prefs::getInt(chooser) == 1);
}

// Writes both keys where a chooser key exists, so a purchase here also shows as bought in the
// chooser.
void CarSelect::markOwned(int index) {
    Prefs::setInt(carKey(index), kOwned);
    if (const std::string_view chooser = chooserKey(index); !chooser.empty()) Prefs::setInt(chooser, 1);
}

// The first live instance keeps the slot; a second one leaves it alone, and onDestroy clears it
// only for the instance that holds it.
void CarSelect::awake() {
    if (!CarSelectIns) CarSelectIns = this;
}

void CarSelect::onDestroy() {
    if (CarSelectIns == this) CarSelectIns = nullptr;
}

void CarSelect::start() {
    gamemanagerObj = pr::findObjectOfType<MainMenu>();
    if (Prefs::getInt(DrivingPrefs::FirstRun) != kFirstRunDone) {
        Prefs::setInt(carKey(0), kOwned);
        Prefs::setInt(DrivingPrefs::FirstRun, kFirstRunDone);
    }
    // Repeated outside the first-run branch, so the key holds 3 even when FirstRun was already
    // done.
    Prefs::setInt(carKey(0), kOwned);

    SetTotalcoins();
    setActive(freeModeLock, Prefs::getInt(DrivingPrefs::unlockFree) != kFreeRoamUnlocked);
    showChosenCar();
}

void CarSelect::showChosenCar() {
    // A stored car the garage does not have reads as the police car.
    ID = DrivingPrefs::carId(static_cast<int>(cars.size()));
    // With 3 cars and ID 0 only NextBtn shows; with ID 2 only PrevBtn does.
    setActive(PrevBtn, ID > 0);
    setActive(NextBtn, ID < lastIndex());
    showCar();
}

// Refreshed every frame, so coins earned or spent elsewhere appear without a notification.
void CarSelect::update() { SetTotalcoins(); }

void CarSelect::SetTotalcoins() {
    const std::string coins = std::to_string(PlayerPrefHelper::getGameMoney());
    for (auto* readout : {&TotalScore, &TotalScore2, &TotalScore3, &TotalScore4})
        if (pr::ui::Text* t = readout->get()) t->text = coins;
}

// Everything is hidden before the one choice is shown, so no earlier car or card can stay on. Each
// list is checked against its own size, since cars, Names and CarFeatures are filled separately
// and may differ in length.
void CarSelect::showCar() {
    for (const auto& car : cars) setActive(car, false);
    if (ID >= 0 && ID < static_cast<int>(cars.size())) {
        if (pr::SceneObject* car = cars[ID].get()) {
            // Only the height is reset to 0; the car keeps its place in x and z.
            pr::Vec3 p = car->transform().position();
            car->transform().setPosition({p.x, 0, p.z});
            car->setActive(true);
        }
    }
    const bool owned = isOwned(ID);
    setActive(Buy, !owned);
    setPriceBadge(owned);
    if (pr::ui::Text* name = playerName.get(); name && ID >= 0 && ID < static_cast<int>(Names.size())) name->text = Names[ID];
    for (const auto& card : CarFeatures) setActive(card, false);
    if (ID >= 0 && ID < static_cast<int>(CarFeatures.size())) setActive(CarFeatures[ID], true);
}

// A price of 500 reads "$ 500". An owned car gets an empty text and a hidden badge; an unowned car
// without an entry in Values keeps the badge with no text.
void CarSelect::setPriceBadge(bool owned) {
    pr::ui::Text* value = CarValue.get();
    if (!value) return;
    const bool priced = ID >= 0 && ID < static_cast<int>(Values.size());
    value->text = owned || !priced ? "" : "$ " + std::to_string(Values[ID]);
    if (pr::SceneObject* badge = value->object().parent()) badge->setActive(!owned);
}

// Moving onto the last car leaves NextBtn visible; the following press finds ID at lastIndex() and
// hides it. With no cars lastIndex() is -1, so the first press already stops here.
void CarSelect::NextCar() {
    if (ID >= lastIndex()) {
        setActive(NextBtn, false);
        return;
    }
    ++ID;
    // PrevBtn's tween restarts only when the button comes back from hidden, not on each step.
    if (pr::SceneObject* prev = PrevBtn.get(); prev && !prev->activeSelf()) {
        prev->setActive(true);
        if (pr::Tween* t = preanim.get()) t->restart();
    }
    // CarID follows the browsing, bought or not; ownership is checked later, in SelectCar.
    Prefs::setInt(DrivingPrefs::CarID, ID);
    showCar();
}

// Mirror of NextCar: the press made at car 0 hides PrevBtn, and leaving the last car brings
// NextBtn back.
void CarSelect::PrevCar() {
    if (ID <= 0) {
        setActive(PrevBtn, false);
        return;
    }
    --ID;
    if (pr::SceneObject* next = NextBtn.get(); next && !next->activeSelf()) {
        next->setActive(true);
        if (pr::Tween* t = nextanim.get()) t->restart();
    }
    Prefs::setInt(DrivingPrefs::CarID, ID);
    showCar();
}

void CarSelect::SelectCar() {
    if (!isOwned(ID)) return;
    Prefs::setInt(DrivingPrefs::CarID, ID);
    // The level page lists Arrival missions. Reached from the home's garage
    // button after free roaming, the stored mode would still be free
    // roaming, and the level page starts nothing in that mode.
    Prefs::setInt(DrivingPrefs::Mode, kArrivalMode);
    if (MainMenu* menu = gamemanagerObj.get()) menu->GarageSeltoLevelMenu();
}

// Having exactly the price is enough: 500 coins for a price of 500 leave 0. With too few coins
// nothing is written and only the prompt opens.
void CarSelect::BuyCar() {
    if (ID < 0 || ID >= static_cast<int>(Values.size())) return;
    const int price = Values[ID];
    const int coins = PlayerPrefHelper::getGameMoney();
    if (coins < price) {
        if (MainMenu* menu = gamemanagerObj.get()) menu->BuyPromptShow();
        return;
    }
    markOwned(ID);
    Prefs::setInt(DrivingPrefs::Tcoins, coins - price);
    // Hiding the button keeps a second press from charging again, as this method does not test
    // ownership itself.
    setActive(Buy, false);
    // Only the first readout is set at once; the other three follow at the next SetTotalcoins.
    if (pr::ui::Text* t = TotalScore.get()) t->text = std::to_string(coins - price);
    setPriceBadge(true);
}

// Hides, rather than shows, the objects that carry the powerAnim tweens.
void CarSelect::showPowerOnStart() {
    for (const auto& tween : powerAnim)
        if (pr::Tween* t = tween.get()) t->object().setActive(false);
}

void CarSelect::OnClickFreeMode() {
    if (Prefs::getInt(DrivingPrefs::unlockFree) == kFreeRoamUnlocked) ModeSelection("FreeMode");
    else pr::GameEntry::Ad().ShowRewardedVideoAd({"UnlockFree"});
}

// The unlock is stored before the mode starts, so later clicks skip the video.
void CarSelect::OnVideoUnlockFree() {
    Prefs::setInt(DrivingPrefs::unlockFree, kFreeRoamUnlocked);
    setActive(freeModeLock, false);
    ModeSelection("FreeMode");
}

// The name must match exactly; another string changes nothing. The mode is stored and the scene
// loaded even without a menu, but Arrival then has no page to open.
void CarSelect::ModeSelection(const std::string& name) {
    MainMenu* menu = gamemanagerObj.get();
    if (name == "Arrival") {
        if (menu) menu->HomeMode = MenuMode::Arrivial;
        Prefs::setInt(DrivingPrefs::Mode, kArrivalMode);
        if (menu) menu->ModetoGarageSelMenu();
    } else if (name == "FreeMode") {
        if (menu) {
            setActive(menu->loadingTxt, false);
            menu->HomeMode = MenuMode::FreeMode;
        }
        Prefs::setInt(DrivingPrefs::Mode, kFreeRoamMode);
        LoadAsynchronously("Play2");
    } else if (name == "Training") {
        if (menu) {
            setActive(menu->loadingTxt, false);
            menu->HomeMode = MenuMode::Training;
        }
        Prefs::setInt(DrivingPrefs::Mode, kTrainingMode);
        Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, kRangeMode);
        LoadAsynchronously("MainMenu");
    }
}

// The load runs as a routine on this component, so the call returns before the scene has changed.
void CarSelect::LoadAsynchronously(const std::string& levelName) {
    startRoutine(loadBehindPanel(levelName, LoadingMenuObj, fillImage, ao));
}
