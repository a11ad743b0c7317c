/*
 * Answers a rewarded-ad request with a timed notice: ShowRewardedAd clears AdShown, shows the
 * notice object and starts the routine that hides it after delay.
 */
#include "ads/AdManager.h"

#include "platform/core/Runtime.h"

PR_COMPONENT(AdManager) {
    t.field("sorrynoadsObj", &AdManager::sorrynoadsObj);
    t.field("delay", &AdManager::delay);
    t.method("ShowRewardedAd", &AdManager::ShowRewardedAd);
}

void AdManager::awake() {
    if (_Instance) return;  // the first one stays; later copies are inert
    _Instance = this;
    pr::keepAlive(&object());
}

void AdManager::ShowRewardedAd() {
    AdShown.clear();
    pr::SceneObject* notice = sorrynoadsObj.get();
    if (!notice || notice->activeSelf()) return;
    notice->setActive(true);
    startRoutine(hideNoticeLater());
}

pr::Routine AdManager::hideNoticeLater() {
    co_await pr::WaitSeconds{delay};
    // The reference is read again after the wait, since the notice may be gone by then.
    if (pr::SceneObject* notice = sorrynoadsObj.get()) notice->setActive(false);
}
