#pragma once
// The criminals' health: each counted ramming empties a car's bar
// ("Canvas/Bar", horizontal scale = health) by 1/N; a ramming on an empty
// bar busts the car. A bust slows the game to 0.07 for the explosion while
// others still flee; the last bust completes the mission.
#include "platform/core/Component.h"

class AIHealth : public pr::Component {
public:
    pr::Ref<pr::SceneObject> particleObj;  // the bust explosion
    static inline int totalCrashes = 0;    // criminals busted in this mission

    static constexpr float kBustTimeScale = 0.07f;
    static constexpr float kBustShowTime = 0.4f;  // game seconds the busted car stays

    // A criminal was rammed; `value` is its hit count, `healthObj` its bar.
    void setHealthBar(float value, pr::SceneObject* healthObj);
    pr::Routine HideAICars(pr::Ref<pr::SceneObject> healthObj, float delayTime);

    void start() override;
    // A tap during the bust's slow motion plays the rest at full speed.
    void update() override;

private:
    static int criminalsDriving();

    bool inBust_ = false;
};
