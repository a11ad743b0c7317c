/*
 * Holds the non-owning pointer behind the static input calls; the fallback state is built on first
 * use.
 */
#include "platform/input/Input.h"

namespace pr {
namespace {

InputState* installed = nullptr;

InputState& defaultState() {
    static InputState state;
    return state;
}

}  // namespace

void Input::use(InputState* state) { installed = state; }

InputState& Input::state() { return installed ? *installed : defaultState(); }

}  // namespace pr
