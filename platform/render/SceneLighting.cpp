/*
 * Copies a component's stored colours and distances into the Environment value that the render
 * passes read, and keeps the component registered with the current runtime's RenderSystem while it
 * is enabled. The field table exposes the settings by name, and the caller supplies the sun.
 */
#include "platform/render/SceneLighting.h"

#include "platform/core/Runtime.h"
#include "platform/render/RenderSystem.h"

namespace pr {

PR_COMPONENT(SceneLighting) {
    t.field("ambientSky", &SceneLighting::ambientSky);
    t.field("ambientGround", &SceneLighting::ambientGround);
    t.field("ambientIntensity", &SceneLighting::ambientIntensity);
    t.field("skyZenith", &SceneLighting::skyZenith);
    t.field("skyHorizon", &SceneLighting::skyHorizon);
    t.field("skyGround", &SceneLighting::skyGround);
    t.field("fog", &SceneLighting::fog);
    t.field("fogColor", &SceneLighting::fogColor);
    t.field("fogStart", &SceneLighting::fogStart);
    t.field("fogEnd", &SceneLighting::fogEnd);
    t.field("shadowDistance", &SceneLighting::shadowDistance);
}

namespace {
// Alpha is dropped, as the Environment takes its colours as three components.
glm::vec3 rgb(Color c) { return {c.r, c.g, c.b}; }
} // namespace

Environment SceneLighting::environment(const Sun& sun) const {
    Environment e;
    e.sun = sun;
    e.ambient = {rgb(ambientSky), rgb(ambientGround), ambientIntensity};
    e.sky = {rgb(skyZenith), rgb(skyHorizon), rgb(skyGround)};
    e.fog = {fog, rgb(fogColor), fogStart, fogEnd};
    e.shadowDistance = shadowDistance;
    return e;
}

// Both hooks dereference Runtime::current(), so a runtime must be current whenever the component
// is enabled or disabled.
void SceneLighting::onEnable() { RenderSystem::of(*Runtime::current()).add(this); }
void SceneLighting::onDisable() { RenderSystem::of(*Runtime::current()).remove(this); }

} // namespace pr
