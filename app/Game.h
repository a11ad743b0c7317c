#pragma once
// Puts the program together: the runtime with its content, the preference
// store, the window (unless headless), input (devices or a script), sound,
// and the frame loop.
#include "app/CommandLine.h"

#include <memory>

namespace pr {

class Renderer;
class Runtime;

class Game {
public:
    // Where the last frame's wall time went, in milliseconds.
    struct FrameTiming {
        double frame = 0;    // the runtime's frame: game code, 3D and UI submission
        double present = 0;  // ending the GPU frame, screenshots and the swap (0 headless)
        double gpu = -1;     // the GPU's own time from a timer query, -1 when unknown
    };

    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sets everything up; false (with a message) when the game cannot start.
    // Throws InputScriptError, before anything opens, for a script that cannot
    // be played, and NoDataDir without --data-dir and a default data folder.
    bool open();
    // Runs frames until the player quits or --frames are done; the exit status.
    int run();
    Runtime& runtime();
    // Runs one frame of `dt` seconds (tests step the game with it): window
    // events, the runtime's frame, then screenshots and the swap. False when
    // a screenshot could not be written.
    bool step(float dt);
    const FrameTiming& lastFrameTiming() const { return timing_; }
    // The window's 3D renderer; nullptr when headless.
    Renderer* renderer();

private:
    struct Parts;
    Options options_;
    std::unique_ptr<Parts> parts_;
    FrameTiming timing_;
};

// Where the data files live: --content-dir, else $PRECINCT_CONTENT_DIR, else the build's own.
std::filesystem::path contentDirFor(const Options& options);

} // namespace pr
