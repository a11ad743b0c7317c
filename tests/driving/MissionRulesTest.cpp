/*
 * Checks the rules of the driving missions: texts, bonuses, stars, clock, damage, the offer to
 * continue, rewards, unlocking and the busting of criminals. The pure calculations are called
 * directly, while the fixture tests load the mission and call the manager's methods as buttons and
 * collisions would. Several checks depend on the clock, where a displayed minute lasts 59 s, and
 * on a bust slowing game time to 0.07 of its normal pace. Busting the last criminal and reaching
 * the finish both complete a level, so some tests make sure that its unlock is counted once.
 */
#include "MissionFixture.h"

#include "driving/ClockText.h"
#include "driving/CriminalCar.h"

namespace {

TEST(MissionTexts, LevelLabelClockAndBonuses) {
    // Levels are stored from 0 and shown from 1. A number below ten gets a space and a leading
    // zero, and from ten on both are dropped.
    EXPECT_EQ(LevelManagerCrime::levelLabel(0), "关卡: 01");
    EXPECT_EQ(LevelManagerCrime::levelLabel(8), "关卡: 09");
    EXPECT_EQ(LevelManagerCrime::levelLabel(9), "关卡:10");
    EXPECT_EQ(LevelManagerCrime::levelLabel(20), "关卡:21");
    EXPECT_EQ(ClockText::minutesSeconds(1, 5), "01:05");
    // Seconds are rounded without carrying into the minutes, so 59.6 shows as 60.
    EXPECT_EQ(ClockText::minutesSeconds(0, 59.6f), "00:60");
    EXPECT_EQ(ClockText::fraction(-7.4f), ":07");

    struct Bonus { float h; int bonus; };
    // The upper steps begin strictly above their bound: 0.76 pays 500 but exactly 0.75 pays 400.
    // Anything left at all pays at least 100, and an empty bar pays nothing.
    for (const Bonus b : {Bonus{1, 500}, Bonus{0.76f, 500}, Bonus{0.75f, 400}, Bonus{0.5f, 300}, Bonus{0.25f, 100},
                          Bonus{0.01f, 100}, Bonus{0, 0}})
        EXPECT_EQ(LevelManagerCrime::healthBonus(b.h), b.bonus) << b.h;
    // Two busts pay 100 each at 9 and 200 each at 11, while 10 pays nothing for any of its five.
    EXPECT_EQ(LevelManagerCrime::crashBonus(9, 2), 200);
    EXPECT_EQ(LevelManagerCrime::crashBonus(10, 5), 0);
    EXPECT_EQ(LevelManagerCrime::crashBonus(11, 2), 400);

    struct Stars { float T; int stars; };
    // The star bounds are inclusive, unlike those of the health bonus: exactly 20 s left earns
    // three stars and 19.99 s earns two.
    for (const Stars s : {Stars{20, 3}, Stars{19.99f, 2}, Stars{15, 2}, Stars{10, 1}, Stars{9.99f, 0}})
        EXPECT_EQ(FinishLine::starsFor(s.T), s.stars) << s.T;
}

TEST(MissionTexts, CriminalStartOrder) {
    // Three poses always get three different cars; the fourth pose moves the third car on.
    for (int r = 0; r < 5; ++r) {
        const auto three = LevelManagerCrime::criminalOrder(r, 3);
        EXPECT_TRUE(three[0] != three[1] && three[1] != three[2] && three[0] != three[2]) << r;
    }
    EXPECT_EQ(LevelManagerCrime::criminalOrder(0, 2), (std::vector<int>{0, 1}));
    // Car 3 is listed for both the third and the fourth pose and ends at the fourth, so four poses
    // still put only three cars on the road.
    EXPECT_EQ(LevelManagerCrime::criminalOrder(4, 4), (std::vector<int>{4, 2, 3, 3}));
}

TEST_F(MissionTest, SetUpFromTheStoredModeAndLevel) {
    store.setInt("Tcoins", 200);
    LevelManagerCrime* m = play(1, 3);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->playmode, PlayMode::Arrivial);
    EXPECT_FALSE(m->isEmergencyLevel);
    EXPECT_TRUE(m->isReadytoGo);
    EXPECT_TRUE(shown("Levels/L3"));
    EXPECT_FALSE(shown("Levels/L1"));
    EXPECT_TRUE(shown("Routes/R3"));
    EXPECT_EQ(obj("PlayerCar")->transform().position(), pr::Vec3(30, 0, 0));
    // Start parent C3 has four poses: three different criminals, the third one at the last pose.
    int active = 0;
    // Which three cars flee is not fixed, so the test counts the visible ones and does not name
    // them.
    for (int i = 0; i < 5; ++i) active += shown(("Criminal" + std::to_string(i)).c_str());
    EXPECT_EQ(active, 3);
    // The limit is 2:30, and the two frames run by play take only a few hundredths off the
    // seconds, so the minutes still read 2.
    EXPECT_FLOAT_EQ(finish()->minutes, 2);
    EXPECT_EQ(text("Hud/Level"), "关卡: 04");
    EXPECT_EQ(text("Hud/Health%"), "100%");
    EXPECT_EQ(text("Hud/GameOver"), "你必须快一点!");
    EXPECT_EQ(text("Hud/Best"), "01:05");
    EXPECT_EQ(store.getInt("pauseback"), 0);
    EXPECT_FALSE(shown("Zones/Traffic")) << "a zone 1000 m away is off";
}

