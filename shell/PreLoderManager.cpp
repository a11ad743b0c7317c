/*
 * Starts a routine that waits one second and then loads the scene named in MainMenuLevelName,
 * which scene data can set.
 */
#include "shell/PreLoderManager.h"

#include "platform/core/SceneManager.h"

PR_COMPONENT(PreLoderManager) {
    t.field("MainMenuLevelName", &PreLoderManager::MainMenuLevelName);
    t.field("splashScreenTime", &PreLoderManager::splashScreenTime);
}

void PreLoderManager::start() { startRoutine(loadMainMenu()); }

pr::Routine PreLoderManager::loadMainMenu() {
    co_await pr::WaitSeconds{1};
    pr::Scenes::load(MainMenuLevelName);
}
