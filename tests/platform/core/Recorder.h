#pragma once
// A test component that writes every lifecycle call into one shared log.
#include "platform/core/Runtime.h"

#include <string>
#include <vector>

namespace pr {

class Recorder : public Component {
public:
    static std::vector<std::string>& log();
    static int pings;

    std::string label = "?";
    Ref<SceneObject> target;
    Ref<SceneObject> other;
    float speed = 0;
    int count = 0;

    void awake() override { log().push_back("awake " + label); }
    void onEnable() override { log().push_back("enable " + label); }
    void onDisable() override { log().push_back("disable " + label); }
    void start() override { log().push_back("start " + label); }
    void update() override {
        if (!updatedOnce) log().push_back("update " + label);
        updatedOnce = true;
    }
    void onDestroy() override { log().push_back("destroy " + label); }
    void Ping(int n) { pings += n; }

private:
    bool updatedOnce = false;
};

// Position of the first entry equal to `entry`, or -1.
int indexOf(const std::string& entry);

} // namespace pr
