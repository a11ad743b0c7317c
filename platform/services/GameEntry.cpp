/*
 * Holds one receiver, one ad component and one anti-addiction component as function-local statics,
 * each built on first use. Ad() is constructed from Receiver(), so the receiver is complete first
 * and is destroyed later, whichever accessor a caller reaches first.
 */
#include "platform/services/GameEntry.h"

namespace pr {

NativeMsgReceiver& GameEntry::Receiver() {
    static NativeMsgReceiver receiver;
    return receiver;
}

AdComponent& GameEntry::Ad() {
    static AdComponent ad(Receiver());
    return ad;
}

AntiaddictionComponent& GameEntry::Antiaddiction() {
    static AntiaddictionComponent antiaddiction;
    return antiaddiction;
}

std::optional<AdOutcome> GameEntry::parseAdOutcome(std::string_view name) {
    if (name == "complete") return AdOutcome::Complete;
    if (name == "skip") return AdOutcome::Skip;
    if (name == "unavailable") return AdOutcome::Unavailable;
    return std::nullopt;
}

bool GameEntry::setAdOutcome(std::string_view name) {
    const std::optional<AdOutcome> outcome = parseAdOutcome(name);
    if (outcome) Ad().setOutcome(*outcome);
    return outcome.has_value();
}

} // namespace pr
