// fuzz_prefs_seed FILE: writes a store holding a value of each type, the
// starting point from which fuzz_prefs mutates store files.
#include "platform/prefs/PrefStore.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_prefs_seed FILE\n";
        return 2;
    }
    pr::PrefStore store = pr::PrefStore::open(argv[1]);
    store.setInt("ZarmekUNLOCK_LEVEL1", 3);
    store.setInt("Tcoins", 250);
    store.setFloat("MusicVolume", 0.5f);
    store.setString("PlayerName", "警官");
    return store.commit() ? 0 : 1;
}
