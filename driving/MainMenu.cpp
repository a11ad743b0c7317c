/*
 * Runs the driving home: it applies the stored settings in awake, chooses the opening page and
 * signs the player in from start, and then reacts to buttons and the back key. Page moves all go
 * through changePage, which swaps panels, plays their tweens and sets HomeMode, the field
 * LevelSelect also reads and writes. Panels such as settings, shop and exit open outside that path
 * and leave HomeMode alone. Options and purchases are written to Prefs at once, so the next awake
 * finds them. Sign-in answers through a callback, which refreshes the name and the pictures.
 */
#include "driving/MainMenu.h"

#include "driving/CarSelect.h"
#include "driving/DrivingPrefs.h"
#include "driving/LevelManagerCrime.h"
#include "driving/LevelSelect.h"
#include "driving/SoundController.h"
#include "frontend/Check_Achievements.h"
#include "frontend/MainMenuManager.h"
#include "frontend/UserInfo.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/AchievementsScreen.h"
#include "platform/services/DeviceServices.h"
#include "platform/services/GameEntry.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ConstantData.h"
#include "shell/PlayerPrefHelper.h"

using pr::Prefs;

// The name and picture worked out at run time, UserName and image, are not registered; the sources
// they come from, such as signedInPicture, are.
PR_COMPONENT(MainMenu) {
    t.field("AgreePanel", &MainMenu::AgreePanel);
    t.field("AgreeConText", &MainMenu::AgreeConText);
    t.field("ExitMenuObj", &MainMenu::ExitMenuObj);
    t.field("CashStoreObj", &MainMenu::CashStoreObj);
    t.field("buypromptObj", &MainMenu::buypromptObj);
    t.field("SettingMenuObj", &MainMenu::SettingMenuObj);
    t.field("InfomenuObj", &MainMenu::InfomenuObj);
    t.field("MainMenuObj", &MainMenu::MainMenuObj);
    t.field("SelectionMenuObj", &MainMenu::SelectionMenuObj);
    t.field("ModeMenuObj", &MainMenu::ModeMenuObj);
    t.field("LevelPageObj", &MainMenu::LevelPageObj);
    t.field("homeAnim", &MainMenu::homeAnim);
    t.field("carSelAnim", &MainMenu::carSelAnim);
    t.field("modeSelAnim", &MainMenu::modeSelAnim);
    t.field("levelAnim", &MainMenu::levelAnim);
    t.field("cashStoreAnim", &MainMenu::cashStoreAnim);
    t.field("buypromptAnim", &MainMenu::buypromptAnim);
    t.field("settingdAnim", &MainMenu::settingdAnim);
    t.field("exitAnim", &MainMenu::exitAnim);
    t.field("infoMenuAnim", &MainMenu::infoMenuAnim);
    t.field("MusicON", &MainMenu::MusicON);
    t.field("MusicOFF", &MainMenu::MusicOFF);
    t.field("vehicleON", &MainMenu::vehicleON);
    t.field("vehicleOFF", &MainMenu::vehicleOFF);
    t.field("VibrationON", &MainMenu::VibrationON);
    t.field("VibrationOFF", &MainMenu::VibrationOFF);
    t.field("wheelSteerOFF", &MainMenu::wheelSteerOFF);
    t.field("wheelSteerON", &MainMenu::wheelSteerON);
    t.field("ArrowSteerOFF", &MainMenu::ArrowSteerOFF);
    t.field("ArrowSteerON", &MainMenu::ArrowSteerON);
    t.field("colorListObj", &MainMenu::colorListObj);
    t.field("musicSource", &MainMenu::musicSource);
    t.field("HomeusernameTxt", &MainMenu::HomeusernameTxt);
    t.field("GaragusernameTxt", &MainMenu::GaragusernameTxt);
    t.field("MissionusernameTxt", &MainMenu::MissionusernameTxt);
    t.field("CashStoreTxt", &MainMenu::CashStoreTxt);
    t.field("profileIMG", &MainMenu::profileIMG);
    t.field("profileIMG2", &MainMenu::profileIMG2);
    t.field("profileIMG3", &MainMenu::profileIMG3);
    t.field("profileIMG4", &MainMenu::profileIMG4);
    t.field("profileSP", &MainMenu::profileSP);
    t.field("levelnotxt", &MainMenu::levelnotxt);
    t.field("homemenuObj", &MainMenu::homemenuObj);
    t.field("infoVrTxt", &MainMenu::infoVrTxt);
    t.field("loadingTxt", &MainMenu::loadingTxt);
    t.field("exitBg", &MainMenu::exitBg);
    t.field("exitSp", &MainMenu::exitSp);
    t.field("logo1", &MainMenu::logo1);
    t.field("logo2", &MainMenu::logo2);
    t.field("logo1Anim", &MainMenu::logo1Anim);
    t.field("logo2Anim", &MainMenu::logo2Anim);
    t.field("HomeMode", &MainMenu::HomeMode);
    t.field("signedInPicture", &MainMenu::signedInPicture);
    t.field("privacyPolicyURL", &MainMenu::privacyPolicyURL);
    t.field("moreAppURL", &MainMenu::moreAppURL);
    t.field("gameAds1URL", &MainMenu::gameAds1URL);
    t.field("gameAds2URL", &MainMenu::gameAds2URL);
    t.method("HometoSelMenu", &MainMenu::HometoSelMenu);
    t.method("HometoModeMenu", &MainMenu::HometoModeMenu);
    t.method("ModeMenutoHome", &MainMenu::ModeMenutoHome);
    t.method("ModetoGarageSelMenu", &MainMenu::ModetoGarageSelMenu);
    t.method("ModetoSelMenu", &MainMenu::ModetoSelMenu);
    t.method("ModetoLevelMenu", &MainMenu::ModetoLevelMenu);
    t.method("ModetoTraingingLevMenu", &MainMenu::ModetoTraingingLevMenu);
    t.method("TrainingLevtoModeMenu", &MainMenu::TrainingLevtoModeMenu);
    t.method("GarageSeltoModeMenu", &MainMenu::GarageSeltoModeMenu);
    t.method("GarageSeltoLevelMenu", &MainMenu::GarageSeltoLevelMenu);
    t.method("SeltoHomeMenu", &MainMenu::SeltoHomeMenu);
    t.method("SeltoModeMenu", &MainMenu::SeltoModeMenu);
    t.method("LeveltoGarageSelMenu", &MainMenu::LeveltoGarageSelMenu);
    t.method("LeveltoModeMenu", &MainMenu::LeveltoModeMenu);
    t.method("OnClickOk", &MainMenu::OnClickOk);
    t.method("InfoMenu", &MainMenu::InfoMenu);
    t.method("SettingMenu", &MainMenu::SettingMenu);
    t.method("CashStoreShow", &MainMenu::CashStoreShow);
    t.method("CashStoreHide", &MainMenu::CashStoreHide);
    t.method("BuyPromptShow", &MainMenu::BuyPromptShow);
    t.method("BuyPromptHide", &MainMenu::BuyPromptHide);
    t.method("CustomizationMenu", &MainMenu::CustomizationMenu);
    t.method("ExitMenu", &MainMenu::ExitMenu);
    t.method("cancelMenu", &MainMenu::cancelMenu);
    t.method("quietgame", &MainMenu::quietgame);
    t.method("gameSoundToOFF", &MainMenu::gameSoundToOFF);
    t.method("gameSoundToON", &MainMenu::gameSoundToON);
    t.method("vehicleSoundToOFF", &MainMenu::vehicleSoundToOFF);
    t.method("vehicleSoundToON", &MainMenu::vehicleSoundToON);
    t.method("VibrationToOFF", &MainMenu::VibrationToOFF);
    t.method("VibrationToON", &MainMenu::VibrationToON);
    t.method("ControllMenu", &MainMenu::ControllMenu);
    t.method("VehicleSel", &MainMenu::VehicleSel);
    t.method("showMyAchievement", &MainMenu::showMyAchievement);
    t.method("showPrivacyMenu", &MainMenu::showPrivacyMenu);
    t.method("MoreApp", &MainMenu::MoreApp);
    t.method("GameAds1", &MainMenu::GameAds1);
    t.method("GameAds2", &MainMenu::GameAds2);
    t.method("OnClickAgree", &MainMenu::OnClickAgree);
    t.method("OnClickMore", &MainMenu::OnClickMore);
    t.method("OnClickServer", &MainMenu::OnClickServer);
    t.method("LoadLevel", &MainMenu::LoadLevel);
}

