#pragma once
// A linked GLSL program. Sources are written without a version line; the
// right one is put in front for desktop GL 3.3 or GLES 3.0.
#include <epoxy/gl.h>
#include <glm/glm.hpp>

#include <string>
#include <string_view>
#include <unordered_map>

namespace pr {

class GlProgram {
public:
    // Throws std::runtime_error with the compiler's log.
    GlProgram(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void use() const { glUseProgram(program_); }

    // A uniform's location, looked up once; -1 (which sets nothing) when
    // the program has no such uniform. Per-draw uniforms keep theirs.
    GLint location(std::string_view name);

    template <typename Value>
    void set(std::string_view name, const Value& value) {
        set(location(name), value);
    }
    static void set(GLint location, int value);
    static void set(GLint location, float value);
    static void set(GLint location, glm::vec2 value);
    static void set(GLint location, glm::vec3 value);
    static void set(GLint location, glm::vec4 value);
    static void set(GLint location, const glm::mat3& value);
    static void set(GLint location, const glm::mat4& value);

private:
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint, NameHash, std::equal_to<>> locations_;
};

} // namespace pr
