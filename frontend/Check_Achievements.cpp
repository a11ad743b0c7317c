/*
 * Keeps earned achievements as flags in the preferences and mirrors them to the platform's game
 * service. One table of member pointers ties each configured name and service id to its texts, and
 * both the list shown to the player and the repeated reporting walk that table. UnlockAchievements
 * stores the flag whether or not anyone is signed in, and CheckAchivments can send stored flags
 * again later. LogIn gets its answer through a callback, which updates the stored player name and
 * the profile name.
 */
#include "frontend/Check_Achievements.h"

#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/services/GameServices.h"
#include "shell/PlayerPrefHelper.h"

using pr::GameServices;
using pr::Prefs;

PR_COMPONENT(Check_Achievements) {
    t.field("Complete_1st_mission", &Check_Achievements::Complete_1st_mission);
    t.field("Complete_1st_mission_ID", &Check_Achievements::Complete_1st_mission_ID);
    t.field("Shooter_in_full_streak", &Check_Achievements::Shooter_in_full_streak);
    t.field("Shooter_in_full_streak_ID", &Check_Achievements::Shooter_in_full_streak_ID);
    t.field("Mode1_champion", &Check_Achievements::Mode1_champion);
    t.field("Mode1_champion_ID", &Check_Achievements::Mode1_champion_ID);
    t.field("Mode2_champion", &Check_Achievements::Mode2_champion);
    t.field("Mode2_champion_ID", &Check_Achievements::Mode2_champion_ID);
    t.field("Weapon_master", &Check_Achievements::Weapon_master);
    t.field("Weapon_master_ID", &Check_Achievements::Weapon_master_ID);
    t.field("Weapon_expert", &Check_Achievements::Weapon_expert);
    t.field("Weapon_expert_ID", &Check_Achievements::Weapon_expert_ID);
    t.field("Professional_bottle_shooter", &Check_Achievements::Professional_bottle_shooter);
    t.field("Professional_bottle_shooter_ID", &Check_Achievements::Professional_bottle_shooter_ID);
    t.field("Survivor", &Check_Achievements::Survivor);
    t.field("Survivor_ID", &Check_Achievements::Survivor_ID);
    t.field("Professional_Guns_improvements", &Check_Achievements::Professional_Guns_improvements);
    t.field("Professional_Guns_improvements_ID", &Check_Achievements::Professional_Guns_improvements_ID);
    t.field("Professional_Skills_enhancement", &Check_Achievements::Professional_Skills_enhancement);
    t.field("Professional_Skills_enhancement_ID", &Check_Achievements::Professional_Skills_enhancement_ID);
    t.field("_myImage", &Check_Achievements::_myImage);
    t.field("profileName", &Check_Achievements::profileName);
    t.field("signInOnStart", &Check_Achievements::signInOnStart);
    t.method("ShowAchievements", &Check_Achievements::ShowAchievements);
    t.method("LogIn", &Check_Achievements::LogIn);
    t.method("CheckAchivments", &Check_Achievements::CheckAchivments);
}

namespace {
void reportComplete(const std::string& id) {
    // A report made while signed out is dropped here; the stored flag remains, so a later
    // CheckAchivments can send it. Progress is a percentage, so 100 means complete.
    if (GameServices::isAuthenticated()) GameServices::reportProgress(id, 100, nullptr);
}
} // namespace

void Check_Achievements::awake() {
    if (_Instance) return;  // the first one stays; later copies are inert
    _Instance = this;
    pr::keepAlive(&object());
}

void Check_Achievements::start() {
    // The early return in awake does not keep a later copy from starting, so the instance is
    // compared again here to stop that copy from signing in a second time.
    if (!signInOnStart || _Instance.get() != this) return;
    LogIn();
    CheckAchivments();
}

