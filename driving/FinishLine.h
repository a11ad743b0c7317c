#pragma once
// The clock and referee of a mission: counts the time limit down (up in
// free roaming), fails the mission on a time-out or a crash-out and offers
// the continue, and runs the finish: a 2-second banner, the complete panel,
// stars, the unlock, the time record, then a frozen game behind the panel.
#include "platform/core/Component.h"

namespace pr {
class Collider;
class Rigidbody;
}
namespace pr::ui {
class Text;
}

class FinishLine : public pr::Component {
public:
    pr::Ref<pr::SceneObject> finishtext;      // the banner, also the effect of reaching the finish
    pr::Ref<pr::SceneObject> levelcomptobj;
    pr::Ref<pr::SceneObject> levelfailedobj;
    pr::Ref<pr::SceneObject> playerCar;       // tagged "Player", found at start
    pr::Ref<pr::Rigidbody> playerRigid;
    float seconds = 0;
    float minutes = 0;
    float miliseconds = 0;
    float bestMin = 0;
    float bestSec = 0;
    int StarCounter = 0;
    pr::Ref<pr::ui::Text> besttimeUITXT;
    pr::Ref<pr::SceneObject> continueMenuObj;
    float timeLeft = 9;  // grace before a failure freezes the game
    pr::Ref<pr::ui::Text> _text;
    pr::Ref<pr::ui::Text> _text2;

    // Stars for the seconds left when the panel opens.
    static int starsFor(float secondsLeft);

    void ContinueAdsShowMenu();
    void LevelFailedMenu();
    void LevelCompletedMenu(pr::SceneObject* AIObj, pr::SceneObject* particleObj);
    void ResumeMenu();
    void OnFinsh(pr::SceneObject* particleObj);
    pr::Routine ShowMenu(pr::Ref<pr::SceneObject> particleObj);
    void showpause();
    void ShowStars();
    void ArrivalFinished();
    void CheckPointFinished();
    void ParkingFinished();
    void TimeDown();
    void TimeUp();
    void CheckTimeToFinisheD();

    float timeRemaining() const { return minutes * 60 + seconds; }

    void start() override;
    void update() override;
    void onTriggerEnter(pr::Collider& other) override;

private:
    bool clockRuns() const;
    void showClock();
    void showBestTime();
    void fail();
};
