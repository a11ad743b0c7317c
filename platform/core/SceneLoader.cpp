/*
 * Turns JSON scene and template files into SceneObject trees, collecting errors as it goes instead
 * of stopping at the first. SceneLoader parses the text and hands it to a FileContext, which
 * builds parents before children, notes references between objects and settles them in resolve
 * after the building is done. A "template" key goes to TemplateLibrary::get, which loads that file
 * through another SceneLoader on the same library and keeps the result as a prototype for
 * FileContext to clone. An error in a file empties its result, so callers get whole trees or none.
 */
#include "platform/core/SceneLoader.h"

#include "platform/core/BuildList.h"
#include "platform/core/Cloning.h"
#include "platform/core/Component.h"
#include "platform/core/ContentPath.h"
#include "platform/core/DataReader.h"
#include "platform/core/Scene.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>

namespace pr {

using nlohmann::json;

namespace {

// One file being built: collects errors, ids and references to settle at the end.
class FileContext : public LoadContext {
public:
    FileContext(DataReader& reader, TemplateLibrary& templates) : reader_(reader), templates_(templates) {}

    // Only field reads defer references, and each names the value it read.
    void deferReference(const std::string& path, Resolver resolve) override {
        // The location is copied now because readFields overwrites where_ and whereValue_ for the
        // next field, long before resolve needs them for its messages.
        deferred_.push_back({path, std::move(resolve), where_, whereValue_});
    }
    void error(const json& at, const std::string& where, const std::string& message) { reader_.error(at, where, message); }

    // `depth`: 1 for a top-level object, one more for each parent.
    std::unique_ptr<SceneObject> buildObject(const json& j, const std::string& parentPath, int depth = 1);
    // `outsideAllowed`: a path that names no object of the file is left for
    // the scene the objects will be placed in.
    void resolve(const std::vector<std::unique_ptr<SceneObject>>& roots, SceneObject* templateRoot, bool outsideAllowed = false);

private:
    struct Deferred {
        std::string path;
        Resolver resolve;
        std::string where;
        // Points into the parsed document, which therefore has to outlive the context.
        const json* value;
    };
    // What the file has built so far, template copies included.
    struct Tally {
        // The first three are running totals for the file; depth is the deepest level reached so
        // far, not a sum.
        int objects = 0, components = 0, colliders = 0, depth = 0;
    };
    DataReader& reader_;
    TemplateLibrary& templates_;
    std::string where_;
    const json* whereValue_ = nullptr;
    std::vector<Deferred> deferred_;
    // Holds the ids written in this file. A template file is read by its own FileContext, so ids
    // inside a template are not reachable as "#id" from the file that uses it.
    std::map<std::string, SceneObject*> ids_;
    Tally tally_;
    // Stays set once a limit is passed: buildObject then returns null at once and withinLimits
    // reports nothing more, so the file gets one limit message and not one per remaining object.
    bool overLimit_ = false;

    bool withinLimits(const json& at, const std::string& where);
    void count(const SceneObject& copy, int depth);