TEST_F(MissionTest, EmergencyLevelHasNoCriminalsAndOpensItsBlocks) {
    LevelManagerCrime* m = play(1, 2);
    EXPECT_TRUE(m->isEmergencyLevel);
    EXPECT_TRUE(shown("Blocks/Road0"));
    EXPECT_TRUE(shown("Blocks/Dest0"));
    EXPECT_FALSE(shown("Routes/R2"));
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(shown(("Criminal" + std::to_string(i)).c_str()));
    // Level 2 opens with its tutorial card; pausing waits for it.
    EXPECT_TRUE(shown("Hud/TutorialArrival"));
    // This first call must do nothing, because the card is still up. The same call after 5.1 s
    // opens the panel and stops time.
    m->PauseMenu1();
    EXPECT_FALSE(shown("Hud/Pause"));
    seconds(5.1f);
    EXPECT_FALSE(shown("Hud/TutorialArrival"));
    m->PauseMenu1();
    EXPECT_TRUE(shown("Hud/Pause"));
    EXPECT_EQ(pr::Time::timeScale(), 0);
    m->ResumeMenu();
    EXPECT_EQ(pr::Time::timeScale(), 1);
    EXPECT_TRUE(shown("Hud/Controls"));
}

TEST_F(MissionTest, CountdownRunsOutOneSecondEarlyPerMinute) {
    struct Case { int level; float runsOutAfter; };
    // Level 1 has 1:00, which is one short minute of 59 s. Level 3 has 2:30, which is 2 x 59 + 30
    // = 148 s. Each case looks half a second before and half a second after that moment.
    for (const Case c : {Case{1, 59}, Case{3, 148}}) {
        store.deleteAll();
        play(1, c.level);
        seconds(c.runsOutAfter - 0.5f);
        EXPECT_FALSE(shown("Hud/Failed")) << c.level;
        seconds(1);
        EXPECT_TRUE(shown("Hud/Failed")) << c.level;
        EXPECT_TRUE(shown("Hud/Failed/Continue"));
        EXPECT_FALSE(shown("Hud/Controls"));
    }
}

TEST_F(MissionTest, TimeOutFreezesAfterNineSecondsAndTheContinueLeavesTwenty) {
    play(1, 1);
    // The clock ran out at 59 s, so the failure is about one second old here and time still flows.
    seconds(60);
    ASSERT_TRUE(shown("Hud/Failed"));
    EXPECT_EQ(pr::Time::timeScale(), 1);
    seconds(9.2f);
    EXPECT_EQ(pr::Time::timeScale(), 0);
    lm()->ResumeCrashedMenu();
    EXPECT_EQ(pr::Time::timeScale(), 1);
    EXPECT_FALSE(shown("Hud/Failed"));
    // Continuing after a timeout sets the clock to 20 s, whatever the limit of the level was.
    EXPECT_NEAR(finish()->timeRemaining(), 20, 0.01);
    EXPECT_FALSE(obj("PlayerCar")->getComponent<pr::Rigidbody>()->isKinematic);
    // One second more than the 20 s granted, enough to run out again.
    seconds(21);
    // The grace time is spent: the next failure freezes at once.
    EXPECT_TRUE(shown("Hud/Failed"));
    EXPECT_EQ(pr::Time::timeScale(), 0);
}

