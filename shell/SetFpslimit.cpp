/*
 * Turns vsync off at start, then requests targetfr as the frame rate.
 */
#include "shell/SetFpslimit.h"

#include "platform/services/DeviceServices.h"

PR_COMPONENT(SetFpslimit) {
    t.field("targetfr", &SetFpslimit::targetfr);
}

void SetFpslimit::start() {
    pr::DeviceServices::setVSyncCount(0);
    pr::DeviceServices::setTargetFrameRate(targetfr);
}
