#pragma once
// Holds the player's answer to the ad-consent prompt. The answer is kept
// under "myconcent" (1 accepted, 2 denied, missing before any answer), and
// the prompt shows at every start until the player has answered once.
#include "platform/core/Component.h"

#include <string>
#include <string_view>

enum class GDPRConsent { Unset = 0, Accept = 1, Deny = 2 };
PR_ENUM(GDPRConsent, "Unset", "Accept", "Deny");

class adMobManager : public pr::Component {
public:
    static constexpr std::string_view kConsentKey = "myconcent";

    static inline pr::Ref<adMobManager> _instance;
    static inline pr::Ref<adMobManager> myAdmobInstance;
    std::string consent = "0";  // "1" when the player denied consent
    int value = 0;
    pr::Ref<pr::SceneObject> concentPromptObj;

    void awake() override;
    void start() override;

    void SetGameConsent(GDPRConsent answer);
    // The prompt's buttons pass the answer as its number.
    void SetGameConsent(int answer);
};
