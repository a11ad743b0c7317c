#pragma once
// The highlighting both level pages share: every button back to scale 1 with
// a white caption, then one button enlarged with a yellow caption.
#include "platform/core/Ref.h"

#include <vector>

namespace pr {
class SceneObject;
}
namespace pr::ui {
class Text;
}

void highlightLevel(const std::vector<pr::Ref<pr::SceneObject>>& buttons, const std::vector<pr::Ref<pr::ui::Text>>& captions,
                    pr::SceneObject* chosen, pr::ui::Text* chosenCaption, float scale);

// Entry `index` of the lists, or null when there is none.
pr::SceneObject* buttonAt(const std::vector<pr::Ref<pr::SceneObject>>& buttons, int index);
pr::ui::Text* captionAt(const std::vector<pr::Ref<pr::ui::Text>>& captions, int index);
