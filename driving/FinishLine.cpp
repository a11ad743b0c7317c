/*
 * Runs the mission clock and both ways a mission ends. update() counts up in free roaming and
 * otherwise counts down, calling fail() while the time is out or the mission is marked failed.
 * Finishing goes through OnFinsh into the delayed ShowMenu, which stores stars, distance and
 * unlocks. The two paths share the player's isKinematic flag, and the visible finish objects stop
 * the clock. ResumeMenu puts a failed mission back into play.
 */
#include "driving/FinishLine.h"

#include "driving/ClockText.h"
#include "driving/ContactTag.h"
#include "driving/DrivingPrefs.h"
#include "driving/LevelManagerCrime.h"
#include "driving/SoundController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

PR_COMPONENT(FinishLine) {
    t.field("finishtext", &FinishLine::finishtext);
    t.field("levelcomptobj", &FinishLine::levelcomptobj);
    t.field("levelfailedobj", &FinishLine::levelfailedobj);
    t.field("seconds", &FinishLine::seconds);
    t.field("minutes", &FinishLine::minutes);
    t.field("miliseconds", &FinishLine::miliseconds);
    t.field("bestMin", &FinishLine::bestMin);
    t.field("bestSec", &FinishLine::bestSec);
    t.field("StarCounter", &FinishLine::StarCounter);
    t.field("besttimeUITXT", &FinishLine::besttimeUITXT);
    t.field("continueMenuObj", &FinishLine::continueMenuObj);
    t.field("timeLeft", &FinishLine::timeLeft);
    t.field("_text", &FinishLine::_text);
    t.field("_text2", &FinishLine::_text2);
    t.method("ResumeMenu", &FinishLine::ResumeMenu);
    // ShowMenu invokes this method by its registered name, so the string has to stay the same in
    // both places.
    t.method("showpause", &FinishLine::showpause);
}

namespace {

LevelManagerCrime* mission() { return LevelManagerCrime::StaticInstance.get(); }
// Without a mission the mode falls back to Arrivial, so the clock is treated as a count-down.
PlayMode mode() { return mission() ? mission()->playmode : PlayMode::Arrivial; }
bool shown(const pr::Ref<pr::SceneObject>& o) { return o && o->activeSelf(); }
void show(const pr::Ref<pr::SceneObject>& o, bool on) {
    if (o) o->setActive(on);
}
void showMinimap(bool on) {
    if (mission()) show(mission()->MinimapObj, on);
}

// Keeps the smallest remaining time, minutes compared first.
void recordTime(std::string_view minutesPrefix, std::string_view secondsPrefix, int n, float m, float s) {
    const std::string minutesKey = DrivingPrefs::indexed(minutesPrefix, n);
    const std::string secondsKey = DrivingPrefs::indexed(secondsPrefix, n);
    // The minutes key alone tells whether a record exists, so both parts are written together.
    if (!pr::Prefs::hasKey(minutesKey)) {
        pr::Prefs::setFloat(minutesKey, m);
        pr::Prefs::setFloat(secondsKey, s);
        return;
    }
    const float M = pr::Prefs::getFloat(minutesKey);
    const float S = pr::Prefs::getFloat(secondsKey);
    if (M == m && S != s && S > s) pr::Prefs::setFloat(secondsKey, s);
    // Fewer minutes replace both parts, even with more seconds: 2:05 gives way to 1:40. With equal
    // minutes only the seconds are compared.
    if (M > m) {
        pr::Prefs::setFloat(minutesKey, m);
        pr::Prefs::setFloat(secondsKey, s);
    }
}

} // namespace

int FinishLine::starsFor(float T) {
    if (T >= 20) return 3;
    if (T >= 15) return 2;
    if (T >= 10) return 1;
    return 0;
}

void FinishLine::start() {
    if (pr::SceneObject* player = pr::findWithTag("Player")) {
        playerCar = player;
        playerRigid = player->getComponent<pr::Rigidbody>();
    }
    if (mode() != PlayMode::FreeMode) showBestTime();
}

void FinishLine::showBestTime() {
    if (besttimeUITXT) besttimeUITXT->text = ClockText::minutesSeconds(bestMin, bestSec);
}