    std::unique_ptr<SceneObject> instantiateTemplate(const json& j, const std::string& where);
    void applyProperties(SceneObject& o, const json& j, const std::string& where);
    void addComponents(SceneObject& o, const json& list, const std::string& where);
    void readFields(Component& c, const json& j, const std::string& where);
    void applyOverrides(SceneObject& root, const json& set, const std::string& where);
};

const char* const kObjectKeys[] = {"name", "id", "tag", "layer", "active", "position", "rotation", "scale",
                                   "components", "children", "template", "set"};
// The part of kObjectKeys that a "set" entry may change on an object. Any other key in such an
// entry is taken for a component type name, so "children" or "id" there ends as "no component to
// override".
const char* const kOverrideKeys[] = {"name", "tag", "layer", "active", "position", "rotation", "scale"};

template <size_t N>
bool isOneOf(const std::string& key, const char* const (&keys)[N]) {
    return std::any_of(std::begin(keys), std::end(keys), [&](const char* k) { return key == k; });
}

bool isCollider(const TypeInfo& info) {
    // Walks up the base types, so a type derived from Collider counts towards the collider limit
    // as well.
    for (const TypeInfo* t = &info; t; t = t->base)
        if (t->name == "Collider") return true;
    return false;
}

// Tallies a template copy without recursion: copies of copies nest deeper
// than any one file may.
void FileContext::count(const SceneObject& copy, int depth) {
    // Pairs an object with its level in the file. A copy placed at depth 3 starts as 3 and its
    // children are pushed as 4, so nesting inside the template adds to the nesting around it.
    std::vector<std::pair<const SceneObject*, int>> stack{{&copy, depth}};
    while (!stack.empty()) {
        const auto [o, at] = stack.back();
        stack.pop_back();
        ++tally_.objects;
        tally_.depth = std::max(tally_.depth, at);
        tally_.components += static_cast<int>(o->components().size());
        for (const auto& c : o->components()) tally_.colliders += isCollider(c->typeInfo()) ? 1 : 0;
        for (const auto& child : o->children()) stack.emplace_back(child.get(), at + 1);
    }
}

bool FileContext::withinLimits(const json& at, const std::string& where) {
    if (overLimit_) return false;
    auto over = [&](int n, int limit, const char* what) {
        // The limit itself is still allowed; the first item beyond it fails.
        if (n <= limit) return false;
        error(at, where, std::string("the file holds more than ") + std::to_string(limit) + " " + what +
                             " (template copies included); split it or use fewer");
        return overLimit_ = true;
    };
    if (tally_.depth > SceneLoader::kMaxNesting) {
        error(at, where, "objects nest more than " + std::to_string(SceneLoader::kMaxNesting) +
                             " deep (template copies included)");
        // Sets the flag and returns false in one expression.
        return !(overLimit_ = true);
    }
    // The && chain stops at the first total that is over, so one call reports at most one limit.
    return !over(tally_.objects, SceneLoader::kMaxObjects, "objects") &&
           !over(tally_.components, SceneLoader::kMaxComponents, "components") &&
           !over(tally_.colliders, SceneLoader::kMaxColliders, "colliders");
}

// Builds one object and, by recursion, its children. Most mistakes are reported and building goes
// on, so a single load can list many of them. Null comes back when the entry is no object, its
// template cannot be had or a limit is passed, and in each case an error has been reported.
std::unique_ptr<SceneObject> FileContext::buildObject(const json& j, const std::string& parentPath, int depth) {
    if (overLimit_) return nullptr;
    if (!j.is_object()) {
        error(j, parentPath.empty() ? "(top level)" : parentPath, "expected an object, got " + jsonTypeName(j));
        return nullptr;
    }
    // This name labels error messages and names a plain new object. A template copy is not renamed
    // by it: without a "name" key the copy keeps the name it was cloned with. A "name" that is not
    // a string falls through here and is reported by applyProperties.
    const std::string name = j.contains("name") && j["name"].is_string() ? j["name"].get<std::string>()
                             : j.contains("template") && j["template"].is_string() ? j["template"].get<std::string>()
                                                                                    : "Object";
    const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    for (const auto& [key, value] : j.items())
        if (!isOneOf(key, kObjectKeys)) error(value, where, "unknown key \"" + key + "\"");

    std::unique_ptr<SceneObject> obj;
    if (j.contains("template")) {
        obj = instantiateTemplate(j, where);
        if (!obj) return nullptr;
        // A copy brings its whole hierarchy at once, so all of it is tallied, while a plain object
        // adds just itself and its components and children are counted as they are read.
        count(*obj, depth);
    } else {
        obj = std::make_unique<SceneObject>(name);
        ++tally_.objects;
        tally_.depth = std::max(tally_.depth, depth);
    }
    // Checked before the children are read, which also bounds this recursion: an object one level
    // past kMaxNesting is refused here and its children are never visited.
    if (!withinLimits(j, where)) return nullptr;
    // Runs for template copies too; keys that are absent leave the copy's own values alone.
    applyProperties(*obj, j, where);
    if (j.contains("id")) {
        // emplace does not replace an entry, so with a repeated id the first object keeps it and
        // the second use is reported.
        if (!j["id"].is_string()) error(j["id"], where, "id: " + describeExpected("string", j["id"]));
        else if (!ids_.emplace(j["id"].get<std::string>(), obj.get()).second)
            error(j["id"], where, "id \"" + j["id"].get<std::string>() + "\" is used twice");
    }
    if (j.contains("components")) addComponents(*obj, j["components"], where);
    // The order matters. Components listed beside "template" are already added, so "set" can reach
    // them through ".", while "children" come later, so its paths find just what the template
    // brought.
    if (j.contains("set")) applyOverrides(*obj, j["set"], where);
    if (j.contains("children")) {
        if (!j["children"].is_array()) error(j["children"], where, "children: " + describeExpected("array", j["children"]));
        else
            for (const json& child : j["children"])
                if (auto c = buildObject(child, where, depth + 1)) obj->appendChild(std::move(c));
    }
    // A limit passed by a component or a descendant discards this object as well, and so on up to
    // the top level.
    return overLimit_ ? nullptr : std::move(obj);
}

std::unique_ptr<SceneObject> FileContext::instantiateTemplate(const json& j, const std::string& where) {
    if (!j["template"].is_string()) {
        error(j["template"], where, "template: " + describeExpected("string", j["template"]));
        return nullptr;
    }
    std::vector<std::string> templateErrors;
    SceneObject* proto = templates_.get(j["template"].get<std::string>(), templateErrors);
    // The library's messages are repeated at the "template" value that asked for the file, so a
    // broken template shows up at the place of use.
    for (const std::string& e : templateErrors) error(j["template"], where, e);
    if (!proto) return nullptr;
    // The prototype is shared by later uses, so the properties and overrides that follow must land
    // on a copy.
    return cloneHierarchy(*proto);
}

// Applies the object-level keys that are present in `j`. Values are read into locals first and the
// setter runs after a successful read, so a malformed value is reported and leaves the object as
// it was.
void FileContext::applyProperties(SceneObject& o, const json& j, const std::string& where) {
    LoadContext& self = *this;
    auto read = [&](const char* key, auto& value, auto apply) {
        if (!j.contains(key)) return;
        std::string err = FieldTraits<std::decay_t<decltype(value)>>::read(value, j[key], self);
        if (!err.empty()) error(j[key], where, std::string(key) + ": " + err);
        else apply();
    };
    std::string name = o.name, tag = o.tag;
    int layer = o.layer;
    bool active = o.activeSelf();
    // Position and scale start from the object's current values, but euler starts from zero and
    // not from the current rotation.
    Vec3 position = o.transform().localPosition(), euler{0, 0, 0}, scale = o.transform().localScale();
    read("name", name, [&] { o.name = name; });
    read("tag", tag, [&] { o.tag = tag; });
    read("layer", layer, [&] {
        // The range test sits in the apply step because it needs a value that was read
        // successfully: 31 is stored, 32 is reported and the old layer stays.
        if (layer < 0 || layer > 31) error(j["layer"], where, "layer: " + std::to_string(layer) + " is outside 0..31");
        else o.layer = layer;
    });
    read("active", active, [&] { o.setActive(active); });
    read("position", position, [&] { o.transform().setLocalPosition(position); });
    read("rotation", euler, [&] { o.transform().setLocalEulerAngles(euler); });
    // A single number is shorthand for uniform scale: "scale": 2 becomes Vec3(2). Other forms go
    // through the ordinary vector read, which also produces the error for a wrong type.
    if (j.contains("scale") && j["scale"].is_number()) {
        const float s = j["scale"].get<float>();
        o.transform().setLocalScale(Vec3(s));
    } else {
        read("scale", scale, [&] { o.transform().setLocalScale(scale); });
    }
}

// Adds the listed components in file order. A bad entry is reported and skipped; passing a limit
// ends the list.
void FileContext::addComponents(SceneObject& o, const json& list, const std::string& where) {
    if (!list.is_array()) {
        error(list, where, "components: " + describeExpected("array", list));
        return;
    }
    if (list.size() > SceneLoader::kMaxComponentsPerObject) {
        error(list, where, "components: " + std::to_string(list.size()) + " on one object, more than the " +
                               std::to_string(SceneLoader::kMaxComponentsPerObject) + " an object may have");
        // The message was given just above, so the flag is set directly; going through
        // withinLimits would compare the file totals instead of this object's list.
        overLimit_ = true;
        return;
    }
    for (const json& cj : list) {
        if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string()) {
            error(cj, where, "components: each component needs a \"type\" name");
            continue;
        }
        const std::string type = cj["type"].get<std::string>();
        const TypeInfo* info = TypeRegistry::instance().find(type);
        // A type that is registered without a create function cannot be made from a file, so it is
        // reported like an unregistered name.
        if (!info || !info->create) {
            error(cj["type"], where, "unknown component \"" + type + "\"");
            continue;
        }
        // Counted before the component is made, so the one that would pass the limit is never
        // created.
        ++tally_.components;
        tally_.colliders += isCollider(*info) ? 1 : 0;
        if (!withinLimits(cj, where)) return;
        Component* c = o.addComponent(*info);
        readFields(*c, cj, where);
    }
}

// Sets a component's fields from the keys of `j`, for a new component and for a template override
// alike. Fields that are not named keep their values.
void FileContext::readFields(Component& c, const json& j, const std::string& where) {
    const TypeInfo& info = c.typeInfo();
    for (const auto& [key, value] : j.items()) {
        if (key == "type") continue;
        // "enabled" belongs to the component itself and is handled before the type's field table
        // is asked.
        if (key == "enabled") {
            if (!value.is_boolean()) error(value, where, info.name + ".enabled: " + describeExpected("bool", value));
            else c.setEnabled(value.get<bool>());
            continue;
        }
        const FieldInfo* f = info.field(key);
        if (!f) {
            error(value, where, info.name + " has no field \"" + key + "\"");
            continue;
        }
        // Must be set before the read, because the read may call deferReference, which stores this
        // location with the reference.
        where_ = where + ": " + info.name + "." + key;
        whereValue_ = &value;
        std::string err = f->read(c, value, *this);
        if (!err.empty()) error(value, where, info.name + "." + key + ": " + err);
    }
}

// Changes parts of a fresh template copy. Keys of `set` are paths below the copy's root, with ""
// or "." for the root itself. In an entry such as {"active": false, "SomeType": {...}},
// applyProperties takes "active" and the loop below hands the object under "SomeType" to
// readFields.
void FileContext::applyOverrides(SceneObject& root, const json& set, const std::string& where) {
    if (!set.is_object()) {
        error(set, where, "set: " + describeExpected("object", set));
        return;
    }
    for (const auto& [path, entry] : set.items()) {
        SceneObject* target = (path.empty() || path == ".") ? &root : root.find(path);
        const std::string targetWhere = where + "/" + path;
        if (!target) {
            error(entry, where, "set: no child \"" + path + "\" in the template");
            continue;
        }
        if (!entry.is_object()) {
            error(entry, targetWhere, describeExpected("object", entry));
            continue;
        }
        applyProperties(*target, entry, targetWhere);
        for (const auto& [key, value] : entry.items()) {
            if (isOneOf(key, kOverrideKeys)) continue;
            const TypeInfo* info = TypeRegistry::instance().find(key);
            Component* c = nullptr;
            // The type must match exactly; a component of a derived type is not found under its
            // base name. The loop does not stop at a match, so with two components of one type the
            // last is overridden.
            if (info)
                for (const auto& comp : target->components())
                    if (&comp->typeInfo() == info) c = comp.get();
            if (!c) {
                error(value, targetWhere, "no component \"" + key + "\" to override");
                continue;
            }
            if (!value.is_object()) error(value, targetWhere, key + ": " + describeExpected("object", value));
            else readFields(*c, value, targetWhere);
        }
    }
}

// Settles the noted references after building, because a reference may name an object that comes
// later in the file. "#door" looks up an id. Other paths start below the root in a template, where
// "." is the root itself, and at the top level in a scene, as in "Canvas/Bar".
void FileContext::resolve(const std::vector<std::unique_ptr<SceneObject>>& roots, SceneObject* templateRoot, bool outsideAllowed) {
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
        // Left without an error, and the resolver is not called. Ids are excluded because they
        // belong to this file, so an unknown "#id" is a mistake even when outside paths are
        // allowed.
        if (!target && outsideAllowed && !d.path.starts_with('#')) continue;
        if (!target) {
            error(*d.value, d.where, "no object at \"" + d.path + "\"");
            continue;
        }
        // Finding the object is not enough: the resolver can still refuse it, and its message is
        // reported with the path.
        std::string err = d.resolve(target);
        if (!err.empty()) error(*d.value, d.where, "\"" + d.path + "\": " + err);
    }
}

} // namespace

