#include "platform/prefs/Prefs.h"

namespace pr {

namespace {

PrefStore* installed = nullptr;

} // namespace

void Prefs::use(PrefStore* store) { installed = store; }

PrefStore& Prefs::store() {
    static PrefStore inMemory;
    return installed ? *installed : inMemory;
}

} // namespace pr
