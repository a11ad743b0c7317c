/*
 * Moves a value up and down by frame time and writes it to the renderer's emission intensity.
 */
#include "targets/Glow_Handler.h"

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"

PR_COMPONENT(Glow_Handler) {
    t.field("thisMat", &Glow_Handler::thisMat);
    t.field("glowSpeed", &Glow_Handler::glowSpeed);
    t.field("f", &Glow_Handler::f);
    t.field("direction", &Glow_Handler::direction);
}

void Glow_Handler::start() { thisMat = getComponent<pr::MeshRenderer>(); }

// The value that overshot is still written in the frame it turns.
void Glow_Handler::update() {
    f += glowSpeed * pr::Time::deltaTime() * static_cast<float>(direction);
    // At 9.9 with speed 10 and a 0.02 s frame, f becomes 10.1 and the direction turns to -1.
    if (f > kMaxIntensity || f < 0) direction = f < 0 ? 1 : -1;
    if (thisMat) thisMat->setFloat("_EmissionIntensity", f);
}
