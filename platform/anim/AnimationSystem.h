#pragma once
// Moves every enabled Animator and Tween on once a frame, in the runtime's
// animation step (after late updates, before rendering). Components
// register themselves while enabled; the system is added to a runtime on
// first use.
#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <vector>

namespace pr {

class Animator;
class Tween;

class AnimationSystem : public System {
public:
    explicit AnimationSystem(Runtime& runtime) : runtime_(runtime), library_(runtime.contentDir()) {}
    static AnimationSystem& of(Runtime& runtime);

    AnimationLibrary& library() { return library_; }

    void add(Animator& a) { animators_.add(&a); }
    void remove(Animator& a) { animators_.remove(&a); }
    void add(Tween& t) { tweens_.add(&t); }
    void remove(Tween& t) { tweens_.remove(&t); }

    void animate(float dt) override;

private:
    // Entries removed during a walk (an event disabling an object) are
    // blanked and swept afterwards, so the walk never skips or repeats one.
    template <class T>
    class ActiveList {
    public:
        void add(T* item) { items_.push_back(item); }
        void remove(T* item) {
            std::replace(items_.begin(), items_.end(), item, static_cast<T*>(nullptr));
            if (walking_ == 0) sweep();
        }
        template <class F>
        void forEach(F&& f) {
            ++walking_;
            for (size_t i = 0; i < items_.size(); ++i)
                if (items_[i]) f(*items_[i]);
            --walking_;
            if (walking_ == 0) sweep();
        }

    private:
        std::vector<T*> items_;
        int walking_ = 0;
        void sweep() { items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end()); }
    };

    Runtime& runtime_;
    AnimationLibrary library_;
    ActiveList<Animator> animators_;
    ActiveList<Tween> tweens_;
};

} // namespace pr
