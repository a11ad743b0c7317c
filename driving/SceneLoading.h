#pragma once
// The front end's way into another scene: load it asynchronously behind a
// loading panel whose bar follows the load's progress every frame.
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <memory>
#include <string>

namespace pr {
struct AsyncOperation;
class SceneObject;
}
namespace pr::ui {
class Image;
}

// `operation` receives the load in progress, for the caller's records.
pr::Routine loadBehindPanel(std::string sceneName, pr::Ref<pr::SceneObject> panel, pr::Ref<pr::ui::Image> bar,
                            std::shared_ptr<pr::AsyncOperation>& operation);
