#pragma once
// The preference store as game code sees it: static calls on the store the
// program installed with use(). Until one is installed (and after use(nullptr))
// the calls go to a store in memory only, so game code never needs to check.
// Main thread only, like the rest of the game code.
#include "platform/prefs/PrefStore.h"

#include <string>
#include <string_view>

namespace pr {

class Prefs {
public:
    // The store stays owned by the caller and must outlive its use here.
    static void use(PrefStore* store);
    static PrefStore& store();

    static int getInt(std::string_view key, int fallback = 0) { return store().getInt(key, fallback); }
    static float getFloat(std::string_view key, float fallback = 0.0f) { return store().getFloat(key, fallback); }
    static std::string getString(std::string_view key, std::string_view fallback = {}) {
        return store().getString(key, fallback);
    }

    static void setInt(std::string_view key, int value) { store().setInt(key, value); }
    static void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
    static void setString(std::string_view key, std::string value) { store().setString(key, std::move(value)); }
    // Adds to a stored count; the sum stops at the ends of the int range
    // instead of wrapping. Returns what is stored now.
    static int addInt(std::string_view key, int amount);

    static bool hasKey(std::string_view key) { return store().hasKey(key); }
    static void deleteKey(std::string_view key) { store().deleteKey(key); }
    static void deleteAll() { store().deleteAll(); }
    static bool commit() { return store().commit(); }
};

} // namespace pr
