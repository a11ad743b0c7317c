#pragma once
// The aim controller used with the gun: the swipe rotation, except that the
// easing waits while a UI element is selected.
#include "shooting/SwipeRotation.h"

class SwipeRotationGun : public SwipeRotation {
protected:
    bool holdsWhileUiSelected() const override { return true; }
};
