/*
 * Runs the home screen by switching scene objects on and off, and starts levels from it. awake and
 * start prepare the stored progress, subscribe the screen methods to the hub's back events and
 * open level selection. A screen method switches panels and may also set the title and leave a
 * back state in the hub for the next press. A chosen level waits in the store while the coin
 * prompt is open; its scene loads when the prompt is declined or the reward callback runs.
 */
#include "frontend/MainMenuManager.h"

#include "frontend/Check_Achievements.h"
#include "platform/anim/Animator.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Show.h"
#include "platform/ui/Text.h"
#include "shell/FeedbackSwitches.h"
#include "shell/GameManager.h"
#include "shell/PlayerPrefHelper.h"

using pr::Prefs;
using pr::ui::setActive;

// The quoted names are plain strings that the compiler does not check against the members, so
// renaming a member does not rename its entry. Keep both spellings in step, odd ones included.
PR_COMPONENT(MainMenuManager) {
    t.field("CommanaCanvas", &MainMenuManager::CommanaCanvas);
    t.field("HeaderText", &MainMenuManager::HeaderText);
    t.field("CameraAnimator", &MainMenuManager::CameraAnimator);
    t.field("SoundAduio", &MainMenuManager::SoundAduio);
    t.field("MusicAudio", &MainMenuManager::MusicAudio);
    t.field("WeaponCanvas", &MainMenuManager::WeaponCanvas);
    t.field("SkinCanvas", &MainMenuManager::SkinCanvas);
    t.field("GunSpownPoint", &MainMenuManager::GunSpownPoint);
    t.field("GunView", &MainMenuManager::GunView);
    t.field("MainMenuCanvas", &MainMenuManager::MainMenuCanvas);
    t.field("ArenaObject", &MainMenuManager::ArenaObject);
    t.field("MainMenuPlayUI", &MainMenuManager::MainMenuPlayUI);
    t.field("MainMenuExitPrompt", &MainMenuManager::MainMenuExitPrompt);
    t.field("MainMenuInfoPrompt", &MainMenuManager::MainMenuInfoPrompt);
    t.field("MainMenuSetting", &MainMenuManager::MainMenuSetting);
    t.field("SoundImage", &MainMenuManager::SoundImage);
    t.field("SoundSpriteOn", &MainMenuManager::SoundSpriteOn);
    t.field("SoundSpriteOff", &MainMenuManager::SoundSpriteOff);
    t.field("MusicImage", &MainMenuManager::MusicImage);
    t.field("MusicSpriteOn", &MainMenuManager::MusicSpriteOn);
    t.field("MusicSpriteOff", &MainMenuManager::MusicSpriteOff);
    t.field("VibrationImage", &MainMenuManager::VibrationImage);
    t.field("VibrationSpriteOn", &MainMenuManager::VibrationSpriteOn);
    t.field("VibrationSpriteOff", &MainMenuManager::VibrationSpriteOff);
    t.field("More_Game_URL", &MainMenuManager::More_Game_URL);
    t.field("privacy_Policy_URL", &MainMenuManager::privacy_Policy_URL);
    t.field("ModeSelectionCanvas", &MainMenuManager::ModeSelectionCanvas);
    t.field("LeveSelectionCanvas", &MainMenuManager::LeveSelectionCanvas);
    t.field("modeAnimator", &MainMenuManager::modeAnimator);
    t.field("extraCoinPrompt", &MainMenuManager::extraCoinPrompt);
    t.field("_mode", &MainMenuManager::_mode);
    // The level cards and mode tiles pass the mode; the back hub uses the stored one.
    t.method("OpneLevelSelection", static_cast<void (MainMenuManager::*)(int)>(&MainMenuManager::OpneLevelSelection));
    t.method("OpenWeaponShop", &MainMenuManager::OpenWeaponShop);
    t.method("OpenWeaponShopReverse", &MainMenuManager::OpenWeaponShopReverse);
    t.method("OpenSkinShope", &MainMenuManager::OpenSkinShope);
    t.method("OpenModeSelection", &MainMenuManager::OpenModeSelection);
    t.method("OpenMainMenu", &MainMenuManager::OpenMainMenu);
    t.method("OpenMainMenuReverse", &MainMenuManager::OpenMainMenuReverse);
    t.method("OpenMainMenuByStore", &MainMenuManager::OpenMainMenuByStore);
    t.method("StoreOn", &MainMenuManager::StoreOn);
    t.method("Back", &MainMenuManager::Back);
    t.method("Acievements", &MainMenuManager::Acievements);
    t.method("SettingOn", &MainMenuManager::SettingOn);
    t.method("InfoOn", &MainMenuManager::InfoOn);
    t.method("ExitOn", &MainMenuManager::ExitOn);
    t.method("Exit", &MainMenuManager::Exit);
    t.method("MoreGames", &MainMenuManager::MoreGames);
    t.method("PrivacyPolicy", &MainMenuManager::PrivacyPolicy);
    t.method("SoundOnOff", &MainMenuManager::SoundOnOff);
    t.method("MusicOnOff", &MainMenuManager::MusicOnOff);
    t.method("VibrationOnOff", &MainMenuManager::VibrationOnOff);
    t.method("BacktoCrimeMode", &MainMenuManager::BacktoCrimeMode);
    t.method("Level", &MainMenuManager::Level);
    t.method("extraCoin", &MainMenuManager::extraCoin);
    t.method("OnClickGetCoinFree", &MainMenuManager::OnClickGetCoinFree);
    t.method("ShowExtraAdCallBack", &MainMenuManager::ShowExtraAdCallBack);
}