namespace {

// The value FirstRun holds once the defaults are written. Any other number makes
// writeFirstRunDefaults run again and overwrite coins and unlocked levels.
constexpr int kFirstRunDone = 3;
// Level ids count from 0, so 20 is the last id accepted and its badge reads 21.
constexpr int kLastArrivalLevel = 20;
constexpr int kOwned = 3;
constexpr int kBusPrice = 40000;
constexpr int kTruckPrice = 80000;
constexpr const char* kDefaultName = "玩家";

// Unset references are skipped here and in the helpers below, so a scene may leave out a panel,
// tween or label.
void setActive(const pr::Ref<pr::SceneObject>& object, bool active) {
    if (pr::SceneObject* o = object.get()) o->setActive(active);
}

bool isOpen(const pr::Ref<pr::SceneObject>& object) {
    const pr::SceneObject* o = object.get();
    return o && o->activeSelf();
}

void restart(const pr::Ref<pr::Tween>& tween) {
    if (pr::Tween* t = tween.get()) t->restart();
}

void backwards(const pr::Ref<pr::Tween>& tween) {
    if (pr::Tween* t = tween.get()) t->playBackwards();
}

void restartFirst(const MainMenu::Tweens& tweens) {
    if (!tweens.empty()) restart(tweens.front());
}

// Restarts at most count tweens, and fewer when the list is shorter, so SettingMenu can ask for
// two without checking the size.
void restartFirst(const MainMenu::Tweens& tweens, size_t count) {
    for (size_t i = 0; i < tweens.size() && i < count; ++i) restart(tweens[i]);
}

void restartAll(const MainMenu::Tweens& tweens) { restartFirst(tweens, tweens.size()); }

void backwardsAll(const MainMenu::Tweens& tweens) {
    for (const auto& t : tweens) backwards(t);
}

void setText(const pr::Ref<pr::ui::Text>& text, const std::string& value) {
    if (pr::ui::Text* t = text.get()) t->text = value;
}

void setSprite(const pr::Ref<pr::ui::Image>& image, const std::string& sprite) {
    if (pr::ui::Image* i = image.get()) i->sprite = sprite;
}

// Gives a new player the starting state: level 1 open in three modes, the first car owned, 200
// coins. The three sound and vibration values are "off" flags, so 0 means switched on. Control
// scheme 1 is the arrows.
void writeFirstRunDefaults() {
    if (Prefs::getInt(DrivingPrefs::FirstRun) == kFirstRunDone) return;
    Prefs::setInt(DrivingPrefs::FirstRun, kFirstRunDone);
    Prefs::setInt(DrivingPrefs::ArrivalLevelNum, 1);
    Prefs::setInt(DrivingPrefs::CkPointLevelNum, 1);
    Prefs::setInt(DrivingPrefs::ParkingLevelNum, 1);
    Prefs::setInt(DrivingPrefs::controll, 1);
    Prefs::setInt(DrivingPrefs::pauseback, 0);
    Prefs::setInt("Car0", kOwned);
    Prefs::setInt(DrivingPrefs::Tcoins, 200);
    Prefs::setInt(DrivingPrefs::GMusic, 0);
    Prefs::setInt(DrivingPrefs::VSound, 0);
    Prefs::setInt(DrivingPrefs::vibration, 0);
    Prefs::setInt(DrivingPrefs::Quality, 2);
}

} // namespace

