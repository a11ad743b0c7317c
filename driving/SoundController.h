#pragma once
// The interface-sound player of a driving scene: clicks, the back sound, the
// engine start, level complete, the horn. Every driving screen reaches the
// scene's one instance through `Static`. Nothing sounds while the listener is
// paused or while vehicle and interface sounds are switched off ("VSound").
#include "platform/core/Component.h"

#include <string>
#include <vector>

namespace pr {
class AudioSource;
}

class SoundController : public pr::Component {
public:
    // Clip names of the audio recipes.
    std::string BtnSound = "click";
    std::string BackSound = "back";
    std::string EngineSound = "engine";
    std::string LevComptSound = "complete";
    std::string HornSound = "horn";
    std::string CheckPointSound = "checkpoint";
    // Entry 0 plays every interface sound.
    std::vector<pr::Ref<pr::AudioSource>> audioSources;

    // The scene's instance, replaced when a scene's controller starts.
    static inline pr::Ref<SoundController> Static;

    void start() override;
    void onDestroy() override;

    void PlayButtonClickSound();
    void playBackSound();
    // Checkpoints make no interface sound of their own; the operation stays for its callers.
    void playOnCheckPointSound();
    void PlayStartEngineSound();
    void PlayLevlComptSound();
    void PlayHornSound();
    void PlayStarsSound();
    void swithAudioSources(const std::string& clip);

    // Null-safe shortcuts for callers that may run without a sound player.
    static void click();
    static void back();

private:
    pr::AudioSource* interfaceSource() const;
    void stopInterfaceSource();
};
