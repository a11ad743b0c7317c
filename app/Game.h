#pragma once
// Puts the program together: the runtime with its content, the preference
// store, the window (unless headless), input (devices or a script), sound,
// and the frame loop.
#include "app/CommandLine.h"

#include <memory>

namespace pr {

class Runtime;

class Game {
public:
    explicit Game(Options options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    // Sets everything up; false (with a message) when the game cannot start.
    bool open();
    // Runs frames until the player quits or --frames are done; the exit status.
    int run();
    Runtime& runtime();
    // Runs one frame of `dt` seconds (tests step the game with it): window
    // events, the runtime's frame, then screenshots and the swap. False when
    // a screenshot could not be written.
    bool step(float dt);

private:
    struct Parts;
    Options options_;
    std::unique_ptr<Parts> parts_;
};

// Where the data files live: --content-dir, else $PRECINCT_CONTENT_DIR, else the build's own.
std::filesystem::path contentDirFor(const Options& options);

} // namespace pr
