#pragma once
// Lets a mission be played to any ending from a script: F5 rams the first
// criminal still fleeing (as a ramming at speed 10 would), F6 is a hard crash of
// the player's car into an obstacle, F7 brings the player's car into the
// level's finish. Its operations are also callable by name from tests. It
// sits on the mission controller's object and takes keys the game does not
// otherwise use.
#include "platform/core/Component.h"

class MissionDebugKeys : public pr::Component {
public:
    void RamCriminal();
    void Crash();
    void ReachFinish();

    void update() override;
};