// ---------------------------------------------------------------- templates

TemplateLibrary::TemplateLibrary(std::filesystem::path contentDir) : contentDir_(std::move(contentDir)) {}
TemplateLibrary::~TemplateLibrary() = default;

std::optional<std::filesystem::path> TemplateLibrary::fileOf(std::string_view templatePath) const {
    std::string p(templatePath);
    // Both spellings lead to one file and so to one cached prototype: "bottle" gains the prefix
    // and the extension, "templates/bottle.json" is left as it is. An empty result means that
    // pathInside refused the name.
    if (!p.starts_with("templates/")) p = "templates/" + p;
    if (!p.ends_with(".json")) p += ".json";
    return pathInside(contentDir_, p);
}

// Returns the prototype, loading it on first use. The library keeps ownership, so callers must
// clone it and not keep or change it as their own. Failures are not cached: asking again reads the
// file again and repeats its errors.
SceneObject* TemplateLibrary::get(std::string_view templatePath, std::vector<std::string>& errors) {
    const auto file = fileOf(templatePath);
    if (!file) {
        errors.push_back("template \"" + std::string(templatePath) + "\" is not a name inside the content folder");
        return nullptr;
    }
    const std::string key = file->string();
    if (auto it = prototypes_.find(key); it != prototypes_.end()) return it->second.get();
    // Catches cycles. If A uses B and B uses A, the inner request finds A in loading_ but not yet
    // among the prototypes, and fails here instead of recursing without end.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        errors.push_back("template \"" + std::string(templatePath) + "\" contains itself");
        return nullptr;
    }
    // A name the file system refuses (too long, say) is as unknown as a missing file.
    if (std::error_code refused; !std::filesystem::exists(*file, refused)) {
        errors.push_back("unknown template \"" + std::string(templatePath) + "\" (no file " + key + ")");
        return nullptr;
    }
    loading_.push_back(key);
    // Works on this same library, so nested templates share the prototypes and the loading_ list
    // that the cycle check relies on.
    SceneLoader loader(*this);
    LoadResult r = loader.loadFile(*file, key, SceneLoader::Kind::Template);
    loading_.pop_back();
    if (!r.ok()) {
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        return nullptr;
    }
    // Taken before the move; the object stays at its address when its unique_ptr changes hands.
    // front() relies on build adding one root for a template that loaded without errors.
    SceneObject* proto = r.roots.front().get();
    prototypes_.emplace(key, std::move(r.roots.front()));
    return proto;
}

