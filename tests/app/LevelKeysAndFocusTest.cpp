// A desktop player's keys and window in a range level reached from the
// agreement screen: P pauses and resumes through the level's own buttons,
// and a window that loses the focus pauses the level and falls silent until
// it is back, the level staying paused for the player to resume.
#include "app/Game.h"
#include "app/HeadlessPlay.h"
#include "app/RunProgram.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

namespace pr {
namespace {

constexpr float kStep = 0.02f;

struct Moment {
    float at;  // script seconds
    bool paused, silent;
};

TEST(LevelKeysAndFocus, PKeyPausesAndResumesAndALostFocusPausesAndSilences) {
    const TempDataFolder data;
    Game game(headlessPlay(data.dir, "level_keys_focus.script", kStep));
    ASSERT_TRUE(game.open());
    Runtime& rt = game.runtime();

    const Moment moments[] = {{14.3f, false, false}, {15.2f, true, false}, {16.2f, false, false},
                              {17.2f, true, true},   {18.2f, true, false}};
    int frame = 0;
    for (const Moment& m : moments) {
        for (; frame < static_cast<int>(m.at / kStep); ++frame) game.step(kStep);
        SceneObject* menus = rt.find("MenuCanvas");
        ASSERT_NE(menus, nullptr) << m.at << ": not in a level";
        SceneObject* pause = menus->find("Pause");
        ASSERT_NE(pause, nullptr);
        EXPECT_EQ(pause->activeSelf(), m.paused) << m.at;
        EXPECT_EQ(Time::timeScale() == 0, m.paused) << m.at;
        EXPECT_EQ(AudioSystem::of(rt).mixer().silenced(), m.silent) << m.at;
    }
}

} // namespace
} // namespace pr