namespace {

constexpr const char* kLevelsTitle = "关卡选择";
constexpr const char* kWeaponShopTitle = "武器商店";
constexpr const char* kSkinTitle = "枪械定制";
constexpr const char* kModeTitle = "模式选择";
constexpr const char* kStoreTitle = "STORE";
// Seconds the two reverse routines wait after their animation is started before they switch
// panels. A change to either animation's length needs a matching change here.
constexpr float kModeReverseWait = 0.6f;
constexpr float kCameraReverseWait = 0.7f;
constexpr int kFreeCoins = 500;

// An animator that is not assigned is skipped, so the panel switches around a call still take
// effect without the animation.
void play(const pr::Ref<pr::Animator>& animator, const char* state) {
    if (auto* a = animator.get()) a->play(state);
}

// Through the game manager's loading screen, or straight when the home runs on its own.
void loadScene(const std::string& name) {
    // The time scale is global, so it is put back to 1 before leaving; otherwise a slowed or
    // stopped clock would carry over into the next scene.
    pr::Time::setTimeScale(1);
    if (GameManager* gm = GameManager::_Instance.get()) gm->LoadLevel(name);
    else pr::Scenes::loadAsync(name);
}

} // namespace

void MainMenuManager::awake() {
    // The first manager to wake keeps the shared reference. A second one leaves it alone, and
    // onDestroy clears it only for the manager that holds it.
    if (!MainMenuManagerIns) MainMenuManagerIns = this;
    if (GameManager* gm = GameManager::_Instance.get()) gm->CloseLodingImage();
    PlayerPrefHelper::setLevelUnLocked(1, 1);
    // start reads this value back to choose the level page it opens, so the write has to stay in
    // awake, ahead of it.
    Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, 1);
}

