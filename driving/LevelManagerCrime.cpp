/*
 * Runs one driving level from set-up to exit. awake reads the stored mode, level, car and options
 * and switches on the matching scene objects; start then gives the car its target, places the cars
 * and opens a tutorial card where one is due. Each frame refreshes the HUD, arrow, back key and
 * nearby zones, while collisions drain the health bar up to the wreck. On completion the
 * FinishLine's clock, the health and the crash count become money. Going on to the next level
 * stores its index before the reload, because awake reads it back.
 */
#include "driving/LevelManagerCrime.h"

#include "driving/AIHealth.h"
#include "driving/CameraController.h"
#include "driving/DrivingPrefs.h"
#include "driving/FinishLine.h"
#include "driving/SoundController.h"
#include "platform/anim/Tween.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/minimap/Minimap.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/AIDriver.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/VehicleSettings.h"
#include "shell/PlayerPrefHelper.h"

#include <algorithm>
#include <cmath>

PR_ENUM(PlayMode, "Arrivial", "Checkpoint", "Parking", "FreeMode", "Training");

PR_COMPONENT(LevelManagerCrime) {
    using L = LevelManagerCrime;
    t.field("isReadytoGo", &L::isReadytoGo);
    t.field("levcomptObj", &L::levcomptObj);
    t.field("pauseMenuObj", &L::pauseMenuObj);
    t.field("levFailedObj", &L::levFailedObj);
    t.field("Controller", &L::Controller);
    t.field("loadingObj", &L::loadingObj);
    t.field("isLevelComplete", &L::isLevelComplete);
    t.field("isLevelFailed", &L::isLevelFailed);
    t.field("pauseAnim", &L::pauseAnim);
    t.field("carAIZone1", &L::carAIZone1);
    t.field("MusicON", &L::MusicON);
    t.field("MusicOFF", &L::MusicOFF);
    t.field("vehicleON", &L::vehicleON);
    t.field("vehicleOFF", &L::vehicleOFF);
    t.field("AllCars", &L::AllCars);
    t.field("ArrivalLevels", &L::ArrivalLevels);
    t.field("PlayerPosArrival", &L::PlayerPosArrival);
    t.field("destanccetxt", &L::destanccetxt);
    t.field("speedtxt", &L::speedtxt);
    t.field("AllStars", &L::AllStars);
    t.field("finishTXT", &L::finishTXT);
    t.field("jobdoneTXTObj", &L::jobdoneTXTObj);
    t.field("Jobsdone", &L::Jobsdone);
    t.field("roadblocks", &L::roadblocks);
    t.field("destblocks", &L::destblocks);
    t.field("besttimeUI", &L::besttimeUI);
    t.field("FreemodeTimer", &L::FreemodeTimer);
    t.field("MinimapObj", &L::MinimapObj);
    t.field("LevelDist", &L::LevelDist);
    t.field("levelDistances", &L::levelDistances);
    t.field("ArrivalHelp", &L::ArrivalHelp);
    t.field("ArrowObjARR", &L::ArrowObjARR);
    t.field("AIHealthObj", &L::AIHealthObj);
    t.field("particleObj", &L::particleObj);
    t.field("AICarSTPosArrival", &L::AICarSTPosArrival);
    t.field("AIChiefCars", &L::AIChiefCars);
    t.field("AllWayPoints", &L::AllWayPoints);
    t.field("AllBrakeZones", &L::AllBrakeZones);
    t.field("wheelSteerOFF", &L::wheelSteerOFF);
    t.field("wheelSteerON", &L::wheelSteerON);
    t.field("ArrowSteerOFF", &L::ArrowSteerOFF);
    t.field("ArrowSteerON", &L::ArrowSteerON);
    t.field("fillImage", &L::fillImage);
    t.field("playerHealth", &L::playerHealth);
    t.field("cameraObj", &L::cameraObj);
    t.field("cameraControllerObj", &L::cameraControllerObj);
    t.field("continueMenuObj", &L::continueMenuObj);
    t.field("brustedObj", &L::brustedObj);
    t.field("callansweredObj", &L::callansweredObj);
    t.field("dbrewardBtn", &L::dbrewardBtn);
    t.field("levenotxt", &L::levenotxt);
    t.field("tutorialPersuitObj", &L::tutorialPersuitObj);
    t.field("tutorialArrivalObj", &L::tutorialArrivalObj);
    t.field("healthpaercet", &L::healthpaercet);
    t.field("gameoverTxt", &L::gameoverTxt);
    t.field("levbtn", &L::levbtn);
    t.field("playmode", &L::playmode);
    t.field("EarnPrompt", &L::EarnPrompt);
    t.field("threeInARowAchievement", &L::threeInARowAchievement);
    t.method("PauseMenu1", &L::PauseMenu1);
    t.method("ResumeMenu", &L::ResumeMenu);
    t.method("OptionMenu", &L::OptionMenu);
    t.method("gameSoundToOFF", &L::gameSoundToOFF);
    t.method("gameSoundToON", &L::gameSoundToON);
    t.method("vehicleSoundToOFF", &L::vehicleSoundToOFF);
    t.method("vehicleSoundToON", &L::vehicleSoundToON);
    t.method("VibrationToOFF", &L::VibrationToOFF);
    t.method("VibrationToON", &L::VibrationToON);
    t.method("ControllMenu", &L::ControllMenu);
    t.method("RetryLev", &L::RetryLev);
    t.method("NextLev", &L::NextLev);
    t.method("PausetoHome", &L::PausetoHome);
    t.method("BacktoHome", &L::BacktoHome);
    t.method("EarnNextLevel", &L::EarnNextLevel);
    t.method("EarnPausetoHomeLevel", &L::EarnPausetoHomeLevel);
    t.method("EarnHomeLevel", &L::EarnHomeLevel);
    t.method("EarnCancelBtn", &L::EarnCancelBtn);
    t.method("DoubleRewardShow", &L::DoubleRewardShow);
    t.method("CancelContinueMenu", &L::CancelContinueMenu);
    t.method("ResumeCrashedMenu", &L::ResumeCrashedMenu);
    t.method("RePositionPlayer", &L::RePositionPlayer);
    t.method("switchCamera1", &L::switchCamera1);
    t.method("OFFReminder", &L::OFFReminder);
    t.method("ReadytoStartMenu", &L::ReadytoStartMenu);
    // showOpeningCard passes the names of these two methods to invoke as strings, so a rename has
    // to change both places.
    t.method("TutotialTimerPersuitShow", &L::TutotialTimerPersuitShow);
    t.method("TutotialTimerArrivalShow", &L::TutotialTimerArrivalShow);
    // A button names the object to toggle by its path in the scene.
    t.method("PolishLightShow", &L::PolishLightShowAt);
}

