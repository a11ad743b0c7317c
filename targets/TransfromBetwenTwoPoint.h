#pragma once
// Shuttles the object between two points for ever, starting towards the second.
#include "platform/core/Component.h"

class TransfromBetwenTwoPoint : public pr::Component {
public:
    pr::Vec3 onePoint{0};
    pr::Vec3 twoPoint{0};
    float speed = 1;
    bool isOnePOintFollow = false;

    void update() override;
};
