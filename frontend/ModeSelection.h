#pragma once
// The mode-selection panel: one tile per mode with the mode's star total and
// a lock while it is locked, rebuilt from the store each time it shows.
#include "platform/core/Component.h"

#include <vector>

namespace pr::ui {
class Image;
class Text;
}

class ModeSelection : public pr::Component {
public:
    std::vector<pr::Ref<pr::SceneObject>> mode;  // element i is mode i + 1
    std::vector<pr::Ref<pr::ui::Text>> starsTextMode;
    std::vector<pr::Ref<pr::ui::Image>> lokedImages;

    void onEnable() override;
};
