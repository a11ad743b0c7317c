#pragma once
// The shooting home screen ("MainMenu"): every panel switch, the shared
// frame's title, the camera and panel animations, the settings switches, the
// exit and info prompts, starting a level behind the free-coins prompt and
// the way back to the driving game. Back presses arrive through the hub.
#include "frontend/BackButtonHelper.h"
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {
class Animator;
}
namespace pr::ui {
class Image;
class Text;
}
struct SwitchView;

class MainMenuManager : public pr::Component {
public:
    pr::Ref<pr::SceneObject> CommanaCanvas;
    pr::Ref<pr::ui::Text> HeaderText;
    pr::Ref<pr::Animator> CameraAnimator;
    pr::Ref<pr::SceneObject> SoundAduio;
    pr::Ref<pr::SceneObject> MusicAudio;
    pr::Ref<pr::SceneObject> WeaponCanvas;
    pr::Ref<pr::SceneObject> SkinCanvas;
    pr::Ref<pr::SceneObject> GunSpownPoint;
    pr::Ref<pr::SceneObject> GunView;
    pr::Ref<pr::SceneObject> MainMenuCanvas;
    pr::Ref<pr::SceneObject> ArenaObject;
    pr::Ref<pr::SceneObject> MainMenuPlayUI;
    pr::Ref<pr::SceneObject> MainMenuExitPrompt;
    pr::Ref<pr::SceneObject> MainMenuInfoPrompt;
    pr::Ref<pr::SceneObject> MainMenuSetting;
    pr::Ref<pr::ui::Image> SoundImage;
    std::string SoundSpriteOn, SoundSpriteOff;
    pr::Ref<pr::ui::Image> MusicImage;
    std::string MusicSpriteOn, MusicSpriteOff;
    pr::Ref<pr::ui::Image> VibrationImage;
    std::string VibrationSpriteOn, VibrationSpriteOff;
    std::string More_Game_URL;
    std::string privacy_Policy_URL;
    pr::Ref<pr::SceneObject> ModeSelectionCanvas;
    pr::Ref<pr::SceneObject> LeveSelectionCanvas;
    pr::Ref<pr::Animator> modeAnimator;
    pr::Ref<pr::SceneObject> extraCoinPrompt;

    // Set on the way to the driving game, whose home opens on its mode page.
    static inline bool isFromTraingGamePlay = false;
    int _mode = 1;
    static inline pr::Ref<MainMenuManager> MainMenuManagerIns;

    static MainMenuManager* instance() { return MainMenuManagerIns.get(); }

    void awake() override;
    void start() override;
    void onDestroy() override;

    // ---- Screens ----
    void OpneLevelSelection(int mode);
    void OpneLevelSelection();
    void OpenWeaponShop();
    void OpenWeaponShopReverse();
    void OpenSkinShope();
    void OpenModeSelection();
    void OpenMainMenu();
    void OpenMainMenuReverse();
    void OpenMainMenuByStore();
    void StoreOn();
    void Back();
    void Acievements();

    // ---- Prompts and settings ----
    void SettingOn(bool on);
    void InfoOn(bool on);
    void ExitOn(bool on);
    void Exit();
    void MoreGames();
    void PrivacyPolicy();
    void SoundOnOff();
    void MusicOnOff();
    void VibrationOnOff();

    // ---- Leaving and starting levels ----
    void BacktoCrimeMode();
    void Level(int LevelNo);
    void extraCoin(bool isYes);
    void OnClickGetCoinFree();
    void ShowExtraAdCallBack();

private:
    struct Subscription {
        pr::Signal BackButtonHelper::*event;
        int id;
    };
    std::vector<Subscription> subscriptions_;  // in the hub's events, in subscription order

    void subscribe(pr::Signal BackButtonHelper::*event, void (MainMenuManager::*action)());

    void showStoredSwitches();
    SwitchView soundSwitch() const;
    SwitchView musicSwitch() const;
    SwitchView vibrationSwitch() const;
    void setTitle(const char* title);
    static void setBackState(std::string_view state);
    void loadChosenLevel();
    pr::Routine weaponShopAfterModeReverse();
    pr::Routine mainMenuAfterCameraReverse();
};
