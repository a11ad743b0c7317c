/*
 * Chooses the checkpoint group of the stored level and, at start, switches on that group and the
 * matching part of the HUD strip. CheckPointSR calls currentGroup() again when the player reaches
 * a checkpoint and sets isAllCheckPTchecked at the end of the chain.
 */
#include "driving/CheckPointManger.h"

#include "driving/DrivingPrefs.h"
#include "driving/LevelManagerCrime.h"
#include "platform/core/Runtime.h"
#include "platform/vehicle/CarController.h"

PR_COMPONENT(CheckPointManger) {
    t.field("checkpoints", &CheckPointManger::checkpoints);
    t.field("checkPointBG", &CheckPointManger::checkPointBG);
    t.field("isAllCheckPTchecked", &CheckPointManger::isAllCheckPTchecked);
}

pr::SceneObject* CheckPointManger::currentGroup() const {
    const LevelManagerCrime* lm = LevelManagerCrime::StaticInstance.get();
    if (!lm || (lm->playmode != PlayMode::Checkpoint && lm->playmode != PlayMode::Parking)) return nullptr;
    const int id = DrivingPrefs::currentLevel(lm->playmode);
    // The level index fits the mode, but the scene's list may be shorter, hence the second check.
    return id >= 0 && id < static_cast<int>(checkpoints.size()) ? checkpoints[id].get() : nullptr;
}

void CheckPointManger::start() {
    if (pr::SceneObject* player = pr::findWithTag("Player")) playrcar = player->getComponent<pr::CarController>();
    pr::SceneObject* group = currentGroup();
    if (!group) return;
    group->setActive(true);
    // The strip shows one marker per checkpoint of this group.
    if (!checkPointBG) return;
    checkPointBG->setActive(true);
    // A group of 3 lights strip children 5, 6 and 7 and hides those after them; children 0 to 4
    // are not touched.
    for (int i = kStripOffset; i < checkPointBG->childCount(); ++i)
        checkPointBG->child(i)->setActive(i - kStripOffset < group->childCount());
}