namespace {

using Objects = LevelManagerCrime::Objects;

// The helpers here accept null references, so a scene may leave a slot empty and the callers need
// no checks of their own.
void show(const pr::Ref<pr::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
bool shown(const pr::Ref<pr::SceneObject>& o) { return o && o->activeSelf(); }
template <class W>
void showWidget(const pr::Ref<W>& w, bool on) {
    if (w) w->object().setActive(on);
}
void setText(const pr::Ref<pr::ui::Text>& widget, const std::string& text) {
    if (widget) widget->text = text;
}
// The stored indices are trusted by the scene; one that does not fit skips its step.
template <class T>
T* at(const std::vector<pr::Ref<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[index].get() : nullptr;
}
void showAll(const Objects& objects, bool on) {
    for (const auto& o : objects) show(o, on);
}
// Both velocities are cleared as well as the pose set; otherwise a moving car would carry its old
// motion away from the new spot.
void placeAt(pr::SceneObject& car, const pr::SceneObject& pose) {
    car.transform().setPosition(pose.transform().position());
    car.transform().setRotation(pose.transform().rotation());
    if (auto* body = car.getComponent<pr::Rigidbody>()) {
        body->setVelocity(pr::Vec3(0));
        body->setAngularVelocity(pr::Vec3(0));
    }
}
int arrivalLevel() { return DrivingPrefs::currentLevel(PlayMode::Arrivial); }
std::string money(int amount) { return "$" + std::to_string(amount); }

} // namespace

// ---- Rules ----

std::string LevelManagerCrime::levelLabel(int levelIndex) {
    // Pads to two digits and counts from 1 for the player: index 0 reads 01, index 8 reads 09 and
    // index 9 reads 10.
    return levelIndex > 8 ? "关卡:" + std::to_string(levelIndex + 1) : "关卡: 0" + std::to_string(levelIndex + 1);
}

// Pays by quarter of the health bar. The bounds are strict, so exactly 0.75 gives 400 and exactly
// 0.25 gives 100, while an empty bar gives nothing.
int LevelManagerCrime::healthBonus(float h) {
    if (h > 0.75f) return 500;
    if (h > 0.5f) return 400;
    if (h > 0.25f) return 300;
    if (h > 0) return 100;
    return 0;
}

int LevelManagerCrime::crashBonus(int levelIndex, int busted) {
    if (levelIndex < 10) return 100 * busted;
    if (levelIndex > 10) return 200 * busted;
    return 0;
}

// Picks which car stands on each start pose. r must be 0 to 4, since it indexes both tables. For r
// = 3 and three poses the result is 3, 4, 1. The first three entries differ for each r, so no car
// is placed twice; from a fourth pose on, the third car's index repeats.
std::vector<int> LevelManagerCrime::criminalOrder(int r, int poses) {
    static constexpr int A[] = {2, 3, 0, 1, 3};
    static constexpr int B[] = {1, 2, 3, 4, 2};
    std::vector<int> order;
    for (int i = 0; i < poses; ++i) order.push_back(i == 0 ? r : i == 1 ? B[r] : A[r]);
    return order;
}

// ---- Set-up ----

void LevelManagerCrime::awake() {
    // The first live instance holds the static pointer; onDestroy gives it up so that the next
    // scene's instance can take it.
    if (!StaticInstance) StaticInstance = this;
    pr::Prefs::setInt(DrivingPrefs::pauseback, 0);
    isLevelComplete = false;
    isLevelFailed = false;
    // Sound and time scale are global and outlive a scene. A level left from the pause menu had
    // them silenced and stopped, so they are put back before play begins.
    pr::AudioListener::setVolume(1);
    pr::AudioListener::setPause(false);
    pr::Time::setTimeScale(1);

    // Settled before the rest of the set-up, since nearly every step below branches on the mode.
    playmode = playModeFromStored(pr::Prefs::getInt(DrivingPrefs::Mode), playmode);
    const int id = arrivalLevel();
    // Even levels other than 0 are emergency runs: 2, 4, 6 and so on. The rest are pursuits, which
    // get criminals, a route and brake zones.
    if (playmode == PlayMode::Arrivial) isEmergencyLevel = id % 2 == 0 && id != 0;
    if (playmode == PlayMode::FreeMode) {
        show(besttimeUI, false);
        showAll(AIChiefCars, false);
        show(FreemodeTimer, true);
    }
    // Starting point for the play time that addStatistics adds up on leaving.
    startTime = static_cast<float>(pr::Time::time());

    // All cars go off first, so only the chosen one stays visible. A car index outside the list
    // leaves playerCar null, which the later steps check for.
    showAll(AllCars, false);
    playerCar = at(AllCars, DrivingPrefs::carId(static_cast<int>(AllCars.size())));
    show(playerCar, true);
    // Needs playerCar, so it has to come after the choice above.
    followPlayerCar();

    if (playmode == PlayMode::Parking || playmode == PlayMode::FreeMode) show(levbtn, false);
    if (playmode != PlayMode::Arrivial) {
        show(ArrivalHelp, false);
        show(ArrowObjARR, false);
    }
    if (playmode == PlayMode::FreeMode) {
        // Free roaming has no damage, so the whole frame around the health bar is hidden, not just
        // its fill.
        if (playerHealth && playerHealth->object().parent()) playerHealth->object().parent()->setActive(false);
    } else if (playmode == PlayMode::Arrivial) {
        if (pr::SceneObject* level = at(ArrivalLevels, id)) {
            level->setActive(true);
            // The level object's own position serves as the destination: start passes it to the
            // car, and pointArrow aims at it.
            targetPosition = level->transform().position();
        }
        if (id >= 0 && id < static_cast<int>(levelDistances.size())) LevelDist = levelDistances[id];
        if (id >= 2 && id % 2 == 0) {
            // Blocks exist for the even levels only, so their lists are half as long: level 2 uses
            // entry 0, level 4 entry 1, level 6 entry 2.
            show(at(roadblocks, id / 2 - 1), true);
            show(at(destblocks, id / 2 - 1), true);
        }
        if (!isEmergencyLevel) {
            // Route and brake zones are indexed by level, as in placeCriminals, which hands the
            // same two objects to the drivers.
            show(at(AllWayPoints, id), true);
            show(at(AllBrakeZones, id), true);
        }
    }

    // A stored 1 means off for both music and vehicle sound, so a value of 0 leaves the buttons as
    // the scene has them.
    if (pr::Prefs::getInt(DrivingPrefs::GMusic) == 1) {
        show(MusicON, false);
        show(MusicOFF, true);
    }
    const bool vehicleMuted = pr::Prefs::getInt(DrivingPrefs::VSound) == 1;
    if (vehicleMuted) {
        show(vehicleON, false);
        show(vehicleOFF, true);
    }
    // This volume is the one that stays; it replaces the 1 set at the top.
    pr::AudioListener::setVolume(vehicleMuted ? 0 : 1);

    const int scheme = pr::Prefs::getInt(DrivingPrefs::controll);
    // Scheme 1 is arrow steering and 2 is the wheel. Each shows its own ON button beside the
    // other's OFF button; other values leave the scene's buttons alone.
    if (scheme == 1 || scheme == 2) {
        show(ArrowSteerON, scheme == 1);
        show(wheelSteerOFF, scheme == 1);
        show(ArrowSteerOFF, scheme == 2);
        show(wheelSteerON, scheme == 2);
    }
}

void LevelManagerCrime::start() {
    isFromPlayMenu = true;
    btncounter = 0;
    // The speed, distance and collision readings below go through this pointer and return 0 until
    // it is set.
    if (playerCar) PlayerSrObj = playerCar->getComponent<pr::CarController>();
    gameFinishedObj = pr::findObjectOfType<FinishLine>();
    if (PlayerSrObj) {
        // Free roaming has no destination, so the car measures distance driven; the other modes
        // give it a target.
        if (playmode == PlayMode::FreeMode) PlayerSrObj->useOdometer();
        else PlayerSrObj->setTarget(targetPosition);
    }
    if (playmode == PlayMode::Arrivial) {
        placePlayerCar();
        if (!isEmergencyLevel) placeCriminals();
    }
    finishlineObj = gameFinishedObj;
    reportParkingStreak();
    // Comes after placeCriminals because holdCriminals only touches active cars, and placing them
    // is what activates them.
    showOpeningCard();
}

void LevelManagerCrime::onDestroy() {
    if (StaticInstance == this) StaticInstance = nullptr;
}

// The cameras and the minimap follow whichever car the player chose.
void LevelManagerCrime::followPlayerCar() {
    // Each camera part is looked up separately, so a scene may carry any mix of them.
    if (!playerCar) return;
    if (cameraObj) {
        if (auto* chase = cameraObj->getComponent<pr::ChaseCamera>()) chase->target = playerCar.get();
    }
    if (cameraControllerObj) {
        if (auto* orbit = cameraControllerObj->getComponent<pr::OrbitCamera>()) orbit->target = playerCar.get();
        if (auto* drag = cameraControllerObj->getComponent<CameraController>()) drag->target = playerCar.get();
    }
    if (MinimapObj)
        if (auto* minimap = MinimapObj->getComponent<pr::Minimap>()) minimap->target = playerCar.get();
}

// The Arrival arrow floats over the car and points at the destination.
void LevelManagerCrime::pointArrow() {
    if (!ArrowObjARR || !ArrowObjARR->activeSelf() || !playerCar) return;
    const pr::Vec3 car = playerCar->transform().position();
    ArrowObjARR->transform().setPosition(car + pr::Vec3(0, kArrowHeight, 0));
    const pr::Vec3 to = targetPosition - car;
    // Yaw from the flat offset, ignoring height: a target 10 units along +x gives atan2(10, 0),
    // which is 90 degrees. Straight above or below the target there is no direction, so the last
    // heading stays.
    if (to.x != 0 || to.z != 0) ArrowObjARR->transform().setEulerAngles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
}

void LevelManagerCrime::placePlayerCar() {
    pr::SceneObject* pose = at(PlayerPosArrival, arrivalLevel());
    // Without a pose for this level the car stays where the scene put it.
    if (playerCar && pose) placeAt(*playerCar, *pose);
}

void LevelManagerCrime::placeCriminals() {
    pr::SceneObject* parent = at(AICarSTPosArrival, arrivalLevel());
    if (!parent) return;
    // One entry per child pose, so order[i] below is in range for each child.
    const std::vector<int> order = criminalOrder(pr::Random::range(0, 5), parent->childCount());
    for (int i = 0; i < parent->childCount(); ++i) {
        pr::SceneObject* car = at(AIChiefCars, order[i]);
        if (!car) continue;
        placeAt(*car, *parent->child(i));
        // Every criminal of the level flees along the level's route, slowing in its zones.
        if (auto* driver = car->getComponent<pr::AIDriver>()) {
            // Set before the car is activated, so the driver has its route when it starts to run.
            driver->route = at(AllWayPoints, arrivalLevel());
            driver->brakeZones = at(AllBrakeZones, arrivalLevel());
        }
        car->setActive(true);
    }
}

void LevelManagerCrime::reportParkingStreak() {
    auto three = [](int i) { return pr::Prefs::getInt(DrivingPrefs::indexed(DrivingPrefs::LevelStarPK, i)) == 3; };
    const int unlocked = DrivingPrefs::unlockedLevels(PlayMode::Parking);
    // Slides a window of three over the parking levels. With 5 unlocked it tests levels 0 to 2 and
    // then 1 to 3.
    for (int i = 0; i < unlocked - 3; ++i)
        if (three(i) && three(i + 1) && three(i + 2)) {
            if (pr::GameServices::isAuthenticated()) pr::GameServices::reportProgress(threeInARowAchievement, 100, nullptr);
            // One streak is enough, so the search ends at the first, whether or not the player is
            // signed in.
            return;
        }
}

void LevelManagerCrime::showOpeningCard() {
    const int id = arrivalLevel();
    // Only two levels have a card: 0, the first pursuit, and 2, the first emergency run.
    if (playmode == PlayMode::Arrivial && (id == 0 || id == 2)) {
        show(id == 0 ? tutorialPersuitObj : tutorialArrivalObj, true);
        // While this is false PauseMenu1 refuses to open, so the card cannot be covered by the
        // pause menu. The timer method sets it true again after 5 seconds.
        isReadytoGo = false;
        if (id == 0) holdCriminals(true);
        invoke(id == 0 ? "TutotialTimerPersuitShow" : "TutotialTimerArrivalShow", 5);
        return;
    }
    isReadytoGo = true;
}

void LevelManagerCrime::TutotialTimerPersuitShow() {
    // Undoes showOpeningCard in full: the card goes, pausing is allowed again and the criminals'
    // drivers are switched back on.
    show(tutorialPersuitObj, false);
    isReadytoGo = true;
    holdCriminals(false);
}

// The criminals wait at their start poses while the pursuit card explains the
// chase, so a first-time player still sees them when it closes.
void LevelManagerCrime::holdCriminals(bool held) {
    for (const auto& car : AIChiefCars)
        if (car && car->activeSelf())
            if (auto* driver = car->getComponent<pr::AIDriver>()) {
                driver->setEnabled(!held);
                // A released driver lets go of the controls; the handbrake keeps the car on its pose.
                if (auto* controls = car->getComponent<pr::CarController>(); held && controls) {
                    pr::DriveCommand stay;
                    stay.handbrake = true;
                    controls->setCommand(stay);
                }
            }
}

void LevelManagerCrime::TutotialTimerArrivalShow() {
    show(tutorialArrivalObj, false);
    isReadytoGo = true;
}

// ---- Each frame ----

void LevelManagerCrime::update() {
    updateHud();
    pointArrow();
    handleBackKey();
    AICarShow();
}

// A scene without a health bar counts as 0, which also means no health bonus.
float LevelManagerCrime::health() const { return playerHealth ? playerHealth->fillAmount : 0; }

void LevelManagerCrime::updateHud() {
    setText(levenotxt, playmode == PlayMode::FreeMode ? "" : levelLabel(arrivalLevel()));
    // Cut down, not rounded: 0.756 shows as 75%.
    setText(healthpaercet, std::to_string(static_cast<int>(health() * 100)) + "%");
    // Kept current every frame, so whichever way the level fails the text already fits: an empty
    // bar means a crash, anything else a time-out.
    setText(gameoverTxt, health() <= 0 ? "哦不！你撞坏了!" : "你必须快一点!");
    // The cast applies before the division, so this is an integer division: a reading of 1234.7
    // shows 123.
    setText(destanccetxt, std::to_string(static_cast<int>(distanceReading()) / 10));
    setText(speedtxt, std::to_string(static_cast<int>(playerSpeedKmh())) + " km/h");
}

void LevelManagerCrime::handleBackKey() {
    if (!pr::Input::getKeyUp(pr::Key::Escape)) return;
    // Checked first, so the same key that opened the pause menu also closes it.
    if (shown(pauseMenuObj)) {
        ResumeMenu();
        return;
    }
    // Any of these panels swallows the key; pausing on top of them would bring two menus up at
    // once.
    for (const auto* panel : {&levcomptObj, &levFailedObj, &continueMenuObj, &loadingObj, &tutorialPersuitObj, &tutorialArrivalObj})
        if (shown(*panel)) return;
    PauseMenu1();
}

void LevelManagerCrime::AICarShow() {
    const pr::SceneObject* car = playerCar.get();
    for (const auto& zone : carAIZone1) {
        if (!zone) continue;
        // Without a player car no zone counts as near, so they are all switched off.
        const bool near = car && glm::distance(car->transform().position(), zone->transform().position()) < kZoneRadius;
        // Calls setActive only on a change, not for every zone in every frame.
        if (zone->activeSelf() != near) zone->setActive(near);
    }
}

// ---- Damage ----

void LevelManagerCrime::playerCollision(float relativeSpeed, const std::string& otherTag) {
    if (otherTag != "AI" && otherTag != "obstacle") return;
    // The threshold comes from the car's controller; it is 0 without one, and then every hit on
    // these tags counts.
    if (relativeSpeed < minCollisionForce()) return;
    if (playmode == PlayMode::FreeMode || !playerHealth) return;
    if (playerHealth->fillAmount > 0) {
        // A hit at speed 50 takes a quarter of the bar, since 50 / 200 is 0.25. The hit that
        // empties the bar ends here; the wreck below needs one more hit above the threshold.
        playerHealth->fillAmount = std::clamp(playerHealth->fillAmount - relativeSpeed / 200, 0.0f, 1.0f);
        return;
    }
    // A finished level can no longer be lost to a late hit.
    if (isLevelComplete) return;
    playerHealth->fillAmount = 0;
    // The bar sits on the HUD, so the wreck's explosion goes to the car itself.
    if (particleObj && playerCar) particleObj->transform().setPosition(playerCar->transform().position());
    // A kinematic body is no longer moved by forces or collisions, so the wreck stays where the
    // explosion is shown.
    if (playerCar)
        if (auto* body = playerCar->getComponent<pr::Rigidbody>()) body->isKinematic = true;
    show(particleObj, true);
    isLevelFailed = true;
    // Hands over to the FinishLine, which shows the continue offer; CancelContinueMenu or
    // ResumeCrashedMenu answers it.
    if (finishlineObj) finishlineObj->ContinueAdsShowMenu();
}

// ---- Controls, pause and options ----

void LevelManagerCrime::toHideControllMenu() {
    setSteeringWheel(false);
    showAll(Controller, false);
}

void LevelManagerCrime::toShowHideenControllMenu() {
    setSteeringWheel(true);
    showAll(Controller, true);
}

// The setting is static, so it does not belong to one car: changing it here reaches whatever reads
// it.
void LevelManagerCrime::setSteeringWheel(bool on) { pr::VehicleSettings::steeringWheel = on; }

void LevelManagerCrime::PauseMenu1() {
    // Not before the level is released, so an opening card cannot be interrupted.
    if (!isReadytoGo) return;
    setSteeringWheel(false);
    toHideControllMenu();
    show(pauseMenuObj, true);
    for (const auto& tween : pauseAnim)
        if (tween) tween->restart();
    SoundController::click();
    show(MinimapObj, false);
    pr::AudioListener::setVolume(0);
    // Stops everything that runs on scaled time. Each way out of the menu has to set it back to 1,
    // as ResumeMenu, RetryLev, NextLev and both home methods do.
    pr::Time::setTimeScale(0);
    pr::AudioListener::setPause(true);
}

void LevelManagerCrime::ResumeMenu() {
    // Time runs again before the rest, so the game is live when the controls come back.
    pr::Time::setTimeScale(1);
    pr::AudioListener::setVolume(1);
    pr::AudioListener::setPause(false);
    show(pauseMenuObj, false);
    showAll(Controller, true);
    refreshVehicleSettings();
    show(MinimapObj, true);
    for (const auto& tween : pauseAnim)
        if (tween) tween->playBackwards();
    SoundController::click();
}

void LevelManagerCrime::OptionMenu() { SoundController::click(); }

void LevelManagerCrime::gameSoundToOFF() {
    show(MusicON, false);
    show(MusicOFF, true);
    // Stored ahead of the refresh, so that anything reading the preference there gets the new
    // value. The other sound and vibration switches keep the same order and the same meaning: 1 is
    // off, 0 is on.
    pr::Prefs::setInt(DrivingPrefs::GMusic, 1);
    refreshVehicleSettings();
    SoundController::click();
}

void LevelManagerCrime::gameSoundToON() {
    show(MusicON, true);
    show(MusicOFF, false);
    pr::Prefs::setInt(DrivingPrefs::GMusic, 0);
    refreshVehicleSettings();
    SoundController::click();
}

void LevelManagerCrime::vehicleSoundToOFF() {
    show(vehicleON, false);
    show(vehicleOFF, true);
    pr::Prefs::setInt(DrivingPrefs::VSound, 1);
    refreshVehicleSettings();
    SoundController::click();
}

void LevelManagerCrime::vehicleSoundToON() {
    show(vehicleON, true);
    show(vehicleOFF, false);
    pr::Prefs::setInt(DrivingPrefs::VSound, 0);
    refreshVehicleSettings();
    SoundController::click();
}

void LevelManagerCrime::VibrationToOFF() {
    pr::Prefs::setInt(DrivingPrefs::vibration, 1);
    refreshVehicleSettings();
    SoundController::click();
}

void LevelManagerCrime::VibrationToON() {
    pr::Prefs::setInt(DrivingPrefs::vibration, 0);
    refreshVehicleSettings();
    SoundController::click();
}

void LevelManagerCrime::ControllMenu() {
    const int scheme = pr::Prefs::getInt(DrivingPrefs::controll);
    if (scheme == 1 || scheme == 2) {
        const bool wheel = scheme == 1;
        // Flips between the two schemes: a stored 1 becomes 2 and the wheel's ON button appears, a
        // stored 2 goes back to 1. The buttons end up as awake would set them for the new value.
        pr::Prefs::setInt(DrivingPrefs::controll, wheel ? 2 : 1);
        show(wheelSteerON, wheel);
        show(ArrowSteerOFF, wheel);
        show(wheelSteerOFF, !wheel);
        show(ArrowSteerON, !wheel);
    }
    SoundController::click();
}

// ---- Level complete ----

void LevelManagerCrime::showStarsOnPanel(int stars) {
    // A count outside 0 to 3 leaves the panel as it was.
    if (stars < 0 || stars > 3) return;
    // With 2 stars the first two objects are on and the rest off, which also clears stars left
    // from before.
    for (int i = 0; i < static_cast<int>(AllStars.size()); ++i) show(AllStars[i], i < stars);
    const int caption = stars - 1;                       // 1 → 0, 2 → 1, 3 → 2
    // Index -1 matches no entry, so with zero stars no badge and no caption are shown.
    const int badge = stars == 3 ? 2 : stars > 0 ? 1 : -1;  // one and two stars share a badge
    for (int i = 0; i < static_cast<int>(jobdoneTXTObj.size()); ++i) showWidget(jobdoneTXTObj[i], i == caption);
    for (int i = 0; i < static_cast<int>(Jobsdone.size()); ++i) show(Jobsdone[i], i == badge);
}

// Works out the reward without paying it. With 42.5 seconds left, health 0.6 and 3 crashes on
// level 4 it is 425 + 400 + 300 = 1125. It reads the live clock, bar and crash count, so two calls
// agree only while those stand still.
LevelManagerCrime::Settlement LevelManagerCrime::settle() const {
    Settlement s;
    if (!finishlineObj) return s;
    s.T = finishlineObj->timeRemaining();
    s.h = health();
    s.R = static_cast<int>(s.T * 10);
    s.bonus = healthBonus(s.h);
    s.hasBonus = s.h > 0;
    s.R += s.bonus;
    const int id = arrivalLevel();
    s.hasCrash = id != 10;
    s.crash = crashBonus(id, AIHealth::totalCrashes);
    s.R += s.crash;
    return s;
}

void LevelManagerCrime::showSettlement(const Settlement& s, const char* suffix, int total) {
    // at checks the range before the list is indexed, so a panel with fewer texts just skips the
    // missing figures.
    auto figure = [&](int i, const std::string& text) { setText(at(finishTXT, i) ? finishTXT[i] : nullptr, text); };
    figure(3, money(static_cast<int>(s.T * 10)) + suffix);
    // A line without a bonus is left untouched, not written as zero.
    if (s.hasBonus) figure(4, money(s.bonus) + suffix);
    if (s.hasCrash) figure(5, (arrivalLevel() < 10 ? "$ " : "$") + std::to_string(s.crash) + suffix);
    figure(6, money(total));
}

void LevelManagerCrime::LevelCompleteMenu() {
    // Reads StarCounter as it stands, so the FinishLine has to count the stars before it calls
    // this.
    const int stars = finishlineObj ? finishlineObj->StarCounter : 0;
    showStarsOnPanel(stars);
    show(brustedObj, !isEmergencyLevel);
    show(callansweredObj, isEmergencyLevel);
    // Only a full bar earns the life, and only for a signed-in player.
    if (health() >= 1 && pr::GameServices::isAuthenticated())
        pr::Prefs::addInt(DrivingPrefs::life, 1);
    // Without a FinishLine there is no clock to settle, so no figures are written and nothing is
    // paid.
    if (!finishlineObj) return;
    const Settlement s = settle();
    setText(at(finishTXT, 0) ? finishTXT[0] : nullptr, std::to_string(static_cast<int>(s.T)) + " 秒");
    setText(at(finishTXT, 1) ? finishTXT[1] : nullptr, std::to_string(static_cast<int>(s.h * 100)));
    setText(at(finishTXT, 2) ? finishTXT[2] : nullptr, std::to_string(AIHealth::totalCrashes));
    showSettlement(s, "", s.R);
    // Pays on every call, so this must run once per finish.
    if (playmode == PlayMode::Arrivial || playmode == PlayMode::FreeMode) PlayerPrefHelper::addGameMoney(s.R);
}

void LevelManagerCrime::DoubleRewardShow() {
    // Hidden first, which prevents a second press and also lets the Earn buttons leave without the
    // prompt.
    show(dbrewardBtn, false);
    const Settlement s = settle();
    showSettlement(s, " X 2", 2 * s.R);
    // Adds the reward only once more, as LevelCompleteMenu has paid the first share in Arrivial
    // and FreeMode. A reward of 1125 thus shows 2250 on the panel.
    PlayerPrefHelper::addGameMoney(s.R);
}

// ---- Leaving ----

void LevelManagerCrime::goTo(const std::string& scene) { startRoutine(LoadAsynchronously(scene)); }

// Takes the name by value: the routine is suspended between frames, and a reference could outlive
// the caller's string.
pr::Routine LevelManagerCrime::LoadAsynchronously(std::string levelName) {
    ao = pr::Scenes::loadAsync(levelName);
    show(loadingObj, true);
    // A failed load ends the loop as well, so the routine cannot wait for ever.
    while (ao && !ao->isDone && !ao->failed) {
        if (fillImage) fillImage->fillAmount = ao->progress;
        co_await pr::NextFrame{};
    }
}

// Stores the index that the next load will read. FreeMode and Training have none to move on.
void LevelManagerCrime::advanceLevel(bool parkingToo) {
    if (parkingToo && playmode == PlayMode::Parking) pr::Prefs::setInt(DrivingPrefs::ParkingLevelID, pr::Random::range(0, 10));
    if (playmode == PlayMode::Checkpoint) {
        const int id = pr::Prefs::getInt(DrivingPrefs::CkPointLevelID);
        // Stops at 10, so finishing the last level offers it again; Arrivial stops at 19 in the
        // same way.
        if (id < 10) pr::Prefs::setInt(DrivingPrefs::CkPointLevelID, id + 1);
    }
    if (playmode == PlayMode::Arrivial) {
        const int id = arrivalLevel();
        if (id < 19) pr::Prefs::setInt(DrivingPrefs::ArrivalLevelID, id + 1);
    }
}

void LevelManagerCrime::RetryLev() {
    pr::Time::setTimeScale(1);
    show(levFailedObj, false);
    SoundController::back();
    pr::AudioListener::setPause(false);
    pr::Prefs::setInt(DrivingPrefs::ParkingLevelID, pr::Random::range(0, 10));
    // Reloading the active scene runs awake again, which rebuilds the level from the stored
    // preferences.
    goTo(pr::Runtime::current()->scenes().activeSceneName());
}

void LevelManagerCrime::NextLev() {
    // Must come before the reload, or awake would set up the level just finished.
    advanceLevel(true);
    pr::Time::setTimeScale(1);
    SoundController::back();
    show(levcomptObj, false);
    goTo(pr::Runtime::current()->scenes().activeSceneName());
}

void LevelManagerCrime::PausetoHome() {
    // Free roaming has no level to return to, so the home page is told that this was no pause
    // exit.
    if (playmode == PlayMode::FreeMode) {
        BacktoHome();
        pr::Prefs::setInt(DrivingPrefs::pauseback, 0);
        return;
    }
    pr::Time::setTimeScale(1);
    SoundController::back();
    pr::Prefs::setInt(DrivingPrefs::pauseback, 1);
    isFromPlayMenu = true;
    // The level only moves on if it was finished, that is with the complete panel open and no
    // pause menu. Leaving in the middle keeps the index.
    if (!shown(pauseMenuObj) && shown(levcomptObj)) advanceLevel(false);
    goTo("Home");
}

void LevelManagerCrime::addStatistics() {
    pr::Prefs::addInt(DrivingPrefs::TravelledDistance, static_cast<int>(distanceReading()));
    // Adds only the time since awake: a start at 12 and an exit at 72 add 60.
    pr::Prefs::setFloat(DrivingPrefs::TimeSpend,
                        pr::Prefs::getFloat(DrivingPrefs::TimeSpend) + static_cast<float>(pr::Time::time()) - startTime);
}

void LevelManagerCrime::BacktoHome() {
    pr::Time::setTimeScale(1);
    SoundController::back();
    // Runs before the load, while the car's reading is still there. With neither result panel
    // open, as when leaving from the pause menu, nothing is recorded.
    if (shown(levcomptObj)) addStatistics();
    if (shown(levFailedObj)) addStatistics();
    goTo("Home");
}

void LevelManagerCrime::EarnNextLevel() {
    // While the double reward is still on offer, leaving first raises the prompt. btncounter
    // remembers the exit asked for: 1 for PausetoHome, 2 for BacktoHome, 3 for NextLev.
    if (!shown(dbrewardBtn)) return NextLev();
    show(EarnPrompt, true);
    btncounter = 3;
}

void LevelManagerCrime::EarnPausetoHomeLevel() {
    if (!shown(dbrewardBtn)) return PausetoHome();
    show(EarnPrompt, true);
    btncounter = 1;
}

void LevelManagerCrime::EarnHomeLevel() {
    if (!shown(dbrewardBtn)) return BacktoHome();
    show(EarnPrompt, true);
    btncounter = 2;
}

void LevelManagerCrime::EarnCancelBtn() {
    show(EarnPrompt, false);
    // Carries out the exit that was put off. With 0, as start sets it, only the prompt closes.
    switch (btncounter) {
    case 1: PausetoHome(); break;
    case 2: BacktoHome(); break;
    case 3: NextLev(); break;
    default: break;
    }
}

// ---- Continue offer and small actions ----

void LevelManagerCrime::CancelContinueMenu() {
    iscontinuethemenu = true;
    // The two panels trade places, so the failed panel is not shown under the offer.
    show(continueMenuObj, false);
    show(levFailedObj, true);
}

void LevelManagerCrime::ResumeCrashedMenu() {
    if (finishlineObj) finishlineObj->ResumeMenu();
}

void LevelManagerCrime::RePositionPlayer() {
    if (!playerCar) return;
    pr::Transform& t = playerCar->transform();
    // Pitch and roll go to 0, which rights an overturned car, while the heading is kept but for 2
    // degrees: 90 becomes 92. The lift of one unit below lets it drop back onto its wheels.
    t.setEulerAngles({0, t.eulerAngles().y + 2, 0});
    t.setPosition(t.position() + pr::Vec3(0, 1, 0));
}

void LevelManagerCrime::PolishLightShow(pr::SceneObject* obj) {
    if (obj) obj->setActive(!obj->activeSelf());
}

void LevelManagerCrime::PolishLightShowAt(const std::string& path) {
    pr::Scene* scene = object().scene();
    if (!scene) return;
    for (const auto& root : scene->roots()) {
        if (root->name == path) return PolishLightShow(root.get());
        // The slash keeps a root called Car from matching a path that starts with Cars/. For
        // Car/Lamp the rest handed to find is Lamp.
        const std::string prefix = root->name + "/";
        if (path.rfind(prefix, 0) == 0)
            if (pr::SceneObject* found = root->find(path.substr(prefix.size()))) return PolishLightShow(found);
    }
}

void LevelManagerCrime::OFFReminder() {
    if (playmode != PlayMode::Arrivial) return;
    // Read before the switch, so the preference stores the new state: 1 when the arrow has just
    // been shown, 0 when hidden.
    const bool wasShown = shown(ArrowObjARR);
    show(ArrowObjARR, !wasShown);
    pr::Prefs::setInt(DrivingPrefs::ArrivalHelp, wasShown ? 0 : 1);
}

void LevelManagerCrime::ReadytoStartMenu() { show(ArrivalHelp, false); }

void LevelManagerCrime::ShowAICars(const Objects& cars) { showAll(cars, true); }
void LevelManagerCrime::HideAICars(const Objects& cars) { showAll(cars, false); }

// ---- The player car's controller ----

float LevelManagerCrime::playerSpeedKmh() const { return PlayerSrObj ? PlayerSrObj->speedKmh() : 0; }
float LevelManagerCrime::distanceReading() const { return PlayerSrObj ? PlayerSrObj->distance() : 0; }
float LevelManagerCrime::minCollisionForce() const { return PlayerSrObj ? PlayerSrObj->minCollisionForce : 0; }

void LevelManagerCrime::refreshVehicleSettings() {
    if (PlayerSrObj) PlayerSrObj->RefreshSettings();
}

void LevelManagerCrime::switchCamera1() {
    auto* chase = cameraObj ? cameraObj->getComponent<pr::ChaseCamera>() : nullptr;
    auto* orbit = cameraControllerObj ? cameraControllerObj->getComponent<pr::OrbitCamera>() : nullptr;
    // Decided before either camera changes. With both present, one goes on as the other goes off,
    // and the chase camera's state says which.
    const bool toOrbit = chase && chase->enabled();
    if (chase) chase->setEnabled(!toOrbit);
    if (orbit) orbit->setEnabled(toOrbit);
}
