/*
 * Paints the selected car in the colour whose index equals this object's name: with CarID 2, the
 * button named "5" gives materials[2] the colour newcolor[5].
 */
#include "driving/ChangeMaterials.h"

#include "driving/DrivingPrefs.h"
#include "platform/prefs/Prefs.h"
#include "platform/vehicle/CarEffects.h"

PR_COMPONENT(ChangeMaterials) {
    t.field("materials", &ChangeMaterials::materials);
    t.field("newcolor", &ChangeMaterials::newcolor);
    t.method("changeCol", &ChangeMaterials::changeCol);
}

void ChangeMaterials::changeCol() {
    const int car = pr::Prefs::getInt(DrivingPrefs::CarID);
    // CarID is read raw here, so an index without a paint entry is dropped instead of falling back
    // to car 0.
    if (car < 0 || car >= static_cast<int>(materials.size())) return;
    pr::CarPaint* paint = materials[car].get();
    if (!paint) return;
    for (int i = 0; i < kColours && i < static_cast<int>(newcolor.size()); ++i)
        if (object().name == std::to_string(i)) paint->setColor(newcolor[i]);
}
