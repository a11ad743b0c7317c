#pragma once
// The publishing SDK's static entry: its advertising, its anti-addiction
// overlays and the receiver that reward keys come back to.
#include "platform/services/AdComponent.h"
#include "platform/services/AntiaddictionComponent.h"
#include "platform/services/NativeMsgReceiver.h"

#include <optional>
#include <string_view>

namespace pr {

class GameEntry {
public:
    static AdComponent& Ad();
    static AntiaddictionComponent& Antiaddiction();
    static NativeMsgReceiver& Receiver();

    // The program's --ads choice.
    static void setAdOutcome(AdOutcome outcome) { Ad().setOutcome(outcome); }
    // "complete", "skip" or "unavailable"; false (and nothing changes) otherwise.
    static bool setAdOutcome(std::string_view name);
    static std::optional<AdOutcome> parseAdOutcome(std::string_view name);
};

} // namespace pr
