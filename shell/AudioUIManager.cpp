#include "shell/AudioUIManager.h"

PR_COMPONENT(AudioUIManager) {
    t.field("audioSource", &AudioUIManager::audioSource);
    t.field("uiSetClip", &AudioUIManager::uiSetClip);
    t.method("playUISetAudio", &AudioUIManager::playUISetAudio);
}

// A confirmation is heard even with the sound switch off.
void AudioUIManager::playUISetAudio() {
    if (audioSource) audioSource->playOneShot(uiSetClip);
}
