/*
 * Runs timed commands against an InputState, on a clock that adds up frame times. Each advance()
 * first moves the running strokes along, then starts the commands that have come due, in list
 * order. Positions pass through resolve(), which gives pixels or reports the failure, and a failed
 * one makes perform() return before it changes anything. Since nextCommand_ only moves forward, a
 * command listed before an earlier one would hold that one back.
 */
#include "platform/input/ScriptPlayer.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/common.hpp>

namespace pr {
namespace {

const glm::vec2 referenceSize(1920.0f, 1080.0f);

// Frame times add up in floating point; a command due at 0.5 s must still run
// on the fifth frame of 0.1 s.
constexpr double timeTolerance = 1e-6;

}  // namespace

// The state and the error stream are kept by reference and must outlive the player.
ScriptPlayer::ScriptPlayer(InputScript script, InputState& state, std::ostream& errors)
    : script_(std::move(script)), state_(state), errors_(errors) {}

// The first call ignores its frame time, and a negative one later counts as zero, so time never
// runs back. One long frame can run several commands.
void ScriptPlayer::advance(float unscaledDt) {
    // The first frame is the script's time 0.
    if (started_) time_ += std::max(0.0f, unscaledDt);
    started_ = true;
    // Strokes already under way go first, so a finger lifted at this time is
    // free for a command that puts it down again at this time.
    continueStrokes();
    const std::vector<ScriptCommand>& commands = script_.commands();
    while (nextCommand_ < commands.size() && commands[nextCommand_].time <= time_ + timeTolerance)
        run(commands[nextCommand_++]);
}

bool ScriptPlayer::finished() const {
    // A finger still held by a 'down' command, or a request not yet taken, doesn't keep the script
    // from being finished.
    return nextCommand_ == script_.commands().size() && strokes_.empty();
}

std::vector<ScriptRequest> ScriptPlayer::takeRequests() { return std::exchange(requests_, {}); }

void ScriptPlayer::continueStrokes() {
    // The predicate does the work too: it moves or lifts the finger, and its result decides
    // whether the stroke stays in the list.
    std::erase_if(strokes_, [this](const ActiveStroke& stroke) { return stepStroke(stroke); });
}

bool ScriptPlayer::stepStroke(const ActiveStroke& stroke) {
    // Testing the end first also guards the division below: a stroke of zero duration ends here.
    if (time_ + timeTolerance >= stroke.end) {
        state_.pointerUp(stroke.finger, stroke.to);
        return true;
    }
    // A stroke from 1.0 s to 1.5 s is at 0.2 / 0.5 = 0.4 of its way at 1.2 s.
    const double progress = (time_ - stroke.start) / (stroke.end - stroke.start);
    state_.pointerMove(stroke.finger, glm::mix(stroke.from, stroke.to, static_cast<float>(progress)));
    return false;
}

void ScriptPlayer::run(const ScriptCommand& command) {
    std::visit([&](const auto& action) { perform(action, command); }, command.action);
}

void ScriptPlayer::perform(const StrokeCommand& stroke, const ScriptCommand& command) {
    const std::optional<glm::vec2> from = resolve(stroke.from, command.line);
    if (!from) return;
    // Without a second point the finger rests where it began. Both points are resolved before
    // pointerDown(), so a missing target can't leave a finger down.
    const std::optional<glm::vec2> to = stroke.to ? resolve(*stroke.to, command.line) : from;
    if (!to) return;
    state_.pointerDown(stroke.finger, *from);
    // Timing counts from the command's time, not the frame's: a 0.3 s stroke due at 1.0 s but run
    // at 1.03 s starts a tenth of the way along.
    const ActiveStroke active{*from, *to, command.time, command.time + stroke.duration, stroke.finger};
    if (!stepStroke(active)) strokes_.push_back(active);
}

void ScriptPlayer::perform(const FingerDownCommand& down, const ScriptCommand& command) {
    const std::optional<glm::vec2> at = resolve(down.at, command.line);
    if (!at) return;
    state_.pointerDown(down.finger, *at);
    heldFingers_[down.finger] = *at;
}

void ScriptPlayer::perform(const FingerUpCommand& up, const ScriptCommand& command) {
    // Only 'down' commands fill heldFingers_, so a finger moved by a stroke can't be lifted from
    // here.
    const auto held = heldFingers_.find(up.finger);
    if (held == heldFingers_.end()) {
        report(command.line, "finger " + std::to_string(up.finger) + " is not down");
        return;
    }
    const std::optional<glm::vec2> at = up.at ? resolve(*up.at, command.line) : held->second;
    // The finger stays in heldFingers_ when the target isn't found, so a later 'up' can still lift
    // it.
    if (!at) return;
    state_.pointerUp(up.finger, *at);
    heldFingers_.erase(held);
}

void ScriptPlayer::perform(const PadCommand& pad, const ScriptCommand&) {
    if (pad.down) state_.gamepadButtonDown(pad.button);
    else state_.gamepadButtonUp(pad.button);
}

void ScriptPlayer::perform(const KeyCommand& key, const ScriptCommand&) {
    if (key.down) state_.keyDown(key.key);
    else state_.keyUp(key.key);
}

void ScriptPlayer::perform(const TiltCommand& tilt, const ScriptCommand&) { state_.setTilt(tilt.acceleration); }

void ScriptPlayer::perform(const FocusCommand& focus, const ScriptCommand&) { state_.setFocused(focus.focused); }

void ScriptPlayer::perform(const ScriptRequest& request, const ScriptCommand&) { requests_.push_back(request); }

std::optional<glm::vec2> ScriptPlayer::resolve(const ScriptPoint& point, int line) {
    switch (point.space) {
        case ScriptPoint::Space::Reference:
            // On a 1280 x 720 screen, (960, 540) becomes (640, 360).
            return point.xy * glm::vec2(state_.screenSize()) / referenceSize;
        case ScriptPoint::Space::Pixels:
            return point.xy;
        case ScriptPoint::Space::Target:
            break;
    }
    // With no resolver set, each target counts as not found.
    if (std::optional<glm::vec2> found = resolver_ ? resolver_(point.target) : std::nullopt) return found;
    report(line, "target @" + point.target + " not found");
    return std::nullopt;
}

void ScriptPlayer::report(int line, std::string_view message) {
    errors_ << script_.source() << ':' << line << ": " << message << ", command skipped\n";
}

}  // namespace pr
