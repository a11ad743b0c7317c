#pragma once
// The start prompt: hides its splash picture once per run of the program.
#include "platform/core/Component.h"

class StartPromp : public pr::Component {
public:
    // False until the prompt has been dealt with once in this run.
    static bool startup;
    // Written for the ad layer; nothing in the game reads it back.
    static constexpr const char* kSplashadsKey = "Splashads";

    pr::Ref<pr::SceneObject> splashScreen;
    float timer = 10.0f;

    void Nothanks();
    void Yes_sure();

    void start() override;
    void update() override;
    void onDestroy() override;

private:
    void dismiss();
};
