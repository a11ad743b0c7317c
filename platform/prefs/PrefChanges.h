#pragma once
// Writes made since the last commit, reduced to what the file must end up with.
#include "platform/prefs/PrefValue.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace pr {

struct PrefChanges {
    // A delete-all happened: the file's rows go before `byKey` is applied.
    bool clearAll = false;
    // The last write to each key since then; nullopt means the key was deleted.
    std::unordered_map<std::string, std::optional<PrefValue>> byKey;

    bool empty() const { return !clearAll && byKey.empty(); }
    void clear() {
        clearAll = false;
        byKey.clear();
    }
};

} // namespace pr
