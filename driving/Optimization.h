/*
 * Rewrites a linked text from update, using one frame's duration at a time; with no text linked it
 * does nothing.
 */
#pragma once
// A frame-rate readout.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}

class Optimization : public pr::Component {
public:
    pr::Ref<pr::ui::Text> frameRate;

    void update() override;
};
