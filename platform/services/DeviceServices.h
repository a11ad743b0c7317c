#pragma once
// The device as game code sees it: frame pacing wishes the program honours,
// the version string, opening a web page in the system browser, quitting,
// and whether development keys are on.
#include <string>
#include <string_view>

namespace pr {

class DeviceServices {
public:
    // Frames per second the program aims for while vsync is off; -1 (the
    // default) runs as fast as it can.
    static int targetFrameRate();
    static void setTargetFrameRate(int framesPerSecond);
    // 0 turns vsync off; 1 or more waits for the display (the default, 1).
    static int vSyncCount();
    static void setVSyncCount(int count);

    static std::string version();

    // Opens an http or https address with the desktop's opener, started
    // directly (no shell) so the address cannot run commands. Anything else,
    // or an address with spaces or control characters, is refused: false.
    static bool openURL(std::string_view url);
    // The program that opens addresses ("xdg-open"); tests point it elsewhere.
    static void setUrlOpener(std::string program);

    // Asks the running game to end after this frame.
    static void quit();

    // Keys that exist for tests and development (a level's F5 to F7) answer
    // only when the program was started with --debug-keys; off otherwise.
    static bool debugKeys();
    static void setDebugKeys(bool on);
};

} // namespace pr