// A page is a pair of member pointers, its panel and its tweens, so one static table serves
// whichever MainMenu changePage runs on. The flag says whether opening restarts all the tweens or
// just the first.
const MainMenu::Page MainMenu::kHome{&MainMenu::MainMenuObj, &MainMenu::homeAnim, true};
const MainMenu::Page MainMenu::kGarage{&MainMenu::SelectionMenuObj, &MainMenu::carSelAnim, true};
const MainMenu::Page MainMenu::kMode{&MainMenu::ModeMenuObj, &MainMenu::modeSelAnim, false};
const MainMenu::Page MainMenu::kLevels{&MainMenu::LevelPageObj, &MainMenu::levelAnim, false};

// Ids count from 0 and the badge from 1, padded to two digits: id 0 reads 01, id 8 reads 09 and id
// 9 reads 10.
std::string MainMenu::levelBadge(int levelId) {
    const int number = levelId + 1;
    return (number < 10 ? "关卡 0" : "关卡 ") + std::to_string(number);
}

// ---------------------------------------------------------------- lifecycle

void MainMenu::awake() {
    setActive(AgreePanel, false);
    setText(AgreeConText, ConstantData::AgreeString);
    // A level the missions do not have, negative ones too, starts over at the first.
    if (const int level = Prefs::getInt(DrivingPrefs::ArrivalLevelID); level < 0 || level > kLastArrivalLevel)
        Prefs::setInt(DrivingPrefs::ArrivalLevelID, 0);
    // Time scale and the listener's pause and volume belong to the whole program, not to this
    // scene, so what an earlier scene left must be reset here.
    pr::Time::setTimeScale(1);
    // Must come before the settings are read below. On a first launch the control scheme would
    // otherwise not yet be stored, and showControlScheme ignores values other than 1 and 2.
    writeFirstRunDefaults();

    pr::AudioListener::setPause(false);
    // 1 means the music was switched off. The source is stopped and the listener's volume also
    // goes to 0, the same pair of steps as in gameSoundToOFF.
    if (Prefs::getInt(DrivingPrefs::GMusic) == 1) {
        if (pr::AudioSource* music = musicSource.get()) music->stop();
        setActive(MusicON, false);
        setActive(MusicOFF, true);
        pr::AudioListener::setVolume(0);
    } else {
        pr::AudioListener::setVolume(1);
    }
    if (Prefs::getInt(DrivingPrefs::VSound) == 1) {
        setActive(vehicleON, false);
        setActive(vehicleOFF, true);
    }
    // The settings would otherwise show the scene's vibration and steering
    // after a relaunch, whatever the player chose.
    if (Prefs::getInt(DrivingPrefs::vibration) == 1) {
        setActive(VibrationON, false);
        setActive(VibrationOFF, true);
    }
    showControlScheme(Prefs::getInt(DrivingPrefs::controll));
    // Does nothing visible unless the player is already signed in, as on a return from a mission;
    // otherwise onSignedIn starts it again later.
    startProfilePicture();
}

