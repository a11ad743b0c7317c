/*
 * Converts field values between JSON, copies and plain floats, with the conversion picked by type
 * at compile time. A FieldTraits specialisation offers name(), read() and copy(); simple values
 * inherit copy() from CopyByValue, and the vector version applies the traits of its element type
 * to each element. Enumerations share one reader that depends on the names PR_ENUM supplies.
 * FloatChannels stands apart from these and shows numeric types as a row of floats that can be
 * read and written back.
 */
#pragma once
// Field conversions for the value types data files can hold. read() returns
// an error text ("" on success) and leaves the field unchanged on error.
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <type_traits>
#include <vector>

namespace pr {

class LoadContext;
class CloneMap;
class SceneObject;
class Component;

// Conversion of one field type between data files, copies and messages.
template <class T, class Enable = void>
struct FieldTraits;

// Names the kind of a value for an error message. For a string it quotes the text as well,
// shortened when it is over 60 bytes.
std::string jsonTypeName(const nlohmann::json& j);
// For expected "int" and the JSON value true this gives "expected int, got bool".
std::string describeExpected(const char* expected, const nlohmann::json& got);

// The copy() for values that need no remapping. The map is ignored, but the parameter keeps the
// signature equal to that of copies that use it.
template <class T>
struct CopyByValue {
    static void copy(T& dst, const T& src, const CloneMap&) { dst = src; }
};

template <>
struct FieldTraits<int> : CopyByValue<int> {
    static const char* name() { return "int"; }
    static std::string read(int& out, const nlohmann::json& j, LoadContext&) {
        // A number written as 2.0 is refused, since the parser stores it as floating point even
        // though its value is whole.
        if (!j.is_number_integer()) return describeExpected("int", j);
        out = j.get<int>();
        return "";
    }
};

template <>
struct FieldTraits<float> : CopyByValue<float> {
    static const char* name() { return "float"; }
    static std::string read(float& out, const nlohmann::json& j, LoadContext&) {
        // Integers pass this test too, so a data file may give 2 for a float field.
        if (!j.is_number()) return describeExpected("float", j);
        out = j.get<float>();
        return "";
    }
};

template <>
struct FieldTraits<bool> : CopyByValue<bool> {
    static const char* name() { return "bool"; }
    static std::string read(bool& out, const nlohmann::json& j, LoadContext&) {
        // The numbers 0 and 1 are not taken for false and true.
        if (!j.is_boolean()) return describeExpected("bool", j);
        out = j.get<bool>();
        return "";
    }
};

template <>
struct FieldTraits<std::string> : CopyByValue<std::string> {
    static const char* name() { return "string"; }
    static std::string read(std::string& out, const nlohmann::json& j, LoadContext&) {
        if (!j.is_string()) return describeExpected("string", j);
        out = j.get<std::string>();
        return "";
    }
};

// A reference is a path string or null; an empty path means "unset".
std::string readReferencePath(const nlohmann::json& j, std::string& path);

// Reads N numbers from an array into consecutive floats.
std::string readFloats(float* out, int n, const nlohmann::json& j, const char* expected);

template <>
struct FieldTraits<Vec2> : CopyByValue<Vec2> {
    static const char* name() { return "vec2"; }
    // readFloats() writes on from the address of x, so the members must be adjacent floats in the
    // order of the array. The same holds for Vec3 and Vec4.
    static std::string read(Vec2& out, const nlohmann::json& j, LoadContext&) { return readFloats(&out.x, 2, j, "vec2 [x, y]"); }
};
template <>
struct FieldTraits<Vec3> : CopyByValue<Vec3> {
    static const char* name() { return "vec3"; }
    static std::string read(Vec3& out, const nlohmann::json& j, LoadContext&) { return readFloats(&out.x, 3, j, "vec3 [x, y, z]"); }
};
template <>
struct FieldTraits<Vec4> : CopyByValue<Vec4> {
    static const char* name() { return "vec4"; }
    static std::string read(Vec4& out, const nlohmann::json& j, LoadContext&) { return readFloats(&out.x, 4, j, "vec4 [x, y, z, w]"); }
};
// Colours: [r, g, b], [r, g, b, a] (0..1) or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldTraits<Color> : CopyByValue<Color> {
    static const char* name() { return "colour"; }
    static std::string read(Color& out, const nlohmann::json& j, LoadContext&);
};
// Rotations are written as Euler angles in degrees.
template <>
struct FieldTraits<Quat> : CopyByValue<Quat> {
    static const char* name() { return "rotation"; }
    static std::string read(Quat& out, const nlohmann::json& j, LoadContext&);
};

// Enumerations list their member names once with PR_ENUM; values are
// 0, 1, 2... in that order. Data files give the name or the number.
template <class E>
struct EnumNames;

