#pragma once
// The options panel that both games open from their settings and pauses
// (templates/ui_options.json): one row per option, each stepping its value
// with a left and a right arrow. Changes are stored and take effect at once.
#include "platform/core/Component.h"

#include <string>

namespace pr::ui {
class Image;
class Text;
}

// One row: its option's name, the value as text and, for a range, a bar
// filled to where the value lies in it.
class OptionRow : public pr::Component {
public:
    std::string option;  // a key of GameOptions
    pr::Ref<pr::ui::Text> label;
    pr::Ref<pr::ui::Text> value;
    pr::Ref<pr::ui::Image> fill;

    void Next();
    void Previous();
    void show();

    void onEnable() override;
};

class OptionsPanel : public pr::Component {
public:
    void Open();
    void Close();
};