void MainMenu::start() {
    PlayerPrefHelper::setModeUnlocked(1);
    setText(infoVrTxt, pr::DeviceServices::version() + " 版本");
    // The default name fills the labels right away, because the answer to signIn may come much
    // later or report a failure.
    greetAsDefaultPlayer();
    setText(levelnotxt, levelBadge(DrivingPrefs::currentLevel(PlayMode::Arrivial)));

    // Both marks are needed to reopen the level page. pauseback is stored and outlives the
    // program, while isFromPlayMenu is a static that starts false at each launch, so a pauseback
    // left over from an earlier run leads to the home panel.
    if (Prefs::getInt(DrivingPrefs::pauseback) == 1 && LevelManagerCrime::isFromPlayMenu) {
        GarageSeltoLevelMenu();
    } else {
        setActive(homemenuObj, true);
        Prefs::setInt(DrivingPrefs::pauseback, 0);
    }
    // Comes after the choice above and applies to either outcome. HometoModeMenu clears the flag,
    // so the mode page opens by itself once per return from training.
    if (MainMenuManager::isFromTraingGamePlay) HometoModeMenu();
    // Cleared once it has been used, so that a later opening of this scene starts at home unless
    // the flag is set again.
    LevelManagerCrime::isFromPlayMenu = false;

    signIn();
    greetAsDefaultPlayer();
    startProfilePicture();
}

void MainMenu::update() { handleBackKey(); }

// A scene change destroys the menu as well. In that case pauseback must survive, since start of
// the next menu reads it, hence the test for a quit request.
void MainMenu::onDestroy() {
    // Leaving the application: the next launch opens on the home panel.
    if (pr::Runtime* rt = pr::Runtime::current(); rt && rt->quitRequested()) Prefs::setInt(DrivingPrefs::pauseback, 0);
}

