/*
 * Shows the agreement form with the splash hidden. Agreeing swaps the two and schedules EnterGame,
 * which loads the home scene; refusing changes nothing.
 */
#include "shell/StartUiManage.h"

#include "platform/core/SceneManager.h"
#include "platform/ui/Text.h"
#include "shell/ConstantData.h"

PR_COMPONENT(StartUiManage) {
    t.field("AgreeForm", &StartUiManage::AgreeForm);
    t.field("SplashForm", &StartUiManage::SplashForm);
    t.field("AgreeContent", &StartUiManage::AgreeContent);
    t.method("OnClickAgree", &StartUiManage::OnClickAgree);
    t.method("OnClickRefuse", &StartUiManage::OnClickRefuse);
    t.method("EnterGame", &StartUiManage::EnterGame);
}

// The agreement is not remembered: it is shown at every launch.
void StartUiManage::start() {
    if (AgreeContent) AgreeContent->text = ConstantData::AgreeString;
    if (AgreeForm) AgreeForm->setActive(true);
    if (SplashForm) SplashForm->setActive(false);
}

void StartUiManage::OnClickAgree() {
    if (AgreeForm) AgreeForm->setActive(false);
    if (SplashForm) SplashForm->setActive(true);
    // The method is named by a string, so this must match the name registered above. The splash
    // stays up for the 3 seconds of the delay.
    invoke("EnterGame", kEnterDelay);
}

// The form stays until the player agrees.
void StartUiManage::OnClickRefuse() {}

void StartUiManage::EnterGame() { pr::Scenes::load("Scene/Home"); }
