#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace lh {

namespace detail {
namespace {
RoutineState* gCurrent = nullptr;
}
RoutineState* CurrentRoutineState() { return gCurrent; }
void SetCurrentRoutineState(RoutineState* state) { gCurrent = state; }
double GameTimeNow() { return World::current().time(); }
double RealTimeNow() { return World::current().realtimeSinceStartup(); }
long FrameNow() { return World::current().frameCount(); }
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::GameTime;
    w.until = detail::GameTimeNow() + seconds;
    w.frame = detail::FrameNow() + 1;
    return {std::move(w)};
}

detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    RoutineWait w;
    w.kind = RoutineWait::Kind::RealTime;
    w.until = detail::RealTimeNow() + seconds;
    w.frame = detail::FrameNow() + 1;
    return {std::move(w)};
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
    w.predicate = std::move(predicate);
    return {std::move(w)};
}

}  // namespace lh
