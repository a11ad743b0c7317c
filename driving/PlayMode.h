#pragma once
// The kind of mission "Play2" runs, from the stored "Mode" number.
enum class PlayMode { Arrivial = 0, Checkpoint = 1, Parking = 2, FreeMode = 3, Training = 4 };

// "Mode" 1..4 name a mission mode; anything else (5 is Training) keeps `fallback`.
inline PlayMode playModeFromStored(int mode, PlayMode fallback) {
    switch (mode) {
    case 1: return PlayMode::Arrivial;
    case 2: return PlayMode::Checkpoint;
    case 3: return PlayMode::Parking;
    case 4: return PlayMode::FreeMode;
    default: return fallback;
    }
}
