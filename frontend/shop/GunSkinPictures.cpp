/*
 * Draws gun prefabs once for each skin material, when the component awakes, and registers each
 * finished picture with the UI system under the name at the same index in skinsImage.
 */
#include "frontend/shop/GunSkinPictures.h"

#include "frontend/shop/GunSelection.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiSystem.h"
#include "shooting/Gun.h"

#include <algorithm>

PR_COMPONENT(GunSkinPictures) {
    t.field("_gunSelection", &GunSkinPictures::_gunSelection);
    t.field("pictureWidth", &GunSkinPictures::pictureWidth);
    t.field("pictureHeight", &GunSkinPictures::pictureHeight);
}

void GunSkinPictures::awake() {
    pr::Runtime* rt = pr::Runtime::current();
    if (!rt || !_gunSelection) return;
    pr::RenderSystem& render = pr::RenderSystem::of(*rt);
    pr::ui::UiSystem& ui = pr::ui::UiSystem::of(*rt);
    pr::PictureShot shot;
    shot.size = {pictureWidth, pictureHeight};
    for (const pr::Ref<Gun>& g : _gunSelection->allGuns) {
        if (!g || !g->gunPrefab) continue;
        // Materials and picture names pair up by index, so the shorter list sets the bound: five
        // materials with four names give four pictures.
        const std::size_t skins = std::min(g->skins.size(), g->skinsImage.size());
        for (std::size_t i = 0; i < skins; ++i) {
            shot.material = g->skins[i];
            if (auto picture = render.renderPicture(*g->gunPrefab, shot)) ui.definePicture(g->skinsImage[i], *picture);
        }
    }
}
