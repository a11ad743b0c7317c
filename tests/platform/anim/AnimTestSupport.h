#pragma once
// The animated target of the tests: numeric fields of each kind and an
// operation clip events call. A runtime on the anim fixtures with an empty
// scene for objects built in code, and captured warnings and errors.
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <string>
#include <vector>

namespace pr::anim::test {

class AnimProbe : public Component {
public:
    float level = 0;
    int count = 0;
    Vec2 offset{0, 0};
    Color color{1, 1, 1, 1};
    std::vector<int> marks;
    void mark(int value) { marks.push_back(value); }
};

class AnimWorld {
public:
    // Frames of an exact binary fraction keep normalised times exact.
    static constexpr float kStep = 0.25f;

    AnimWorld();
    ~AnimWorld();

    Runtime rt{PRECINCT_FIXTURES_DIR "/anim"};
    std::vector<std::string> messages;

    // "Door" with children "Panel" and "Badge" (inactive) and an AnimProbe.
    SceneObject& door();
    void step(int frames = 1, float dt = kStep);
    bool logged(const std::string& fragment) const;

private:
    LogSink oldSink_;
};

} // namespace pr::anim::test
