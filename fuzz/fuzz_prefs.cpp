// The preference store reading a store file: the input is the file's bytes,
// read by the `prefs dump` command and by the store the game opens, whose
// values are then read, changed and committed back.
#include "platform/prefs/DataDir.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/PrefsCommand.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("precinct-fuzz-prefs-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = pr::prefsFileIn(dir);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    std::ostringstream out, err;
    pr::runPrefsCommand({"dump"}, dir, out, err);
    pr::PrefStore store = pr::PrefStore::open(file, err);
    for (const auto& [key, value] : store.values()) {
        store.getInt(key, 1);
        store.getFloat(key, 1);
        store.getString(key, "x");
    }
    store.setInt("ZarmekUNLOCK_LEVEL1", 2);
    store.commit();

    for (const auto& entry : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(entry.path());
    return 0;
}
