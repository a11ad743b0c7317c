#pragma once
// The null-safe setters screens use on their configured references: a field
// the scene left empty, or whose target is gone, skips the step.
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <string>

namespace pr::ui {

inline void setActive(const Ref<SceneObject>& object, bool active) {
    if (SceneObject* o = object.get()) o->setActive(active);
}

inline void setText(const Ref<Text>& widget, const std::string& text) {
    if (Text* t = widget.get()) t->text = text;
}

inline void setSprite(const Ref<Image>& image, const std::string& sprite) {
    if (Image* i = image.get()) i->sprite = sprite;
}

} // namespace pr::ui
