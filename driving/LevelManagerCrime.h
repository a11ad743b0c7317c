#pragma once
// The controller of one police-car mission in "Play2". It reads the mode,
// level and car the front end stored, shows and places the player car and
// the criminals, then runs the heads-up display, the pause and options
// panels, the player car's damage, the level-complete settlement (stars,
// figures, coins, the double reward) and the ways out of the mission.
// The finish line, checkpoints and criminals reach its state through
// `StaticInstance`.
#include "driving/PlayMode.h"
#include "platform/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace pr {
struct AsyncOperation;
class CarController;
class Tween;
}
namespace pr::ui {
class Image;
class Text;
}
class AIHealth;
class FinishLine;

class LevelManagerCrime : public pr::Component {
public:
    using Objects = std::vector<pr::Ref<pr::SceneObject>>;
    using Texts = std::vector<pr::Ref<pr::ui::Text>>;

    bool isReadytoGo = false;
    static inline pr::Ref<LevelManagerCrime> StaticInstance;
    pr::Ref<pr::SceneObject> levcomptObj;
    pr::Ref<pr::SceneObject> pauseMenuObj;
    pr::Ref<pr::SceneObject> levFailedObj;
    Objects Controller;
    pr::Ref<pr::SceneObject> loadingObj;
    pr::Ref<pr::SceneObject> playerCar;
    bool isLevelComplete = false;
    bool isLevelFailed = false;
    pr::Ref<pr::CarController> PlayerSrObj;
    std::vector<pr::Ref<pr::Tween>> pauseAnim;
    Objects carAIZone1;
    float startTime = 0;
    pr::Ref<pr::SceneObject> MusicON, MusicOFF;
    pr::Ref<pr::SceneObject> vehicleON, vehicleOFF;
    Objects AllCars;
    Objects ArrivalLevels;
    Objects PlayerPosArrival;
    pr::Ref<pr::ui::Text> destanccetxt, speedtxt;
    Objects AllStars;
    Texts finishTXT;
    Texts jobdoneTXTObj;
    Objects Jobsdone;
    pr::Ref<FinishLine> finishlineObj;
    Objects roadblocks, destblocks;
    pr::Ref<pr::SceneObject> besttimeUI;
    pr::Ref<pr::SceneObject> FreemodeTimer;
    pr::Ref<pr::SceneObject> MinimapObj;
    pr::Vec3 targetPosition{0};
    float LevelDist = 0;
    // Each Arrival level's length; the current one becomes LevelDist when the mission is set up.
    std::vector<float> levelDistances;
    pr::Ref<FinishLine> gameFinishedObj;
    pr::Ref<pr::SceneObject> ArrivalHelp;
    pr::Ref<pr::SceneObject> ArrowObjARR;
    pr::Ref<AIHealth> AIHealthObj;
    pr::Ref<pr::SceneObject> particleObj;
    Objects AICarSTPosArrival;
    Objects AIChiefCars;
    Objects AllWayPoints, AllBrakeZones;
    bool isEmergencyLevel = false;
    pr::Ref<pr::SceneObject> wheelSteerOFF, wheelSteerON, ArrowSteerOFF, ArrowSteerON;
    std::shared_ptr<pr::AsyncOperation> ao;
    pr::Ref<pr::ui::Image> fillImage;
    pr::Ref<pr::ui::Image> playerHealth;
    pr::Ref<pr::SceneObject> cameraObj, cameraControllerObj;
    pr::Ref<pr::SceneObject> continueMenuObj;
    pr::Ref<pr::SceneObject> brustedObj, callansweredObj;
    bool iscontinuethemenu = false;
    pr::Ref<pr::SceneObject> dbrewardBtn;
    pr::Ref<pr::ui::Text> levenotxt;
    pr::Ref<pr::SceneObject> tutorialPersuitObj, tutorialArrivalObj;
    pr::Ref<pr::ui::Text> healthpaercet;
    static inline bool isFromPlayMenu = false;
    pr::Ref<pr::ui::Text> gameoverTxt;
    pr::Ref<pr::SceneObject> levbtn;
    PlayMode playmode = PlayMode::Arrivial;
    pr::Ref<pr::SceneObject> EarnPrompt;
    static inline int btncounter = 0;

    // Identifier of the three-three-star Parking levels achievement.
    std::string threeInARowAchievement = "driving_parking_three_in_a_row";
    // Traffic zones are live only this close to the player car.
    static constexpr float kZoneRadius = 400;
    static constexpr float kArrowHeight = 2.6f;

    // ---- Rules with their own names, for the display and the tests ----
    static std::string levelLabel(int levelIndex);
    static int healthBonus(float health);
    // Criminals busted pay by level: 100 each below 10, 200 above, nothing at 10.
    static int crashBonus(int levelIndex, int busted);
    // Which criminal takes each start pose, for the drawn r in 0..4.
    static std::vector<int> criminalOrder(int r, int poses);

    // ---- Called by the finish line and the criminals ----
    void LevelCompleteMenu();
    void toHideControllMenu();
    void toShowHideenControllMenu();
    // The player car hit something: the damage and crash-out rule.
    void playerCollision(float relativeSpeed, const std::string& otherTag);
    float health() const;
    // The player car's controller readings, zero without one.
    float playerSpeedKmh() const;
    float distanceReading() const;
    static void setSteeringWheel(bool on);

    // ---- Buttons ----
    void PauseMenu1();
    void ResumeMenu();
    void OptionMenu();
    void gameSoundToOFF();
    void gameSoundToON();
    void vehicleSoundToOFF();
    void vehicleSoundToON();
    void VibrationToOFF();
    void VibrationToON();
    void ControllMenu();
    void RetryLev();
    void NextLev();
    void PausetoHome();
    void BacktoHome();
    void EarnNextLevel();
    void EarnPausetoHomeLevel();
    void EarnHomeLevel();
    void EarnCancelBtn();
    void DoubleRewardShow();
    void CancelContinueMenu();
    void ResumeCrashedMenu();
    void RePositionPlayer();
    void switchCamera1();
    void PolishLightShow(pr::SceneObject* obj);
    // The same for a button, which names the object by its path in the scene.
    void PolishLightShowAt(const std::string& path);
    void OFFReminder();
    void ReadytoStartMenu();
    static void ShowAICars(const Objects& cars);
    static void HideAICars(const Objects& cars);

    void AICarShow();
    pr::Routine LoadAsynchronously(std::string levelName);
    void TutotialTimerPersuitShow();
    void TutotialTimerArrivalShow();

    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

private:
    struct Settlement {
        float T = 0, h = 0;
        int bonus = 0, crash = 0, R = 0;
        bool hasBonus = false, hasCrash = false;
    };
    Settlement settle() const;
    void showSettlement(const Settlement& s, const char* suffix, int total);
    void showStarsOnPanel(int stars);
    void followPlayerCar();
    void pointArrow();
    void placePlayerCar();
    void placeCriminals();
    void holdCriminals(bool held);
    void showOpeningCard();
    void reportParkingStreak();
    void updateHud();
    void handleBackKey();
    void refreshVehicleSettings();
    float minCollisionForce() const;
    void addStatistics();
    void goTo(const std::string& scene);
    void advanceLevel(bool parkingToo);
};
