#pragma once
// A tile of the home page's vehicle chooser: its price until the vehicle is
// owned, then "已拥有", and a check mark while it is the chosen one, so a
// purchase and a choice show where they were made.
#include "platform/core/Component.h"

#include <string>

namespace pr::ui {
class Text;
}

class StockVehicleTile : public pr::Component {
public:
    int index = 0;  // the chooser's vehicle index, the same as "CarID"
    std::string priceText;
    pr::Ref<pr::ui::Text> Price;
    pr::Ref<pr::SceneObject> chosenMark;

    static constexpr const char* kOwnedText = "已拥有";

    void update() override;
};
