/*
 * Gives front-end tests a runtime whose frames are stepped by hand, so waits, sign-ins and videos
 * take simulated time. Preferences, game services and ads are reached through static calls and
 * outlive a test, so SetUp puts them in a known state and TearDown detaches the store and restores
 * the video length. Derived fixtures must call this SetUp before creating their own objects.
 */
#pragma once
// A runtime on the front-end fixture scenes with a fresh preference store,
// starting in the empty scene "Start", and helpers to build widgets in code.
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/services/GameServices.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

class FrontendFixture : public ::testing::Test {
protected:
    void SetUp() override {
        pr::Prefs::use(&store);
        rt.scenes().loadBuildList();
        rt.scenes().load("Start");
        rt.frame(0.02f);
        pr::GameServices::signOut();
        pr::GameServices::setSignInDelay(0.5f);
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Complete);
        pr::GameEntry::Ad().setVideoLength(1.0f);
    }
    void TearDown() override {
        pr::GameServices::signOut();
        pr::GameEntry::Ad().setVideoLength(4.0f);
        pr::Prefs::use(nullptr);
    }

    // Runs whole steps until the time is covered, so 0.12 s takes three frames of 0.05 s. The
    // small tolerance keeps rounding in the summed time from adding a frame: 0.6 s is twelve
    // frames, not thirteen.
    void runSeconds(float seconds, float step = 0.05f) {
        for (float t = 0; t + 1e-4f < seconds; t += step) rt.frame(step);
    }
    std::string activeScene() { return rt.scenes().activeSceneName(); }

    pr::SceneObject* make(const std::string& name, pr::SceneObject* parent = nullptr) {
        pr::SceneObject* o = rt.createObject(name, parent);
        o->addComponent<pr::ui::RectTransform>();
        return o;
    }
    pr::ui::Text* text(const std::string& name, pr::SceneObject* parent = nullptr) {
        return make(name, parent)->addComponent<pr::ui::Text>();
    }
    pr::ui::Image* image(const std::string& name, pr::SceneObject* parent = nullptr) {
        return make(name, parent)->addComponent<pr::ui::Image>();
    }

    // Declared before the runtime so that it is destroyed after it.
    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_FIXTURES_DIR "/frontend"};
};
