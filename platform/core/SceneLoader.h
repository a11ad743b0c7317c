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
// line, the object path and the field (see DataReader.h), and nothing of a
// file with errors is kept. Template names resolve inside the content folder
// only. A file may hold at most kMaxObjects objects, kMaxComponents components
// and kMaxColliders colliders nested at most kMaxNesting deep, template copies
// included, and an object at most kMaxComponentsPerObject components: what
// lies beyond is refused, not run.
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pr {

class DataReader;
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
    // Nullopt when the name would lead out of the content folder.
    std::optional<std::filesystem::path> fileOf(std::string_view templatePath) const;

private:
    std::filesystem::path contentDir_;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> prototypes_;
    std::vector<std::string> loading_;  // guards against a template containing itself
};

class SceneLoader {
public:
    static constexpr int kMaxObjects = 20000;
    static constexpr int kMaxComponents = 50000;
    static constexpr int kMaxColliders = 4096;
    static constexpr size_t kMaxComponentsPerObject = 64;
    // Objects below objects, template copies included: one file nests at
    // most about 50 deep, but copies of copies would go on.
    static constexpr int kMaxNesting = 100;

    explicit SceneLoader(TemplateLibrary& templates) : templates_(templates) {}
    // scenes/<name>.json of the content folder.
    LoadResult loadScene(std::string_view name);
    LoadResult loadSceneFile(const std::filesystem::path& file);
    LoadResult parseScene(const std::string& text, const std::string& fileLabel);
    LoadResult parseTemplate(const std::string& text, const std::string& fileLabel);
    // The objects of an array in a file read through `reader`, built as a
    // scene's top level and reported through it; none when anything is wrong.
    // `outsideAllowed`: paths that name no object of the array are left to
    // the scene the objects are later written into.
    std::vector<std::unique_ptr<SceneObject>> readObjects(const nlohmann::json& list, DataReader& reader, const std::string& where,
                                                          bool outsideAllowed);

private:
    friend class TemplateLibrary;
    enum class Kind { Scene, Template };
    TemplateLibrary& templates_;

    LoadResult loadFile(const std::filesystem::path& file, const std::string& label, Kind kind);
    void build(LoadResult& r, DataReader& reader, const nlohmann::json* doc, Kind kind);
};

// Looks at one top-level object of a file that loaded, for what only other
// libraries can judge (the assets its components name); appends to `errors`.
using ContentCheck = std::function<void(const std::string& file, const SceneObject& root, std::vector<std::string>& errors)>;

// Loads the build list, every scene and every template; returns all errors.
std::vector<std::string> validateContent(const std::filesystem::path& contentDir, const ContentCheck& check = {});

} // namespace pr