void MainMenuManager::start() {
    isFromTraingGamePlay = false;
    // Must come before the level page is opened at the end of start: OpneLevelSelection returns
    // without switching anything when its mode is locked.
    PlayerPrefHelper::setModeUnlocked(1);
    // From here on the hub's back events call the same screen methods that the menu buttons use.
    // The reverse variants are subscribed where the way back plays its own animation.
    subscribe(&BackButtonHelper::openWeaponsMenu, &MainMenuManager::OpenWeaponShopReverse);
    subscribe(&BackButtonHelper::openMainMenuByWeaponMenu, &MainMenuManager::OpenMainMenuReverse);
    subscribe(&BackButtonHelper::openMainMenuByStore, &MainMenuManager::OpenMainMenuByStore);
    subscribe(&BackButtonHelper::openSkinMenu, &MainMenuManager::OpenSkinShope);
    subscribe(&BackButtonHelper::openModeMenu, &MainMenuManager::OpenModeSelection);
    subscribe(&BackButtonHelper::openLevelMenu, static_cast<void (MainMenuManager::*)()>(&MainMenuManager::OpneLevelSelection));
    if (pr::SceneObject* levelCamera = pr::find("Camera LevelManager")) levelCamera->setActive(false);
    if (GameManager* gm = GameManager::_Instance.get()) gm->MainMenuState = "Levels";
    showStoredSwitches();
    // Runs last, when mode 1 is unlocked and the back events are connected, because it already
    // writes the title and the back state.
    OpneLevelSelection(Prefs::getInt(PlayerPrefHelper::CURRENT_MODE));
}

void MainMenuManager::onDestroy() {
    // The hub can be gone before this object during teardown, so it is checked first. Each stored
    // id is handed back to the event it came from, since an id alone does not say which event
    // issued it.
    if (BackButtonHelper* hub = BackButtonHelper::instance())
        for (const Subscription& s : subscriptions_) (hub->*s.event).unsubscribe(s.id);
    subscriptions_.clear();
    if (MainMenuManagerIns == this) MainMenuManagerIns = nullptr;
}

void MainMenuManager::subscribe(pr::Signal BackButtonHelper::*event, void (MainMenuManager::*action)()) {
    BackButtonHelper* hub = BackButtonHelper::instance();
    if (!hub) return;
    // The callback holds a Ref and looks the manager up at every call, so an event raised when the
    // manager no longer exists does nothing. Without a hub, nothing is subscribed or recorded.
    const int id = (hub->*event).subscribe([self = pr::Ref<MainMenuManager>(this), action] {
        if (MainMenuManager* m = self.get()) (m->*action)();
    });
    subscriptions_.push_back({event, id});
}

// ---------------------------------------------------------------- screens

void MainMenuManager::OpneLevelSelection(int mode) {
    // _mode is the argument of the overload without parameters, which the hub's level event calls.
    // Storing it here lets a back press return to the mode last asked for.
    _mode = mode;
    OpneLevelSelection();
}

void MainMenuManager::OpneLevelSelection() {
    // A locked mode leaves the current screen, title, back state and stored mode as they were.
    if (!PlayerPrefHelper::getModeUnlocked(_mode)) return;
    setTitle(kLevelsTitle);
    setBackState(BackButtonHelper::MODEMENU);
    // loadChosenLevel builds the scene name from this stored value, not from _mode, so it has to
    // be written before a level card can be pressed.
    Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, _mode);
    setActive(ArenaObject, false);
    setActive(LeveSelectionCanvas, true);
    setActive(CommanaCanvas, true);
}

void MainMenuManager::OpenWeaponShop() {
    setBackState(BackButtonHelper::MAINMENU_BY_WEPONMENU);
    setTitle(kWeaponShopTitle);
    setActive(CommanaCanvas, true);
    setActive(ArenaObject, false);
    setActive(LeveSelectionCanvas, false);
    play(CameraAnimator, "MenuToWeponSelection");
}

// The title changes at once, but the back state and the panels follow only after the wait, so the
// ModeReverse animation plays while the old panels are still up.
void MainMenuManager::OpenWeaponShopReverse() {
    setTitle(kWeaponShopTitle);
    startRoutine(weaponShopAfterModeReverse());
    play(modeAnimator, "ModeReverse");
}

