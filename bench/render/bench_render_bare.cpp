// The reference program: bare SDL2 + GLES 3 drawing 100 lit cubes (one Blinn-Phong program,
// four point lights, one draw call per cube) over about 60 % of a 1280x720 window. No engine
// code: it is the yardstick the engine's renderer is measured against.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "bench/render/frame_report.h"

namespace {

// The viewport, the aspect ratio and the coverage readback are all built from these two sizes, so
// changing them changes the pixel load as well as the picture.
constexpr int kWidth = 1280, kHeight = 720;
constexpr int kColumns = 10, kRows = 10;
constexpr float kCubeDistance = 10.0f;  // metres in front of the camera
constexpr float kFovYDegrees = 60.0f;
constexpr glm::vec3 kCubeHalf{0.66f, 0.36f, 0.41f};  // sized for ~60 % coverage
constexpr float kSpinRadiansPerFrame = 0.01f;

// The normal goes through the model matrix without an inverse transpose although the cubes are
// scaled unevenly. That works because each face normal lies along one axis, so the scale changes
// its length and not its direction, and the fragment shader normalises it. Slanted normals would
// need the inverse transpose.
const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = mat3(uModel) * aNormal;
    gl_Position = uViewProj * w;
}
)";

// A light's w component is its range: attenuation falls in a straight line from 1 at the light to
// 0 at that distance, so a point 3 m from a light of range 12 gets 0.75. The 0.08 term is the
// ambient floor.
const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec3 uColour;
uniform vec3 uEye;
uniform vec4 uLightPos[4];
uniform vec3 uLightColour[4];
in vec3 vWorld;
in vec3 vNormal;
out vec4 fragColour;
void main() {
    vec3 n = normalize(vNormal);
    vec3 v = normalize(uEye - vWorld);
    vec3 c = uColour * 0.08;
    for (int i = 0; i < 4; ++i) {
        vec3 l = uLightPos[i].xyz - vWorld;
        float d = length(l);
        l /= d;
        float att = clamp(1.0 - d / uLightPos[i].w, 0.0, 1.0);
        float ndl = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        c += uLightColour[i] * att * (uColour * ndl + pow(max(dot(n, h), 0.0), 32.0) * 0.3);
    }
    fragColour = vec4(c, 1.0);
}
)";

