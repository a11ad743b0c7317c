/*
 * Keeps a table from key to action, which MsgProcess looks up and runs either directly or from a
 * callback queued by post().
 */
#include "platform/services/NativeMsgReceiver.h"

#include "platform/services/MainThreadQueue.h"

namespace pr {

bool NativeMsgReceiver::add(std::string key, Action action) {
    // A second add for a key is refused rather than replacing the first, so remove() has to come
    // before a new action.
    if (key.empty() || !action || actions_.count(key)) return false;
    actions_.emplace(std::move(key), std::move(action));
    return true;
}

bool NativeMsgReceiver::has(std::string_view key) const { return actions_.find(key) != actions_.end(); }

bool NativeMsgReceiver::remove(std::string_view key) {
    auto it = actions_.find(key);
    if (it == actions_.end()) return false;
    actions_.erase(it);
    return true;
}

void NativeMsgReceiver::clear() { actions_.clear(); }

bool NativeMsgReceiver::MsgProcess(const std::string& key) {
    if (key.empty()) return false;
    auto it = actions_.find(key);
    if (it == actions_.end()) return false;
    // A copy, so an action that changes the table cannot pull itself away mid-call.
    const Action action = it->second;
    action(key);
    return true;
}

void NativeMsgReceiver::post(std::string key) {
    // The lookup happens when the callback runs, so an action removed in the meantime is not
    // called. The receiver must outlive the queued callback.
    MainThreadQueue::post([this, key = std::move(key)] { MsgProcess(key); });
}

} // namespace pr