// ---------------------------------------------------------------- scenes

LoadResult SceneLoader::loadScene(std::string_view name) {
    const auto file = pathInside(templates_.contentDir() / "scenes", std::string(name) + ".json");
    if (!file) {
        LoadResult r;
        r.errors.push_back("scene \"" + std::string(name) + "\" is not a name inside the content folder");
        return r;
    }
    return loadSceneFile(*file);
}

LoadResult SceneLoader::loadSceneFile(const std::filesystem::path& file) { return loadFile(file, file.string(), Kind::Scene); }

LoadResult SceneLoader::parseScene(const std::string& text, const std::string& label) {
    LoadResult r;
    // The reader writes into r.errors, which is what build later tests through r.ok().
    DataReader reader(label, r.errors);
    build(r, reader, reader.parse(text), Kind::Scene);
    return r;
}

LoadResult SceneLoader::parseTemplate(const std::string& text, const std::string& label) {
    LoadResult r;
    DataReader reader(label, r.errors);
    build(r, reader, reader.parse(text), Kind::Template);
    return r;
}

LoadResult SceneLoader::loadFile(const std::filesystem::path& file, const std::string& label, Kind kind) {
    LoadResult r;
    DataReader reader(label, r.errors);
    build(r, reader, reader.load(file), kind);
    return r;
}

