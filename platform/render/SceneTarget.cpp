/*
 * Owns a colour texture and a depth buffer, reallocated when the requested size changes, and
 * copies a region of the colour onto the window with one filtered triangle. bind() has to come
 * before present(), which divides by the size that bind() stored.
 */
#include "platform/render/SceneTarget.h"

namespace pr {
namespace {

// Vertex ids 0, 1 and 2 give corners (0,0), (2,0) and (0,2), so positions (-1,-1), (3,-1) and
// (-1,3): one triangle that overfills the viewport and is clipped to it. mix() extrapolates beyond
// 1 at the outer corners, so over the visible part vUv runs exactly from u0, v0 to u1, v1.
const char* const kPresentVertex = R"GLSL(
uniform vec4 uUvRect; // u0, v0, u1, v1
out vec2 vUv;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = mix(uUvRect.xy, uUvRect.zw, corner);
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)GLSL";

const char* const kPresentFragment = R"GLSL(
in vec2 vUv;
uniform sampler2D uScene;
layout(location = 0) out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)GLSL";

} // namespace

SceneTarget::SceneTarget() : program_("scene present", kPresentVertex, kPresentFragment) {
    // Holds no attributes, but a core profile refuses to draw without a vertex array bound.
    glGenVertexArrays(1, &vertexArray_);
}

SceneTarget::~SceneTarget() {
    release();
    glDeleteVertexArrays(1, &vertexArray_);
}

void SceneTarget::release() {
    // GL ignores the name 0 in deletes, so this also works before the first bind().
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &color_);
    glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = color_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void SceneTarget::bind(glm::ivec2 size) {
    size = glm::max(size, glm::ivec2(1));
    // The clamped size is at least 1x1 and size_ starts at zero, so the first call always
    // allocates.
    if (size != size_) {
        release();
        size_ = size;
        glGenTextures(1, &color_);
        glBindTexture(GL_TEXTURE_2D, color_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The texture has no mipmaps, and GL's default minifying filter would make it incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glGenFramebuffers(1, &framebuffer_);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SceneTarget::present(glm::ivec4 from, glm::ivec4 to) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(to.x, to.y, to.z, to.w);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    const glm::vec2 size(size_);
    program_.use();
    // A region {320, 0, 320, 360} of a 640x360 target becomes (0.5, 0, 1, 1).
    program_.set("uUvRect", glm::vec4(glm::vec2(from.x, from.y) / size, glm::vec2(from.x + from.z, from.y + from.w) / size));
    program_.set("uScene", 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, color_);
    glBindVertexArray(vertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glEnable(GL_DEPTH_TEST);
}

} // namespace pr
