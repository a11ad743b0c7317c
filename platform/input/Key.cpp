/*
 * Maps keys to lower-case names and back through one table indexed by the Key value. names builds
 * the table on first use, and both lookups share it; keyFromName turns to the aliases only when
 * the table has no match.
 */
#include "platform/input/Key.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace pr {
namespace {

struct NamedKey {
    Key key;
    std::string_view name;
};

// Keys whose names are not generated from a letter, digit or function number.
constexpr NamedKey namedKeys[] = {
    {Key::Up, "up"},           {Key::Down, "down"},         {Key::Left, "left"},
    {Key::Right, "right"},     {Key::Space, "space"},       {Key::Return, "return"},
    {Key::Escape, "escape"},   {Key::Tab, "tab"},           {Key::Backspace, "backspace"},
    {Key::Delete, "delete"},   {Key::Insert, "insert"},     {Key::Home, "home"},
    {Key::End, "end"},         {Key::PageUp, "pageup"},     {Key::PageDown, "pagedown"},
    {Key::Shift, "shift"},     {Key::Ctrl, "ctrl"},         {Key::Alt, "alt"},
    {Key::Minus, "-"},         {Key::Equals, "="},          {Key::Comma, ","},
    {Key::Period, "."},        {Key::Slash, "/"},
};

// Accepted as input only: keyName still answers return and escape.
constexpr NamedKey aliases[] = {{Key::Return, "enter"}, {Key::Escape, "esc"}};

// Works only while each run of letters, digits and function keys stays contiguous in Key.
Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

std::array<std::string, keyCount> buildNames() {
    std::array<std::string, keyCount> names;
    for (int i = 0; i < 26; ++i)
        names[static_cast<int>(offset(Key::A, i))] = std::string(1, static_cast<char>('a' + i));
    for (int i = 0; i < 10; ++i)
        names[static_cast<int>(offset(Key::Digit0, i))] = std::string(1, static_cast<char>('0' + i));
    for (int i = 0; i < 12; ++i)
        names[static_cast<int>(offset(Key::F1, i))] = "f" + std::to_string(i + 1);
    // A key added to the enum without a row here would keep an empty name.
    for (const NamedKey& named : namedKeys) names[static_cast<int>(named.key)] = named.name;
    return names;
}

const std::array<std::string, keyCount>& names() {
    // Lives unchanged until the program ends, so the views keyName returns stay valid.
    static const std::array<std::string, keyCount> table = buildNames();
    return table;
}

std::string lowerCase(std::string_view text) {
    std::string lower(text);
    // The lambda takes unsigned char because tolower is undefined for negative char values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

std::string_view keyName(Key key) {
    const int index = static_cast<int>(key);
    // Also catches Key::Count, which would index one past the end.
    if (index < 0 || index >= keyCount) return "unknown";
    return names()[index];
}

std::optional<Key> keyFromName(std::string_view name) {
    const std::string lower = lowerCase(name);
    const auto& table = names();
    const auto found = std::find(table.begin(), table.end(), lower);
    // The position is the enum value: "c" is found at index 2, which is Key::C.
    if (found != table.end()) return static_cast<Key>(found - table.begin());
    for (const NamedKey& alias : aliases)
        if (alias.name == lower) return alias.key;
    return std::nullopt;
}

}  // namespace pr
