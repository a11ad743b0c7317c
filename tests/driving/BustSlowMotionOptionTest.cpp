// A bust's slow motion as the player chose it: whole, shorter or not at
// all, and cut short by a tap; the busted car goes and the count is the same.
#include "MissionFixture.h"

#include "driving/CriminalCar.h"
#include "platform/input/Input.h"
#include "platform/input/InputState.h"
#include "shell/GameOptions.h"

namespace {

struct Bust {
    float scale;       // the time scale the bust set
    float realToGone;  // real seconds until the busted car is gone
    int crashes;
};

class BustOptionTest : public MissionTest {
public:
    pr::InputState input;

    Bust bust(int slowMotion, bool tap) {
        pr::Input::use(&input);
        store.setInt(GameOptions::SlowMotion, slowMotion);
        play(1, 1);
        pr::SceneObject* car = nullptr;
        for (int i = 0; i < 5 && !car; ++i) car = rt.find(("Criminal" + std::to_string(i)).c_str());
        EXPECT_NE(car, nullptr);
        car->find("Canvas/Bar")->transform().setLocalScale({0, 1, 1});
        car->getComponent<CriminalCar>()->rammed("Player", 1, 10);
        Bust b{pr::Time::timeScale(), 0, AIHealth::totalCrashes};
        for (int frame = 0; frame < 1000 && car->activeSelf(); ++frame) {
            if (tap && frame == 5) input.pointerDown(0, {500, 500});
            if (tap && frame == 6) input.pointerUp(0, {500, 500});
            input.beginFrame(kFrame);
            rt.frame(kFrame);
            b.realToGone += kFrame;
        }
        pr::Input::use(nullptr);
        return b;
    }
};

TEST_F(BustOptionTest, WholeShorterOffOrTappedTheBustedCarGoesAndCounts) {
    struct Case {
        int slowMotion;
        bool tap;
        float scale, mostSeconds;
    };
    for (const Case c : {Case{0, false, AIHealth::kBustTimeScale, 6.0f}, Case{0, true, AIHealth::kBustTimeScale, 0.6f},
                         Case{1, false, 3 * AIHealth::kBustTimeScale, 2.0f}, Case{2, false, 1, 0.45f}}) {
        const Bust b = bust(c.slowMotion, c.tap);
        EXPECT_NEAR(b.scale, c.scale, 1e-5f) << c.slowMotion << " " << c.tap;
        EXPECT_LE(b.realToGone, c.mostSeconds) << c.slowMotion << " " << c.tap;
        EXPECT_GE(b.realToGone, AIHealth::kBustShowTime - 0.05f) << c.slowMotion << " " << c.tap;
        EXPECT_EQ(b.crashes, 1) << c.slowMotion << " " << c.tap;
        EXPECT_FLOAT_EQ(pr::Time::timeScale(), 1);
    }
}

} // namespace
