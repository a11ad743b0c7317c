#pragma once
// A hand-made range level, content/levels/Mode<m>Level<n>.json, from which
// the level's scene is generated:
//   { "about": "what the level is",
//     "level": { "NoOfBottle": 3, "maxBullet": 5, "maxTime": 60,    // the rules
//                "slowMotionDistance": 7.5 },  // optional: the final shot's ride starts beyond it (15)
//     "objects": [ <object>, ... ],     // the targets and their stands
//     "people":  [ <object>, ... ] }    // the bystanders
// Objects are written as in a scene file (SceneLoader.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class TemplateLibrary;

// Reads one layout; returns false with the errors appended when anything in it is wrong.
bool readLevelLayout(const std::filesystem::path& file, TemplateLibrary& templates, std::vector<std::string>& errors);
// The same for a layout's text; errors name it `fileLabel`.
bool parseLevelLayout(std::string_view text, const std::string& fileLabel, TemplateLibrary& templates,
                      std::vector<std::string>& errors);
// Reads every layout of the content folder; returns all errors.
std::vector<std::string> validateLevelLayouts(const std::filesystem::path& contentDir);

} // namespace pr
