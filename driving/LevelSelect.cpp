/*
 * Paints the unlocked level buttons and the record times once, in start, then turns button presses
 * into scene loads. A level press goes through ShowPrompt, which stores the level, and OkPrompt,
 * which reads it back and hands it to LoadLevel, where the lock is checked again before "Play2"
 * loads. The lock limit is temp1, so start must have run before a level can be chosen.
 * MainMenu::HomeMode is shared with the menu's page changes, so SetModes1 rebuilds it from the
 * stored mode before it is tested.
 */
#include "driving/LevelSelect.h"

#include "driving/DrivingPrefs.h"
#include "driving/MainMenu.h"
#include "driving/SceneLoading.h"
#include "platform/anim/Tween.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <charconv>
#include <cmath>

using pr::Prefs;

// temp1 and ao are not registered: start fills the first from the store, and the second is handed
// to the load routine.
PR_COMPONENT(LevelSelect) {
    t.field("ArrivalLevels", &LevelSelect::ArrivalLevels);
    t.field("ArrivalbestTime", &LevelSelect::ArrivalbestTime);
    t.field("LevelNames", &LevelSelect::LevelNames);
    t.field("ArrivalLevel", &LevelSelect::ArrivalLevel);
    t.field("mainmenuSR", &LevelSelect::mainmenuSR);
    t.field("LevelAnim", &LevelSelect::LevelAnim);
    t.field("LoadingMenuObj", &LevelSelect::LoadingMenuObj);
    t.field("fillImage", &LevelSelect::fillImage);
    t.field("levelsp", &LevelSelect::levelsp);
    t.field("coinPromptObj", &LevelSelect::coinPromptObj);
    t.method("ShowPrompt", &LevelSelect::ShowPrompt);
    t.method("OkPrompt", &LevelSelect::OkPrompt);
    t.method("CancelPrompt", &LevelSelect::CancelPrompt);
    t.method("OnClickyes", &LevelSelect::OnClickyes);
    t.method("LoadLevel", &LevelSelect::LoadLevel);
    t.method("LoadLevelGO", &LevelSelect::LoadLevelGO);
    t.method("ContinueMenu", &LevelSelect::ContinueMenu);
    t.method("ModeSelection", &LevelSelect::ModeSelection);
    t.method("SetModes1", &LevelSelect::SetModes1);
}

namespace {

// These numbers are what the store holds under DrivingPrefs::Mode, so changing one makes modes
// saved earlier read as something else.
constexpr int kArrivalMode = 1;
constexpr int kFreeRoamMode = 4;
constexpr int kTrainingMode = 5;
// The longest record a badge shows: two digits of minutes, seconds below a minute.
constexpr float kMostRecordMinutes = 99;
constexpr float kMostRecordSeconds = 59;

void setActive(const pr::Ref<pr::SceneObject>& object, bool active) {
    if (pr::SceneObject* o = object.get()) o->setActive(active);
}

void setChildActive(pr::SceneObject& button, int child, bool active) {
    if (pr::SceneObject* c = button.child(child)) c->setActive(active);
}

void restart(const std::vector<pr::Ref<pr::Tween>>& tweens, size_t index) {
    if (index < tweens.size())
        if (pr::Tween* t = tweens[index].get()) t->restart();
}

void backwards(const std::vector<pr::Ref<pr::Tween>>& tweens, size_t index) {
    if (index < tweens.size())
        if (pr::Tween* t = tweens[index].get()) t->playBackwards();
}

void backwardsAll(const std::vector<pr::Ref<pr::Tween>>& tweens) {
    for (size_t i = 0; i < tweens.size(); ++i) backwards(tweens, i);
}

std::string twoDigits(std::string digits, bool pad) { return pad ? "0" + digits : digits; }

// Writes the fewest digits that read back as the same float, so 5 gives "5" and not "5.000000".
// The fixed-point form is used only if the buffer were too small.
std::string shortest(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(value);
}

} // namespace

// Minutes 5 and seconds 7.9 give "05:07". The padding tests the value before rounding down, which
// agrees with the digits: 9.9 is below 10 and prints as "09", 10.0 prints as "10".
std::string LevelSelect::recordText(float minutes, float seconds) {
    return twoDigits(shortest(minutes), minutes < 10) + ":" +
           twoDigits(std::to_string(static_cast<long long>(std::floor(seconds))), seconds < 10);
}

void LevelSelect::start() {
    if (!mainmenuSR) mainmenuSR = pr::findObjectOfType<MainMenu>();
    const int mode = Prefs::getInt(DrivingPrefs::Mode);
    if (mode == kFreeRoamMode) {
        setHomeMode(kFreeRoamMode);
    } else {
        setHomeMode(kArrivalMode);
        // A stored mode other than Arrival or free roam, training included, is put back to
        // Arrival. A store without the key is left without it.
        if (mode != kArrivalMode && Prefs::hasKey(DrivingPrefs::Mode)) Prefs::setInt(DrivingPrefs::Mode, kArrivalMode);
    }

    // Must be read before the loop, because showLevel compares its index with temp1 to find the
    // newest level. Buttons from temp1 on keep the look the scene gave them.
    temp1 = DrivingPrefs::unlockedLevels(PlayMode::Arrivial);
    for (int i = 0; i < temp1 && i < static_cast<int>(ArrivalLevels.size()); ++i) showLevel(i);

    for (int i = 0; i < static_cast<int>(ArrivalbestTime.size()); ++i)
        if (pr::ui::Text* t = ArrivalbestTime[i].get())
            t->text = recordText(DrivingPrefs::recordPart(DrivingPrefs::indexed(DrivingPrefs::ArrivalMinutes, i), kMostRecordMinutes),
                                 DrivingPrefs::recordPart(DrivingPrefs::indexed(DrivingPrefs::ArrivalSeconds, i), kMostRecordSeconds));
}

