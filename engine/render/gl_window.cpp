/*
 * Opens an SDL window with a current GLES 3 context and takes both down again. Create works in
 * stages: SDL video, GL attributes, window, context, version check, vsync. A failure at a stage up
 * to the version check calls Destroy, which releases whatever exists so far. The destructor uses
 * the same path.
 */
#include "engine/render/gl_window.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include <SDL.h>
#include "engine/render/gl_api.h"

#include "engine/core/log.h"

namespace lh {

GlWindow::~GlWindow() { Destroy(); }

bool GlWindow::Create(const GlWindowOptions& options, std::string* error) {
    auto fail = [&](const std::string& what) {
        // The SDL message is copied before Destroy runs, as the SDL calls in there could replace
        // it.
        if (error) *error = what + ": " + SDL_GetError();
        Destroy();
        return false;
    };
    // Video that someone else started is left running: ownsVideo_ is set only when this object
    // started it, and Destroy checks it.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video init failed");
        ownsVideo_ = true;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first. The reset drops values left over from an earlier window.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_) return fail("SDL_CreateWindow failed");
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) return fail("GLES 3.0 context creation failed");
    if (SDL_GL_MakeCurrent(window_, context_) != 0) return fail("SDL_GL_MakeCurrent failed");
    if (!CurrentContextIsGles3()) {
        // SDL itself has not failed here, so the reason is written directly and not through fail,
        // which would append SDL_GetError.
        if (error) *error = "the context is not OpenGL ES 3.0 or later";
        Destroy();
        return false;
    }
    // The result is ignored: a driver that refuses vsync does not make Create fail.
    SetVsync(options.vsync);
    Log::Line(std::string("GL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " / " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void GlWindow::Destroy() {
#if defined(__SANITIZE_ADDRESS__)
    // Sanitizer builds look for leaks now, while the GL driver is still loaded: once it is
    // unloaded its own leaks can no longer be told apart from ours by library name.
    if (context_) __lsan_do_leak_check();
#endif
    // The context goes before its window, and video last. Clearing each member makes a second call
    // harmless, such as the destructor's after an explicit Destroy.
    if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    ownsVideo_ = false;
}

void GlWindow::Swap() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// The swap interval belongs to the current context, so this returns false when there is none.
bool GlWindow::SetVsync(bool on) { return SDL_GL_SetSwapInterval(on ? 1 : 0) == 0; }

void GlWindow::DrawableSize(int* w, int* h) const {
    int dw = 0, dh = 0;
    if (window_) SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (w) *w = dw;
    if (h) *h = dh;
}

}  // namespace lh
