#pragma once
// The platform's sign-in and achievements service, as a local stand-in: the
// player signs in as the system user after a short wait, achievement
// progress is kept in the preference store, and the achievements screen lists
// what the game describes with the earned ones marked. Callbacks arrive on
// the main thread in a later frame.
#include <functional>
#include <string>
#include <vector>

namespace pr {

struct AchievementEntry {
    std::string id;
    std::string title;
    std::string description;
    bool earned = false;  // the game's own record; reported completion counts too
};

class GameServices {
public:
    using Done = std::function<void(bool success)>;

    // Completes after signInDelay() real seconds; fails when no user name is found.
    static void authenticate(Done done);
    static bool isAuthenticated();
    // The signed-in user's name; "" while signed out.
    static std::string localUserName();
    // The system user's name ("" when it cannot be found).
    static std::string systemUserName();

    // Keeps the highest percentage reported for an id; fails signed out.
    static void reportProgress(const std::string& id, double percent, Done done);
    static double reportedProgress(const std::string& id);
    // The preference key that holds an achievement's reported progress.
    static std::string progressKey(const std::string& id);

    static void showAchievementsUI(std::vector<AchievementEntry> entries);
    static bool achievementsUIShown();

    static float signInDelay();
    static void setSignInDelay(float seconds);
    static void signOut();
};

} // namespace pr
