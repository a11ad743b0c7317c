#pragma once
// A street item that hides a while after the player's object runs into it
// and comes back to its place later.
#include "platform/core/Component.h"

class BrakableItems : public pr::Component {
public:
    bool iscolling = false;
    pr::Vec3 carPosition{0};

    static constexpr float kHideDelay = 5;
    static constexpr float kReturnDelay = 10;

    void start() override;
    void onCollisionEnter(const pr::Collision& collision) override;

private:
    void hideItem();
    void returnItem();
};