TEST_F(MissionTest, CrashOutOnTheHitAfterTheBarEmptiesAndContinueAtAQuarter) {
    play(1, 1);
    // A hit takes its force divided by 200 from the bar, so 100 costs half of it.
    lm()->playerCollision(100, "AI");
    EXPECT_NEAR(health(), 0.5, 1e-5);
    lm()->playerCollision(4, "AI");  // below the car's minimum collision force
    // Strong enough to hurt, but a hit on something with this tag costs nothing.
    lm()->playerCollision(50, "Untagged");
    EXPECT_NEAR(health(), 0.5, 1e-5);
    // This would take 0.75 from the remaining 0.5. The bar stops at exactly 0, and emptying it
    // does not yet fail the level.
    lm()->playerCollision(150, "obstacle");
    EXPECT_EQ(health(), 0);
    EXPECT_FALSE(lm()->isLevelFailed);
    EXPECT_EQ(text("Hud/GameOver"), "你必须快一点!");
    // The warning text follows the health on the next frame, not within the collision itself.
    frames(1);
    EXPECT_EQ(text("Hud/GameOver"), "哦不！你撞坏了!");
    lm()->playerCollision(20, "AI");
    EXPECT_TRUE(lm()->isLevelFailed);
    EXPECT_TRUE(lm()->particleObj->activeSelf());
    frames(1);
    EXPECT_TRUE(shown("Hud/Failed/Continue"));
    lm()->ResumeCrashedMenu();
    EXPECT_NEAR(health(), 0.25, 1e-5);
    EXPECT_FALSE(lm()->isLevelFailed);
    seconds(2);
    EXPECT_FALSE(shown("Hud/Failed"));
    EXPECT_EQ(text("Hud/Health%"), "25%");
}

TEST_F(MissionTest, DecliningTheContinueLeavesTheFailedPanel) {
    play(1, 1);
    seconds(60);
    lm()->CancelContinueMenu();
    EXPECT_TRUE(shown("Hud/Failed"));
    EXPECT_FALSE(shown("Hud/Failed/Continue"));
    // Longer than the nine seconds after which an open offer would have stopped time.
    seconds(12);
    EXPECT_EQ(pr::Time::timeScale(), 1) << "a declined offer no longer runs the failure step";
}

// Level 1 (limit 1:00): the finish after 15 s leaves 44 s, three stars.
TEST_F(MissionTest, FinishingPaysStoresAndUnlocks) {
    store.setInt("Tcoins", 200);
    store.setInt("ArrivalLevelNum", 2);
    play(1, 1);
    // 60 / 200 = 0.3 is lost, which puts the health in the 400 bonus step.
    lm()->playerCollision(60, "AI");  // health 0.7
    seconds(15);
    reachFinish();
    EXPECT_TRUE(shown("Hud/Banner"));
    reachFinish();  // ignored while the banner is up
    // The banner stays for about two seconds before the panel replaces it. The rewards are read
    // only after that.
    seconds(2.1f);
    ASSERT_TRUE(shown("Hud/Complete"));
    EXPECT_FALSE(shown("Hud/Banner"));
    EXPECT_EQ(finish()->StarCounter, 3);
    EXPECT_EQ(store.getInt("LevelStarAR1"), 3);
    // Level 1 was the newest one open while the stored number was 2, so finishing it raises the
    // number by one.
    EXPECT_EQ(store.getInt("ArrivalLevelNum"), 3);
    EXPECT_FLOAT_EQ(store.getFloat("TDistance"), 1200);
    EXPECT_FLOAT_EQ(store.getFloat("ArrivalMinutes1"), 0);
    EXPECT_NEAR(store.getFloat("ArrivalSeconds1"), 44, 0.05);
    EXPECT_TRUE(shown("Hud/Complete/Star2"));
    EXPECT_TRUE(shown("Hud/Complete/Caption2"));
    EXPECT_TRUE(shown("Hud/Complete/Badge2"));
    EXPECT_TRUE(shown("Hud/Complete/Busted"));
    EXPECT_FALSE(shown("Hud/Complete/Answered"));

    const float T = finish()->timeRemaining();
    // Ten coins for each second left, cut to a whole number after multiplying: 43.96 s would give
    // 439, and with the 400 for health 839.
    const int R = static_cast<int>(T * 10) + 400;  // health 0.7: 400; no criminal busted
    EXPECT_EQ(text("Hud/Complete/F0"), std::to_string(static_cast<int>(T)) + " 秒");
    EXPECT_EQ(text("Hud/Complete/F1"), "70");
    EXPECT_EQ(text("Hud/Complete/F2"), "0");
    EXPECT_EQ(text("Hud/Complete/F4"), "$400");
    EXPECT_EQ(text("Hud/Complete/F5"), "$ 0");
    EXPECT_EQ(text("Hud/Complete/F6"), "$" + std::to_string(R));
    EXPECT_EQ(store.getInt("Tcoins"), 200 + R);
    // The panel stops time only after a further delay of about two seconds.
    seconds(2.1f);
    EXPECT_EQ(pr::Time::timeScale(), 0);

    // Pays the same reward a second time, so the total grows by 2 x R over the start, and the
    // button that offers it disappears.
    lm()->DoubleRewardShow();
    EXPECT_EQ(store.getInt("Tcoins"), 200 + 2 * R);
    EXPECT_EQ(text("Hud/Complete/F4"), "$400 X 2");
    EXPECT_EQ(text("Hud/Complete/F6"), "$" + std::to_string(2 * R));
    EXPECT_FALSE(shown("Hud/Complete/Double"));
}

