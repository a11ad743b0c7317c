/*
 * Reads a spring from a JSON object and returns an empty string on success, or a message about the
 * first bad key or value.
 */
#include "platform/physics/JointSpring.h"

namespace pr {

std::string FieldTraits<JointSpring>::read(JointSpring& out, const nlohmann::json& j, LoadContext&) {
    if (!j.is_object()) return describeExpected("spring {spring, damper, targetPosition}", j);
    // Starting from the current values lets omitted keys keep them, and working on a copy leaves
    // `out` untouched when a later key fails.
    JointSpring s = out;
    for (const auto& [key, value] : j.items()) {
        float* slot = key == "spring" ? &s.spring : key == "damper" ? &s.damper : key == "targetPosition" ? &s.targetPosition : nullptr;
        if (!slot) return "unknown spring field \"" + key + "\" (spring, damper, targetPosition)";
        if (!value.is_number()) return "spring field \"" + key + "\": " + describeExpected("float", value);
        *slot = value.get<float>();
    }
    out = s;
    return "";
}

} // namespace pr
