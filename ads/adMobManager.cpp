/*
 * Keeps a single consent object across scene loads and turns the stored answer into the consent
 * string. awake settles which copy stays, start reads the preference, and SetGameConsent writes a
 * new answer.
 */
#include "ads/adMobManager.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"

using pr::Prefs;

PR_COMPONENT(adMobManager) {
    t.field("consent", &adMobManager::consent);
    t.field("value", &adMobManager::value);
    t.field("concentPromptObj", &adMobManager::concentPromptObj);
    t.method("SetGameConsent", static_cast<void (adMobManager::*)(int)>(&adMobManager::SetGameConsent));
}

void adMobManager::awake() {
    // A later copy destroys its own object and returns before it can replace _instance.
    if (_instance && _instance.get() != this) {
        pr::destroy(&object());
        return;
    }
    _instance = this;
}

void adMobManager::start() {
    pr::keepAlive(&object());
    myAdmobInstance = this;
    value = Prefs::getInt(kConsentKey);
    pr::SceneObject* prompt = concentPromptObj.get();
    // Shown at every start until the player has answered once.
    if (prompt) prompt->setActive(value == 0);
    consent = value == 0 || value == 1 ? "0" : "1";
}

void adMobManager::SetGameConsent(GDPRConsent answer) {
    const bool denied = answer == GDPRConsent::Deny;
    consent = denied ? "1" : "0";
    Prefs::setInt(kConsentKey, denied ? 2 : 1);
}

void adMobManager::SetGameConsent(int answer) {
    // Numbers above 1 all count as Deny: 3 sets consent to "1" and stores 2.
    SetGameConsent(answer > 1 ? GDPRConsent::Deny : answer == 1 ? GDPRConsent::Accept : GDPRConsent::Unset);
}
