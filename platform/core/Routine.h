#pragma once
// Timed routines: C++20 coroutines run by the runtime once per frame.
//
//   Routine LevelManager::LevelComplete(float time) {
//       co_await WaitSeconds{time};   // scaled time: frozen at time scale 0
//       ...
//   }
//   startRoutine(LevelComplete(1));
//
// A routine can wait for scaled seconds, unscaled seconds, the next frame,
// a scene-load operation, a condition, or another routine (co_await it).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace pr {

struct AsyncOperation;
using RoutineId = std::uint64_t;

struct RoutineWait {
    enum class Kind { None, NextFrame, ScaledSeconds, RealSeconds, Operation, Condition };
    Kind kind = Kind::None;
    double until = 0;            // clock value for the two seconds kinds
    std::uint64_t frame = 0;     // frame in which the wait began
    std::shared_ptr<AsyncOperation> operation;
    std::function<bool()> condition;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;  // routine awaited by this one
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it to its end as a nested step of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept { parent.promise().child = release(); }
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

// Scaled seconds of game time.
struct WaitSeconds : detail::WaitAwaiter {
    explicit WaitSeconds(float seconds);
};
// Unscaled seconds: keeps running while the game is paused.
struct WaitRealSeconds : detail::WaitAwaiter {
    explicit WaitRealSeconds(float seconds);
};
struct NextFrame : detail::WaitAwaiter {
    NextFrame();
};
// Until a scene load (or unload) operation is done.
struct WaitOperation : detail::WaitAwaiter {
    explicit WaitOperation(std::shared_ptr<AsyncOperation> op);
};
// Until the condition holds; checked once per frame.
struct WaitUntil : detail::WaitAwaiter {
    explicit WaitUntil(std::function<bool()> condition);
};

} // namespace pr
