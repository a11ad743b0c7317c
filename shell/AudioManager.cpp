#include "shell/AudioManager.h"

#include "shell/FeedbackSwitches.h"

PR_COMPONENT(AudioManager) {
    t.field("_audioSource", &AudioManager::_audioSource);
    t.field("isMusicOn", &AudioManager::isMusicOn);
    t.field("isSoundOn", &AudioManager::isSoundOn);
    t.method("playAudioOneShot", &AudioManager::playAudioOneShot);
}

// The source keeps what the scene gave it until a switch actually changes.
void AudioManager::start() {
    isMusicOn = FeedbackSwitches::musicOn();
    isSoundOn = FeedbackSwitches::soundOn();
}

// The music itself is switched by the menus; only sound reaches the source.
void AudioManager::update() {
    isMusicOn = FeedbackSwitches::musicOn();
    const bool soundOn = FeedbackSwitches::soundOn();
    if (soundOn == isSoundOn) return;
    isSoundOn = soundOn;
    if (_audioSource) _audioSource->setEnabled(isSoundOn);
}

// A disabled source plays nothing, so the switch holds from the first frame
// of a scene that starts with sound off as well.
void AudioManager::playAudioOneShot(const std::string& clip) {
    if (_audioSource && isSoundOn) _audioSource->playOneShot(clip);
}

void AudioManager::playAudioOneShotwithTIme(const std::string& clip, float time) {
    startRoutine(playAfter(clip, time));
}

pr::Routine AudioManager::playAfter(std::string clip, float time) {
    co_await pr::WaitSeconds{time};
    playAudioOneShot(clip);
}
