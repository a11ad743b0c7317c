#pragma once
// Scenes and templates from data files (JSON, comments allowed).
//
// A scene file:     { "objects": [ <object>, ... ] }
// A template file:  <object>
// An object:
//   { "name": "Gun", "id": "gun", "tag": "Gun", "layer": 0, "active": true,
//     "position": [x, y, z], "rotation": [pitch, yaw, roll], "scale": [x, y, z] or s,
//     "components": [ { "type": "Rigidbody", "enabled": true, "mass": 2 }, ... ],
//     "children": [ <object>, ... ] }
// A template instance is an object with "template": "bottle" (templates/bottle.json);
// its own keys override the template's root, "set" overrides inside it:
//   "set": { "Glass/Cap": { "active": false, "MeshRenderer": { "castShadows": false } } }
// and "components" / "children" are added to it. References to objects are
// child paths from the top of the file ("Canvas/Bar"; in a template, from the
// template's root, "." being the root itself) or ids ("#gun").
//
// Every name, type and reference is checked; an error names the file, the
// object path and the field, and nothing of a file with errors is kept.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class SceneObject;

struct LoadResult {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<std::string> errors;
    bool ok() const { return errors.empty(); }
};

// Template prototypes, each loaded once and copied for every instance.
class TemplateLibrary {
public:
    explicit TemplateLibrary(std::filesystem::path contentDir);
    ~TemplateLibrary();
    // "bottle", "templates/bottle" or "templates/bottle.json"; nullptr with errors on failure.
    SceneObject* get(std::string_view templatePath, std::vector<std::string>& errors);
    const std::filesystem::path& contentDir() const { return contentDir_; }
    std::filesystem::path fileOf(std::string_view templatePath) const;

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> prototypes_;
    std::vector<std::string> loading_;  // guards against a template containing itself
};

class SceneLoader {
public:
    explicit SceneLoader(TemplateLibrary& templates) : templates_(templates) {}
    // scenes/<name>.json of the content folder.
    LoadResult loadScene(std::string_view name);
    LoadResult loadSceneFile(const std::filesystem::path& file);
    LoadResult parseScene(const std::string& text, const std::string& fileLabel);
    LoadResult parseTemplate(const std::string& text, const std::string& fileLabel);

private:
    TemplateLibrary& templates_;
};

// Loads every scene of the build list and every template; returns all errors.
std::vector<std::string> validateContent(const std::filesystem::path& contentDir);

} // namespace pr
