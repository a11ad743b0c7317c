/*
 * Sends the static preference calls to the installed store, or to one shared in-memory store that
 * is built on first use and lives until the program ends.
 */
#include "platform/prefs/Prefs.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace pr {

namespace {

PrefStore* installed = nullptr;

} // namespace

void Prefs::use(PrefStore* store) { installed = store; }

PrefStore& Prefs::store() {
    static PrefStore inMemory;
    return installed ? *installed : inMemory;
}

int Prefs::addInt(std::string_view key, int amount) {
    // Widened before adding, so 2147483647 + 1 gives 2147483648 here and is then clamped back to
    // 2147483647.
    const std::int64_t sum = std::int64_t{getInt(key)} + amount;
    const int value = static_cast<int>(std::clamp<std::int64_t>(sum, INT_MIN, INT_MAX));
    setInt(key, value);
    return value;
}

} // namespace pr
