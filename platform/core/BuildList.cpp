/*
 * Reads the "scenes" array of a JSON file into a list of names and reports problems through the
 * caller's error list. The result is either the complete list or nullopt.
 */
#include "platform/core/BuildList.h"

#include "platform/core/ContentPath.h"
#include "platform/core/DataReader.h"

namespace pr {

std::optional<std::vector<std::string>> readBuildList(const std::filesystem::path& file, std::vector<std::string>& errors) {
    DataReader r(file.string(), errors);
    const nlohmann::json* doc = r.load(file);
    if (!doc || !r.isObject(*doc, "")) return std::nullopt;
    r.checkKeys(*doc, {"scenes"}, "");
    const nlohmann::json* list = r.array(*doc, "scenes", "", true);
    if (!list) return std::nullopt;
    std::vector<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const nlohmann::json& name = (*list)[i];
        const std::string where = DataReader::index("scenes", i);
        // A bad entry is reported and the loop goes on, so one read can report several. The type
        // test comes first because the later branches take the value as a string.
        if (!name.is_string()) r.error(name, where, std::string("expected a scene name, got ") + name.type_name());
        else if (!pathInside(file.parent_path(), name.get<std::string>() + ".json"))
            r.error(name, where, "\"" + name.get<std::string>() + "\" is not a name inside the content folder");
        else names.push_back(name.get<std::string>());
    }
    // One bad entry discards the names already collected, so a caller never gets a partial list.
    if (!r.ok()) return std::nullopt;
    return names;
}

} // namespace pr
