#pragma once
// The rewarded "video" on screen: an animated picture, a progress bar, the
// seconds left and a close control. It runs in real time (the game below may
// be paused). Watched to the end it posts its reward key to the receiver and
// closes; closed early, nothing comes back.
#include "platform/core/Component.h"

#include <string>

namespace pr {

class NativeMsgReceiver;
namespace ui {
class Image;
class Text;
}

class RewardedVideoPanel : public Component {
public:
    std::string rewardKey;
    float length = 4;     // seconds
    float closeAt = -1;   // seconds after which the viewer closes it; negative: never
    float elapsed = 0;
    Ref<ui::Image> progressBar;
    Ref<ui::Text> secondsLeft;
    Ref<SceneObject> picture;

    // Builds the panel on the overlay canvas; nullptr when there is no runtime.
    static RewardedVideoPanel* open(NativeMsgReceiver& receiver, const std::string& key, float length, float closeAt);

    void update() override;
    // The close control: ends the video without a reward.
    void Close();

private:
    NativeMsgReceiver* receiver_ = nullptr;
    bool finished_ = false;
    void animatePicture();
};

} // namespace pr
