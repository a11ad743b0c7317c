#pragma once
// The Bullet side of a component joins the world when the component is
// enabled and leaves it when it is disabled.
#include "platform/physics/detail/BulletWorld.h"

namespace pr {

template <class Self>
class WorldMember {
public:
    void join(BulletWorld& world) {
        world_ = &world;
        world.add(static_cast<Self&>(*this));
    }
    void leave() {
        if (!world_) return;
        world_->remove(static_cast<Self&>(*this));
        world_ = nullptr;
    }
    bool inWorld() const { return world_ != nullptr; }

protected:
    BulletWorld* world_ = nullptr;
};

} // namespace pr
