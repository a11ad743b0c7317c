#pragma once
// Renders the preview picture of every skin of every gun in the shop from
// the gun's own model in that skin, under the picture names the guns list
// in skinsImage, when the component is created: best while its scene loads,
// behind the loading screen. Without a GPU (headless) the names stay
// undrawn, as nothing draws there.
#include "platform/core/Component.h"

class GunSelection;

class GunSkinPictures : public pr::Component {
public:
    pr::Ref<GunSelection> _gunSelection;
    int pictureWidth = 256;
    int pictureHeight = 160;

    void awake() override;
};
