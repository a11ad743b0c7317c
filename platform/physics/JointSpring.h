#pragma once
// A spring with damping that pulls towards a target along its travel. In
// data files: { "spring": 35000, "damper": 4500, "targetPosition": 0.5 }.
#include "platform/core/FieldTraits.h"

namespace pr {

struct JointSpring {
    float spring = 35000;        // newtons per metre
    float damper = 4500;         // newtons per metre per second
    float targetPosition = 0.5f; // rest point along the travel: 0 fully extended, 1 fully compressed
    bool operator==(const JointSpring&) const = default;
};

template <>
struct FieldTraits<JointSpring> : CopyByValue<JointSpring> {
    static const char* name() { return "spring"; }
    static std::string read(JointSpring& out, const nlohmann::json& j, LoadContext&);
};

} // namespace pr
