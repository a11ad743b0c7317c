#pragma once
// The level page's second page: the shooting range's levels, highlighted
// like the Arrival ones.
#include "platform/core/Component.h"

#include <vector>

namespace pr::ui {
class Text;
}

class TraingLevSelect : public pr::Component {
public:
    std::vector<pr::Ref<pr::ui::Text>> LevelNames;
    std::vector<pr::Ref<pr::SceneObject>> ArrivalLevels;
};
