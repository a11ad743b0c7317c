#pragma once
// The sound, music and vibration switches as every screen reads them: a
// switch whose key is missing counts as on, so a first toggle turns it off.
#include "platform/core/Ref.h"

#include <string>
#include <string_view>

namespace pr {
class SceneObject;
}
namespace pr::ui {
class Image;
}

// A switch as a settings screen shows it: the object that plays while it is
// on (none for vibration) and the icon with its two sprites.
struct SwitchView {
    pr::Ref<pr::SceneObject> holder;
    pr::Ref<pr::ui::Image> icon;
    const std::string& onSprite;
    const std::string& offSprite;
};

class FeedbackSwitches {
public:
    static bool isOn(std::string_view key);
    static void set(std::string_view key, bool on);

    static bool soundOn();
    static bool musicOn();
    static bool vibrationOn();

    // Shows the stored switch on its view.
    static void show(std::string_view key, const SwitchView& view);
    // Turns the stored switch over and shows it; returns the new value.
    static bool flip(std::string_view key, const SwitchView& view);
};