void LevelSelect::showLevel(int index) {
    pr::SceneObject* button = ArrivalLevels[index].get();
    if (!button) return;
    if (index == temp1 - 1 && !levelsp.empty())
        if (auto* picture = button->getComponent<pr::ui::Image>()) picture->sprite = levelsp.front();
    setChildActive(*button, kUnlockedFace, true);
    setChildActive(*button, kLock, false);
    const int stars = Prefs::getInt(DrivingPrefs::indexed(DrivingPrefs::LevelStarAR, index));
    // Without a result of one to three stars the star children stay as the scene has them. Two
    // stars turn children 6 and 7 on and 8 off.
    if (stars < 1 || stars > 3) return;
    for (int s = 0; s < 3; ++s) setChildActive(*button, kFirstStar + s, s < stars);
}

void LevelSelect::setHomeMode(int mode) {
    if (MainMenu* menu = mainmenuSR.get()) menu->HomeMode = mode == kFreeRoamMode ? MenuMode::FreeMode : MenuMode::Arrivial;
}

void LevelSelect::SetModes1() {
    const int mode = Prefs::getInt(DrivingPrefs::Mode);
    if (mode == kFreeRoamMode) {
        setHomeMode(kFreeRoamMode);
        return;
    }
    if (mode != kArrivalMode && Prefs::hasKey(DrivingPrefs::Mode)) Prefs::setInt(DrivingPrefs::Mode, kArrivalMode);
    setHomeMode(kArrivalMode);
}

// Opens the prompt for an unlocked Arrival level only. Ids count from 0, so with temp1 at 3 the
// ids 0 to 2 pass and 3 is refused.
void LevelSelect::ShowPrompt(int id) {
    SetModes1();
    MainMenu* menu = mainmenuSR.get();
    if (!menu || menu->HomeMode != MenuMode::Arrivial || id >= temp1) return;
    Prefs::setInt(DrivingPrefs::ArrivalLevelID, id);
    setActive(coinPromptObj, true);
}

void LevelSelect::OkPrompt() {
    setActive(coinPromptObj, false);
    LoadLevel(DrivingPrefs::currentLevel(PlayMode::Arrivial));
}

void LevelSelect::CancelPrompt() { OkPrompt(); }

// Closes the prompt without loading; the level ShowPrompt stored stays stored. The back key in
// MainMenu uses this way out.
void LevelSelect::OnClickyes() { setActive(coinPromptObj, false); }

// Free roam skips the lock test and leaves the stored level alone; a HomeMode other than these two
// loads nothing.
void LevelSelect::LoadLevel(int id) {
    SetModes1();
    MainMenu* menu = mainmenuSR.get();
    if (!menu) return;
    if (menu->HomeMode == MenuMode::Arrivial) {
        if (id >= temp1) return;
        Prefs::setInt(DrivingPrefs::ArrivalLevelID, id);
        backwardsAll(LevelAnim);
    } else if (menu->HomeMode != MenuMode::FreeMode) {
        return;
    }
    LoadAsynchronously("Play2");
}

void LevelSelect::LoadLevelGO() {
    backwardsAll(LevelAnim);
    LoadAsynchronously("Play2");
}

void LevelSelect::ContinueMenu() { LoadAsynchronously("Play2"); }

void LevelSelect::ModeSelection(const std::string& name) {
    MainMenu* menu = mainmenuSR.get();
    if (name == "Arrival") {
        if (menu) menu->HomeMode = MenuMode::Arrivial;
        Prefs::setInt(DrivingPrefs::Mode, kArrivalMode);
        restart(LevelAnim, 0);
        backwards(LevelAnim, 1);
        // This page change sets HomeMode to LevelSelection, overwriting the value given above, so
        // ShowPrompt and LoadLevel have to call SetModes1 first.
        if (menu) menu->ModetoLevelMenu();
        return;
    }
    const bool freeRoam = name == "FreeMode";
    if (!freeRoam && name != "Training") return;
    if (menu) menu->HomeMode = freeRoam ? MenuMode::FreeMode : MenuMode::Training;
    Prefs::setInt(DrivingPrefs::Mode, freeRoam ? kFreeRoamMode : kTrainingMode);
    setActive(ArrivalLevel, false);
    backwards(LevelAnim, 0);
    restart(LevelAnim, 1);
    if (menu) setActive(menu->loadingTxt, false);
    // The mode is already stored at this point, so LoadLevelGO can start the load without looking
    // at it again.
    if (freeRoam) LoadLevelGO();
    else LoadAsynchronously("MainMenu");
}

void LevelSelect::LoadAsynchronously(const std::string& levelName) {
    startRoutine(loadBehindPanel(levelName, LoadingMenuObj, fillImage, ao));
}