TEST_F(MissionTest, ReplayWithFewerStarsLowersTheRatingAndUnlocksNothing) {
    store.setInt("ArrivalLevelNum", 5);
    store.setInt("LevelStarAR1", 3);
    play(1, 1);
    // 59 - 47 = 12 s left, which lies between the bounds for one star and two. The stored three
    // stars are overwritten with one.
    seconds(47);  // 12 s left: one star
    reachFinish();
    seconds(2.1f);
    EXPECT_EQ(store.getInt("LevelStarAR1"), 1);
    EXPECT_EQ(store.getInt("ArrivalLevelNum"), 5);
}

TEST_F(MissionTest, TheRecordKeepsTheSmallestTimeLeft) {
    play(1, 1);
    FinishLine* f = finish();
    struct Step { float m, s, storedM, storedS; };
    // First finish stores; less time left replaces, more time left is kept against.
    for (const Step st : {Step{0, 40, 0, 40}, Step{0, 30, 0, 30}, Step{0, 50, 0, 30}, Step{1, 10, 0, 30}}) {
        // Sets the clock by hand and calls the finishing step directly, so the four finishes need
        // no driving. In the last step 1:10 has fewer seconds than 0:50 but a minute more, so
        // minutes have to be compared as well.
        f->minutes = st.m;
        f->seconds = st.s;
        f->ArrivalFinished();
        EXPECT_FLOAT_EQ(store.getFloat("ArrivalMinutes1"), st.storedM);
        EXPECT_FLOAT_EQ(store.getFloat("ArrivalSeconds1"), st.storedS) << st.m << ":" << st.s;
    }
}

TEST_F(MissionTest, ParkingFinishesOnlyOnItsFirstFiveLevelsAndItsDoubleRewardPaysOnce) {
    struct Case { int parkingLevel; bool finishes; };
    // Levels count from 0, so 4 is the fifth and last that finishes, and 5 is the first that does
    // not.
    for (const Case c : {Case{5, false}, Case{4, true}}) {
        store.deleteAll();
        store.setInt("ParkingLevelID", c.parkingLevel);
        store.setInt("Tcoins", 100);
        play(3, 0);
        reachFinish();
        seconds(2.1f);
        EXPECT_EQ(shown("Hud/Complete"), c.finishes) << c.parkingLevel;
        if (!c.finishes) continue;
        EXPECT_EQ(store.getInt("Tcoins"), 100) << "Parking pays nothing at the panel";
        EXPECT_FALSE(shown("Hud/LevelBadge"));
        lm()->DoubleRewardShow();
        // Only the growth is checked, as the amount depends on the time left.
        EXPECT_GT(store.getInt("Tcoins"), 100);
    }
}

