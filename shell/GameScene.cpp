/*
 * Tells the publishing SDK, as soon as the scene starts, to show neither its loading panel nor its
 * canvas log.
 */
#include "shell/GameScene.h"

#include "platform/services/GameEntry.h"

PR_COMPONENT(GameScene) {}

void GameScene::start() {
    pr::AntiaddictionComponent& antiaddiction = pr::GameEntry::Antiaddiction();
    antiaddiction.ShowLoadingPanel(false);
    antiaddiction.CanvasLogEnable(false);
}
