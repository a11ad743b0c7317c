#pragma once
// The driving game's home scene ("Home"): four pages shown one at a time
// (home, garage, mode selection, level selection) and the overlays over them
// (settings, information, exit, coin store, not-enough-coins prompt,
// agreement). It writes the first-run defaults, greets the player with name,
// picture and level badge, keeps the sound and control options, sells the
// stock vehicles, and hands the publishing SDK its page requests. The garage
// (CarSelect) and the level page (LevelSelect) drive its page changes.
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {
class AudioSource;
class Tween;
}
namespace pr::ui {
class Image;
class Text;
}

// The page on show, or, once a mode was chosen, that mode.
enum class MenuMode {
    MainMenu = 0, CarSelection = 1, LevelSelection = 2, Arrivial = 3, Checkpoint = 4,
    Parking = 5, ModeSelection = 6, FreeMode = 7, Training = 8
};
PR_ENUM(MenuMode, "MainMenu", "CarSelection", "LevelSelection", "Arrivial", "Checkpoint", "Parking",
        "ModeSelection", "FreeMode", "Training");

class MainMenu : public pr::Component {
public:
    using Tweens = std::vector<pr::Ref<pr::Tween>>;

    pr::Ref<pr::SceneObject> AgreePanel;
    pr::Ref<pr::ui::Text> AgreeConText;
    pr::Ref<pr::SceneObject> ExitMenuObj, CashStoreObj, buypromptObj, SettingMenuObj, InfomenuObj;
    pr::Ref<pr::SceneObject> MainMenuObj, SelectionMenuObj, ModeMenuObj, LevelPageObj;
    Tweens homeAnim, carSelAnim, modeSelAnim, levelAnim, cashStoreAnim, buypromptAnim, settingdAnim;
    pr::Ref<pr::Tween> exitAnim, infoMenuAnim;
    pr::Ref<pr::SceneObject> MusicON, MusicOFF, vehicleON, vehicleOFF, VibrationON, VibrationOFF;
    pr::Ref<pr::SceneObject> wheelSteerOFF, wheelSteerON, ArrowSteerOFF, ArrowSteerON;
    pr::Ref<pr::SceneObject> colorListObj;
    pr::Ref<pr::AudioSource> musicSource;
    pr::Ref<pr::ui::Text> HomeusernameTxt, GaragusernameTxt, MissionusernameTxt, CashStoreTxt;
    pr::Ref<pr::ui::Image> profileIMG, profileIMG2, profileIMG3, profileIMG4;
    std::string profileSP;  // the default picture
    std::string image;      // the signed-in player's picture, "" until built
    std::string UserName;
    pr::Ref<pr::ui::Text> levelnotxt;
    pr::Ref<pr::SceneObject> homemenuObj;
    pr::Ref<pr::ui::Text> infoVrTxt;
    pr::Ref<pr::SceneObject> loadingTxt;
    pr::Ref<pr::ui::Image> exitBg;
    std::vector<std::string> exitSp;  // four backgrounds of the exit panel
    pr::Ref<pr::SceneObject> logo1, logo2;
    pr::Ref<pr::Tween> logo1Anim, logo2Anim;
    MenuMode HomeMode = MenuMode::MainMenu;

    // The picture the sign-in service gives a signed-in player.
    std::string signedInPicture = "icon:f2bd";
    // Web pages (http or https only).
    std::string privacyPolicyURL, moreAppURL, gameAds1URL, gameAds2URL;

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

    // ---- Pages ----
    void HometoSelMenu();
    void HometoModeMenu();
    void ModeMenutoHome();
    void ModetoGarageSelMenu();
    void ModetoSelMenu();
    void ModetoLevelMenu();
    void ModetoTraingingLevMenu();
    void TrainingLevtoModeMenu();
    void GarageSeltoModeMenu();
    void GarageSeltoLevelMenu();
    void SeltoHomeMenu();
    void SeltoModeMenu();
    void LeveltoGarageSelMenu();
    void LeveltoModeMenu();

    // ---- Overlays ----
    void OnClickOk();
    void InfoMenu();
    void SettingMenu();
    void CashStoreShow();
    void CashStoreHide();
    void BuyPromptShow();
    void BuyPromptHide();
    void CustomizationMenu();
    void ExitMenu();
    void cancelMenu();
    void quietgame();

    // ---- Options ----
    void gameSoundToOFF();
    void gameSoundToON();
    void vehicleSoundToOFF();
    void vehicleSoundToON();
    void VibrationToOFF();
    void VibrationToON();
    void ControllMenu();

    // ---- Vehicles, services, links ----
    void VehicleSel(int index);
    void showMyAchievement();
    void showPrivacyMenu();
    void MoreApp();
    void GameAds1();
    void GameAds2();
    void OnClickAgree();
    void OnClickMore();
    void OnClickServer();
    void LoadLevel(int index);

    // The level badge for a stored "ArrivalLevelID".
    static std::string levelBadge(int levelId);

private:
    struct Page {
        pr::Ref<pr::SceneObject> MainMenu::*panel;
        Tweens MainMenu::*anims;
        bool restartAll;  // else only the first entry animation
    };
    static const Page kHome, kGarage, kMode, kLevels;
    enum class Sound { Click, Back };

    void changePage(const Page* from, const Page* to, MenuMode mode, Sound sound);
    void greetAsDefaultPlayer();
    void signIn();
    void onSignedIn(bool success);
    pr::Routine profilePicture();
    void startProfilePicture();
    void handleBackKey();
    void buyStockVehicle(int index, int price);
    // 1 arrows, 2 the steering wheel; other values leave the icons.
    void showControlScheme(int scheme);
    void openPage(const std::string& url);
};
