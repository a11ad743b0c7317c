/*
 * Turns the text of an animated property into a kind, a registered field where one applies, and a
 * range of channels. parse cuts the text at the first dot into owner and rest, then takes a
 * channel suffix off the end of the rest; ofField looks up component fields and narrow sets the
 * range. Errors come back as text, and out may be partly filled by then, so use it only after an
 * empty result.
 */
#include "platform/anim/PropertyPath.h"

#include "platform/core/TypeInfo.h"

#include <optional>

namespace pr {
namespace {

std::optional<int> channelIndex(std::string_view suffix) {
    static constexpr std::string_view kNames[] = {"x", "y", "z", "w", "r", "g", "b", "a", "0", "1", "2", "3"};
    // The names come in three runs of four, so i % 4 maps each to its channel: "g" is at 5 and "2"
    // at 10, giving 1 and 2.
    for (int i = 0; i < 12; ++i)
        if (suffix == kNames[i]) return i % 4;
    return std::nullopt;
}

// Splits "name.x" into "name" and the channel; a name without a known
// channel suffix stays whole.
std::pair<std::string_view, std::optional<int>> splitChannel(std::string_view s) {
    const size_t dot = s.rfind('.');
    if (dot == std::string_view::npos) return {s, std::nullopt};
    if (auto ch = channelIndex(s.substr(dot + 1))) return {s.substr(0, dot), ch};
    return {s, std::nullopt};
}

std::string narrow(PropertyPath& out, int fullCount, std::optional<int> channel) {
    if (!channel) {
        out.firstChannel = 0;
        out.channelCount = fullCount;
        return "";
    }
    // "transform.localScale.w" asks for channel 3 of a value that has channels 0 to 2, so it is
    // refused.
    if (*channel >= fullCount)
        return "channel " + std::to_string(*channel) + " out of range for a value of " + std::to_string(fullCount) + " channels";
    out.firstChannel = *channel;
    out.channelCount = 1;
    return "";
}

} // namespace

std::string PropertyPath::parse(std::string_view text, PropertyPath& out) {
    out = PropertyPath{};
    out.text = std::string(text);
    if (text == "active") {
        out.kind = Kind::Active;
        out.channelCount = 1;
        return "";
    }
    const size_t dot = text.find('.');
    if (dot == std::string_view::npos)
        return "property \"" + out.text + "\" is neither \"active\", \"transform.<property>\" nor \"<ComponentType>.<field>\"";
    const std::string_view owner = text.substr(0, dot);
    const auto [name, channel] = splitChannel(text.substr(dot + 1));

    if (owner == "transform") {
        if (name == "localPosition") out.kind = Kind::LocalPosition;
        else if (name == "localEulerAngles") out.kind = Kind::LocalEulerAngles;
        else if (name == "localScale") out.kind = Kind::LocalScale;
        else return "unknown transform property \"" + std::string(name) + "\" (localPosition, localEulerAngles, localScale)";
        return narrow(out, 3, channel);
    }
    const TypeInfo* type = TypeRegistry::instance().find(owner);
    if (!type) return "unknown component type \"" + std::string(owner) + "\"";
    if (std::string err = ofField(*type, name, out); !err.empty()) return err;
    // ofField has reset out and set text to the type and field alone, so the full text with its
    // channel suffix is put back for messages.
    out.text = std::string(text);
    return narrow(out, out.channelCount, channel);
}

std::string PropertyPath::ofField(const TypeInfo& type, std::string_view fieldName, PropertyPath& out) {
    const FieldInfo* field = type.field(fieldName);
    if (!field) return type.name + " has no field \"" + std::string(fieldName) + "\"";
    if (field->channels == 0) return type.name + "." + field->name + " is not numeric (" + field->typeName + ")";
    out = PropertyPath{};
    out.kind = Kind::Field;
    out.type = &type;
    out.field = field;
    out.channelCount = field->channels;
    out.text = type.name + "." + field->name;
    return "";
}

} // namespace pr
