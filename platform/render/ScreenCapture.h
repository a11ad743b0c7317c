#pragma once
// Screenshots asked for by game code, input scripts or keys. The program
// saves every pending one after the frame is drawn, before the window swaps;
// without a window they are reported and dropped.
#include <string>
#include <vector>

namespace pr {

class ScreenCapture {
public:
    static void request(std::string pngPath);
    static bool pending();
    static std::vector<std::string> takeRequests();
};

} // namespace pr
