#include "shell/StartPromp.h"

#include "platform/core/Time.h"
#include "platform/prefs/Prefs.h"

PR_COMPONENT(StartPromp) {
    t.field("splashScreen", &StartPromp::splashScreen);
    t.field("timer", &StartPromp::timer);
    t.method("Nothanks", &StartPromp::Nothanks);
    t.method("Yes_sure", &StartPromp::Yes_sure);
}

bool StartPromp::startup = false;

void StartPromp::start() {
    if (splashScreen) splashScreen->setActive(!startup);
}

// With a splash picture the prompt is dealt with in its first frame; the
// timer only matters when none is configured.
void StartPromp::update() {
    if (timer >= 0) timer -= pr::Time::deltaTime();
    if (timer <= 0 && !startup) {
        timer = 0;
        dismiss();
    }
    if (!startup && splashScreen) dismiss();
}

void StartPromp::dismiss() {
    if (splashScreen) splashScreen->setActive(false);
    startup = true;
    pr::Prefs::setInt(kSplashadsKey, 1);
}

void StartPromp::onDestroy() { pr::Prefs::setInt(kSplashadsKey, 0); }

void StartPromp::Nothanks() { startup = true; }

void StartPromp::Yes_sure() { startup = true; }
