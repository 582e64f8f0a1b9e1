// The coverage (ID) pass behind the QA command `visible`: how much of the picture one object
// takes, measured against the frame's own depth.
#include <algorithm>
#include <cmath>

#include "engine/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/particle_pass.h"
#include "engine/render/render_shaders.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer.h"
#include "engine/render/view_math.h"

namespace lh {

// Counts pixels by colour: the scene is drawn black, the target white, and the red channel is read
// back. It relies on drawable_ and usedScale_ from the last Render, and each early exit returns
// zero counts, for which fraction() gives 0.
CoverageResult Renderer::MeasureCoverage(const FrameData& frame, std::span<const DrawItem> target,
                                         std::span<const ParticleDraw* const> particles) {
    CoverageResult result;
    if (!window_ || drawable_.x <= 0 || drawable_.y <= 0) return result;
    if (!flat_.id()) {
        std::string log;
        if (!flat_.Build("flat", render_shaders::kDepthVertex, render_shaders::kFlatFragment,
                         &log)) {
            Log::Line("Renderer: coverage pass unavailable: " + log);
            return result;
        }
        flatModel_ = flat_.Uniform("uModel");
        flatViewProj_ = flat_.Uniform("uViewProj");
        flatColour_ = flat_.Uniform("uColour");
    }
    // The same pixel grid as the 3D pass of the last frame.
    const int width = std::max(1, static_cast<int>(std::lround(drawable_.x * usedScale_)));
    // A 1920x1080 drawable at scale 0.5 gives 960x540. The minimum of 1 also keeps the aspect
    // ratio below from dividing by zero.
    const int height = std::max(1, static_cast<int>(std::lround(drawable_.y * usedScale_)));
    if (!coverageTarget_) coverageTarget_ = std::make_unique<RenderTarget>();
    if (!coverageTarget_->Ensure(width, height)) {
        Log::Line("Renderer: coverage target unavailable");
        return result;
    }
    coverageTarget_->Bind();
    // The write masks must be open before the clear, since glClear obeys them.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // The target is drawn over its own depth, so equal depth has to pass; with GL_LESS its white
    // pixels would be rejected.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);

    const CameraData& cam = frame.camera;
    const glm::mat4 view = view_math::ViewMatrix(cam.position, cam.rotation);
    const glm::mat4 proj = view_math::ProjectionMatrix(
        cam.fovYDegrees, static_cast<float>(width) / static_cast<float>(height), cam.nearPlane,
        cam.farPlane);
    const glm::mat4 viewProj = proj * view;
    glUseProgram(flat_.id());
    glUniformMatrix4fv(flatViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    auto drawAll = [&](std::span<const DrawItem> items, bool opaqueOnly, glm::vec4 colour) {
        glUniform4fv(flatColour_, 1, glm::value_ptr(colour));
        for (const DrawItem& item : items) {
            // See-through scene items are left out, so they never hide the target. The target's
            // own items are drawn whatever their alpha.
            if (opaqueOnly && item.material.baseColour.a < 0.999f) continue;
            const GpuMesh* mesh = FindMesh(item.mesh);
            if (!mesh) continue;
            glUniformMatrix4fv(flatModel_, 1, GL_FALSE, glm::value_ptr(item.model));
            glBindVertexArray(mesh->vao);
            glDrawElements(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr);
        }
    };
    // The scene's depth in black, then the object in white where it is the nearest surface
    // (its own items are in the scene too and meet their own depth exactly).
    drawAll(frame.items, true, glm::vec4(0, 0, 0, 1));
    drawAll(target, false, glm::vec4(1, 1, 1, 1));
    glBindVertexArray(0);
    if (!particles.empty())
        particles_->Draw(particles, view, proj, glm::vec3(0), 0.0f, nullptr, true);
    // This pass bound its program and meshes without updating the cache. Clearing it makes the
    // next DrawItems bind everything afresh.
    boundProgram_ = 0;
    boundVao_ = 0;
    boundMaterial_ = nullptr;

    // Four bytes per pixel, so rows always fit GL's default pack alignment of 4 without padding.
    // The buffer is a member, so its memory is reused between calls.
    coveragePixels_.resize(static_cast<std::size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, coveragePixels_.data());
    // Only after the read, because glReadPixels takes its pixels from the bound framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // 0.05 * 255 + 0.5 = 13.25, which truncates to 13. Black scene pixels read 0 and white target
    // pixels 255, so the threshold matters only for faint particles.
    const auto threshold = static_cast<std::uint8_t>(kCoverageMinAlpha * 255.0f + 0.5f);
    for (std::size_t i = 0; i < coveragePixels_.size(); i += 4)
        if (coveragePixels_[i] >= threshold) ++result.pixels;
    result.total = static_cast<long>(width) * height;
    return result;
}

}  // namespace lh