TEST_F(MissionTest, FreeRoamingCountsUpAndIgnoresDamage) {
    store.setInt("TravelledDistance", 7);
    LevelManagerCrime* m = play(4, 0);
    EXPECT_EQ(m->playmode, PlayMode::FreeMode);
    EXPECT_FALSE(shown("Hud/BestTime"));
    EXPECT_TRUE(shown("Hud/FreeTimer"));
    EXPECT_FALSE(shown("Hud/HealthBar"));
    EXPECT_EQ(text("Hud/Level"), "");
    // The first minute is over after 59 s, which leaves 2 s on the clock.
    seconds(61);
    EXPECT_FLOAT_EQ(finish()->minutes, 1);
    EXPECT_NEAR(finish()->seconds, 2, 0.1) << "a displayed minute lasts 59 s";
    // At 200 for a full bar this would empty it more than twice in a timed mission.
    m->playerCollision(500, "AI");
    EXPECT_EQ(health(), 1);
    m->PausetoHome();
    EXPECT_EQ(store.getInt("pauseback"), 0);
    seconds(0.2f);
    EXPECT_TRUE(rt.find("HomeMarker"));
}

TEST_F(MissionTest, LeavingAdvancesWithinTheLevelRange) {
    struct Case { int mode; const char* key; int id; int after; };
    // Both modes stop at their last id, 19 for Arrival and 10 for the checkpoints; below that the
    // id goes up by one.
    for (const Case c : {Case{1, "ArrivalLevelID", 19, 19}, Case{1, "ArrivalLevelID", 18, 19}, Case{2, "CkPointLevelID", 10, 10},
                         Case{2, "CkPointLevelID", 3, 4}}) {
        store.deleteAll();
        store.setInt(c.key, c.id);
        // Loaded by hand because play would also write ArrivalLevelID, while each case here stores
        // its id under its own key.
        pr::Prefs::setInt("Mode", c.mode);
        rt.scenes().load("Mission");
        frames(2);
        lm()->NextLev();
        EXPECT_EQ(store.getInt(c.key), c.after) << c.key << " " << c.id;
        seconds(0.2f);
    }
}

TEST_F(MissionTest, EarnPromptDefersTheWayOut) {
    play(1, 1);
    LevelManagerCrime* m = lm();
    // The counter is static and outlives the scene, so a value left by an earlier test has to be
    // cleared first.
    LevelManagerCrime::btncounter = 0;
    obj("Hud/Complete/EarnPrompt")->setActive(true);
    m->EarnCancelBtn();
    EXPECT_FALSE(shown("Hud/Complete/EarnPrompt"));
    frames(3);
    EXPECT_EQ(lm(), m) << "no deferred action, no way out";

    // The prompt is a child of this panel and counts as shown only while its parent is active too.
    obj("Hud/Complete")->setActive(true);
    m->EarnHomeLevel();
    EXPECT_TRUE(shown("Hud/Complete/EarnPrompt"));
    // The button only notes which way out was chosen and opens the prompt. Cancelling the prompt
    // then carries out the noted action and leads home.
    EXPECT_EQ(LevelManagerCrime::btncounter, 2);
    m->EarnCancelBtn();
    seconds(0.2f);
    EXPECT_TRUE(rt.find("HomeMarker"));
}

TEST_F(MissionTest, OptionsWriteTheirKeys) {
    store.setInt("controll", 0);
    LevelManagerCrime* m = play(1, 1);
    m->ControllMenu();
    EXPECT_EQ(store.getInt("controll"), 0) << "an unknown scheme only clicks";
    store.setInt("controll", 1);
    m->ControllMenu();
    EXPECT_EQ(store.getInt("controll"), 2);
    m->gameSoundToOFF();
    m->vehicleSoundToOFF();
    m->VibrationToOFF();
    // The stored value is 1 for off in all three of these options.
    EXPECT_EQ(store.getInt("GMusic"), 1);
    EXPECT_EQ(store.getInt("VSound"), 1);
    EXPECT_EQ(store.getInt("vibration"), 1);
}

// ---- Criminals ----

