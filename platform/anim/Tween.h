#pragma once
// Moves one property of an object (or of a child) from a value to another
// over time with an easing curve. Data-file fields:
//   "id":        a name shared by tweens that game code restarts together
//   "target":    a child path below the object ("" for the object itself)
//   "property":  "position" (the RectTransform's anchoredPosition when the
//                target has one, else transform.localPosition), "scale",
//                "rotation" (local Euler angles), "alpha" (CanvasGroup.alpha,
//                else the alpha of the first component with a colour field
//                "color"), "color", or any property path (PropertyPath.h)
//   "from", "to": a number (spread over every channel), an array or a colour;
//                without "from" the tween starts from the value found when it first plays
//   "duration", "delay" (seconds), "ease" (Ease.h names: "linear", "outBack"...)
//   "loops":     passes to play, -1 for ever; "loopType": "Restart" or "Yoyo"
//   "autoPlay":  restart each time the tween is enabled
//   "ignoreTimeScale": run on real time (menus animate while the game is paused)
// Restarting shows the start value at once, also during the delay.
#include "platform/anim/BoundProperty.h"
#include "platform/anim/Ease.h"
#include "platform/anim/TweenValue.h"
#include "platform/core/Component.h"

#include <functional>
#include <string>
#include <string_view>

namespace pr {

enum class LoopType { Restart, Yoyo };

class Tween : public Component {
public:
    std::string id;
    std::string target;
    std::string property;
    TweenValue fromValue;  // "from" in data files
    TweenValue toValue;    // "to" in data files
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::Linear;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool autoPlay = true;
    bool ignoreTimeScale = false;
    // Called each time the tween finishes (not when paused).
    std::function<void()> onComplete;

    // From the start, forward, with the delay and every loop.
    void restart();
    // On from the current point towards the end.
    void playForward();
    // From the current point back to the start, where it stops.
    void playBackwards();
    void pause();
    // Jumps to where the tween would finish and stops.
    void complete();
    bool isPlaying() const { return playing_; }

    // Every tween of `object` and of the objects below it with this id ("" for all).
    static void restartAll(SceneObject& object, std::string_view id);
    static void playBackwardsAll(SceneObject& object, std::string_view id);

    // A one-off tween of a numeric field of `component` ("fillAmount",
    // "color.a") from its current value; it removes itself when done.
    // Null (with a warning) when the field cannot be tweened.
    static Tween* to(Component& component, std::string_view field, TweenValue target, float duration, Ease ease = Ease::Linear);

    // Called by the AnimationSystem once a frame.
    void tick(float scaledDelta, float unscaledDelta);

    void onEnable() override;
    void onDisable() override;

private:
    BoundProperty bound_;
    bool resolved_ = false;
    TweenValue foundAtStart_;  // the value when first played, for a missing "from"
    TweenValue start_, end_;
    bool endsReady_ = false;
    float position_ = 0;  // seconds along the way from start_ to end_
    int heading_ = 1;
    bool toStart_ = false;
    bool playing_ = false;
    float delayLeft_ = 0;
    int passesDone_ = 0;
    bool removeWhenDone_ = false;

    bool ready();
    bool resolve();
    bool prepareEnds();
    void advance(float dt);
    void endPass();
    void finish();
    void apply();
    float finalPosition() const;
    void warn(const std::string& what) const;
    template <class F>
    static void forEachWithId(SceneObject& object, std::string_view id, F&& f);
};

} // namespace pr

PR_ENUM(pr::LoopType, "Restart", "Yoyo");
