#include "engine/render/upscale_pass.h"

#include "engine/render/gl_api.h"

namespace lh {
namespace {

// A triangle that covers the screen, made from the vertex index alone (no vertex buffer).
constexpr const char* kVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Edge smoothing: where the corners of a pixel differ in brightness by more than a little, the
// picture is sampled along the edge (across the brightness gradient's normal) and blended, with
// a narrower blend kept when the wide one overshoots the local range. Flat areas and faint
// texture pass through untouched, at the cost of the first five fetches.
constexpr const char* kFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uColour;
uniform vec2 uTexel;  // one pixel of the 3D pass, in uv
uniform bool uSmooth;
in vec2 vUv;
out vec4 fragColour;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    vec3 centre = texture(uColour, vUv).rgb;
    if (!uSmooth) {
        fragColour = vec4(centre, 1.0);
        return;
    }
    float nw = Luma(texture(uColour, vUv + vec2(-0.5, -0.5) * uTexel).rgb);
    float ne = Luma(texture(uColour, vUv + vec2(0.5, -0.5) * uTexel).rgb);
    float sw = Luma(texture(uColour, vUv + vec2(-0.5, 0.5) * uTexel).rgb);
    float se = Luma(texture(uColour, vUv + vec2(0.5, 0.5) * uTexel).rgb);
    float m = Luma(centre);
    float lo = min(m, min(min(nw, ne), min(sw, se)));
    float hi = max(m, max(max(nw, ne), max(sw, se)));
    if (hi - lo < max(0.04, hi * 0.125)) {
        fragColour = vec4(centre, 1.0);
        return;
    }
    vec2 dir = vec2((sw + se) - (nw + ne), (nw + sw) - (ne + se));
    float reduce = max((nw + ne + sw + se) * 0.03125, 1.0 / 128.0);
    dir = clamp(dir / (min(abs(dir.x), abs(dir.y)) + reduce), -8.0, 8.0) * uTexel;
    vec3 narrow = 0.5 * (texture(uColour, vUv - dir * (1.0 / 6.0)).rgb +
                         texture(uColour, vUv + dir * (1.0 / 6.0)).rgb);
    vec3 wide = 0.5 * narrow + 0.25 * (texture(uColour, vUv - dir * 0.5).rgb +
                                       texture(uColour, vUv + dir * 0.5).rgb);
    float w = Luma(wide);
    fragColour = vec4((w < lo || w > hi) ? narrow : wide, 1.0);
}
)";

}  // namespace

UpscalePass::~UpscalePass() { Release(); }

bool UpscalePass::Init(std::string* error) {
    if (!program_.Build("upscale", kVertex, kFragment, error)) return false;
    uColour_ = program_.Uniform("uColour");
    uTexel_ = program_.Uniform("uTexel");
    uSmooth_ = program_.Uniform("uSmooth");
    glGenVertexArrays(1, &vao_);
    return true;
}

void UpscalePass::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    program_.Release();
}

void UpscalePass::Draw(unsigned colourTexture, int srcWidth, int srcHeight, int dstWidth,
                       int dstHeight, bool smoothEdges) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dstWidth, dstHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    glUniform1i(uColour_, 0);
    glUniform2f(uTexel_, 1.0f / static_cast<float>(srcWidth), 1.0f / static_cast<float>(srcHeight));
    glUniform1i(uSmooth_, smoothEdges ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace lh
