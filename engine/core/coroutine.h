#pragma once
// The C++20 coroutine library under one name, lh::co. A standard library that has it only as
// <experimental/coroutine> (emscripten's, with clang 14) gets that one.
//
// Symmetric transfer (an await_suspend that returns the handle to run next) needs tail calls,
// which wasm builds do not have; CMake sets LH_NO_SYMMETRIC_TRANSFER there, and the routines
// then resume the next coroutine from inside await_suspend instead (see routine.h).
#if __has_include(<coroutine>)
#include <coroutine>
namespace lh::co {
using std::coroutine_handle;
using std::noop_coroutine;
using std::suspend_always;
using std::suspend_never;
}  // namespace lh::co
#else
#include <experimental/coroutine>
namespace lh::co {
using std::experimental::coroutine_handle;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace lh::co
#endif

namespace lh::co {
#if defined(LH_NO_SYMMETRIC_TRANSFER)
inline constexpr bool kSymmetricTransfer = false;
#else
inline constexpr bool kSymmetricTransfer = true;
#endif
}  // namespace lh::co
