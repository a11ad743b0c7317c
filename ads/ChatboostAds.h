#pragma once
// An ad network the game no longer shows: its calls do nothing, apart from
// the developer log and two scene jumps kept for old buttons.
#include "platform/core/Component.h"

#include <string>

class ChatboostAds : public pr::Component {
public:
    bool showInterstitial = true;

    void showAds();
    void RequestAds();
    void showAdsAgain();
    void SetupDelegates();
    void AddLog(const std::string& text);
    void LoadNextLev();
    void LoadPrevLev();
};
