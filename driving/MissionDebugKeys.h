#pragma once
// Lets a mission be played to any ending from a script: F5 rams the first
// criminal still fleeing (as a ramming at speed 10 would), F6 is a hard crash of
// the player's car into an obstacle, F7 brings the player's car into the
// level's finish, F8 hands the player's car to an AI driver: on an emergency
// call along the level's way to its destination and through the finish
// gate, in a pursuit after the criminals along their route.
// Its operations are also callable by name from tests. It sits on the
// mission controller's object and takes keys the game does not otherwise
// use, and only when the program runs with --debug-keys.
#include "platform/core/Component.h"

#include <vector>

class MissionDebugKeys : public pr::Component {
public:
    // Per Arrival level, the way from its start to its destination (way points as children).
    std::vector<pr::Ref<pr::SceneObject>> playerRoutes;
    float autopilotSpeed = 55;  // km/h: brisk, and slow enough for the corners
    float chaseSpeed = 95;      // km/h: faster than the criminals' cruise

    void RamCriminal();
    void Crash();
    void ReachFinish();
    void DriveToDestination();

    void update() override;
};