// Ends in the same panel and back state as OpenWeaponShop, without the camera move.
pr::Routine MainMenuManager::weaponShopAfterModeReverse() {
    co_await pr::WaitSeconds{kModeReverseWait};
    setBackState(BackButtonHelper::MAINMENU_BY_WEPONMENU);
    setActive(CommanaCanvas, true);
    setActive(ArenaObject, false);
    setActive(LeveSelectionCanvas, false);
}

void MainMenuManager::OpenSkinShope() {
    setTitle(kSkinTitle);
    setBackState(BackButtonHelper::WEPONMENU);
    setActive(WeaponCanvas, false);
    setActive(SkinCanvas, true);
    // The only place here that hides MainMenuCanvas. The two ways home that turn it back on are
    // OpenMainMenuByStore and the routine behind OpenMainMenuReverse.
    setActive(MainMenuCanvas, false);
    setActive(ArenaObject, false);
    setActive(ModeSelectionCanvas, false);
}

void MainMenuManager::OpenModeSelection() {
    setTitle(kModeTitle);
    setBackState(BackButtonHelper::WEPONMENU);
    setActive(ArenaObject, false);
    setActive(LeveSelectionCanvas, false);
    play(modeAnimator, "Mode");
}

// Leaves MainMenuCanvas untouched, unlike the other two ways home, so it relies on that canvas
// being active already.
void MainMenuManager::OpenMainMenu() {
    setActive(ArenaObject, true);
    setActive(CommanaCanvas, false);
    setActive(ModeSelectionCanvas, false);
}

// The camera starts back at once, while the panels wait 0.7 seconds in the routine. The shared
// frame therefore stays visible during the first part of the move.
void MainMenuManager::OpenMainMenuReverse() {
    startRoutine(mainMenuAfterCameraReverse());
    play(CameraAnimator, "MenuToWeponSelectionReverse");
}

pr::Routine MainMenuManager::mainMenuAfterCameraReverse() {
    co_await pr::WaitSeconds{kCameraReverseWait};
    setActive(MainMenuCanvas, true);
    setActive(ArenaObject, true);
    setActive(CommanaCanvas, false);
    setActive(ModeSelectionCanvas, false);
}

// Makes the same four switches as mainMenuAfterCameraReverse but immediately, as StoreOn did not
// move the camera and there is no animation to wait for.
void MainMenuManager::OpenMainMenuByStore() {
    setActive(MainMenuCanvas, true);
    setActive(ArenaObject, true);
    setActive(CommanaCanvas, false);
    setActive(ModeSelectionCanvas, false);
}

// Switches only the shared frame around the store, not the store panel itself. The arena stays
// active here, whereas the weapon, skin, mode and level screens turn it off.
void MainMenuManager::StoreOn() {
    setTitle(kStoreTitle);
    setBackState(BackButtonHelper::MAINMENU_BY_STORE);
    setActive(ArenaObject, true);
    setActive(LeveSelectionCanvas, false);
    setActive(CommanaCanvas, true);
}

void MainMenuManager::Back() {
    // Opens no screen by itself: the hub holds the back state written by the last screen, and its
    // events lead back to the methods subscribed in start.
    if (BackButtonHelper* hub = BackButtonHelper::instance()) hub->BackButtonPressd();
}

void MainMenuManager::Acievements() {
    if (Check_Achievements* a = Check_Achievements::instance()) a->ShowAchievements();
}

// ---------------------------------------------------------------- prompts and settings

void MainMenuManager::SettingOn(bool on) {
    // The play UI is the inverse of the prompt: true shows the settings and hides it, false does
    // the opposite. The info and exit prompts follow the same pattern.
    setActive(MainMenuSetting, on);
    setActive(MainMenuPlayUI, !on);
}

void MainMenuManager::InfoOn(bool on) {
    setActive(MainMenuInfoPrompt, on);
    setActive(MainMenuPlayUI, !on);
}

void MainMenuManager::ExitOn(bool on) {
    setActive(MainMenuExitPrompt, on);
    setActive(MainMenuPlayUI, !on);
}

