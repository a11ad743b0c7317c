/*
 * Turns a row's arrow clicks into steps on the shared option store, then redraws the row from that
 * store, so a row keeps no value of its own. Opening the panel only activates its object; a row
 * redraws each time it is enabled.
 */
#include "shell/OptionsPanel.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/GameOptions.h"

#include <algorithm>

PR_COMPONENT(OptionRow) {
    t.field("option", &OptionRow::option);
    t.field("label", &OptionRow::label);
    t.field("value", &OptionRow::value);
    t.field("fill", &OptionRow::fill);
    t.method("Next", &OptionRow::Next);
    t.method("Previous", &OptionRow::Previous);
}

PR_COMPONENT(OptionsPanel) {
    t.method("Open", &OptionsPanel::Open);
    t.method("Close", &OptionsPanel::Close);
}

void OptionRow::onEnable() { show(); }

void OptionRow::Next() {
    GameOptions::step(option, 1);
    show();
}

void OptionRow::Previous() {
    GameOptions::step(option, -1);
    show();
}

void OptionRow::show() {
    const GameOptions::Option* o = GameOptions::find(option);
    // An unknown key leaves the row as it was.
    if (!o) return;
    if (label) label->text = std::string(o->label);
    if (value) value->text = GameOptions::shownValue(option);
    // Named choices have no range to show.
    if (fill && fill->object().parent()) fill->object().parent()->setActive(o->shown != GameOptions::Shown::Names);
    // The divisor is size minus one, so a single value would divide by zero.
    if (fill && o->values.size() > 1) {
        // The bar shows the place in the list, not the size of the value: the third of five values
        // gives 2 / 4 = 0.5.
        const auto at = std::find(o->values.begin(), o->values.end(), GameOptions::get(option));
        fill->fillAmount = static_cast<float>(at - o->values.begin()) / static_cast<float>(o->values.size() - 1);
    }
}

void OptionsPanel::Open() { object().setActive(true); }

void OptionsPanel::Close() { object().setActive(false); }