const std::vector<Check_Achievements::Achievement>& Check_Achievements::achievements() {
    using C = Check_Achievements;
    // The entries hold pointers to members, not the strings themselves, so the list is built once,
    // serves any instance and sees the names and ids that instance has at the time of reading.
    static const std::vector<Achievement> all = {
        {&C::Complete_1st_mission, &C::Complete_1st_mission_ID, "初出茅庐", "完成靶场第 1 关"},
        {&C::Shooter_in_full_streak, &C::Shooter_in_full_streak_ID, "连战连捷", "不离开靶场连续完成 4 关"},
        {&C::Mode1_champion, &C::Mode1_champion_ID, "靶场冠军", "完成靶场第 20 关"},
        {&C::Mode2_champion, &C::Mode2_champion_ID, "酒吧冠军", "完成酒吧第 20 关"},
        {&C::Weapon_master, &C::Weapon_master_ID, "武器大师", "用金币买下一把枪"},
        {&C::Weapon_expert, &C::Weapon_expert_ID, "武器专家", "买下武器商店的最后一把枪"},
        {&C::Professional_bottle_shooter, &C::Professional_bottle_shooter_ID, "神射手", "酒吧第 20 关不误伤任何人"},
        {&C::Survivor, &C::Survivor_ID, "绝处逢生", "看视频后继续失败的关卡"},
        {&C::Professional_Guns_improvements, &C::Professional_Guns_improvements_ID, "改装专家", "把一把枪升到满级"},
        {&C::Professional_Skills_enhancement, &C::Professional_Skills_enhancement_ID, "精益求精", "反复练习，技艺大增"},
    };
    return all;
}

bool Check_Achievements::isEarned(const Achievement& a) const {
    const std::string& name = this->*a.name;
    const std::string& id = this->*a.id;
    // Either source is enough: the local flag covers an achievement earned while signed out, and
    // the service covers one that has no flag in this store. An empty name or id skips its half,
    // so a pair with both empty never counts as earned.
    return (!name.empty() && Prefs::getInt(name) == 1) || (!id.empty() && GameServices::reportedProgress(id) >= 100);
}

void Check_Achievements::UnlockAchievements(const std::string& name, const std::string& id) {
    if (name.empty()) return;  // an unconfigured pair must not write an empty key
    // The flag is written before the report and does not depend on it. Unlocking again stores the
    // same 1 and sends the report once more.
    Prefs::setInt(name, 1);
    if (!id.empty()) reportComplete(id);
}

void Check_Achievements::ShowAchievements() {
    std::vector<pr::AchievementEntry> entries;
    // An entry without a service id is identified by its preference name instead, so it can still
    // be listed.
    for (const Achievement& a : achievements())
        entries.push_back({(this->*a.id).empty() ? this->*a.name : this->*a.id, a.title, a.description, isEarned(a)});
    GameServices::showAchievementsUI(std::move(entries));
}

void Check_Achievements::LogIn() {
    // The callback may run after this component is gone, so it holds a Ref and tests it before
    // touching profileName; the preference is written either way. The success flag is ignored and
    // the returned name decides: an empty one shows the default.
    GameServices::authenticate([self = pr::Ref<Check_Achievements>(this)](bool) {
        const std::string name = GameServices::localUserName();
        Prefs::setString(PlayerPrefHelper::PLAYER_NAME, name);
        if (Check_Achievements* me = self.get()) me->profileName = name.empty() ? kDefaultName : name;
    });
    // This does not wait for the callback, so a player with no stored name has the default to show
    // in the meantime.
    if (Prefs::getString(PlayerPrefHelper::PLAYER_NAME).empty()) profileName = kDefaultName;
}

void Check_Achievements::CheckAchivments() {
    for (const Achievement& a : achievements()) {
        const std::string& name = this->*a.name;
        // Only local flags are sent. Testing isEarned instead would also resend achievements that
        // the service already holds as complete.
        if (!name.empty() && Prefs::getInt(name) == 1 && !(this->*a.id).empty()) reportComplete(this->*a.id);
    }
}
