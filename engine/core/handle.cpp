/*
 * Ends the process with a message naming the demangled type of a dead handle that was followed.
 */
#include "engine/core/handle.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

namespace lh {

void FailDeadHandle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::fprintf(stderr, "Handle<%s> used after its object was destroyed (or never set)\n",
                 status == 0 && name ? name : type.name());
    // The demangler allocates its result with malloc, hence free.
    std::free(name);
    std::fflush(stderr);
    std::terminate();
}

}  // namespace lh
