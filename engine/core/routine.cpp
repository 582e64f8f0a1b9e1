/*
 * Builds the waits that routines await and holds the pointer to the state of the routine being
 * resumed. Each wait is only a record of a clock value, frame or condition; awaiting it moves that
 * record into the current RoutineState.
 */
#include "engine/core/routine.h"

#include <cstdio>

#include "engine/core/world.h"

namespace lh {

namespace detail {
namespace {
// While this is null, awaiting a wait ends the process through FailUnscheduledWait.
RoutineState* gCurrent = nullptr;
}
RoutineState* CurrentRoutineState() { return gCurrent; }
void SetCurrentRoutineState(RoutineState* state) { gCurrent = state; }
double GameTimeNow() { return World::current().time(); }
double RealTimeNow() { return World::current().realtimeSinceStartup(); }
long FrameNow() { return World::current().frameCount(); }
void FailUnscheduledWait() {
    std::fprintf(stderr,
                 "routine: a wait was awaited by a coroutine that was not started with "
                 "StartCoroutine; nothing could ever resume it\n");
    std::fflush(stderr);
    std::terminate();
}
}  // namespace detail

namespace {
// Resumes once `clock` reaches `until`, and never in the frame the wait began.
detail::WaitAwaiter TimedWait(RoutineWait::Kind clock, double until) {
    RoutineWait w;
    w.kind = clock;
    w.until = until;
    w.frame = detail::FrameNow() + 1;
    return {std::move(w)};
}
}  // namespace

detail::WaitAwaiter WaitForSeconds(double seconds) {
    // The deadline is fixed by this call, not by the co_await: 0.5 seconds asked for at game time
    // 10 gives 10.5, however late the result is awaited.
    return TimedWait(RoutineWait::Kind::GameTime, detail::GameTimeNow() + seconds);
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return TimedWait(RoutineWait::Kind::RealTime, detail::RealTimeNow() + seconds);
}

detail::WaitAwaiter NextFrame() {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Frames;
    w.frame = detail::FrameNow() + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitUntil(std::function<bool()> predicate) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::Until;
    w.frame = detail::FrameNow() + 1;
    // The predicate is only stored here, not tested, so one that is already true still waits for
    // the next frame.
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace lh
