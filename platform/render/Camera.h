#pragma once
// A view into the scene. Several cameras draw in order of depth (lowest
// first), each into its viewport rectangle (fractions of the screen, from
// the bottom-left). Screen points are pixels from the bottom-left corner of
// the screen the input state knows (the drawable, set by the program).
#include "platform/core/Component.h"
#include "platform/core/Ray.h"
#include "platform/render/RenderTypes.h"

namespace pr {

enum class CameraClear { Sky, SolidColor, DepthOnly, Nothing };

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    Vec4 rect{0.0f, 0.0f, 1.0f, 1.0f}; // x, y, width, height as fractions of the screen

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();

    // Viewport points: (0, 0) bottom-left .. (1, 1) top-right of this camera's
    // rectangle; z is the distance along the view direction.
    Ray viewportPointToRay(Vec3 viewportPoint) const;
    Ray screenPointToRay(Vec2 screenPoint) const;
    // Screen pixels, with z the distance in front of the camera (negative behind).
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewportPoint) const;

    // The rectangle in screen pixels: x, y, width, height.
    glm::ivec4 pixelRect() const;
    float aspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    CameraView view() const;

    void onEnable() override;
    void onDisable() override;

private:
    Vec2 screenSize() const;
};

} // namespace pr

PR_ENUM(pr::CameraClear, "sky", "solidColor", "depthOnly", "nothing");