// Builds objects from a list that is already parsed, such as a part of a larger document. One
// context serves the whole list, so ids, references and limits span all its objects.
std::vector<std::unique_ptr<SceneObject>> SceneLoader::readObjects(const nlohmann::json& list, DataReader& reader,
                                                                   const std::string& where, bool outsideAllowed) {
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!list.is_array()) {
        reader.error(list, where, describeExpected("array of objects", list));
        return roots;
    }
    // The reader may already hold errors from its caller, so success is judged by whether the
    // count grew and not by whether it is zero.
    const size_t errorsBefore = reader.errorCount();
    FileContext ctx(reader, templates_);
    for (const json& oj : list)
        if (auto o = ctx.buildObject(oj, "")) roots.push_back(std::move(o));
    ctx.resolve(roots, nullptr, outsideAllowed);
    if (reader.errorCount() != errorsBefore) roots.clear();
    return roots;
}

// `reader` reports into r.errors; `doc` is null when the file did not parse.
void SceneLoader::build(LoadResult& r, DataReader& reader, const nlohmann::json* doc, Kind kind) {
    if (doc) {
        FileContext ctx(reader, templates_);
        if (kind == Kind::Template) {
            // A template file is itself one object, without the "objects" wrapper that a scene
            // has.
            if (auto o = ctx.buildObject(*doc, "")) {
                SceneObject* root = o.get();
                r.roots.push_back(std::move(o));
                ctx.resolve(r.roots, root);
            }
        } else if (!doc->is_object() || !doc->contains("objects") || !(*doc)["objects"].is_array()) {
            reader.error(*doc, "", "a scene file is an object with an \"objects\" array");
        } else {
            for (const auto& [key, value] : doc->items())
                if (key != "objects") reader.error(value, "", "unknown key \"" + key + "\"");
            for (const json& oj : (*doc)["objects"])
                if (auto o = ctx.buildObject(oj, "")) r.roots.push_back(std::move(o));
            // After the loop, so that the first object can refer to the last.
            ctx.resolve(r.roots, nullptr);
        }
    }
    if (!r.ok()) r.roots.clear();  // never half a scene
}

