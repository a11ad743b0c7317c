#include "platform/core/SceneLoader.h"

#include "platform/core/Cloning.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>

namespace pr {

using nlohmann::json;

namespace {

bool readText(const std::filesystem::path& file, std::string& text) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

// "line L, column C" for a byte offset, for parse errors people can find.
std::string lineAndColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

bool parseJson(const std::string& text, const std::string& label, json& out, std::vector<std::string>& errors) {
    try {
        out = json::parse(text, nullptr, true, true);
        return true;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("syntax error"); p != std::string::npos) what = what.substr(p);
        errors.push_back(label + ": malformed JSON at " + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what);
        return false;
    }
}

// One file being built: collects errors, ids and references to settle at the end.
class FileContext : public LoadContext {
public:
    FileContext(std::string label, TemplateLibrary& templates) : label_(std::move(label)), templates_(templates) {}

    void deferReference(const std::string& path, Resolver resolve) override {
        deferred_.push_back({path, std::move(resolve), where_});
    }
    void error(const std::string& where, const std::string& message) {
        errors.push_back(label_ + ": " + where + ": " + message);
    }

    std::unique_ptr<SceneObject> buildObject(const json& j, const std::string& parentPath);
    void resolve(const std::vector<std::unique_ptr<SceneObject>>& roots, SceneObject* templateRoot);

    std::vector<std::string> errors;

private:
    struct Deferred {
        std::string path;
        Resolver resolve;
        std::string where;
    };
    std::string label_;
    TemplateLibrary& templates_;
    std::string where_;
    std::vector<Deferred> deferred_;
    std::map<std::string, SceneObject*> ids_;

    std::unique_ptr<SceneObject> instantiateTemplate(const json& j, const std::string& where);
    void applyProperties(SceneObject& o, const json& j, const std::string& where);
    void addComponents(SceneObject& o, const json& list, const std::string& where);
    void readFields(Component& c, const json& j, const std::string& where);
    void applyOverrides(SceneObject& root, const json& set, const std::string& where);
};

const char* const kObjectKeys[] = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "set"};
const char* const kOverrideKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

