/*
 * Resets a whole page of level buttons before marking one, so the previous choice need not be
 * remembered. The lookups turn an index outside the list into null, which the marking skips.
 */
#include "driving/LevelHighlight.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Text.h"

namespace {
const pr::Color kPlain{1, 1, 1, 1};
const pr::Color kChosen{1, 0.92f, 0.016f, 1};  // yellow
} // namespace

void highlightLevel(const std::vector<pr::Ref<pr::SceneObject>>& buttons, const std::vector<pr::Ref<pr::ui::Text>>& captions,
                    pr::SceneObject* chosen, pr::ui::Text* chosenCaption, float scale) {
    for (const auto& b : buttons)
        if (pr::SceneObject* o = b.get()) o->transform().setLocalScale(pr::Vec3(1));
    for (const auto& c : captions)
        if (pr::ui::Text* t = c.get()) t->color = kPlain;
    // Must follow the resets, which would undo it for a button that is in the list. A null choice
    // leaves the page plain.
    if (chosen) chosen->transform().setLocalScale(pr::Vec3(scale));
    if (chosenCaption) chosenCaption->color = kChosen;
}

pr::SceneObject* buttonAt(const std::vector<pr::Ref<pr::SceneObject>>& buttons, int index) {
    return index >= 0 && index < static_cast<int>(buttons.size()) ? buttons[index].get() : nullptr;
}

pr::ui::Text* captionAt(const std::vector<pr::Ref<pr::ui::Text>>& captions, int index) {
    return index >= 0 && index < static_cast<int>(captions.size()) ? captions[index].get() : nullptr;
}
