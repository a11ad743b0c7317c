#pragma once
// A play scene with its level from the level fixtures: ten targets, twelve
// bullets, a 100-second countdown. Frames are 0.02 s; time is stepped in
// frames so waits land where the game expects them.
#include "level/LevelDebugKeys.h"
#include "level/LevelManager.h"
#include "level/LevelUIManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameEntry.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "shell/PlayerPrefHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

class LevelPlay : public ::testing::Test {
public:
    static constexpr float kFrame = 0.02f;

    void SetUp() override {
        pr::Prefs::use(&store);
        // The briefing's interstitial would sit over the menus; these tests are about the rules.
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Unavailable);
        rt.addSystem(std::make_unique<pr::AudioSystem>(rt, PRECINCT_CONTENT_DIR "/audio", true));
        ASSERT_TRUE(rt.scenes().loadBuildList());
    }
    void TearDown() override {
        pr::GameEntry::setAdOutcome(pr::AdOutcome::Complete);
        pr::Prefs::use(nullptr);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) rt.frame(kFrame);
    }
    void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame))); }

    // Opens the play scene of the mode, which loads the stored level on top.
    LevelManager* play(int mode, int level) {
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_MODE, mode);
        pr::Prefs::setInt(PlayerPrefHelper::CURRENT_LEVEL, level);
        rt.scenes().load("Mode" + std::to_string(mode));
        frames(5);
        return levelManager();
    }
    LevelManager* levelManager() const { return rt.findObjectOfType<LevelManager>(); }
    LevelUIManager* menus() const { return rt.findObjectOfType<LevelUIManager>(); }
    LevelDebugKeys* keys() const { return rt.findObjectOfType<LevelDebugKeys>(); }
    // Presses the briefing's OK: the countdown starts.
    void pressOk() { levelManager()->DetailOkButton->onClick.invoke(); }
    void breakBottles(int n) {
        for (int i = 0; i < n; ++i) keys()->BreakBottle();
    }
    void spendBullets(int n) {
        for (int i = 0; i < n; ++i) keys()->SpendBullet();
    }
    bool shown(const pr::Ref<pr::SceneObject>& o) const { return o && o->activeSelf(); }

    pr::PrefStore store;
    pr::Runtime rt{PRECINCT_FIXTURES_DIR "/level"};
};
