#pragma once
// The one place the game talks to about achievements and the player's
// profile: it signs the player in, keeps the display name and picture for the
// shared frame, records announced achievements and reports earned ones to the
// platform's achievements service. It survives scene loads.
#include "platform/core/Component.h"

#include <string>
#include <vector>

class Check_Achievements : public pr::Component {
public:
    std::string Complete_1st_mission, Complete_1st_mission_ID;
    std::string Shooter_in_full_streak, Shooter_in_full_streak_ID;
    std::string Mode1_champion, Mode1_champion_ID;
    std::string Mode2_champion, Mode2_champion_ID;
    std::string Weapon_master, Weapon_master_ID;
    std::string Weapon_expert, Weapon_expert_ID;
    std::string Professional_bottle_shooter, Professional_bottle_shooter_ID;
    std::string Survivor, Survivor_ID;
    std::string Professional_Guns_improvements, Professional_Guns_improvements_ID;
    std::string Professional_Skills_enhancement, Professional_Skills_enhancement_ID;
    std::string _myImage;
    std::string profileName;
    // Signs in and reports earned achievements when the component starts.
    bool signInOnStart = false;

    static inline pr::Ref<Check_Achievements> _Instance;
    static Check_Achievements* instance() { return _Instance.get(); }

    // The name shown while nobody is signed in.
    static constexpr const char* kDefaultName = "玩家";

    void awake() override;
    void start() override;

    // Stores 1 under the achievement's name and reports it when signed in.
    void UnlockAchievements(const std::string& name, const std::string& id);
    // The list of the ten achievements, earned ones marked.
    void ShowAchievements();
    void LogIn();
    void CheckAchivments();

    struct Achievement {
        std::string Check_Achievements::*name;
        std::string Check_Achievements::*id;
        const char* title;        // what the player reads
        const char* description;  // how it is earned
    };
    // The ten, in declaration order.
    static const std::vector<Achievement>& achievements();
    // 1 stored under the name, or reported complete to the service.
    bool isEarned(const Achievement& achievement) const;
};
