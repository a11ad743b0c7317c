#pragma once
// The preloader: a second on its splash, then the shooting home screen.
#include "platform/core/Component.h"

#include <string>

class PreLoderManager : public pr::Component {
public:
    std::string MainMenuLevelName = "MainMenu";
    float splashScreenTime = 0;  // shown in the scene; the wait does not depend on it

    void start() override;

private:
    pr::Routine loadMainMenu();
};
