#pragma once
// The store panel's coin counter: an addition counts up on screen in a
// hundredth of the amount per frame with the coin sound, and the wallet is
// written once, when the count ends.
#include "platform/core/Component.h"

#include <string>

namespace pr {
class Animator;
class AudioSource;
}
namespace pr::ui {
class Text;
}

class ShopeManager : public pr::Component {
public:
    int freeCoinAds = 0;
    pr::Ref<pr::ui::Text> gameMoneyText;
    pr::Ref<pr::Animator> gameMoneyAnimator;
    pr::Ref<pr::AudioSource> _audio;
    std::string _MoneyCollectingSoundClip = "coins";
    int currentGameMoney = 0;
    bool isUpdateGameMoney = false;
    int IncrementRatio = 0;
    int updateGameMoney = 0;
    bool isAudioPlay = false;

    void start() override;
    void update() override;

    void coinAdd(int money);
    void adShown();

private:
    void showAmount(int amount);
    void setAnimatorFlag(bool running);
    void finishCount();
};
