#pragma once
// The OpenGL ES 3.0 API. Desktops load it through libepoxy; where the platform's toolchain
// provides GLES 3 itself (WebGL 2 in the browser) CMake sets LH_GL_NATIVE_HEADERS and its own
// headers are used.
#if defined(LH_GL_NATIVE_HEADERS)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace lh {
// True when the current context is OpenGL ES 3.0 or later.
inline bool CurrentContextIsGles3() {
#if defined(LH_GL_NATIVE_HEADERS)
    return true;  // the only context the platform makes is WebGL 2, which is GLES 3.0
#else
    return !epoxy_is_desktop_gl() && epoxy_gl_version() >= 30;
#endif
}
}  // namespace lh
