#pragma once
// One checkpoint of a chain. Reached in order by the player, it is marked
// passed (its gate and sign go, and in Checkpoint mode its strip marker)
// and the next checkpoint is revealed; reached out of order it does nothing.
#include "platform/core/Component.h"

class CheckPointManger;

class CheckPointSR : public pr::Component {
public:
    int checkpointNo = 0;  // its child index in the group
    bool ischecked = false;
    pr::Ref<CheckPointManger> checkptmanager;

    // The checkpoint rule for the player reaching it.
    void reached();

    void start() override;
    void onTriggerEnter(pr::Collider& other) override;

private:
    void markPassed(bool hideStripMarker);
};
