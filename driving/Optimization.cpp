/*
 * Shows the reciprocal of the latest frame's duration, without averaging: 0.016 s reads as 62.5.
 */
#include "driving/Optimization.h"

#include "platform/core/Time.h"
#include "platform/ui/Text.h"

#include <cstdio>

PR_COMPONENT(Optimization) {
    t.field("frameRate", &Optimization::frameRate);
}

void Optimization::update() {
    const float dt = pr::Time::deltaTime();
    // A frame with no elapsed time would divide by zero, so the previous reading stays.
    if (!frameRate || dt <= 0) return;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", 1 / dt);
    frameRate->text = buf;
}
