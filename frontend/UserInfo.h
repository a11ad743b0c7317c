#pragma once
// The driving home's profile strip: the default player name, the picture and
// the balance in plain digits, kept current every frame.
#include "platform/core/Component.h"

#include <string>

namespace pr::ui {
class Image;
class Text;
}

class UserInfo : public pr::Component {
public:
    pr::Ref<pr::ui::Image> profileIMG;
    pr::Ref<pr::ui::Text> HomeusernameTxt;
    pr::Ref<pr::ui::Text> TotalScore;
    std::string profileSP;

    void start() override;
    void update() override;
};
