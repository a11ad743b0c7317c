/*
 * Compiles a vertex and a fragment source, links them into one program and turns a compile or link
 * failure into an exception that carries the log. After that, uniform names are resolved to
 * locations through a cache. The set overloads write to whichever program is bound at that moment,
 * so use() has to come before them.
 */
#include "platform/render/GlProgram.h"

#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace pr {
namespace {

std::string versionLine() {
    if (epoxy_is_desktop_gl())
        return "#version 330 core\n";
    // GLES gives fragment shaders no default precision for floats or shadow samplers, so both are
    // declared ahead of the source.
    return "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n";
}

GLuint compile(std::string_view name, GLenum stage, std::string_view source) {
    std::string full = versionLine();
    full += source;
    const char* text = full.c_str();
    GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(name) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader: " + log);
    }
    return shader;
}

} // namespace

GlProgram::GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource) {
    GLuint vertex = compile(name, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // A destructor does not run for an object whose constructor throws, so the vertex shader
        // has to be freed here.
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        glDeleteProgram(program_);
        throw std::runtime_error(std::string(name) + " program link: " + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::location(std::string_view name) {
    auto found = locations_.find(name);
    if (found != locations_.end())
        return found->second;
    // GL needs a null-terminated string, which a string_view does not guarantee. A result of -1 is
    // cached too, so an absent uniform is asked for only once.
    const std::string key(name);
    GLint at = glGetUniformLocation(program_, key.c_str());
    locations_.emplace(key, at);
    return at;
}

void GlProgram::set(GLint location, int value) { glUniform1i(location, value); }
void GlProgram::set(GLint location, float value) { glUniform1f(location, value); }
void GlProgram::set(GLint location, glm::vec2 value) { glUniform2fv(location, 1, glm::value_ptr(value)); }
void GlProgram::set(GLint location, glm::vec3 value) { glUniform3fv(location, 1, glm::value_ptr(value)); }
void GlProgram::set(GLint location, glm::vec4 value) { glUniform4fv(location, 1, glm::value_ptr(value)); }
void GlProgram::set(GLint location, const glm::mat3& value) {
    // glm stores matrices column by column, as GL expects, so no transpose is requested.
    glUniformMatrix3fv(location, 1, GL_FALSE, glm::value_ptr(value));
}
void GlProgram::set(GLint location, const glm::mat4& value) {
    glUniformMatrix4fv(location, 1, GL_FALSE, glm::value_ptr(value));
}

} // namespace pr
