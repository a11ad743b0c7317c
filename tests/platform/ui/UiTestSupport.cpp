/*
 * Drives a fixture scene frame by frame with input of its own and turns presses, slides and
 * scripts into input events followed by frames. The pointer helpers step after every event, so a
 * caller can check results straight away.
 */
#include "UiTestSupport.h"

#include "platform/input/InputScript.h"
#include "platform/ui/EventSystem.h"

#include <gtest/gtest.h>

namespace pr::ui::test {

PR_COMPONENT(Counter) {
    t.method("Add", &Counter::Add);
    t.method("Scale", &Counter::Scale);
}

// Input and screen size go in before the scene loads, so the first frame already sees them.
UiWorld::UiWorld(const std::string& scene, glm::ivec2 screen) {
    Input::use(&input);
    input.setScreenSize(screen.x, screen.y);
    EXPECT_TRUE(rt.scenes().loadBuildList());
    rt.scenes().load(scene);
    step();
}

// The input state is a member, so the global pointer is cleared before it dies.
UiWorld::~UiWorld() { Input::use(nullptr); }

SceneObject& UiWorld::find(const std::string& path) {
    SceneObject* o = rt.find(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o;
}

Counter& UiWorld::counter() { return *find("Logic").getComponent<Counter>(); }

void UiWorld::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (player_) player_->advance(kStep);
        input.beginFrame(kStep);
        rt.frame(kStep);
    }
}

void UiWorld::press(Vec2 at, int finger) {
    input.pointerDown(finger, at);
    fingerAt_ = at;
    step();
}

void UiWorld::moveTo(Vec2 at, int finger) {
    input.pointerMove(finger, at);
    fingerAt_ = at;
    step();
}

// Lifts where the last press or move left fingerAt_, which is one position shared by all finger
// ids.
void UiWorld::release(int finger) {
    input.pointerUp(finger, fingerAt_);
    step();
}

void UiWorld::tap(Vec2 at, int finger) {
    press(at, finger);
    release(finger);
}

void UiWorld::drag(Vec2 from, Vec2 to, int frames, int finger) {
    press(from, finger);
    // With five frames the stops are at 0.2, 0.4 and so on; the last is exactly `to`.
    for (int i = 1; i <= frames; ++i) moveTo(glm::mix(from, to, static_cast<float>(i) / frames), finger);
    release(finger);
}

void UiWorld::play(const std::string& script) {
    player_ = std::make_unique<ScriptPlayer>(InputScript::parse(script), input);
    player_->setTargetResolver(EventSystem::scriptTargetResolver());
}

} // namespace pr::ui::test
