/*
 * Registers the light with the current runtime's render system on enable, removes it on disable,
 * and packs its settings and normalised forward axis into a Sun.
 */
#include "platform/render/Light.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

namespace pr {

PR_COMPONENT(Light) {
    t.field("color", &Light::color);
    t.field("intensity", &Light::intensity);
    t.field("shadows", &Light::shadows);
}

Sun Light::sun() const {
    Sun s;
    s.direction = glm::normalize(transform().forward());
    // Alpha is dropped here.
    s.color = {color.r, color.g, color.b};
    s.intensity = intensity;
    s.shadows = shadows;
    return s;
}

void Light::onEnable() { RenderSystem::of(*Runtime::current()).add(this); }
void Light::onDisable() { RenderSystem::of(*Runtime::current()).remove(this); }

} // namespace pr
