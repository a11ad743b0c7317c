/*
 * Makes AnimProbe reachable by name for clips, tweens and clip events, and builds the small world
 * the animation tests run in, whose log sink collects messages in place of the previous one.
 */
#include "AnimTestSupport.h"

#include "platform/core/SceneObject.h"

namespace pr {
using anim::test::AnimProbe;
// marks is not registered here; the tests that expect a "no field" error depend on that.
PR_COMPONENT(AnimProbe) {
    t.field("level", &AnimProbe::level);
    t.field("count", &AnimProbe::count);
    t.field("offset", &AnimProbe::offset);
    t.field("color", &AnimProbe::color);
    t.method("mark", &AnimProbe::mark);
}
} // namespace pr

namespace pr::anim::test {

AnimWorld::AnimWorld() {
    rt.makeCurrent();
    rt.scenes().createScene("Test");
    oldSink_ = setLogSink([this](LogLevel, const std::string& m) { messages.push_back(m); });
}

// The installed sink captures this, so it must go before messages does.
AnimWorld::~AnimWorld() { setLogSink(oldSink_); }

SceneObject& AnimWorld::door() {
    SceneObject* root = rt.createObject("Door");
    rt.createObject("Panel", root);
    rt.createObject("Badge", root)->setActive(false);
    root->addComponent<AnimProbe>();
    return *root;
}

void AnimWorld::step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) rt.frame(dt);
}

bool AnimWorld::logged(const std::string& fragment) const {
    for (const std::string& m : messages)
        if (m.find(fragment) != std::string::npos) return true;
    return false;
}

} // namespace pr::anim::test
