/*
 * Uploads instance transforms into one buffer, then draws a mesh several times with a chosen run
 * of them as per-instance attributes. The buffer must be filled before a draw, and the run must
 * lie within what was filled.
 */
#include "platform/render/InstanceBuffer.h"

#include <cstddef>

namespace pr {
namespace {

constexpr GLuint kModelAttribute = 3;
constexpr GLuint kNormalAttribute = 7;

// A matrix attribute occupies one location per column, so each column is set up by its own call.
void column(GLuint attribute, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<const void*>(offset));
    // A divisor of 1 advances the attribute once per instance instead of once per vertex.
    glVertexAttribDivisor(attribute, 1);
}

} // namespace

InstanceBuffer::InstanceBuffer() { glGenBuffers(1, &buffer_); }

InstanceBuffer::~InstanceBuffer() { glDeleteBuffers(1, &buffer_); }

// Fresh storage each time: rewriting a buffer that queued draws still read
// would make a software rasteriser finish them first.
void InstanceBuffer::fill(const std::vector<Instance>& instances) {
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                 GL_STREAM_DRAW);
}

void InstanceBuffer::draw(const GpuMesh& mesh, std::size_t first, std::size_t count) const {
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // GL 3.3 and GLES 3.0 have no base instance for draws, so the start of the run goes into the
    // attribute offsets, which are therefore set again on each draw.
    const std::size_t base = first * sizeof(Instance);
    for (GLuint c = 0; c < 4; ++c)
        column(kModelAttribute + c, 4, base + offsetof(Instance, model) + c * sizeof(glm::vec4));
    for (GLuint c = 0; c < 3; ++c)
        column(kNormalAttribute + c, 3, base + offsetof(Instance, normalMatrix) + c * sizeof(glm::vec3));
    glDrawElementsInstanced(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(count));
}

} // namespace pr
