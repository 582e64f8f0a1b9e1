/*
 * Drains the pending GL errors after a draw pass and logs each with its hex code, its symbolic
 * name and the pass label. The code exists only when NDEBUG is not defined.
 */
#include "engine/render/gl_check.h"

#ifndef NDEBUG
#include "engine/render/gl_api.h"

#include <cstdio>
#include <string>

#include "engine/core/log.h"

namespace lh {

namespace {
// A lost context can report errors without end; this many a pass is plenty to read.
constexpr int kMaxErrorsPerPass = 8;

const char* ErrorName(GLenum e) {
    switch (e) {
        case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
        case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
        case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
        case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
        case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
        default: return "unknown";
    }
}
}  // namespace

void CheckGlErrors(const char* pass) {
    for (int i = 0; i < kMaxErrorsPerPass; ++i) {
        // Each call returns one recorded error and clears it, so the loop asks again until
        // GL_NO_ERROR or the limit.
        const GLenum e = glGetError();
        if (e == GL_NO_ERROR) return;
        char code[16];
        std::snprintf(code, sizeof code, "0x%04X", e);
        Log::Line(std::string("GL error ") + code + " (" + ErrorName(e) + ") after the " + pass);
    }
}

}  // namespace lh
#endif