// One press closes or leaves one thing. The panels that lie over a page are tested first, then the
// pages, which lead back step by step: levels to garage, garage to modes, modes to home.
void MainMenu::handleBackKey() {
    if (!pr::Input::backKeyDown()) return;
    // Screens of the services lie over every page: the key is theirs, not
    // the page's beneath (the exit panel used to open under the list).
    if (pr::GameServices::achievementsUIShown()) {
        pr::AchievementsScreen::close();
        return;
    }
    // While an advertisement covers the screen the press is dropped here, so the page below does
    // not move.
    if (pr::GameEntry::Ad().overlay()) return;
    // The two prompts close before the page changes: the buy prompt would
    // stay over the page the key leads to, the level prompt would greet the
    // player when the level page opens again.
    LevelSelect* levels = pr::findObjectOfType<LevelSelect>();
    if (isOpen(InfomenuObj)) InfoMenu();
    else if (isOpen(CashStoreObj)) CashStoreHide();
    else if (isOpen(buypromptObj)) BuyPromptHide();
    else if (isOpen(SettingMenuObj)) SettingMenu();
    else if (levels && isOpen(LevelPageObj) && isOpen(levels->coinPromptObj)) levels->OnClickyes();
    else if (isOpen(SelectionMenuObj)) GarageSeltoModeMenu();
    else if (isOpen(ModeMenuObj)) ModeMenutoHome();
    else if (isOpen(LevelPageObj)) LeveltoGarageSelMenu();
    else ExitMenu();
}

// ---------------------------------------------------------------- profile

void MainMenu::greetAsDefaultPlayer() {
    for (auto* text : {&HomeusernameTxt, &GaragusernameTxt, &MissionusernameTxt, &CashStoreTxt}) setText(*text, kDefaultName);
    UserName = kDefaultName;
}

void MainMenu::signIn() {
    // The callback keeps a Ref and not a bare this, because the answer can arrive after the scene
    // has changed and the menu is gone.
    pr::GameServices::authenticate([self = pr::Ref<MainMenu>(this)](bool success) {
        if (MainMenu* me = self.get()) me->onSignedIn(success);
    });
}

// A failure stores the default name and leaves the labels as start set them. After a success the
// stored name is copied from the home label and read back into UserName; without that label
// UserName takes whatever name was stored before.
void MainMenu::onSignedIn(bool success) {
    if (!success) {
        Prefs::setString(DrivingPrefs::name, kDefaultName);
        return;
    }
    greetAsDefaultPlayer();
    if (pr::ui::Text* home = HomeusernameTxt.get()) Prefs::setString(DrivingPrefs::name, home->text);
    UserName = Prefs::getString(DrivingPrefs::name);
    startProfilePicture();
}

void MainMenu::startProfilePicture() {
    // Called from awake, start and both sign-in callbacks, so the menu may be switched off at the
    // time; no routine is started then.
    if (isActiveAndEnabled()) startRoutine(profilePicture());
}

// Chooses one picture and gives it to the four profile images and the home strip: signedInPicture
// when it is set, otherwise profileSP.
pr::Routine MainMenu::profilePicture() {
    if (!pr::GameServices::isAuthenticated()) co_return;
    co_await pr::NextFrame{};
    image = signedInPicture;
    // Sign-in is tested again because a frame has passed since the first test and the state may
    // have changed.
    const bool showImage = !image.empty() && pr::GameServices::isAuthenticated();
    // Both choices are members, so this refers to one of them without a copy. It stays valid
    // because the routine does not wait again below.
    const std::string& picture = showImage ? image : profileSP;
    for (auto* widget : {&profileIMG, &profileIMG2, &profileIMG3, &profileIMG4}) setSprite(*widget, picture);
    // The home strip puts its picture up when its page first opens, which
    // may be long after this (a mission left for the level page).
    if (UserInfo* strip = pr::findObjectOfType<UserInfo>(true)) strip->profileSP = picture;
}

// ---------------------------------------------------------------- pages

