#pragma once
// A property an animation drives, as written in data files:
//   "transform.localPosition" / "transform.localEulerAngles" / "transform.localScale"
//   "active"                  (the object's active flag, 0 or 1)
//   "<ComponentType>.<field>" (any numeric registered field)
// optionally narrowed to one channel: ".x" ".y" ".z" ".w", ".r" ".g" ".b" ".a"
// or an index ".0" .. ".3" ("transform.localScale.y", "Image.color.a").
#include <string>
#include <string_view>

namespace pr {

struct TypeInfo;
struct FieldInfo;

struct PropertyPath {
    enum class Kind { LocalPosition, LocalEulerAngles, LocalScale, Active, Field };

    Kind kind = Kind::Field;
    const TypeInfo* type = nullptr;    // Field only
    const FieldInfo* field = nullptr;  // Field only
    int firstChannel = 0;
    int channelCount = 0;
    std::string text;  // as written, for messages

    // Returns an error text, or "" with `out` filled.
    static std::string parse(std::string_view text, PropertyPath& out);
    // The whole numeric field `fieldName` of `type`.
    static std::string ofField(const TypeInfo& type, std::string_view fieldName, PropertyPath& out);
};

} // namespace pr
