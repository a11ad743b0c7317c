#pragma once
// A one-time hint shown the first time the magazine runs empty; it retires
// for good once the player starts a reload drag or reloads by key.
#include "platform/core/Component.h"

namespace pr {
class Animator;
}
namespace pr::ui {
class Image;
}
class ReloadGunUI;

class TutorialReload : public pr::Component {
public:
    pr::Ref<ReloadGunUI> _reloadGun;
    pr::Ref<pr::Animator> _animator;
    pr::Ref<pr::ui::Image> tutorialImage;
    bool isTutorialStart = false;

    void start() override;
    void update() override;
};
