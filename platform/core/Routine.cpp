/*
 * Manages ownership of coroutine frames and fills in the wait records that tell the scheduler when
 * a suspended routine may go on.
 */
#include "platform/core/Routine.h"

#include "platform/core/Time.h"

namespace pr {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    // The scheduler compares this frame number with the current one, so a wait never ends in the
    // frame where it began.
    wait.frame = Time::frameCount();
    h.promise().wait = std::move(wait);
}

WaitSeconds::WaitSeconds(float seconds) {
    wait.kind = RoutineWait::Kind::ScaledSeconds;
    // The deadline counts from the construction of the object, not from the co_await.
    wait.until = Time::time() + seconds;
}

WaitRealSeconds::WaitRealSeconds(float seconds) {
    wait.kind = RoutineWait::Kind::RealSeconds;
    wait.until = Time::unscaledTime() + seconds;
}

NextFrame::NextFrame() { wait.kind = RoutineWait::Kind::NextFrame; }

WaitOperation::WaitOperation(std::shared_ptr<AsyncOperation> op) {
    wait.kind = RoutineWait::Kind::Operation;
    wait.operation = std::move(op);
}

WaitUntil::WaitUntil(std::function<bool()> condition) {
    wait.kind = RoutineWait::Kind::Condition;
    wait.condition = std::move(condition);
}

} // namespace pr
