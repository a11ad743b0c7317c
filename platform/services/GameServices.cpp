/*
 * Signing in copies the system user's name into one process-wide state, and reporting checks that
 * state before it writes to the preferences. While a runtime exists, completions go through
 * MainThreadQueue, so a callback never runs inside the call that took it. Without one,
 * authenticate finishes on the spot with its real result, while a report's callback gets false at
 * once even when its value was stored.
 */
#include "platform/services/GameServices.h"

#include "platform/prefs/Prefs.h"
#include "platform/services/AchievementsScreen.h"
#include "platform/services/MainThreadQueue.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace pr {

namespace {

struct SignIn {
    bool authenticated = false;
    std::string userName;
    float delay = 1.2f;
};

SignIn& signIn() {
    static SignIn state;
    return state;
}

// Runs a completion in the next frame; at once (failed) without a frame loop.
void complete(GameServices::Done done, bool success) {
    if (!done) return;
    if (!Runtime::current()) {
        done(false);
        return;
    }
    MainThreadQueue::post([done = std::move(done), success] { done(success); });
}

} // namespace

void GameServices::authenticate(Done done) {
    // The state changes only when this runs, so isAuthenticated() keeps its old answer during the
    // delay, and a signOut() made in that time is overwritten.
    auto finish = [done = std::move(done)] {
        SignIn& s = signIn();
        s.userName = systemUserName();
        s.authenticated = !s.userName.empty();
        if (done) done(s.authenticated);
    };
    if (Runtime::current()) MainThreadQueue::post(std::move(finish), signIn().delay);
    else finish();
}

bool GameServices::isAuthenticated() { return signIn().authenticated; }

std::string GameServices::localUserName() { return signIn().authenticated ? signIn().userName : std::string(); }

std::string GameServices::systemUserName() {
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name) return pw->pw_name;
    if (const char* user = std::getenv("USER"); user && *user) return user;
    return {};
}

std::string GameServices::progressKey(const std::string& id) { return "services.achievement." + id; }

void GameServices::reportProgress(const std::string& id, double percent, Done done) {
    if (!isAuthenticated() || id.empty()) {
        complete(std::move(done), false);
        return;
    }
    const float clamped = static_cast<float>(std::clamp(percent, 0.0, 100.0));
    const std::string key = progressKey(id);
    // Progress only rises: 40 reported after 60 leaves 60 stored and writes nothing, and 150 has
    // already been cut to 100. The caller is told true either way.
    if (clamped > Prefs::getFloat(key)) Prefs::setFloat(key, clamped);
    complete(std::move(done), true);
}

double GameServices::reportedProgress(const std::string& id) { return Prefs::getFloat(progressKey(id)); }

void GameServices::showAchievementsUI(std::vector<AchievementEntry> entries) {
    // Works on this function's own copy of the list. A flag the game has already set stays set,
    // even when the reported progress is below 100.
    for (AchievementEntry& e : entries)
        if (reportedProgress(e.id) >= 100) e.earned = true;
    AchievementsScreen::open(entries);
}

bool GameServices::achievementsUIShown() { return AchievementsScreen::isOpen(); }

float GameServices::signInDelay() { return signIn().delay; }
void GameServices::setSignInDelay(float seconds) { signIn().delay = std::max(seconds, 0.0f); }

void GameServices::signOut() {
    signIn().authenticated = false;
    signIn().userName.clear();
}

} // namespace pr
