/*
 * Checks hand-made levels and gathers what is wrong with them in the caller's error list. A file
 * or a text becomes a JSON document through a DataReader, and both go on to readLayout, which
 * checks the rules and then has a SceneLoader read the object lists. A bad rule does not stop the
 * pass, so one run can report errors from both steps.
 */
#include "level/LevelLayout.h"

#include "platform/core/ContentPath.h"
#include "platform/core/DataReader.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"

namespace pr {
namespace {

void readRules(const nlohmann::json& level, DataReader& r) {
    if (!r.isObject(level, "level")) return;
    r.checkKeys(level, {"NoOfBottle", "maxBullet", "maxTime", "slowMotionDistance"}, "level");
    for (const char* key : {"NoOfBottle", "maxBullet", "maxTime"}) {
        auto it = level.find(key);
        // The type is tested before the value, because get throws on a string or an object. 60
        // passes, while 60.0 is parsed as a float and refused.
        if (it == level.end()) r.error(level, DataReader::join("level", key), "missing");
        else if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > 100000)
            r.error(*it, DataReader::join("level", key), "expected a whole number from 0 to 100000");
    }
    // The final shot rides with the bullet beyond this distance to the hit point.
    if (auto it = level.find("slowMotionDistance"); it != level.end())
        if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1000)
            r.error(*it, "level.slowMotionDistance", "expected a number from 0 to 1000");
}

bool readLayout(const nlohmann::json* doc, DataReader& r, TemplateLibrary& templates) {
    if (!doc || !r.isObject(*doc, "")) return false;
    r.checkKeys(*doc, {"about", "level", "objects", "people"}, "");
    r.text(*doc, "about", "", "");
    if (auto level = doc->find("level"); level != doc->end()) readRules(*level, r);
    else r.error(*doc, "level", "missing");
    // The objects may name those the level scene puts around them ("LevelManager",
    // "AudioManger"); loading the generated scene settles those references.
    SceneLoader loader(templates);
    // A missing list is skipped without an error, unlike a missing "level".
    for (const char* list : {"objects", "people"})
        if (auto it = doc->find(list); it != doc->end()) loader.readObjects(*it, r, list, true);
    return r.ok();
}

} // namespace

bool readLevelLayout(const std::filesystem::path& file, TemplateLibrary& templates, std::vector<std::string>& errors) {
    DataReader r(file.string(), errors);
    return readLayout(r.load(file), r, templates);
}

bool parseLevelLayout(std::string_view text, const std::string& fileLabel, TemplateLibrary& templates,
                      std::vector<std::string>& errors) {
    DataReader r(fileLabel, errors);
    return readLayout(r.parse(text), r, templates);
}

std::vector<std::string> validateLevelLayouts(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    TemplateLibrary templates(contentDir);
    // The returned flag is dropped because the shared list already holds the errors; a bad layout
    // does not keep the next one from being read.
    for (const auto& file : dataFilesIn(contentDir / "levels", false)) readLevelLayout(file, templates, errors);
    return errors;
}

} // namespace pr
