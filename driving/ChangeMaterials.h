#pragma once
// A paint button of the garage's colour list, named after its colour's index
// "0" to "13": it paints the selected car's body. The paint is not stored.
#include "platform/core/Component.h"

#include <vector>

namespace pr {
class CarPaint;
}

class ChangeMaterials : public pr::Component {
public:
    static constexpr int kColours = 14;

    std::vector<pr::Ref<pr::CarPaint>> materials;  // each car's body paint, by car index
    std::vector<pr::Color> newcolor;               // the palette

    void changeCol();
};