void MainMenu::changePage(const Page* from, const Page* to, MenuMode mode, Sound sound) {
    if (from) {
        backwardsAll(this->*from->anims);
        setActive(this->*from->panel, false);
    }
    if (to) {
        setActive(this->*to->panel, true);
        if (to->restartAll) restartAll(this->*to->anims);
        else restartFirst(this->*to->anims);
    }
    HomeMode = mode;
    if (sound == Sound::Click) SoundController::click();
    else SoundController::back();
}

void MainMenu::HometoSelMenu() { changePage(&kHome, &kGarage, MenuMode::CarSelection, Sound::Click); }

void MainMenu::HometoModeMenu() {
    // Cleared on a normal button press too, so an old flag cannot send the next start to the mode
    // page.
    MainMenuManager::isFromTraingGamePlay = false;
    changePage(&kHome, &kMode, MenuMode::ModeSelection, Sound::Click);
}

void MainMenu::ModeMenutoHome() { changePage(&kMode, &kHome, MenuMode::MainMenu, Sound::Click); }
void MainMenu::ModetoGarageSelMenu() { changePage(&kMode, &kGarage, MenuMode::CarSelection, Sound::Click); }
// Leads to the same page as ModetoGarageSelMenu; only the sound differs, "back" instead of
// "click".
void MainMenu::ModetoSelMenu() { changePage(&kMode, &kGarage, MenuMode::CarSelection, Sound::Back); }
void MainMenu::ModetoLevelMenu() { changePage(&kMode, &kLevels, MenuMode::LevelSelection, Sound::Click); }
// There is no training level panel in the page table, so the mode page closes and nothing opens.
// TrainingLevtoModeMenu is the matching way back.
void MainMenu::ModetoTraingingLevMenu() { changePage(&kMode, nullptr, MenuMode::LevelSelection, Sound::Click); }
void MainMenu::TrainingLevtoModeMenu() { changePage(nullptr, &kMode, MenuMode::ModeSelection, Sound::Click); }
void MainMenu::GarageSeltoModeMenu() { changePage(&kGarage, &kMode, MenuMode::ModeSelection, Sound::Click); }
void MainMenu::GarageSeltoLevelMenu() { changePage(&kGarage, &kLevels, MenuMode::LevelSelection, Sound::Click); }
void MainMenu::SeltoHomeMenu() { changePage(&kGarage, &kHome, MenuMode::MainMenu, Sound::Back); }
void MainMenu::SeltoModeMenu() { changePage(&kGarage, &kMode, MenuMode::ModeSelection, Sound::Click); }
void MainMenu::LeveltoGarageSelMenu() { changePage(&kLevels, &kGarage, MenuMode::CarSelection, Sound::Click); }
void MainMenu::LeveltoModeMenu() { changePage(&kLevels, &kMode, MenuMode::ModeSelection, Sound::Click); }

// ---------------------------------------------------------------- overlays

void MainMenu::OnClickOk() { setActive(AgreePanel, false); }

// The same button opens and closes the panel. The panel's own active state decides which, so no
// separate flag has to be kept in step. Unlike the settings panel it makes no sound.
void MainMenu::InfoMenu() {
    if (isOpen(InfomenuObj)) {
        backwards(infoMenuAnim);
        setActive(InfomenuObj, false);
    } else {
        setActive(InfomenuObj, true);
        restart(infoMenuAnim);
    }
}

void MainMenu::SettingMenu() {
    if (isOpen(SettingMenuObj)) {
        backwardsAll(settingdAnim);
        setActive(SettingMenuObj, false);
    } else {
        setActive(SettingMenuObj, true);
        // Opening restarts the first two tweens only, while closing plays every tween in the list
        // backwards.
        restartFirst(settingdAnim, 2);
    }
    SoundController::click();
}

// Besides being a button, this is how buyStockVehicle answers when the coins do not reach.
void MainMenu::CashStoreShow() {
    setActive(CashStoreObj, true);
    restartFirst(cashStoreAnim);
    SoundController::click();
}

void MainMenu::CashStoreHide() {
    backwardsAll(cashStoreAnim);
    setActive(CashStoreObj, false);
    SoundController::back();
}