void FinishLine::update() {
    if (mode() == PlayMode::FreeMode) {
        TimeUp();
        return;
    }
    TimeDown();
    showBestTime();
    // This holds on each frame until the mission is resumed, so whatever fail() calls must bear
    // repetition.
    if (timeRemaining() <= 0 || (mission() && mission()->isLevelFailed)) fail();
}

void FinishLine::fail() {
    // This may return early while iscontinuethemenu is set; the controls are hidden either way.
    ContinueAdsShowMenu();
    if (mission()) mission()->toHideControllMenu();
}

// The clock waits for isReadytoGo and stops as soon as the finish text or the completed panel is
// visible, which keeps the remaining time fixed for the stars.
bool FinishLine::clockRuns() const {
    return mission() && mission()->isReadytoGo && !shown(finishtext) && !shown(levelcomptobj);
}

void FinishLine::showClock() {
    if (_text) _text->text = ClockText::minutesSeconds(minutes, seconds);
    if (_text2) _text2->text = ClockText::fraction(miliseconds);
    miliseconds = ClockText::stepFraction(miliseconds, pr::Time::deltaTime());
    if (_text2) _text2->text = ClockText::fraction(miliseconds);
}

void FinishLine::TimeDown() {
    if (!clockRuns()) return;
    ClockText::countDown(minutes, seconds, pr::Time::deltaTime());
    showClock();
}

// The minute turns once seconds have reached 59, so 0:59 is followed by 1:00 and the excess is
// dropped.
void FinishLine::TimeUp() {
    if (!clockRuns()) return;
    if (seconds >= 59) {
        seconds = 0;
        minutes += 1;
    } else {
        seconds += pr::Time::deltaTime();
    }
    showClock();
}

// ---- Failing and the continue ----

void FinishLine::ContinueAdsShowMenu() {
    if (mission() && mission()->iscontinuethemenu) return;
    CheckTimeToFinisheD();
    LevelFailedMenu();
}

// Freezes the game once timeLeft has run below zero: from 1 at 0.02 a frame that takes about 50
// frames. Setting it back to 0 keeps it from drifting further.
void FinishLine::CheckTimeToFinisheD() {
    timeLeft -= pr::Time::deltaTime();
    if (timeLeft < 0) {
        timeLeft = 0;
        pr::Time::setTimeScale(0);
    }
}

// Also called directly by a criminal car that escapes. The visible failed panel is the latch that
// makes later calls return at once.
void FinishLine::LevelFailedMenu() {
    LevelManagerCrime* lm = mission();
    if (lm && shown(lm->levFailedObj)) return;
    if (playerRigid) {
        playerRigid->setVelocity(pr::Vec3(0));
        // ShowMenu reads this flag after its wait to tell that the mission failed in the meantime.
        playerRigid->isKinematic = true;
    }
    LevelManagerCrime::setSteeringWheel(false);
    showMinimap(false);
    if (lm) {
        lm->toHideControllMenu();
        show(lm->levFailedObj, true);
    }
    // The offer sits inside the failed panel and opens with it.
    show(continueMenuObj, true);
    pr::AudioListener::setVolume(0);
}

void FinishLine::ResumeMenu() {
    // Minutes are left alone, so a clock that ran out at 0:00 continues from 0:20.
    seconds = 20;
    LevelManagerCrime* lm = mission();
    if (lm) {
        // Only empty health is topped up, to a quarter; a player who ran out of time keeps what
        // was left.
        if (lm->playerHealth && lm->playerHealth->fillAmount <= 0) lm->playerHealth->fillAmount = 0.25f;
        // Left set, this flag would make update() fail the mission again on the next frame.
        lm->isLevelFailed = false;
    }
    if (playerRigid) playerRigid->isKinematic = false;
    showMinimap(true);
    if (lm) lm->toShowHideenControllMenu();
    show(levelfailedobj, false);
    show(continueMenuObj, false);
    pr::AudioListener::setVolume(1);
    pr::Time::setTimeScale(1);
    // No delay remains, so another failure freezes the game on its first frame with a positive
    // delta.
    timeLeft = 0;
}

// ---- Finishing ----

