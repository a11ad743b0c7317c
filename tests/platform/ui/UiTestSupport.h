#pragma once
// A runtime on the ui fixtures with its own input state, stepped one frame
// at a time the way the program does it: script, input, then the frame.
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/ScriptPlayer.h"

#include <memory>
#include <string>

namespace pr::ui::test {

// Records the operations persistent calls reach.
class Counter : public Component {
public:
    int total = 0;
    float factor = 1.0f;
    void Add(int amount) { total += amount; }
    void Scale(float by) { factor *= by; }
};

class UiWorld {
public:
    static constexpr float kStep = 0.02f;

    explicit UiWorld(const std::string& scene, glm::ivec2 screen = {1920, 1080});
    ~UiWorld();

    SceneObject& find(const std::string& path);
    Counter& counter();

    void step(int frames = 1);
    void press(Vec2 at, int finger = 0);
    void moveTo(Vec2 at, int finger = 0);
    void release(int finger = 0);
    void tap(Vec2 at, int finger = 0);
    // Press, slide in `frames` equal steps, release.
    void drag(Vec2 from, Vec2 to, int frames = 5, int finger = 0);
    void play(const std::string& script);

    Runtime rt{PRECINCT_FIXTURES_DIR "/ui"};
    InputState input;

private:
    std::unique_ptr<ScriptPlayer> player_;
    Vec2 fingerAt_{0.0f};
};

} // namespace pr::ui::test
