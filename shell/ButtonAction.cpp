/*
 * Looks up the stored sound switch at each click, so a changed switch counts from the very next
 * one.
 */
#include "shell/ButtonAction.h"

#include "shell/FeedbackSwitches.h"

PR_COMPONENT(ButtonAction) {
    t.field("_audioSource", &ButtonAction::_audioSource);
    t.field("_ClickSound", &ButtonAction::_ClickSound);
    t.method("clickAction", &ButtonAction::clickAction);
}

void ButtonAction::clickAction() {
    if (_audioSource && FeedbackSwitches::soundOn()) _audioSource->playOneShot(_ClickSound);
}
