/*
 * Runs a scene load as a routine: it starts the load, publishes the handle, shows the panel, then
 * copies the progress to the bar once a frame until the load is done or has failed.
 */
#include "driving/SceneLoading.h"

#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

// `operation` is held by reference, so the caller's variable must still exist when the routine
// runs.
pr::Routine loadBehindPanel(std::string sceneName, pr::Ref<pr::SceneObject> panel, pr::Ref<pr::ui::Image> bar,
                            std::shared_ptr<pr::AsyncOperation>& operation) {
    pr::Time::setTimeScale(1);
    auto load = pr::Scenes::loadAsync(sceneName);
    operation = load;
    if (pr::SceneObject* p = panel.get()) p->setActive(true);
    while (load && !load->isDone && !load->failed) {
        // The bar is looked up anew each frame because it may be gone after a wait.
        if (pr::ui::Image* b = bar.get()) b->fillAmount = load->progress;
        co_await pr::NextFrame{};
    }
}
