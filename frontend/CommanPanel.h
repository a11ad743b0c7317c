#pragma once
// The shared frame over the shooting home's sub-screens: the coin balance,
// grouped by thousands and refreshed whenever the wallet changes, the
// player's name and picture, and a +500 coins video offer.
#include "platform/core/Component.h"

#include <string>

namespace pr::ui {
class Image;
class Text;
}

class CommanPanel : public pr::Component {
public:
    pr::Ref<pr::ui::Text> UserNameText;
    pr::Ref<pr::ui::Image> UserImage;
    pr::Ref<pr::ui::Text> GameMoneyText;
    int GameMoneyValue = 0;

    void start() override;
    void update() override;

    void OnClickGetCoin500();
    void VideoGetCoin500();

    // 1234567 -> "1,234,567"; negative amounts keep their sign in front.
    static std::string makeVisibleMoney(int Money);

private:
    void showMoney(int money);
};