TEST_F(MissionTest, RammingsCountTwoSecondsApartAndTheFourthBusts) {
    play(1, 1);
    auto* car = rt.find("Criminal0") ? rt.find("Criminal0") : nullptr;
    // Only some of the criminals are active, and which ones varies, so the first that can be found
    // is taken.
    for (int i = 0; i < 5 && !car; ++i) car = rt.find(("Criminal" + std::to_string(i)).c_str());
    ASSERT_NE(car, nullptr);
    auto* rule = car->getComponent<CriminalCar>();
    pr::SceneObject* bar = car->find("Canvas/Bar");
    rule->rammed("Player", 1, 10);
    rule->rammed("Player", 1, 10);  // inside the cool-down
    // One counted ramming takes a third of the bar. The second came too soon and took nothing.
    EXPECT_NEAR(bar->transform().localScale().x, 2.0f / 3, 1e-5);
    // Neither another car's hit nor a 0 as the second argument counts. The 4.9 further down is too
    // weak, even with the cool-down over.
    rule->rammed("AI", 1, 10);
    rule->rammed("Player", 0, 10);
    seconds(2.1f);
    rule->rammed("Player", 1, 4.9f);
    EXPECT_NEAR(bar->transform().localScale().x, 2.0f / 3, 1e-5);
    // Two more rammings, each followed by the cool-down, take the bar from 2/3 to 1/3 and then to
    // 0. An empty bar alone is not a bust.
    for (int i = 0; i < 2; ++i) {
        rule->rammed("Player", 1, 10);
        seconds(2.1f);
    }
    EXPECT_LE(bar->transform().localScale().x, 1e-5);
    EXPECT_EQ(AIHealth::totalCrashes, 0);
    EXPECT_TRUE(car->activeSelf());
    // The fourth busts it; two others still flee: slow motion, then it goes.
    rule->rammed("Player", 1, 10);
    EXPECT_EQ(AIHealth::totalCrashes, 1);
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 0.07f);
    EXPECT_TRUE(lm()->particleObj->activeInHierarchy());
    // Dividing by the time scale turns game time into frame time: 0.3 s of game time takes about
    // 4.3 s of frames. The car is still there then and gone by 0.5 s.
    seconds(0.3f / 0.07f);
    EXPECT_TRUE(car->activeSelf());
    seconds(0.2f / 0.07f);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
}

TEST_F(MissionTest, TheLastBustCompletesWithoutSlowMotion) {
    store.setInt("ArrivalLevelNum", 2);
    play(1, 1);
    std::vector<pr::SceneObject*> cars;
    for (int i = 0; i < 5; ++i)
        if (pr::SceneObject* c = rt.find(("Criminal" + std::to_string(i)).c_str())) cars.push_back(c);
    ASSERT_EQ(cars.size(), 3u);
    pr::SceneObject* last = cars.back();
    // With every bar already empty, a single ramming busts each car.
    for (pr::SceneObject* c : cars) c->find("Canvas/Bar")->transform().setLocalScale({0, 1, 1});
    cars[0]->getComponent<CriminalCar>()->rammed("Player", 1, 10);
    // Lets the first slow motion end, so that the next bust is seen to start its own.
    seconds(0.5f / 0.07f);
    cars[1]->getComponent<CriminalCar>()->rammed("Player", 1, 10);
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 0.07f) << "second-to-last bust";
    seconds(0.5f / 0.07f);
    last->getComponent<CriminalCar>()->rammed("Player", 1, 10);
    EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
    EXPECT_TRUE(lm()->isLevelComplete);
    EXPECT_EQ(AIHealth::totalCrashes, 3);
    // The unlock is stored at the bust itself, before the panel opens. The panel must not raise it
    // again two seconds later.
    EXPECT_EQ(store.getInt("ArrivalLevelNum"), 3);
    seconds(2.1f);
    EXPECT_TRUE(shown("Hud/Complete"));
    EXPECT_EQ(store.getInt("ArrivalLevelNum"), 3) << "unlocked once";
    // Three busts at 100 each on this level.
    EXPECT_EQ(text("Hud/Complete/F5"), "$ 300");
}

TEST_F(MissionTest, AnEscapeFailsAtOnceAndFreeRoamingIgnoresRammings) {
    play(1, 1);
    pr::SceneObject* dest = rt.createObject("Destination");
    dest->tag = "Destination";
    auto* trigger = dest->addComponent<pr::BoxCollider>();
    pr::SceneObject* car = nullptr;
    for (int i = 0; i < 5 && !car; ++i) car = rt.find(("Criminal" + std::to_string(i)).c_str());
    // Hands the car the trigger directly, so no physics step is needed. The failed panel is
    // checked without running a frame, which shows that an escape does not wait for the next one.
    car->getComponent<CriminalCar>()->onTriggerEnter(*trigger);
    EXPECT_TRUE(shown("Hud/Failed"));
    EXPECT_EQ(pr::Time::timeScale(), 1);

    play(4, 0);
    // The mission has been loaded again, so the car is looked up anew, by path because it may be
    // inactive.
    pr::SceneObject* bar = obj("Criminal0/Canvas/Bar");
    obj("Criminal0")->getComponent<CriminalCar>()->rammed("Player", 1, 10);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 1);
}

} // namespace
