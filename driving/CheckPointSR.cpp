/*
 * Turns player contacts into progress along a checkpoint chain. onTriggerEnter filters by tag and
 * calls reached(), which checks the mode and the previous checkpoint's ischecked, marks this one
 * passed and reveals the next or reports the chain complete. The group and strip come from the
 * CheckPointManger that start() finds on the topmost object.
 */
#include "driving/CheckPointSR.h"

#include "driving/CheckPointManger.h"
#include "driving/ContactTag.h"
#include "driving/LevelManagerCrime.h"
#include "driving/SoundController.h"
#include "platform/minimap/MinimapMarker.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"

PR_COMPONENT(CheckPointSR) {
    t.field("checkpointNo", &CheckPointSR::checkpointNo);
    t.field("ischecked", &CheckPointSR::ischecked);
}

namespace {

// The gate, its sign (first child) and its minimap marker are switched together.
void showGate(pr::SceneObject& checkpoint, bool on, bool marker) {
    if (auto* gate = checkpoint.getComponent<pr::MeshRenderer>()) gate->setEnabled(on);
    if (pr::SceneObject* sign = checkpoint.child(0))
        if (auto* r = sign->getComponent<pr::MeshRenderer>()) r->setEnabled(on);
    if (!marker) return;
    if (auto* m = checkpoint.getComponent<pr::MinimapMarker>()) m->setEnabled(on);
}

void playCheckpointSound() {
    if (SoundController* sounds = SoundController::Static.get()) sounds->playOnCheckPointSound();
}

} // namespace

// The manager is looked for on the root only, so checkpoints have to sit somewhere below the
// object that carries it.
void CheckPointSR::start() {
    pr::SceneObject* top = &object();
    while (top->parent()) top = top->parent();
    checkptmanager = top->getComponent<CheckPointManger>();
}

void CheckPointSR::onTriggerEnter(pr::Collider& other) {
    const std::string& tag = tagOf(other);
    if (tag == "Player" || tag == "playercollider") reached();
}

// One flag picks between two markers: true hides strip child checkpointNo + 5, so checkpoint 2
// hides child 7, and leaves the minimap marker; false does the reverse.
void CheckPointSR::markPassed(bool hideStripMarker) {
    ischecked = true;
    showGate(object(), false, !hideStripMarker);
    if (!hideStripMarker || !checkptmanager || !checkptmanager->checkPointBG) return;
    if (pr::SceneObject* marker = checkptmanager->checkPointBG->child(checkpointNo + CheckPointManger::kStripOffset))
        marker->setActive(false);
}

void CheckPointSR::reached() {
    const LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    // Without a mission the mode reads as Arrivial, which is no chain.
    const PlayMode mode = lm ? lm->playmode : PlayMode::Arrivial;
    const bool chain = mode == PlayMode::Checkpoint || mode == PlayMode::Parking;
    pr::SceneObject* group = checkptmanager ? checkptmanager->currentGroup() : nullptr;
    const int k = checkpointNo;
    auto reveal = [&] {
        if (group && k + 1 < group->childCount()) showGate(*group->child(k + 1), true, true);
    };

    // The first checkpoint has no predecessor to test and reacts once, in any mode; only a chain
    // mode reveals the next.
    if (k == 0) {
        if (ischecked) return;
        playCheckpointSound();
        markPassed(true);
        if (chain) reveal();
        return;
    }
    if (!chain || !group || k >= group->childCount()) return;
    // k is at least 1 here unless it was set negative, and the order rule rests on this one
    // neighbour: checkpoint 3 counts only once checkpoint 2 is checked.
    auto* previous = group->child(k - 1)->getComponent<CheckPointSR>();
    if (!previous || !previous->ischecked) return;
    const bool parking = mode == PlayMode::Parking;
    if (!parking && !ischecked) playCheckpointSound();
    // Parking keeps the strip marker and switches off the checkpoint's own minimap marker instead.
    markPassed(!parking);
    // In a group of 5 the last index is 4; reaching it sets the flag instead of revealing a
    // checkpoint.
    if (k == group->childCount() - 1) checkptmanager->isAllCheckPTchecked = true;
    else reveal();
}