template <size_t N>
bool isOneOf(const std::string& key, const char* const (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

std::unique_ptr<SceneObject> FileContext::buildObject(const json& j, const std::string& parentPath) {
    if (!j.is_object()) {
        error(parentPath.empty() ? "(top level)" : parentPath, "expected an object, got " + jsonTypeName(j));
        return nullptr;
    }
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                             : j.contains("template") && j["template"].is_string() ? j["template"].get<std::string>()
                                                                                    : "Object";
    const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    for (const auto& [key, value] : j.items())
        if (!isOneOf(key, kObjectKeys)) error(where, "unknown key \"" + key + "\"");

    std::unique_ptr<SceneObject> obj;
    if (j.contains("template")) {
        obj = instantiateTemplate(j, where);
        if (!obj) return nullptr;
    } else {
        obj = std::make_unique<SceneObject>(name);
    }
    applyProperties(*obj, j, where);
    if (j.contains("id")) {
        if (!j["id"].is_string()) error(where, "id: " + describeExpected("string", j["id"]));
        else if (!ids_.emplace(j["id"].get<std::string>(), obj.get()).second)
            error(where, "id \"" + j["id"].get<std::string>() + "\" is used twice");
    }
    if (j.contains("components")) addComponents(*obj, j["components"], where);
    if (j.contains("set")) applyOverrides(*obj, j["set"], where);
    if (j.contains("children")) {
        if (!j["children"].is_array()) error(where, "children: " + describeExpected("array", j["children"]));
        else
            for (const json& child : j["children"])
                if (auto c = buildObject(child, where)) obj->appendChild(std::move(c));
    }
    return obj;
}

std::unique_ptr<SceneObject> FileContext::instantiateTemplate(const json& j, const std::string& where) {
    if (!j["template"].is_string()) {
        error(where, "template: " + describeExpected("string", j["template"]));
        return nullptr;
    }
    std::vector<std::string> templateErrors;
    SceneObject* proto = templates_.get(j["template"].get<std::string>(), templateErrors);
    for (const std::string& e : templateErrors) error(where, e);
    if (!proto) return nullptr;
    return cloneHierarchy(*proto);
}

void FileContext::applyProperties(SceneObject& o, const json& j, const std::string& where) {
    LoadContext& self = *this;
    auto read = [&](const char* key, auto& value, auto apply) {
        if (!j.contains(key)) return;
        std::string err = FieldTraits<std::decay_t<decltype(value)>>::read(value, j[key], self);
        if (!err.empty()) error(where, std::string(key) + ": " + err);
        else apply();
    };
    std::string name = o.name, tag = o.tag;
    int layer = o.layer;
    bool active = o.activeSelf();
    Vec3 position = o.transform().localPosition(), euler{0, 0, 0}, scale = o.transform().localScale();
    read("name", name, [&] { o.name = name; });
    read("tag", tag, [&] { o.tag = tag; });
    read("layer", layer, [&] {
        if (layer < 0 || layer > 31) error(where, "layer: " + std::to_string(layer) + " is outside 0..31");
        else o.layer = layer;
    });
    read("active", active, [&] { o.setActive(active); });
    read("position", position, [&] { o.transform().setLocalPosition(position); });
    read("rotation", euler, [&] { o.transform().setLocalEulerAngles(euler); });
    if (j.contains("scale") && j["scale"].is_number()) {
        const float s = j["scale"].get<float>();
        o.transform().setLocalScale(Vec3(s));
    } else {
        read("scale", scale, [&] { o.transform().setLocalScale(scale); });
    }
}

void FileContext::addComponents(SceneObject& o, const json& list, const std::string& where) {
    if (!list.is_array()) {
        error(where, "components: " + describeExpected("array", list));
        return;
    }
    for (const json& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            error(where, "components: each component needs a \"type\" name");
            continue;
        }
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::instance().find(type);
        if (!info || !info->create) {
            error(where, "unknown component \"" + type + "\"");
            continue;
        }
        Component* c = o.addComponent(*info);
        readFields(*c, cj, where);
    }
}

void FileContext::readFields(Component& c, const json& j, const std::string& where) {
    const TypeInfo& info = c.typeInfo();
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        if (key == "enabled") {
            if (!value.is_boolean()) error(where, info.name + ".enabled: " + describeExpected("bool", value));
            else c.setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = info.field(key);
        if (!f) {
            error(where, info.name + " has no field \"" + key + "\"");
            continue;
        }
        where_ = where + ": " + info.name + "." + key;
        std::string err = f->read(c, value, *this);
        if (!err.empty()) error(where, info.name + "." + key + ": " + err);
    }
}

void FileContext::applyOverrides(SceneObject& root, const json& set, const std::string& where) {
    if (!set.is_object()) {
        error(where, "set: " + describeExpected("object", set));
        return;
    }
    for (const auto& [path, entry] : set.items()) {
        SceneObject* target = (path.empty() || path == ".") ? &root : root.find(path);
        const std::string targetWhere = where + "/" + path;
        if (!target) {
            error(where, "set: no child \"" + path + "\" in the template");
            continue;
        }
        if (!entry.is_object()) {
            error(targetWhere, describeExpected("object", entry));
            continue;
        }
        applyProperties(*target, entry, targetWhere);
        for (const auto& [key, value] : entry.items()) {
            if (isOneOf(key, kOverrideKeys)) continue;
            const TypeInfo* info = TypeRegistry::instance().find(key);
            Component* c = nullptr;
            if (info)
                for (const auto& comp : target->components())
                    if (&comp->typeInfo() == info) c = comp.get();
            if (!c) {
                error(targetWhere, "no component \"" + key + "\" to override");
                continue;
            }
            if (!value.is_object()) error(targetWhere, key + ": " + describeExpected("object", value));
            else readFields(*c, value, targetWhere);
        }
    }
}

void FileContext::resolve(const std::vector<std::unique_ptr<SceneObject>>& roots, SceneObject* templateRoot) {
    for (Deferred& d : deferred_) {
        SceneObject* target = nullptr;
        if (!d.path.empty() && d.path[0] == '#') {
            auto it = ids_.find(d.path.substr(1));
            target = it == ids_.end() ? nullptr : it->second;
        } else if (templateRoot) {
            target = d.path == "." ? templateRoot : templateRoot->find(d.path);
        } else {
            target = findByPath(roots, d.path);
        }
        if (!target) {
            errors.push_back(label_ + ": " + d.where + ": no object at \"" + d.path + "\"");
            continue;
        }
        std::string err = d.resolve(target);
        if (!err.empty()) errors.push_back(label_ + ": " + d.where + ": \"" + d.path + "\": " + err);
    }
}

} // namespace

// ---------------------------------------------------------------- templates

TemplateLibrary::TemplateLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
TemplateLibrary::~TemplateLibrary() = default;

