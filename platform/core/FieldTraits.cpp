/*
 * Holds the longer JSON readers for fields and the wording of their type errors. The colour and
 * rotation readers build on readFloats() and assign their result only after the input has passed,
 * and an empty text means success.
 */
#include "platform/core/FieldTraits.h"

#include <cstdio>

namespace pr {

std::string jsonTypeName(const nlohmann::json& j) {
    if (j.is_null()) return "null";
    if (j.is_boolean()) return "bool";
    // Integers must be tested first, because is_number() is true for them too.
    if (j.is_number_integer()) return "int";
    if (j.is_number()) return "float";
    if (j.is_string()) {
        // A message quotes enough of the text to find it, never a whole blob.
        const std::string& s = j.get_ref<const std::string&>();
        if (s.size() <= 60) return "string \"" + s + "\"";
        // A longer text keeps at most 57 bytes, which with the dots makes 60. If the first byte
        // cut off is in the middle of a character, the cut moves back to where that character
        // starts.
        size_t cut = 57;
        while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;  // whole UTF-8 characters
        return "string \"" + s.substr(0, cut) + "...\"";
    }
    if (j.is_array()) return "array";
    return "object";
}

std::string describeExpected(const char* expected, const nlohmann::json& got) {
    return std::string("expected ") + expected + ", got " + jsonTypeName(got);
}

std::string readFloats(float* out, int n, const nlohmann::json& j, const char* expected) {
    if (!j.is_array() || static_cast<int>(j.size()) != n) return describeExpected(expected, j);
    // A separate pass checks every element before the first write, so a bad last element leaves
    // `out` untouched.
    for (int i = 0; i < n; ++i)
        if (!j[static_cast<size_t>(i)].is_number()) return describeExpected(expected, j);
    for (int i = 0; i < n; ++i) out[i] = j[static_cast<size_t>(i)].get<float>();
    return "";
}

std::string FieldTraits<Color>::read(Color& out, const nlohmann::json& j, LoadContext&) {
    if (j.is_string()) {
        const std::string s = j.get<std::string>();
        // Alpha starts at 255, so the short form is opaque: "#ff8000" reads as 255, 128, 0 and
        // becomes about (1, 0.5, 0, 1).
        unsigned r = 0, g = 0, b = 0, a = 255;
        const bool ok = s.size() == 7 ? std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3
                      : s.size() == 9 ? std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4
                                      : false;
        if (!ok) return "expected colour \"#rrggbb\" or \"#rrggbbaa\", got \"" + s + "\"";
        out = Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
        return "";
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // An array of three numbers leaves the fourth at 1, again opaque.
        float v[4] = {1, 1, 1, 1};
        if (std::string err = readFloats(v, static_cast<int>(j.size()), j, "colour"); !err.empty()) return err;
        out = Color(v[0], v[1], v[2], v[3]);
        return "";
    }
    return describeExpected("colour [r, g, b(, a)] or \"#rrggbb\"", j);
}

std::string FieldTraits<Quat>::read(Quat& out, const nlohmann::json& j, LoadContext&) {
    Vec3 e;
    if (std::string err = readFloats(&e.x, 3, j, "rotation [pitch, yaw, roll]"); !err.empty()) return err;
    out = quatFromEuler(e);
    return "";
}

std::string readReferencePath(const nlohmann::json& j, std::string& path) {
    // Null succeeds without writing to `path`, so the caller should pass in an empty string to
    // have it mean unset.
    if (j.is_null()) return "";
    if (!j.is_string()) return describeExpected("reference (path or #id)", j);
    path = j.get<std::string>();
    return "";
}

} // namespace pr
