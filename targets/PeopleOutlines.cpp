/*
 * Draws a frame around each person in front of the camera while the colour-safe option is on.
 * Every update projects feet and head to the screen, converts both to canvas units and places a
 * frame from a pool that grows on demand. Frames are handed out by order, not tied to a person, so
 * position and size are set afresh each time.
 */
#include "targets/PeopleOutlines.h"

#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameOptions.h"
#include "targets/ShootablePerson.h"

#include <cmath>

PR_COMPONENT(PeopleOutlines) {}

// Frames live under the crosshair group, the HUD's first child, so the
// children the level binds by position keep their places.
pr::SceneObject* PeopleOutlines::frameFor(size_t index) {
    pr::SceneObject* under = object().childCount() > 0 ? object().child(0) : &object();
    // Adds frames until the index exists; they are kept for later updates, not destroyed.
    while (frames_.size() <= index) {
        pr::SceneObject* frame = pr::instantiate("ui_outline_frame", under);
        if (!frame) return nullptr;
        frames_.emplace_back(frame);
    }
    return frames_[index].get();
}

void PeopleOutlines::update() {
    size_t shown = 0;
    const pr::Camera* camera = pr::Camera::main();
    if (GameOptions::colourSafe() && camera) {
        const pr::ui::RectFrame canvas = pr::ui::RectTransform::frameOf(object());
        for (const ShootablePerson* person : pr::findObjectsOfType<ShootablePerson>()) {
            const pr::Vec3 feet = person->transform().position();
            const pr::Vec3 atFeet = camera->worldToScreenPoint(feet);
            const pr::Vec3 atHead = camera->worldToScreenPoint(feet + pr::Vec3(0, kPersonHeight, 0));
            if (atFeet.z <= 0 || atHead.z <= 0) continue;  // behind the camera
            const pr::Vec2 low = canvas.localPoint(pr::Vec2(atFeet));
            const pr::Vec2 high = canvas.localPoint(pr::Vec2(atHead));
            pr::SceneObject* frame = frameFor(shown++);
            if (!frame) break;
            auto* rect = frame->getComponent<pr::ui::RectTransform>();
            const float height = std::abs(high.y - low.y);
            rect->anchoredPosition = (low + high) * 0.5f;
            // A projected height of 200 gives a frame 114 wide (200 * 0.45 + 24) and 224 high.
            rect->sizeDelta = pr::Vec2(height * kWidthPerHeight, height) + pr::Vec2(24);
            frame->setActive(true);
        }
    }
    // Hides the frames left over from an earlier update. With the option off or no camera, shown
    // is still 0 and this hides them all.
    for (size_t i = shown; i < frames_.size(); ++i)
        if (frames_[i]) frames_[i]->setActive(false);
}
