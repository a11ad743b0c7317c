/*
 * Folds the canvas groups from the topmost parent down to an object into one state, where a single
 * false flag switches that flag off for the whole branch below it.
 */
#include "platform/ui/CanvasGroup.h"

namespace pr::ui {

PR_COMPONENT(CanvasGroup) {
    t.field("alpha", &CanvasGroup::alpha);
    t.field("interactable", &CanvasGroup::interactable);
    t.field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

CanvasGroup::State CanvasGroup::apply(State above, const SceneObject& object) {
    for (const CanvasGroup* group : object.getComponents<CanvasGroup>()) {
        if (!group->enabled()) continue;
        // The clamp lets a group dim but not brighten: 0.5 under 0.5 gives 0.25, and 3 counts as
        // 1.
        above.alpha *= clamp01(group->alpha);
        above.interactable = above.interactable && group->interactable;
        above.blocksRaycasts = above.blocksRaycasts && group->blocksRaycasts;
    }
    return above;
}

CanvasGroup::State CanvasGroup::stateAt(const SceneObject& object) {
    const State above = object.parent() ? stateAt(*object.parent()) : State{};
    return apply(above, object);
}

} // namespace pr::ui
