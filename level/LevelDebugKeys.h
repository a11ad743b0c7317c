#pragma once
// Lets a level be played to any ending without aiming, for tests and
// development: F5 breaks a target, F6 spends a bullet, F7 hits a person.
// The keys answer only in a program started with --debug-keys; the
// operations are callable by name from tests whatever the flag. It sits only
// in the level scenes, on the "LevelManager" object, and takes keys the game
// does not otherwise use.
#include "platform/core/Component.h"

class LevelManager;

class LevelDebugKeys : public pr::Component {
public:
    void BreakBottle();
    void SpendBullet();
    // The first active person under this object (a child carrying the
    // "People" tag on any of its parts) is hit and falls out of sight; the
    // level fails one second later, as after a real shot.
    void HitPerson();

    void update() override;

private:
    LevelManager* manager() const;
};