void MainMenuManager::Exit() { pr::DeviceServices::quit(); }

void MainMenuManager::MoreGames() { pr::DeviceServices::openURL(More_Game_URL); }

void MainMenuManager::PrivacyPolicy() { pr::DeviceServices::openURL(privacy_Policy_URL); }

// The three toggles differ only in the stored key and the view passed along, so the key and the
// view must belong to the same setting, here and in showStoredSwitches.
void MainMenuManager::SoundOnOff() { FeedbackSwitches::flip(PlayerPrefHelper::IS_SOUND_ON, soundSwitch()); }

void MainMenuManager::MusicOnOff() { FeedbackSwitches::flip(PlayerPrefHelper::IS_MUSIC_ON, musicSwitch()); }

void MainMenuManager::VibrationOnOff() { FeedbackSwitches::flip(PlayerPrefHelper::IS_VIBRATION_ON, vibrationSwitch()); }

// Music the player switched off must not start again when the home opens.
void MainMenuManager::showStoredSwitches() {
    FeedbackSwitches::show(PlayerPrefHelper::IS_SOUND_ON, soundSwitch());
    FeedbackSwitches::show(PlayerPrefHelper::IS_MUSIC_ON, musicSwitch());
    FeedbackSwitches::show(PlayerPrefHelper::IS_VIBRATION_ON, vibrationSwitch());
}

SwitchView MainMenuManager::soundSwitch() const { return {SoundAduio, SoundImage, SoundSpriteOn, SoundSpriteOff}; }
SwitchView MainMenuManager::musicSwitch() const { return {MusicAudio, MusicImage, MusicSpriteOn, MusicSpriteOff}; }
// Vibration has no scene object to switch, so null takes the place that the sound and music views
// fill with theirs.
SwitchView MainMenuManager::vibrationSwitch() const { return {nullptr, VibrationImage, VibrationSpriteOn, VibrationSpriteOff}; }

// ---------------------------------------------------------------- leaving and levels

void MainMenuManager::BacktoCrimeMode() {
    // The flag is static and so outlives this scene's objects. It is set before the load, and the
    // start methods of TrainingEntry and of this class clear it again.
    isFromTraingGamePlay = true;
    loadScene("Home");
}

void MainMenuManager::Level(int LevelNo) {
    // Choosing a card does not load anything yet. The number is stored first because the load
    // happens later, from extraCoin or ShowExtraAdCallBack, and neither receives it.
    Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, LevelNo);
    setActive(extraCoinPrompt, true);
}

void MainMenuManager::extraCoin(bool isYes) {
    setActive(extraCoinPrompt, false);
    // Declining goes straight to the level. Accepting only closes the prompt here; in that case
    // the level is loaded by ShowExtraAdCallBack.
    if (!isYes) loadChosenLevel();
}

// Only requests the video. The coins are added in ShowExtraAdCallBack, so a request alone pays
// nothing.
void MainMenuManager::OnClickGetCoinFree() { pr::GameEntry::Ad().ShowRewardedVideoAd({"GetCoinFree"}); }

void MainMenuManager::ShowExtraAdCallBack() {
    // The reward goes into the wallet before the scene change starts.
    PlayerPrefHelper::addGameMoney(kFreeCoins);
    loadChosenLevel();
}

void MainMenuManager::loadChosenLevel() {
    // Only the mode picks the scene: a stored mode of 2 loads "Mode2" for each of its levels. The
    // level number stays in the store under CURRENT_LEVEL.
    loadScene("Mode" + std::to_string(Prefs::getInt(PlayerPrefHelper::CURRENT_MODE)));
}

// ---------------------------------------------------------------- helpers

void MainMenuManager::setTitle(const char* title) {
    if (auto* t = HeaderText.get()) t->text = title;
}

void MainMenuManager::setBackState(std::string_view state) {
    if (BackButtonHelper* hub = BackButtonHelper::instance()) hub->backState = state;
}

