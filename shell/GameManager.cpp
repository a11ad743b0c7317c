#include "shell/GameManager.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/PlayerPrefHelper.h"

PR_COMPONENT(GameManager) {
    t.field("MainMenuState", &GameManager::MainMenuState);
    t.field("isDevelopmentBuild", &GameManager::isDevelopmentBuild);
    t.field("gunSName", &GameManager::gunSName);
    t.field("loadingImage", &GameManager::loadingImage);
    t.field("loadingBarImage", &GameManager::loadingBarImage);
    t.field("loadingBarGlow", &GameManager::loadingBarGlow);
    t.field("loadingAmount", &GameManager::loadingAmount);
    t.field("isLoading", &GameManager::isLoading);
    t.field("levelnoText", &GameManager::levelnoText);
    t.method("LoadLevel", static_cast<void (GameManager::*)(const std::string&)>(&GameManager::LoadLevel));
    t.method("OpenLodingImage", &GameManager::OpenLodingImage);
    t.method("CloseLodingImage", &GameManager::CloseLodingImage);
    t.method("removeScene", &GameManager::removeScene);
}

pr::Ref<GameManager> GameManager::_Instance;

// The first manager wins and is kept alive; a copy in a reloaded scene never
// takes over and never repeats the set-up.
void GameManager::awake() {
    if (_Instance) return;
    _Instance = this;
    if (auto* rt = pr::Runtime::current(); rt && !object().parent()) rt->keepAlive(&object());
    firstTimeOnly();
    // A development build starts every launch from an empty store.
    if (isDevelopmentBuild) pr::Prefs::deleteAll();
}

void GameManager::firstTimeOnly() {
    if (pr::Prefs::getInt(PlayerPrefHelper::IS_FIRST_TIME_OPEN) != 0) return;
    pr::Prefs::setInt(PlayerPrefHelper::IS_FIRST_TIME_OPEN, 1);
    PlayerPrefHelper::setModeUnlocked(1);
    PlayerPrefHelper::setLevelUnLocked(1, 1);
    PlayerPrefHelper::setLevelUnLocked(2, 1);
    if (!gunSName.empty()) PlayerPrefHelper::setGunUnLocked(gunSName[0]);
    PlayerPrefHelper::setGunSkinUnLocked(0, 0);
}

std::string GameManager::levelCaption(int level) {
    return (level <= 9 ? "关卡 0" : "关卡 ") + std::to_string(level);
}

// The bar sweeps on its own clock, whatever the real progress of the load.
void GameManager::update() {
    if (!isLoading) return;
    if (loadingAmount >= 1) {
        loadingAmount = 0;
        return;
    }
    loadingAmount += pr::Time::deltaTime() * 0.3f;
    if (loadingBarImage) loadingBarImage->fillAmount = loadingAmount;
    if (loadingBarGlow) {
        pr::Vec3 p = loadingBarGlow->transform().localPosition();
        p.x = 2 * loadingAmount * kGlowTravel - kGlowTravel;
        loadingBarGlow->transform().setLocalPosition(p);
    }
    if (levelnoText) levelnoText->text = levelCaption(pr::Prefs::getInt(PlayerPrefHelper::CURRENT_LEVEL));
}

void GameManager::LoadLevel(const std::string& name) { LoadLevel(name, pr::LoadMode::Single); }

void GameManager::LoadLevel(const std::string& name, pr::LoadMode mode) {
    OpenLodingImage();
    startRoutine(loadRoutine(name, mode));
}

void GameManager::OpenLodingImage() {
    if (loadingImage) loadingImage->setActive(true);
    isLoading = true;
    loadingAmount = 0;
}

void GameManager::CloseLodingImage() {
    if (loadingImage) loadingImage->setActive(false);
    isLoading = false;
}

void GameManager::removeScene(int index) {
    if (index >= 0 && index <= pr::Scenes::count() - 1) pr::Scenes::unloadAsync(index);
}

// A single load hides the loading screen as it activates; an additive one
// leaves that to the arriving level.
pr::Routine GameManager::loadRoutine(std::string name, pr::LoadMode mode) {
    co_await pr::WaitSeconds{1};
    ao = pr::Scenes::loadAsync(name, mode);
    ao->allowSceneActivation = false;
    while (!ao->isDone && !ao->failed) {
        if (ao->progress == 0.9f) {
            ao->allowSceneActivation = true;
            if (mode == pr::LoadMode::Single) CloseLodingImage();
        }
        co_await pr::NextFrame{};
    }
    // An unknown scene changes nothing; the player must not be left behind the screen.
    if (ao->failed) CloseLodingImage();
}
