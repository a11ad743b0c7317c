/*
 * Prepares the stored defaults on waking and starts the shooting home on a button press. The
 * defaults are written in awake, before start runs, and the chosen mode is passed to the next
 * scene through the store.
 */
#include "frontend/TrainingEntry.h"

#include "frontend/MainMenuManager.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"

using pr::Prefs;

PR_COMPONENT(TrainingEntry) {
    t.field("trainingMode", &TrainingEntry::trainingMode);
    t.method("OnClickTraining", &TrainingEntry::OnClickTraining);
}

namespace {
constexpr int kFirstRunDone = 3;
constexpr int kTrainingDrivingMode = 5;
} // namespace

void TrainingEntry::writeFirstRunDefaults() {
    // Any stored value other than 3 counts as a first run and writes the whole set, resetting the
    // balance to 200. Changing the constant would therefore reset existing players too.
    if (Prefs::getInt("FirstRun") == kFirstRunDone) return;
    Prefs::setInt("FirstRun", kFirstRunDone);
    Prefs::setInt("ArrivalLevelNum", 1);
    Prefs::setInt("CkPointLevelNum", 1);
    Prefs::setInt("ParkingLevelNum", 1);
    Prefs::setInt("controll", 1);
    Prefs::setInt("pauseback", 0);
    Prefs::setInt("Car0", 3);
    Prefs::setInt(PlayerPrefHelper::GAME_MONEY, 200);
    Prefs::setInt("GMusic", 0);
    Prefs::setInt("VSound", 0);
    Prefs::setInt("vibration", 0);
    Prefs::setInt("Quality", 2);
}

void TrainingEntry::awake() { writeFirstRunDefaults(); }

void TrainingEntry::start() {
    // Coming back from the shooting range: this screen is already the mode page.
    MainMenuManager::isFromTraingGamePlay = false;
}

void TrainingEntry::OnClickTraining() {
    // Both modes are stored before the load is requested, since the call passes only the scene
    // name.
    Prefs::setInt("Mode", kTrainingDrivingMode);
    Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, trainingMode);
    if (GameManager* gm = GameManager::_Instance.get()) gm->LoadLevel("MainMenu");
    else pr::Scenes::loadAsync("MainMenu");
}
