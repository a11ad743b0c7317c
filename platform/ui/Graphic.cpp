/*
 * Registers the fields shared by drawing widgets and multiplies colours, alpha included, without
 * clamping the result.
 */
#include "platform/ui/Graphic.h"

namespace pr::ui {

PR_COMPONENT(Graphic) {
    t.field("color", &Graphic::color);
    t.field("raycastTarget", &Graphic::raycastTarget);
}

Color operator*(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace pr::ui