void MainMenu::BuyPromptShow() {
    setActive(buypromptObj, true);
    restartFirst(buypromptAnim);
    SoundController::click();
}

void MainMenu::BuyPromptHide() {
    backwardsAll(buypromptAnim);
    setActive(buypromptObj, false);
    SoundController::click();
}

void MainMenu::CustomizationMenu() {
    setActive(colorListObj, !isOpen(colorListObj));
    SoundController::click();
}

// Opens or closes the exit panel. It hides the home panel while open and shows it again on
// closing, so the two are swapped, never stacked.
void MainMenu::ExitMenu() {
    if (isOpen(ExitMenuObj)) {
        setActive(ExitMenuObj, false);
        backwards(exitAnim);
        setActive(MainMenuObj, true);
    } else {
        const int a = pr::Random::range(0, 4);
        // A draw past the end of exitSp keeps the current background. The logo follows the draw
        // and not the picture: 0 to 2 show logo1, 3 shows logo2.
        if (a < static_cast<int>(exitSp.size())) setSprite(exitBg, exitSp[a]);
        const bool firstLogo = a < 3;
        setActive(logo1, firstLogo);
        setActive(logo2, !firstLogo);
        // The shown logo's tween restarts and the other one runs backwards, so the hidden logo
        // does not keep the end state of an earlier opening.
        if (firstLogo) {
            restart(logo1Anim);
            backwards(logo2Anim);
        } else {
            restart(logo2Anim);
            backwards(logo1Anim);
        }
        setActive(ExitMenuObj, true);
        restart(exitAnim);
        setActive(MainMenuObj, false);
    }
    SoundController::click();
}

// Always closes, where ExitMenu toggles, and plays the "back" sound. Calling it with the panel
// already closed still brings up the home panel.
void MainMenu::cancelMenu() {
    backwards(exitAnim);
    setActive(ExitMenuObj, false);
    setActive(MainMenuObj, true);
    SoundController::back();
}

void MainMenu::quietgame() {
    SoundController::back();
    // Stored before the quit request, so the next launch opens at home even if onDestroy does not
    // get to run.
    Prefs::setInt(DrivingPrefs::pauseback, 0);
    pr::DeviceServices::quit();
}

// ---------------------------------------------------------------- options

void MainMenu::gameSoundToOFF() {
    setActive(MusicON, false);
    setActive(MusicOFF, true);
    // GMusic holds 1 for off and 0 for on, the reverse of what the name suggests. awake reads it
    // the same way, as do the vehicle sound and vibration settings with theirs.
    Prefs::setInt(DrivingPrefs::GMusic, 1);
    SoundController::click();
    if (pr::AudioSource* music = musicSource.get()) music->stop();
    pr::AudioListener::setVolume(0);
}

void MainMenu::gameSoundToON() {
    setActive(MusicON, true);
    setActive(MusicOFF, false);
    Prefs::setInt(DrivingPrefs::GMusic, 0);
    SoundController::click();
    // Turning the music off stopped the source, so it has to be started again here; raising the
    // volume alone would leave it silent.
    if (pr::AudioSource* music = musicSource.get()) music->play();
    pr::AudioListener::setVolume(1);
}

// Changes the icons and the stored value only. No sound source is touched in this scene.
void MainMenu::vehicleSoundToOFF() {
    setActive(vehicleON, false);
    setActive(vehicleOFF, true);
    Prefs::setInt(DrivingPrefs::VSound, 1);
    SoundController::click();
}

void MainMenu::vehicleSoundToON() {
    setActive(vehicleON, true);
    setActive(vehicleOFF, false);
    Prefs::setInt(DrivingPrefs::VSound, 0);
    SoundController::click();
}

void MainMenu::VibrationToOFF() {
    setActive(VibrationON, false);
    setActive(VibrationOFF, true);
    Prefs::setInt(DrivingPrefs::vibration, 1);
    SoundController::click();
}

void MainMenu::VibrationToON() {
    setActive(VibrationON, true);
    setActive(VibrationOFF, false);
    Prefs::setInt(DrivingPrefs::vibration, 0);
    SoundController::click();
}