GLuint Compile(GLenum stage, const char* src) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024];
        glGetShaderInfoLog(s, sizeof(log), nullptr, log);
        std::fprintf(stderr, "bench_render_bare: shader: %s\n", log);
    }
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    const lh::BenchOptions options = lh::ParseBenchOptions(argc, argv);
    if (!options.ok) {
        std::fprintf(stderr, "bench_render_bare: %s\n", options.error.c_str());
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_render_bare: %s\n", SDL_GetError());
        return 1;
    }
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both calls.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_Window* window =
        SDL_CreateWindow("bench_render_bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         kWidth, kHeight, SDL_WINDOW_OPENGL);
    // A failed window leaves the context null as well, so one check covers both failures.
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context) {
        std::fprintf(stderr, "bench_render_bare: %s\n", SDL_GetError());
        return 1;
    }
    // The swap interval belongs to the current context, which SDL_GL_CreateContext has just set.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

    GLuint program = glCreateProgram();
    glAttachShader(program, Compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, Compile(GL_FRAGMENT_SHADER, kFragment));
    glLinkProgram(program);
    // The glUniform calls below write to the program in use, so this has to come before them.
    glUseProgram(program);

    // Unit cube, 24 vertices with face normals.
    std::vector<float> verts;
    std::vector<GLushort> idx;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // u is an axis that is not parallel to the normal, and v = n x u completes the frame so
        // that u x v = n. For n = (1,0,0), u is (0,1,0) and v is (0,0,1). The four corners
        // therefore run counter-clockwise seen from outside, which back-face culling depends on.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        // Each vertex takes six floats, position then normal, so the second face starts at vertex
        // 4 and the last at 20.
        const GLushort base = static_cast<GLushort>(verts.size() / 6);
        const glm::vec3 corners[4] = {n - u - v, n + u - v, n + u + v, n - u + v};
        for (const glm::vec3& c : corners)
            verts.insert(verts.end(), {c.x, c.y, c.z, n.x, n.y, n.z});
        idx.insert(idx.end(), {base, GLushort(base + 1), GLushort(base + 2), base,
                               GLushort(base + 2), GLushort(base + 3)});
    }
    GLuint vao, vbo, ibo;
    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    // The vertex array records the index buffer binding and the attribute layout, so it is bound
    // before either is set up and the draw loop needs no further binds.
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(verts.size() * 4), verts.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(idx.size() * 2), idx.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The stride is 24 bytes, six floats, with the normal starting 12 bytes in, after the
    // position.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 24, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 24, reinterpret_cast<const void*>(12));

    // The camera stays at the origin looking down -Z, so the projection alone serves as the
    // view-projection matrix and uEye is zero.
    const glm::mat4 viewProj =
        glm::perspective(glm::radians(kFovYDegrees), float(kWidth) / kHeight, 0.1f, 50.0f);
    glUniformMatrix4fv(glGetUniformLocation(program, "uViewProj"), 1, GL_FALSE,
                       glm::value_ptr(viewProj));
    glUniform3f(glGetUniformLocation(program, "uEye"), 0, 0, 0);
    const glm::vec4 lightPos[4] = {
        {-6, 3, -7, 12}, {6, 3, -7, 12}, {-6, -3, -7, 12}, {6, -3, -7, 12}};
    const glm::vec3 lightColour[4] = {
        {1, 0.8f, 0.6f}, {0.6f, 0.7f, 1}, {1, 0.4f, 0.4f}, {0.5f, 1, 0.6f}};
    glUniform4fv(glGetUniformLocation(program, "uLightPos"), 4, glm::value_ptr(lightPos[0]));
    glUniform3fv(glGetUniformLocation(program, "uLightColour"), 4, glm::value_ptr(lightColour[0]));
    const GLint uModel = glGetUniformLocation(program, "uModel");
    const GLint uColour = glGetUniformLocation(program, "uColour");
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glViewport(0, 0, kWidth, kHeight);

    // Size of the view at the cubes' distance: 2 * 10 * tan(30 deg) is about 11.55 m high and
    // 20.53 m wide. Ten columns and ten rows give cells of about 2.05 by 1.15 m, so the grid spans
    // the window.
    const float viewH = 2.0f * kCubeDistance * std::tan(glm::radians(kFovYDegrees * 0.5f));
    const float viewW = viewH * kWidth / kHeight;
    const float cellW = viewW / kColumns, cellH = viewH / kRows;
    lh::FrameReport report(options.frames);
    float spin = 0.0f;
    const int total = options.warmupFrames + options.frames;
    for (int f = 0; f < total; ++f) {
        SDL_Event e;
        // Events are drained and dropped so that the window system sees a live window; the run
        // ends by frame count.
        while (SDL_PollEvent(&e)) {}
        if (f >= options.warmupFrames) report.BeginFrame();
        glClearColor(0.02f, 0.02f, 0.04f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        spin += kSpinRadiansPerFrame;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                // Cell centres, measured from the middle of the view: column 0 lies at about 1.03
                // - 10.26 = -9.24 m.
                const glm::vec3 at{(c + 0.5f) * cellW - viewW * 0.5f,
                                   (r + 0.5f) * cellH - viewH * 0.5f, -kCubeDistance};
                glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
                // The scale applies first, then the turn, then the move, so each cube rocks about
                // its own centre. The swing stays within 0.3 radians, and row and column shift its
                // phase.
                m = glm::rotate(m, 0.3f * std::sin(spin + r * 0.7f + c), glm::vec3(0, 1, 0));
                m = glm::scale(m, kCubeHalf);
                glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(m));
                glUniform3f(uColour, 0.5f + 0.05f * c, 0.6f, 0.5f + 0.05f * r);
                glDrawElements(GL_TRIANGLES, 36, GL_UNSIGNED_SHORT, nullptr);
            }
        }
        // The CPU span closes before the swap, which may block on vsync or the GPU.
        if (f >= options.warmupFrames) report.EndCpu();
        if (f + 1 == total) {
            // How much of the window the cubes cover, for the record.
            std::vector<unsigned char> px(static_cast<std::size_t>(kWidth) * kHeight * 4);
            // The readback must come before the swap, after which the back buffer's contents are
            // undefined.
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
            std::size_t covered = 0;
            // The clear colour comes out near (5, 5, 10) in bytes, so these thresholds sit just
            // above the background and count pixels that a cube has brightened.
            for (std::size_t i = 0; i < px.size(); i += 4)
                covered += (px[i] > 12 || px[i + 1] > 12 || px[i + 2] > 14) ? 1 : 0;
            std::fprintf(stderr, "coverage %.1f %%\n", 100.0 * covered / (kWidth * kHeight));
        }
        SDL_GL_SwapWindow(window);
        if (f >= options.warmupFrames) report.EndFrame();
    }
    if (options.report) std::printf("%s\n", report.Line().c_str());
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
