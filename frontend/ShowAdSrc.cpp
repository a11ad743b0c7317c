/*
 * Requests the ads of a free-coin panel and credits their rewards in separate steps. The OnClick
 * methods ask for a rewarded video under a tag, and the VideoGet methods add the coins.
 */
#include "frontend/ShowAdSrc.h"

#include "platform/services/GameEntry.h"
#include "shell/PlayerPrefHelper.h"

PR_COMPONENT(ShowAdSrc) {
    t.method("OnClickGetCoin500", &ShowAdSrc::OnClickGetCoin500);
    t.method("OnClickGetCoin500_1", &ShowAdSrc::OnClickGetCoin500_1);
    t.method("OnClickGetCoin1000", &ShowAdSrc::OnClickGetCoin1000);
    t.method("VideoGetCoin500", &ShowAdSrc::VideoGetCoin500);
    t.method("VideoGetCoin1000", &ShowAdSrc::VideoGetCoin1000);
}

void ShowAdSrc::onEnable() { pr::GameEntry::Ad().ShowInterstitialAd({}); }

void ShowAdSrc::OnClickGetCoin500() { pr::GameEntry::Ad().ShowRewardedVideoAd({"AddMoney500"}); }
// Forwards to the first offer, so both buttons request the same AddMoney500 tag.
void ShowAdSrc::OnClickGetCoin500_1() { OnClickGetCoin500(); }
void ShowAdSrc::OnClickGetCoin1000() { pr::GameEntry::Ad().ShowRewardedVideoAd({"AddMoney1000"}); }
void ShowAdSrc::VideoGetCoin500() { PlayerPrefHelper::addGameMoney(500); }
void ShowAdSrc::VideoGetCoin1000() { PlayerPrefHelper::addGameMoney(1000); }
