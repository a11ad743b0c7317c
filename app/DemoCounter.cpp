/*
 * Logs each lifecycle step as the runtime calls it. start raises the stored run count by one and
 * launches countDown, which carries on over later frames and loads nextScene at the end if one is
 * named.
 */
#include "app/DemoCounter.h"

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"

namespace pr {

PR_COMPONENT(DemoCounter) {
    t.field("message", &DemoCounter::message);
    t.field("seconds", &DemoCounter::seconds);
    t.field("nextScene", &DemoCounter::nextScene);
    t.field("runsKey", &DemoCounter::runsKey);
}

void DemoCounter::awake() { logInfo(message + ": created in scene " + Scenes::activeName()); }
void DemoCounter::onEnable() { logInfo(message + ": enabled"); }

void DemoCounter::start() {
    const int runs = Prefs::addInt(runsKey, 1);
    logInfo(message + ": started, run " + std::to_string(runs) + " stored under \"" + runsKey + "\"");
    startRoutine(countDown());
}

void DemoCounter::onDestroy() { logInfo(message + ": destroyed"); }

Routine DemoCounter::countDown() {
    // With seconds at 3 this logs 3, 2 and 1 and waits after each, so the last line comes one
    // second before the load. Zero or less skips the wait.
    for (int left = seconds; left > 0; --left) {
        logInfo(message + ": " + std::to_string(left) + " s to go (frame " + std::to_string(Time::frameCount()) + ")");
        co_await WaitSeconds{1};
    }
    if (nextScene.empty()) co_return;
    logInfo(message + ": loading " + nextScene);
    auto op = Scenes::loadAsync(nextScene);
    co_await WaitOperation{op};
    // Unreachable after a single load (this object goes with its scene); kept for additive use.
}

} // namespace pr
