#include "engine/render/upscale_pass.h"

#include "engine/core/log.h"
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

// The plain stretch: one bilinear fetch a pixel.
constexpr const char* kPlainFragment = R"(#version 300 es
precision mediump float;
uniform sampler2D uColour;
in vec2 vUv;
out vec4 fragColour;
void main() { fragColour = vec4(texture(uColour, vUv).rgb, 1.0); }
)";

// Edge smoothing for a software rasteriser, where every texture fetch is dear and both sides of
// a branch run: the brightness gradient comes from the pixel's own 2x2 block (screen-space
// derivatives, no fetch), and where it is steep the pixel is blended with one tap along the
// edge (across the gradient; one side is enough, as moving along an edge changes nothing but
// the stair step). Flat areas get weight 0 and keep their colour exactly.
constexpr const char* kSmoothFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uColour;
uniform vec2 uTexel;  // one pixel of the 3D pass, in uv
in vec2 vUv;
out vec4 fragColour;
void main() {
    vec3 centre = texture(uColour, vUv).rgb;
    float luma = dot(centre, vec3(0.299, 0.587, 0.114));
    vec2 grad = vec2(dFdx(luma), dFdy(luma));
    float steep = max(abs(grad.x), abs(grad.y));
    float weight = smoothstep(0.03, 0.12, steep);
    // Along the edge, longer the nearer it runs to a row or column (its stair steps are longer).
    vec2 along = vec2(-grad.y, grad.x);
    along /= min(abs(along.x), abs(along.y)) + max(luma * 0.0625, 1.0 / 128.0);
    along = clamp(along * 0.5, -4.0, 4.0) * uTexel * weight;
    vec3 tap = texture(uColour, vUv + along).rgb;
    fragColour = vec4(mix(centre, tap, weight * 0.5), 1.0);
}
)";

}  // namespace

UpscalePass::~UpscalePass() { Release(); }

bool UpscalePass::Init(std::string* error) {
    // Two programs rather than a branch on a uniform: a software rasteriser would pay for the
    // smoothing's fetches on every pixel either way. The plain one is built when first asked.
    if (!smooth_.Build("upscale (smoothed)", kVertex, kSmoothFragment, error)) return false;
    smoothColour_ = smooth_.Uniform("uColour");
    smoothTexel_ = smooth_.Uniform("uTexel");
    glGenVertexArrays(1, &vao_);
    return true;
}

void UpscalePass::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    vao_ = 0;
    plain_.Release();
    smooth_.Release();
    plainFailed_ = false;
}

void UpscalePass::Draw(unsigned colourTexture, int srcWidth, int srcHeight, int dstWidth,
                       int dstHeight, bool smoothEdges) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, dstWidth, dstHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    if (!smoothEdges && !plain_.id() && !plainFailed_) {
        std::string log;
        if (plain_.Build("upscale", kVertex, kPlainFragment, &log)) {
            plainColour_ = plain_.Uniform("uColour");
        } else {
            plainFailed_ = true;
            Log::Line("Upscale: the plain program failed, edges are smoothed instead: " + log);
        }
    }
    if (smoothEdges || !plain_.id()) {
        glUseProgram(smooth_.id());
        glUniform1i(smoothColour_, 0);
        glUniform2f(smoothTexel_, 1.0f / static_cast<float>(srcWidth),
                    1.0f / static_cast<float>(srcHeight));
    } else {
        glUseProgram(plain_.id());
        glUniform1i(plainColour_, 0);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colourTexture);
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

}  // namespace lh
