#pragma once
// GL errors collected after each draw pass in debug builds: one log line per error, naming the
// pass, so a broken state change shows where it happened. Release builds skip the query (it
// can stall the GPU pipeline).
namespace lh {

#ifndef NDEBUG
void CheckGlErrors(const char* pass);
#else
inline void CheckGlErrors(const char*) {}
#endif

}  // namespace lh
