/*
 * Gives each mission test its own preference store and runtime, and short helpers to drive and
 * inspect the mission. A test stores what it needs, calls play to load the scene, moves time on
 * with frames or seconds, and then reads the result from the store, the scene objects or the
 * mission's manager.
 */
#pragma once
// The mission fixture scene: four Arrival levels (limits 1:00, 1:00, 1:00,
// 2:30), five criminals, the panels as bare objects. Frames are 0.02 s.
#include "driving/AIHealth.h"
#include "driving/FinishLine.h"
#include "driving/LevelManagerCrime.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

class MissionTest : public ::testing::Test {
public:
    static constexpr float kFrame = 0.02f;

    // The store goes in before any scene is loaded, so whatever reads preferences there finds this
    // test's values.
    void SetUp() override {
        pr::Prefs::use(&store);
        rt.addSystem(std::make_unique<pr::AudioSystem>(rt, PRECINCT_CONTENT_DIR "/audio", true));
        ASSERT_TRUE(rt.scenes().loadBuildList());
    }
    void TearDown() override {
        // Busts, pauses and failures change the time scale, which is global, so it would otherwise
        // carry over into the next test.
        pr::Time::setTimeScale(1);
        pr::Prefs::use(nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    // Counts time as fed to the runtime, whatever the time scale: at scale 0.07, seconds(1) is 50
    // frames but only 0.07 s of game time.
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // Opens the mission with the stored mode and Arrival level.
    LevelManagerCrime* play(int mode, int level) {
        pr::Prefs::setInt("Mode", mode);
        pr::Prefs::setInt("ArrivalLevelID", level);
        rt.scenes().load("Mission");
        frames(2);
        return lm();
    }
    LevelManagerCrime* lm() const { return LevelManagerCrime::StaticInstance.get(); }
    FinishLine* finish() const { return lm()->finishlineObj.get(); }
    // Finds inactive objects too. "Hud/Failed" is split into the root "Hud" and the path "Failed"
    // below it; an unknown path gives null.
    pr::SceneObject* obj(const char* path) {
        for (const auto& root : rt.scenes().activeScene()->roots()) {
            const std::string p = path, prefix = root->name + "/";
            if (p == root->name) return root.get();
            if (p.rfind(prefix, 0) == 0)
                if (pr::SceneObject* o = root->find(p.substr(prefix.size()))) return o;
        }
        return nullptr;
    }
    bool shown(const char* path) { return obj(path) && obj(path)->activeInHierarchy(); }
    std::string text(const char* path) { return obj(path)->getComponent<pr::ui::Text>()->text; }
    float health() const { return lm()->playerHealth->fillAmount; }
    void reachFinish() { finish()->onTriggerEnter(*obj("PlayerCar")->getComponent<pr::BoxCollider>()); }

    // Declared before rt, so it is built first and destroyed last.
    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_FIXTURES_DIR "/driving"};
};
