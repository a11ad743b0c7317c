#pragma once

#include <cstddef>
#include <vector>

namespace pr {

// Held / pressed-this-frame / released-this-frame flags for a fixed set of
// buttons (keys or mouse buttons). The edges are cleared at each frame start.
class ButtonStates {
public:
    explicit ButtonStates(std::size_t count);

    void clearEdges();
    void press(std::size_t button);
    void release(std::size_t button);
    void releaseAll();

    bool held(std::size_t button) const;
    bool pressed(std::size_t button) const;
    bool released(std::size_t button) const;
    bool anyPressed() const;

private:
    struct Flags {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    std::vector<Flags> buttons_;
};

}  // namespace pr