std::filesystem::path TemplateLibrary::fileOf(std::string_view templatePath) const {
    std::string p(templatePath);
    if (p.rfind("templates/", 0) != 0) p = "templates/" + p;
    if (p.size() < 5 || p.substr(p.size() - 5) != ".json") p += ".json";
    return contentDir_ / p;
}

SceneObject* TemplateLibrary::get(std::string_view templatePath, std::vector<std::string>& errors) {
    const std::string key = fileOf(templatePath).lexically_normal().string();
    if (auto it = prototypes_.find(key); it != prototypes_.end()) return it->second.get();
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        errors.push_back("template \"" + std::string(templatePath) + "\" contains itself");
        return nullptr;
    }
    std::string text;
    if (!readText(key, text)) {
        errors.push_back("unknown template \"" + std::string(templatePath) + "\" (no file " + key + ")");
        return nullptr;
    }
    loading_.push_back(key);
    SceneLoader loader(*this);
    LoadResult r = loader.parseTemplate(text, key);
    loading_.pop_back();
    if (!r.ok()) {
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        return nullptr;
    }
    SceneObject* proto = r.roots.front().get();
    prototypes_.emplace(key, std::move(r.roots.front()));
    return proto;
}

// ---------------------------------------------------------------- scenes

LoadResult SceneLoader::loadScene(std::string_view name) {
    return loadSceneFile(templates_.contentDir() / "scenes" / (std::string(name) + ".json"));
}

LoadResult SceneLoader::loadSceneFile(const std::filesystem::path& file) {
    std::string text;
    if (!readText(file, text)) {
        LoadResult r;
        r.errors.push_back(file.string() + ": cannot read the file");
        return r;
    }
    return parseScene(text, file.string());
}

LoadResult SceneLoader::parseScene(const std::string& text, const std::string& label) {
    LoadResult r;
    json doc;
    if (!parseJson(text, label, doc, r.errors)) return r;
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
        r.errors.push_back(label + ": a scene file is an object with an \"objects\" array");
        return r;
    }
    for (const auto& [key, value] : doc.items())
        if (key != "objects") r.errors.push_back(label + ": unknown key \"" + key + "\"");
    FileContext ctx(label, templates_);
    for (const json& oj : doc["objects"])
        if (auto o = ctx.buildObject(oj, "")) r.roots.push_back(std::move(o));
    ctx.resolve(r.roots, nullptr);
    r.errors.insert(r.errors.end(), ctx.errors.begin(), ctx.errors.end());
    if (!r.ok()) r.roots.clear();  // never half a scene
    return r;
}

LoadResult SceneLoader::parseTemplate(const std::string& text, const std::string& label) {
    LoadResult r;
    json doc;
    if (!parseJson(text, label, doc, r.errors)) return r;
    FileContext ctx(label, templates_);
    if (auto o = ctx.buildObject(doc, "")) {
        SceneObject* root = o.get();
        r.roots.push_back(std::move(o));
        ctx.resolve(r.roots, root);
    }
    r.errors.insert(r.errors.end(), ctx.errors.begin(), ctx.errors.end());
    if (!r.ok()) r.roots.clear();
    return r;
}

std::vector<std::string> validateContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors;
    TemplateLibrary templates(contentDir);
    SceneLoader loader(templates);
    const auto templateDir = contentDir / "templates";
    if (std::filesystem::is_directory(templateDir)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::recursive_directory_iterator(templateDir))
            if (e.path().extension() == ".json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) templates.get(std::filesystem::relative(f, templateDir).replace_extension("").string(), errors);
    }
    const auto sceneDir = contentDir / "scenes";
    if (std::ifstream in(sceneDir / "build.json"); in) {
        try {
            const json list = json::parse(in, nullptr, true, true);  // kept: the loop walks into it
            for (const auto& name : list.at("scenes"))
                if (!std::filesystem::exists(sceneDir / (name.get<std::string>() + ".json")))
                    errors.push_back((sceneDir / "build.json").string() + ": no scene file for \"" + name.get<std::string>() + "\"");
        } catch (const std::exception& e) {
            errors.push_back((sceneDir / "build.json").string() + ": the build list must be {\"scenes\": [names...]}: " + e.what());
        }
    }
    if (std::filesystem::is_directory(sceneDir)) {
        std::vector<std::filesystem::path> files;
        for (const auto& e : std::filesystem::directory_iterator(sceneDir))
            if (e.path().extension() == ".json" && e.path().filename() != "build.json") files.push_back(e.path());
        std::sort(files.begin(), files.end());
        for (const auto& f : files) {
            LoadResult r = loader.loadSceneFile(f);
            errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        }
    }
    return errors;
}

} // namespace pr
