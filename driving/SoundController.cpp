/*
 * Plays interface clips one at a time through a single shared audio source. The sounding methods
 * all end in swithAudioSources, which decides whether sound is allowed before it swaps the clip.
 * An instance publishes itself in Static when it starts, and the static shortcuts go through that
 * pointer, so their callers need no reference of their own.
 */
#include "driving/SoundController.h"

#include "driving/DrivingPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/prefs/Prefs.h"

PR_COMPONENT(SoundController) {
    t.field("BtnSound", &SoundController::BtnSound);
    t.field("BackSound", &SoundController::BackSound);
    t.field("EngineSound", &SoundController::EngineSound);
    t.field("LevComptSound", &SoundController::LevComptSound);
    t.field("HornSound", &SoundController::HornSound);
    t.field("CheckPointSound", &SoundController::CheckPointSound);
    t.field("audioSources", &SoundController::audioSources);
    t.method("PlayButtonClickSound", &SoundController::PlayButtonClickSound);
    t.method("playBackSound", &SoundController::playBackSound);
    t.method("playOnCheckPointSound", &SoundController::playOnCheckPointSound);
    t.method("PlayStartEngineSound", &SoundController::PlayStartEngineSound);
    t.method("PlayLevlComptSound", &SoundController::PlayLevlComptSound);
    t.method("PlayHornSound", &SoundController::PlayHornSound);
    t.method("PlayStarsSound", &SoundController::PlayStarsSound);
    t.method("swithAudioSources", &SoundController::swithAudioSources);
}

void SoundController::start() { Static = this; }

void SoundController::onDestroy() {
    // Another controller may already have taken over Static by the time this one is destroyed, so
    // only the current holder clears it.
    if (Static == this) Static = nullptr;
}

pr::AudioSource* SoundController::interfaceSource() const {
    return audioSources.empty() ? nullptr : audioSources.front().get();
}

void SoundController::stopInterfaceSource() {
    if (pr::AudioSource* source = interfaceSource()) source->stop();
}

void SoundController::swithAudioSources(const std::string& clip) {
    // Zero in VSound means sound is on and any other value mutes. The test comes before the source
    // is touched, so a muted call made directly, such as the horn, leaves a running clip alone.
    if (pr::AudioListener::pause() || pr::Prefs::getInt(DrivingPrefs::VSound) != 0) return;
    pr::AudioSource* source = interfaceSource();
    if (!source) return;
    if (source->isPlaying()) source->stop();
    // The source is shared between clips, so a loop setting left from an earlier use would make
    // this one repeat.
    source->loop = false;
    source->clip = clip;
    source->play();
}

void SoundController::PlayButtonClickSound() {
    // Stopping here works even when swithAudioSources then returns early, so a click cuts off the
    // previous sound also while muted or paused.
    stopInterfaceSource();
    swithAudioSources(BtnSound);
}

void SoundController::playBackSound() {
    stopInterfaceSource();
    swithAudioSources(BackSound);
}

void SoundController::playOnCheckPointSound() {}
void SoundController::PlayStartEngineSound() { swithAudioSources(EngineSound); }
void SoundController::PlayLevlComptSound() { swithAudioSources(LevComptSound); }
void SoundController::PlayHornSound() { swithAudioSources(HornSound); }
void SoundController::PlayStarsSound() { swithAudioSources(BtnSound); }

void SoundController::click() {
    if (SoundController* s = Static.get()) s->PlayButtonClickSound();
}

void SoundController::back() {
    if (SoundController* s = Static.get()) s->playBackSound();
}
