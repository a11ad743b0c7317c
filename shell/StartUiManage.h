#pragma once
// The agreement screen shown at every launch: the publisher's notice, then
// the driving home screen a few seconds after the player agrees.
#include "platform/core/Component.h"

namespace pr::ui {
class Text;
}

class StartUiManage : public pr::Component {
public:
    pr::Ref<pr::SceneObject> AgreeForm;
    pr::Ref<pr::SceneObject> SplashForm;
    pr::Ref<pr::ui::Text> AgreeContent;

    static constexpr float kEnterDelay = 3.0f;

    void OnClickAgree();
    void OnClickRefuse();
    void EnterGame();

    void start() override;
};
