#pragma once
// The runtime's demonstration: reports its lifecycle, counts seconds in a
// timed routine, records each run in the preference store and finally loads
// the scene named in `nextScene`.
#include "platform/core/Component.h"

#include <string>

namespace pr {

class DemoCounter : public Component {
public:
    std::string message = "demo";
    int seconds = 1;
    std::string nextScene;
    std::string runsKey = "demo.runs";

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    Routine countDown();
};

} // namespace pr
