#pragma once
// Shows a short "no video available" notice; survives scene loads.
#include "platform/core/Signal.h"
#include "platform/core/Component.h"

class AdManager : public pr::Component {
public:
    static inline pr::Ref<AdManager> _Instance;
    pr::Ref<pr::SceneObject> sorrynoadsObj;
    float delay = 1;  // seconds the notice stays, scaled time
    pr::Signal AdShown;

    void awake() override;

    void ShowRewardedAd();

private:
    pr::Routine hideNoticeLater();
};
