/*
 * Gathers the messages of several content checks into one list, in a fixed order that starts with
 * validateContent and ends with the audio clips. An empty list means that none of the checks had
 * anything to report. AssetNameCheck is handed to validateContent as a callable: given the root of
 * an object tree, it walks down through the children and appends a message for a material or
 * controller name that leads to no existing file.
 */
#include "app/Validate.h"

#include "level/LevelLayout.h"
#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/Animator.h"
#include "platform/audio/ClipLibrary.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/CollisionLayers.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/render/MeshRenderer.h"

#include <functional>

namespace pr {
namespace {

// The materials and controllers that scenes and templates name must exist
// inside the content folder; otherwise the object shows grey or stands still.
class AssetNameCheck {
public:
    explicit AssetNameCheck(const std::filesystem::path& contentDir) : materials_(contentDir), animations_(contentDir) {}

    void operator()(const std::string& file, const SceneObject& root, std::vector<std::string>& errors) const {
        visit(file, root, root.name, errors);
    }

private:
    MaterialLibrary materials_;
    AnimationLibrary animations_;

    // The error_code overload of exists does not throw: a path whose status cannot be read counts
    // as absent and gets a message, and the walk goes on.
    static void require(const std::optional<std::filesystem::path>& path, const std::string& what, const std::string& at,
                        std::vector<std::string>& errors) {
        if (!path) errors.push_back(at + ": " + what + " is not a name inside the content folder");
        else if (std::error_code refused; !std::filesystem::exists(*path, refused)) errors.push_back(at + ": " + what + " has no file " + path->string());
    }

    // The path grows by one name per level, so a child Door under a root House is reported as
    // House/Door after the file name.
    void visit(const std::string& file, const SceneObject& o, const std::string& path, std::vector<std::string>& errors) const {
        if (const auto* r = o.getComponent<MeshRenderer>())
            for (const std::string& m : r->materials)
                require(materials_.fileOf(m), "material \"" + m + "\"", file + ": " + path + ": MeshRenderer.materials", errors);
        // An empty controllerPath is skipped, since it names nothing to look up; an empty entry in
        // materials gets no such exemption.
        if (const auto* a = o.getComponent<Animator>(); a && !a->controllerPath.empty())
            require(animations_.fileOf(a->controllerPath, ".controller.json"), "controller \"" + a->controllerPath + "\"",
                    file + ": " + path + ": Animator.controller", errors);
        for (const auto& child : o.children()) visit(file, *child, path + "/" + child->name, errors);
    }
};

void append(std::vector<std::string>& to, const std::vector<std::string>& more) { to.insert(to.end(), more.begin(), more.end()); }

} // namespace

std::vector<std::string> validateAllContent(const std::filesystem::path& contentDir) {
    std::vector<std::string> errors = validateContent(contentDir, AssetNameCheck(contentDir));
    append(errors, validateMaterials(contentDir));
    append(errors, validateAnimations(contentDir));
    append(errors, validateLevelLayouts(contentDir));
    // The layers file is optional. Only the messages that read adds to errors are used here.
    if (const auto layers = contentDir / "physics" / "layers.json"; std::filesystem::exists(layers))
        CollisionLayers::read(layers, errors);
    append(errors, ClipLibrary(contentDir / "audio").errors());
    return errors;
}

} // namespace pr
