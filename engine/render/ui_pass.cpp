/*
 * Draws a list of rectangles to the default framebuffer from one shared unit quad, which a matrix
 * scales and places for each rectangle. Init builds the plain program and the quad, and Draw does
 * nothing before that. Use compiles each variant on demand from a single fragment source and
 * remembers a failure until Release. Draw turns blending off when done but leaves depth test and
 * culling disabled, so a later pass must set the state it needs.
 */
#include "engine/render/ui_pass.h"

#include <string>

#include <glm/gtc/type_ptr.hpp>
#include "engine/core/log.h"
#include "engine/render/gl_api.h"

namespace lh {
namespace {

// uModel maps the unit quad to NDC; aPos doubles as the quad's own 0..1 coordinates.
constexpr const char* kVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform vec4 uUvRect;
out vec2 vUv;
out vec2 vLocal;
void main() {
    vLocal = aPos.xy;
    vUv = mix(uUvRect.xy, uUvRect.zw, aPos.xy);
    gl_Position = uModel * vec4(aPos, 1.0);
}
)";

// The rounded part takes the signed distance in pixels to the outline, negative inside, and fades
// alpha over one pixel around it. For a 100 x 40 quad with radius 10, the middle of the right edge
// has q = (10, -10), distance 0 and alpha 0.5; the extreme corner has q = (10, 10), distance about
// 4.1 and alpha 0.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform vec4 uColour;
uniform sampler2D uTexture;
uniform vec2 uRectSize;
uniform float uCornerRadius;
in vec2 vUv;
in vec2 vLocal;
out vec4 fragColour;
void main() {
    vec4 c = uColour;
#ifdef TEXTURED
    c *= texture(uTexture, vUv);
#endif
#ifdef ROUNDED
    vec2 p = abs(vLocal - 0.5) * uRectSize;
    vec2 q = p - (0.5 * uRectSize - vec2(uCornerRadius));
    float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCornerRadius;
    c.a *= clamp(0.5 - dist, 0.0, 1.0);
#endif
    fragColour = c;
}
)";

constexpr int kTextured = 1, kRounded = 2;

}  // namespace

UiPass::~UiPass() { Release(); }

void UiPass::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    vao_ = vbo_ = 0;
    // Clearing failed lets the programs be tried again after a new Init; Use looks up the uniform
    // locations afresh when it rebuilds one.
    for (Program& p : programs_) {
        p.program.Release();
        p.failed = false;
    }
}

UiPass::Program* UiPass::Use(int kind) {
    Program& p = programs_[kind];
    if (!p.program.id()) {
        if (p.failed) return nullptr;
        std::string defines = std::string((kind & kTextured) ? "#define TEXTURED\n" : "") +
                              ((kind & kRounded) ? "#define ROUNDED\n" : "");
        std::string fs = kFragment;
        // GLSL wants #version on the first line, so the defines go just after its newline.
        fs.insert(fs.find('\n') + 1, defines);
        std::string log;
        if (!p.program.Build("ui", kVertex, fs.c_str(), &log)) {
            p.failed = true;
            Log::Line("UiPass: a UI program failed, its quads are not drawn: " + log);
            return nullptr;
        }
        // A uniform the variant does not use gives -1, and GL ignores a glUniform call at -1.
        p.model = p.program.Uniform("uModel");
        p.uvRect = p.program.Uniform("uUvRect");
        p.colour = p.program.Uniform("uColour");
        p.texture = p.program.Uniform("uTexture");
        p.rectSize = p.program.Uniform("uRectSize");
        p.cornerRadius = p.program.Uniform("uCornerRadius");
        glUseProgram(p.program.id());
        glUniform1i(p.texture, 0);
    }
    return &p;
}

bool UiPass::Init(std::string* error) {
    if (!Use(0)) {
        if (error) *error = "the UI program does not build";
        return false;
    }
    // Unit square: position (x, y, 0), (0, 0) at the quad's top-left.
    const float verts[] = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(verts), verts, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array records vbo_ along with this layout, so Draw binds only vao_.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 3 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

int UiPass::Draw(std::span<const UiQuad> quads, int width, int height, TextureLookup lookup,
                 const void* context) {
    if (quads.empty() || !vao_ || width <= 0 || height <= 0) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    // The y flip below reverses the quad's winding, and back-face culling would drop it under GL's
    // default front face.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    const float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
    unsigned boundTexture = ~0u;
    const Program* bound = nullptr;
    int drawn = 0;
    for (const UiQuad& q : quads) {
        if (q.size.x <= 0.0f || q.size.y <= 0.0f || q.colour.a <= 0.0f) continue;
        // When the lookup gives 0, the quad is still drawn, in its plain colour.
        const unsigned tex = q.texture != kNoTexture && lookup ? lookup(context, q.texture) : 0;
        // Capped at half the shorter side: a 100 x 20 quad asking for 16 gets 10, which makes its
        // ends half circles.
        const float radius = glm::min(q.cornerRadius, 0.5f * glm::min(q.size.x, q.size.y));
        const Program* p = Use((tex ? kTextured : 0) | (radius > 0.0f ? kRounded : 0));
        if (!p) continue;
        // Use may have switched programs while building one, but that one is new to this loop and
        // so differs from bound.
        if (p != bound) {
            glUseProgram(p->program.id());
            bound = p;
        }
        // Pixels, origin top-left, y down -> NDC, y up.
        glm::mat4 model(1.0f);
        // On an 800 x 600 target, a 400 x 300 quad at (200, 150) gets scales 1 and -1 and offsets
        // -0.5 and 0.5, so it spans -0.5 to 0.5 both ways.
        model[0][0] = q.size.x * sx;
        model[1][1] = -q.size.y * sy;
        model[3][0] = q.position.x * sx - 1.0f;
        model[3][1] = 1.0f - q.position.y * sy;
        glUniformMatrix4fv(p->model, 1, GL_FALSE, glm::value_ptr(model));
        glUniform4fv(p->colour, 1, glm::value_ptr(q.colour));
        if (tex) {
            glUniform4fv(p->uvRect, 1, glm::value_ptr(q.uvRect));
            if (tex != boundTexture) {
                glBindTexture(GL_TEXTURE_2D, tex);
                boundTexture = tex;
            }
        }
        if (radius > 0.0f) {
            glUniform2f(p->rectSize, q.size.x, q.size.y);
            glUniform1f(p->cornerRadius, radius);
        }
        // The corners run round the square, so the fan's two triangles cover it without overlap.
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        ++drawn;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return drawn;
}

}  // namespace lh