// Swaps scheme 1, the arrows, with scheme 2, the wheel, and stores the choice before showing it.
// With another stored value the press only clicks.
void MainMenu::ControllMenu() {
    const int scheme = Prefs::getInt(DrivingPrefs::controll);
    if (scheme == 1 || scheme == 2) {
        const int next = scheme == 1 ? 2 : 1;
        Prefs::setInt(DrivingPrefs::controll, next);
        showControlScheme(next);
    }
    SoundController::click();
}

// Four objects form two on/off pairs that must stay opposite. Scheme 2 shows the wheel as on and
// the arrows as off, and scheme 1 the reverse. Other values leave the icons as they are.
void MainMenu::showControlScheme(int scheme) {
    if (scheme != 1 && scheme != 2) return;
    const bool wheel = scheme == 2;
    setActive(wheelSteerON, wheel);
    setActive(ArrowSteerOFF, wheel);
    setActive(wheelSteerOFF, !wheel);
    setActive(ArrowSteerON, !wheel);
}

// ---------------------------------------------------------------- vehicles, services, links

void MainMenu::VehicleSel(int index) {
    SoundController::back();
    switch (index) {
    case 0: Prefs::setInt(DrivingPrefs::CarID, 0); break;
    case 1: buyStockVehicle(1, kBusPrice); break;
    case 2: buyStockVehicle(2, kTruckPrice); break;
    default: return;
    }
    // Also runs after a refused purchase, where CarID still names the car chosen before.
    if (CarSelect* garage = pr::findObjectOfType<CarSelect>()) garage->showChosenCar();
}

// An owned vehicle is simply chosen, without charge. Otherwise the price is taken: 50000 coins
// less 40000 leave 10000, and exactly 40000 is enough and leaves 0.
void MainMenu::buyStockVehicle(int index, int price) {
    if (CarSelect::isOwned(index)) {
        Prefs::setInt(DrivingPrefs::CarID, index);
        return;
    }
    const int coins = PlayerPrefHelper::getGameMoney();
    // The test comes before any write, so a refused purchase changes neither the chosen car, the
    // ownership nor the coins.
    if (coins < price) {
        CashStoreShow();
        return;
    }
    Prefs::setInt(DrivingPrefs::CarID, index);
    CarSelect::markOwned(index);
    Prefs::setInt(DrivingPrefs::Tcoins, coins - price);
}

// Opens the list only for a player who is already signed in. Otherwise the press starts a sign-in,
// and the list needs another press once that has succeeded.
void MainMenu::showMyAchievement() {
    if (pr::GameServices::isAuthenticated()) {
        if (Check_Achievements* a = Check_Achievements::instance()) a->ShowAchievements();
        return;
    }
    // The result is not looked at: the default name is shown and stored either way, and the
    // picture routine ends by itself when sign-in failed.
    pr::GameServices::authenticate([self = pr::Ref<MainMenu>(this)](bool) {
        MainMenu* me = self.get();
        if (!me) return;
        me->greetAsDefaultPlayer();
        Prefs::setString(DrivingPrefs::name, kDefaultName);
        me->UserName = Prefs::getString(DrivingPrefs::name);
        me->startProfilePicture();
    });
}

// The addresses come from registered fields, so a scene may leave one empty; its button then opens
// nothing.
void MainMenu::openPage(const std::string& url) {
    if (!url.empty()) pr::DeviceServices::openURL(url);
}

void MainMenu::showPrivacyMenu() { openPage(privacyPolicyURL); }

void MainMenu::MoreApp() {
    SoundController::back();
    openPage(moreAppURL);
}

void MainMenu::GameAds1() {
    SoundController::back();
    openPage(gameAds1URL);
}

void MainMenu::GameAds2() {
    SoundController::back();
    openPage(gameAds2URL);
}

void MainMenu::OnClickAgree() { pr::GameEntry::Ad().PrivacyPolicy({}); }
void MainMenu::OnClickMore() { pr::GameEntry::Ad().MoreWonderful({}); }
void MainMenu::OnClickServer() { pr::GameEntry::Ad().ContactCustomerService({}); }

// The index names a scene, not a mission level, and is loaded directly without the loading panel
// that LevelSelect uses.
void MainMenu::LoadLevel(int index) { pr::Scenes::load(index); }
