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

    void onEnable() override;
    void update() override;

    void coinAdd(int money);
    void adShown();

private:
    // What the display shows while no addition of its own runs: a reward
    // credited elsewhere (a watched video) counts up to the new balance.
    int shownMoney_ = 0;
    int catchUpStep_ = 0;

    void followWallet();
    void showAmount(int amount);
    void setAnimatorFlag(bool running);
    void finishCount();
};
