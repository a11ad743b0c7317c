#pragma once
// Where the publishing SDK hands reward keys back to the game. Game code
// registers one action per key; a watched video posts its key, and the key
// is processed on the main thread at the start of the next frame (or at once
// through MsgProcess). An empty or unknown key does nothing.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class NativeMsgReceiver {
public:
    using Action = std::function<void(const std::string& key)>;

    // False (and nothing changes) for an empty key or one already registered.
    bool add(std::string key, Action action);
    bool has(std::string_view key) const;
    // Frees a key for another action; false when it was not registered.
    bool remove(std::string_view key);
    void clear();
    int size() const { return static_cast<int>(actions_.size()); }

    // Runs the key's action now; false when nothing is registered for it.
    bool MsgProcess(const std::string& key);

    // Queues a key for the next frame's start (see MainThreadQueue).
    void post(std::string key);

private:
    std::map<std::string, Action, std::less<>> actions_;
};

} // namespace pr