// Selected for any enumeration type. Using it needs a PR_ENUM for that type, because the primary
// EnumNames is only declared.
template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> : CopyByValue<E> {
    static const char* name() { return EnumNames<E>::typeName; }
    static std::string read(E& out, const nlohmann::json& j, LoadContext&) {
        const auto& names = EnumNames<E>::names;
        if (j.is_number_integer()) {
            const int v = j.get<int>();
            // With three names, 0 to 2 are accepted, while -1 and 3 are errors.
            if (v < 0 || v >= static_cast<int>(names.size())) return "enumeration value " + std::to_string(v) + " out of range";
            out = static_cast<E>(v);
            return "";
        }
        if (j.is_string()) {
            // Names must match exactly, including case. The position found becomes the value, so
            // the order of the names decides the result.
            for (size_t i = 0; i < names.size(); ++i)
                if (j.get<std::string>() == names[i]) {
                    out = static_cast<E>(i);
                    return "";
                }
            std::string list;
            for (const char* n : names) list += std::string(list.empty() ? "" : ", ") + n;
            return "unknown " + std::string(name()) + " \"" + j.get<std::string>() + "\" (one of: " + list + ")";
        }
        return describeExpected(name(), j);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    // Returns a std::string, not a literal, because the text is put together from the element's
    // name: a vector of vectors of int gives "array of array of int".
    static std::string name() { return std::string("array of ") + FieldTraits<T>::name(); }
    static std::string read(std::vector<T>& out, const nlohmann::json& j, LoadContext& ctx) {
        if (!j.is_array()) return describeExpected("array", j);
        // Elements are parked in place because deferred references keep
        // their address until the file is resolved.
        out.clear();
        // Reaches the full size before the first read, since growing the vector inside the loop
        // could move elements that were already read.
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldTraits<T>::read(out[i], j[i], ctx);
            // The position goes in front of the element's own message, so an error in a nested
            // array reads like "[1]: [0]: expected int, got bool".
            if (!err.empty()) return "[" + std::to_string(i) + "]: " + err;
        }
        return "";
    }
    // Copies element by element instead of assigning the whole vector, so that an element type
    // whose copy() remaps references is given the map.
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const CloneMap& map) {
        dst.clear();
        dst.resize(src.size());
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::copy(dst[i], src[i], map);
    }
};

// Numeric fields can be driven channel by channel (animation clips, tweens).
template <class T>
struct FloatChannels {
    // Zero means the type has no channels. There is no get() or set() here, so generic code must
    // check count before it names them.
    static constexpr int count = 0;
};
template <>
struct FloatChannels<float> {
    static constexpr int count = 1;
    static void get(const float& v, float* out) { out[0] = v; }
    static void set(float& v, const float* in) { v = in[0]; }
};
template <>
struct FloatChannels<int> {
    static constexpr int count = 1;
    static void get(const int& v, float* out) { out[0] = static_cast<float>(v); }
    // The cast alone would cut off the fraction, so half is added away from zero first: 2.4
    // becomes 2, 2.5 becomes 3 and -2.5 becomes -3.
    static void set(int& v, const float* in) { v = static_cast<int>(in[0] + (in[0] < 0 ? -0.5f : 0.5f)); }
};
template <>
struct FloatChannels<bool> {
    static constexpr int count = 1;
    static void get(const bool& v, float* out) { out[0] = v ? 1.0f : 0.0f; }
    // A value blended between 0 and 1 switches halfway: 0.49 is false and 0.5 is true.
    static void set(bool& v, const float* in) { v = in[0] >= 0.5f; }
};
// Shared by the vector types. V needs an operator[] for 0 to N - 1 that can be assigned through,
// and the caller's array must hold N floats.
template <class V, int N>
struct VectorChannels {
    static constexpr int count = N;
    static void get(const V& v, float* out) {
        for (int i = 0; i < N; ++i) out[i] = v[i];
    }
    static void set(V& v, const float* in) {
        for (int i = 0; i < N; ++i) v[i] = in[i];
    }
};
template <>
struct FloatChannels<Vec2> : VectorChannels<Vec2, 2> {};
template <>
struct FloatChannels<Vec3> : VectorChannels<Vec3, 3> {};
template <>
struct FloatChannels<Vec4> : VectorChannels<Vec4, 4> {};
template <>
struct FloatChannels<Color> {
    static constexpr int count = 4;
    static void get(const Color& c, float* out) {
        // The channel order is r, g, b, a, the same as in the array form of a colour in data
        // files.
        out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = c.a;
    }
    static void set(Color& c, const float* in) { c = Color(in[0], in[1], in[2], in[3]); }
};

} // namespace pr

// PR_ENUM(Mode, "Off", "On") makes Off 0 and On 1. The array takes its size from the number of
// names, which is also the limit the reader checks against, so at least one name is needed. The
// type's name appears in messages as it was written, with any qualifier. Place it in the global
// namespace or in pr, because a template cannot be specialised from an unrelated namespace, and
// end it with a semicolon.
#define PR_ENUM(Type, ...)                                           \
    template <>                                                      \
    struct pr::EnumNames<Type> {                                     \
        static constexpr const char* typeName = #Type;               \
        static constexpr std::array names{__VA_ARGS__};              \
    }
