#pragma once
// Marks a game scene: once it is on screen the publishing SDK's loading panel
// and log overlay are hidden.
#include "platform/core/Component.h"

class GameScene : public pr::Component {
public:
    void start() override;
};
