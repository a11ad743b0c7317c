/*
 * Turns the object towards the main camera each frame, if there is one.
 */
#include "targets/LookAtScript.h"

#include "platform/render/Camera.h"

PR_COMPONENT(LookAtScript) {}

void LookAtScript::update() {
    if (pr::Camera* camera = pr::Camera::main()) transform().lookAt(camera->transform().position());
}