void FinishLine::onTriggerEnter(pr::Collider& other) {
    const std::string& tag = tagOf(other);
    if (tag != "Player" && tag != "playercollider") return;
    // The finish text is visible during the wait in ShowMenu, so a second collider of the car
    // cannot finish the mission twice.
    if (shown(finishtext) || shown(levelcomptobj)) return;
    // Arrival always ends at this trigger, Parking only for level indices 0 to 4; contact in other
    // cases is ignored.
    const bool finishes = mode() == PlayMode::Arrivial ||
                          (mode() == PlayMode::Parking && DrivingPrefs::currentLevel(PlayMode::Parking) <= 4);
    if (!finishes) return;
    if (auto* renderer = getComponent<pr::MeshRenderer>()) renderer->setEnabled(false);
    show(finishtext, true);
    OnFinsh(finishtext.get());
}

void FinishLine::OnFinsh(pr::SceneObject* effect) {
    if (playerRigid) playerRigid->setVelocity(pr::Vec3(0));
    if (effect) effect->setActive(true);
    startRoutine(ShowMenu(effect));
}

// Entry for finishes that do not come from this object's trigger. Showing the finish text first
// stops the clock and blocks onTriggerEnter.
void FinishLine::LevelCompletedMenu(pr::SceneObject* car, pr::SceneObject* effect) {
    show(finishtext, true);
    if (car)
        if (auto* body = car->getComponent<pr::Rigidbody>()) body->setVelocity(body->velocity() * 0.18f);
    OnFinsh(effect);
}

pr::Routine FinishLine::ShowMenu(pr::Ref<pr::SceneObject> effect) {
    co_await pr::WaitSeconds{2};
    // A crash-out during the wait froze the car: no panel.
    if (playerRigid && playerRigid->isKinematic) co_return;
    if (SoundController* sounds = SoundController::Static.get()) sounds->PlayLevlComptSound();
    if (playerRigid) playerRigid->isKinematic = true;
    // The panel is shown before the text goes, so one of the two conditions that hold the clock is
    // in place throughout.
    show(levelcomptobj, true);
    show(finishtext, false);
    showMinimap(false);
    ShowStars();
    LevelManagerCrime* lm = mission();
    if (lm) {
        pr::Prefs::setFloat(DrivingPrefs::TDistance, pr::Prefs::getFloat(DrivingPrefs::TDistance) + lm->LevelDist);
        lm->toHideControllMenu();
        lm->LevelCompleteMenu();
    }
    LevelManagerCrime::setSteeringWheel(false);
    if (mode() == PlayMode::Arrivial) ArrivalFinished();
    // The freeze comes 2 seconds after the panel, about 4 after the finish.
    invoke("showpause", 2);
}

void FinishLine::showpause() { pr::Time::setTimeScale(0); }

void FinishLine::ShowStars() {
    StarCounter = starsFor(timeRemaining());
    // Free roaming has no keys, so nothing is stored there; Parking index 3 writes "LevelStarPK3".
    if (const DrivingPrefs::LevelKeys* keys = DrivingPrefs::levelKeys(mode())) {
        const int n = DrivingPrefs::currentLevel(mode());
        pr::Prefs::setInt(DrivingPrefs::indexed(keys->starPrefix, n), StarCounter);
        DrivingPrefs::unlockNext(mode());
    }
    pr::AudioListener::setVolume(0);
}

void FinishLine::ArrivalFinished() {
    // No null check is needed, since levelKeys returns a key set for this mode, as it does for the
    // two below.
    const auto* k = DrivingPrefs::levelKeys(PlayMode::Arrivial);
    recordTime(k->minutesPrefix, k->secondsPrefix, DrivingPrefs::currentLevel(PlayMode::Arrivial), minutes, seconds);
}

// ShowMenu records only Arrival times by itself; this one and ParkingFinished have to be called
// separately.
void FinishLine::CheckPointFinished() {
    const auto* k = DrivingPrefs::levelKeys(PlayMode::Checkpoint);
    recordTime(k->minutesPrefix, k->secondsPrefix, DrivingPrefs::currentLevel(PlayMode::Checkpoint), minutes, seconds);
}

void FinishLine::ParkingFinished() {
    const auto* k = DrivingPrefs::levelKeys(PlayMode::Parking);
    recordTime(k->minutesPrefix, k->secondsPrefix, DrivingPrefs::currentLevel(PlayMode::Parking), minutes, seconds);
}