// Loads all templates and scenes found under the content folder and returns the errors, empty when
// there are none. `check` is optional and sees just what loaded without errors. A broken template
// is reported for itself and again by the scenes that use it.
std::vector<std::string> validateContent(const std::filesystem::path& contentDir, const ContentCheck& check) {
    std::vector<std::string> errors;
    TemplateLibrary templates(contentDir);
    SceneLoader loader(templates);
    const auto templateDir = contentDir / "templates";
    for (const auto& f : dataFilesIn(templateDir, true)) {
        // Turns the file path back into a template name: templates/ui/bar.json becomes "ui/bar",
        // with forward slashes on every platform, and fileOf adds the prefix and extension again.
        const SceneObject* proto = templates.get(f.lexically_relative(templateDir).replace_extension("").generic_string(), errors);
        if (proto && check) check(f.string(), *proto, errors);
    }
    const auto sceneDir = contentDir / "scenes";
    const auto buildList = sceneDir / "build.json";
    // If the build list gives no value, the loop runs over an empty list, and the errors from
    // readBuildList stand alone.
    for (const std::string& name : readBuildList(buildList, errors).value_or(std::vector<std::string>{}))
        if (std::error_code refused; !std::filesystem::exists(sceneDir / (name + ".json"), refused))
            errors.push_back(buildList.string() + ": no scene file for \"" + name + "\"");
    for (const auto& f : dataFilesIn(sceneDir, false)) {
        // The build list lies among the scenes but is not one, and loading it as a scene would
        // report false errors.
        if (f.filename() == "build.json") continue;
        // Scenes are loaded whether or not the build list names them. A failed one has no roots,
        // so `check` is not called for it.
        LoadResult r = loader.loadSceneFile(f);
        errors.insert(errors.end(), r.errors.begin(), r.errors.end());
        if (check)
            for (const auto& root : r.roots) check(f.string(), *root, errors);
    }
    return errors;
}

} // namespace pr
