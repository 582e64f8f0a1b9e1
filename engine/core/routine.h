#pragma once
// Routines: timed behaviour written as C++20 coroutines that read like the behaviour:
//
//     Routine Door::SwingRoutine() {
//         co_await WaitForSeconds(0.5f);
//         Audio::Play("click");
//     }
//
// A routine is started with Component::StartCoroutine, runs at once up to its first wait, and
// is resumed by the world's scheduler in the routine phase of a later frame. It belongs to its
// component's object and ends (is destroyed mid-wait) with it. Waits count game time. A routine
// may await another routine: `co_await OtherRoutine();` runs it to completion first.
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/coroutine.h"

namespace lh {

// What the current step of a routine waits for.
struct RoutineWait {
    enum class Kind { None, GameTime, RealTime, Frames, Until };
    Kind kind = Kind::None;
    double until = 0;  // GameTime / RealTime: the clock value to reach
    long frame = 0;    // Frames: resume in the routine phase of this frame or later
    std::function<bool()> predicate;
};

// Shared by a top-level routine and every routine it awaits: which frame to resume next and
// what it waits for.
struct RoutineState {
    co::coroutine_handle<> resumePoint;
    RoutineWait wait;
};

class Routine {
public:
    struct promise_type {
        co::coroutine_handle<> continuation;
        Routine get_return_object() {
            return Routine(co::coroutine_handle<promise_type>::from_promise(*this));
        }
        co::suspend_always initial_suspend() noexcept { return {}; }
        // Without symmetric transfer: true while the awaiting routine's await_suspend runs
        // this one, which then goes on by itself if this one ends at once.
        bool startingInline = false;
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
#if defined(LH_NO_SYMMETRIC_TRANSFER)
            // Not inlined: inlined, the resume at its end would become a tail call again.
            [[gnu::noinline]] void await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation && !p.startingInline) p.continuation.resume();
            }
#else
            co::coroutine_handle<> await_suspend(co::coroutine_handle<promise_type> h) noexcept {
                auto c = h.promise().continuation;
                return c ? c : co::noop_coroutine();
            }
#endif
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine() = default;
    explicit Routine(co::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a routine runs it as part of the awaiting one.
    bool await_ready() const noexcept { return done(); }
#if defined(LH_NO_SYMMETRIC_TRANSFER)
    // Runs the awaited routine now; false (the parent goes on at once) when it ended without
    // waiting, else its end resumes the parent.
    bool await_suspend(co::coroutine_handle<> parent) noexcept {
        promise_type& p = handle_.promise();
        p.continuation = parent;
        p.startingInline = true;
        handle_.resume();
        p.startingInline = false;
        return !handle_.done();
    }
#else
    co::coroutine_handle<> await_suspend(co::coroutine_handle<> parent) noexcept {
        handle_.promise().continuation = parent;
        return handle_;
    }
#endif
    void await_resume() noexcept {}

    co::coroutine_handle<promise_type> handle() const { return handle_; }

private:
    co::coroutine_handle<promise_type> handle_;
};

namespace detail {
// The state of the routine being resumed right now (set by the scheduler around a resume).
RoutineState* CurrentRoutineState();
void SetCurrentRoutineState(RoutineState* state);
double GameTimeNow();
double RealTimeNow();
long FrameNow();

// Says that a wait ran outside a started routine, then ends the process.
[[noreturn]] void FailUnscheduledWait();

struct WaitAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(co::coroutine_handle<> h) {
        RoutineState* s = CurrentRoutineState();
        // A routine must be started with StartCoroutine; anything else cannot be resumed.
        if (!s) FailUnscheduledWait();
        s->resumePoint = h;
        s->wait = std::move(wait);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of game time (stands still while the time scale is 0). Resumes on a later
// frame even for 0.
detail::WaitAwaiter WaitForSeconds(double seconds);
// Waits `seconds` of unscaled real time.
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
// Resumes in the next frame's routine phase.
detail::WaitAwaiter NextFrame();
// Resumes in the first routine phase (from the next frame on) in which `predicate` is true.
// GCC 12 destroys a capturing lambda twice when it is a temporary inside a co_await expression,
// so never write `co_await WaitUntil([ptr] {...})` with captures that own something: bind the
// awaiter to a variable first, or use WaitForDone.
detail::WaitAwaiter WaitUntil(std::function<bool()> predicate);
// Resumes once `op->isDone` (downloads, scene loads, review flows): `co_await WaitForDone(op);`
template <class Op>
detail::WaitAwaiter WaitForDone(const std::shared_ptr<Op>& op) {
    return WaitUntil([op] { return op->isDone; });
}

}  // namespace lh
