#pragma once
// The sound, music and vibration switches as every screen reads them: a
// switch whose key is missing counts as on, so a first toggle turns it off.
#include <string_view>

class FeedbackSwitches {
public:
    static bool isOn(std::string_view key);
    static void set(std::string_view key, bool on);

    static bool soundOn();
    static bool musicOn();
    static bool vibrationOn();
};
