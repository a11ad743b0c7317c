/*
 * Backs the Recorder test component: it holds the log and counter shared by all instances and
 * registers fields and Ping by name, which is how scene text and callMethod reach them.
 */
#include "Recorder.h"

#include <algorithm>

namespace pr {

std::vector<std::string>& Recorder::log() {
    // Built on first use, so it exists whenever a component first logs.
    static std::vector<std::string> entries;
    return entries;
}
int Recorder::pings = 0;

PR_COMPONENT(Recorder) {
    t.field("label", &Recorder::label);
    t.field("target", &Recorder::target);
    t.field("other", &Recorder::other);
    t.field("speed", &Recorder::speed);
    t.field("count", &Recorder::count);
    t.method("Ping", &Recorder::Ping);
}

int indexOf(const std::string& entry) {
    auto& l = Recorder::log();
    auto it = std::find(l.begin(), l.end(), entry);
    return it == l.end() ? -1 : static_cast<int>(it - l.begin());
}

} // namespace pr
