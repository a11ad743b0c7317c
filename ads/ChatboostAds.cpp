/*
 * Registers a field and methods by name. The four ad methods have empty bodies, while AddLog
 * passes its text to the log.
 */
#include "ads/ChatboostAds.h"

#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"

PR_COMPONENT(ChatboostAds) {
    t.field("showInterstitial", &ChatboostAds::showInterstitial);
    t.method("showAds", &ChatboostAds::showAds);
    t.method("RequestAds", &ChatboostAds::RequestAds);
    t.method("showAdsAgain", &ChatboostAds::showAdsAgain);
    t.method("SetupDelegates", &ChatboostAds::SetupDelegates);
    t.method("AddLog", &ChatboostAds::AddLog);
    t.method("LoadNextLev", &ChatboostAds::LoadNextLev);
    t.method("LoadPrevLev", &ChatboostAds::LoadPrevLev);
}

void ChatboostAds::showAds() {}
void ChatboostAds::RequestAds() {}
void ChatboostAds::showAdsAgain() {}
void ChatboostAds::SetupDelegates() {}

void ChatboostAds::AddLog(const std::string& text) { pr::logInfo(text); }

// The targets are the fixed numbers 1 and 0, not steps from the current scene, so calling
// LoadNextLev twice asks for scene 1 both times.
void ChatboostAds::LoadNextLev() { pr::Scenes::load(1); }
void ChatboostAds::LoadPrevLev() { pr::Scenes::load(0); }
