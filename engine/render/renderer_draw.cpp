// The renderer's draw passes: material binding, per-draw lights, the opaque and blended item
// passes and the depth pre-pass. (Frame set-up, resources and screenshots: renderer.cpp.)
#include <algorithm>

#include "engine/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/light_culler.h"
#include "engine/render/render_shaders.h"
#include "engine/render/renderer.h"

namespace lh {

namespace {
// Lights per draw on a software rasteriser, by default.
constexpr int kSoftwareLightsPerDraw = 4;
// Only large occluders (bounding radius at least this, metres: the rooms' shell batches) go
// into the depth pre-pass; furniture costs its triangles twice for little hidden.
constexpr float kPrepassMinRadius = 1.5f;
}  // namespace

void Renderer::BindMaterial(const Material& m, bool lit) {
    const unsigned tex = FindTexture(m.texture);
    if (tex) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, tex);
    }
    if (lit) {
        glUniform4fv(litU_.baseColour, 1, glm::value_ptr(m.baseColour));
        glUniform3fv(litU_.emissive, 1, glm::value_ptr(render_shaders::Square(m.emissive)));
        glUniform1i(litU_.useTexture, tex ? 1 : 0);
        glUniform1i(litU_.useVertexColour, m.vertexColours ? 1 : 0);
        glUniform1f(litU_.specular, m.specular);
        glUniform1f(litU_.shininess, std::max(m.shininess, 1.0f));
    } else {
        glUniform4fv(unlitU_.baseColour, 1, glm::value_ptr(m.baseColour));
        glUniform1i(unlitU_.useTexture, tex ? 1 : 0);
        glUniform1i(unlitU_.useVertexColour, m.vertexColours ? 1 : 0);
    }
    ++stats_.materialChanges;
}

void Renderer::UploadLights(const DrawItem& item, const FrameData& frame) {
    LightCuller::Selection sel;
    // The selection is strongest first, so a lower cap keeps the lights that matter most.
    const int count =
        std::min(LightCuller::Select(frame.lights, item.boundsCentre, item.boundsRadius, sel),
                 maxLightsPerDraw());
    glm::vec4 pos[kMaxLightsPerObject], col[kMaxLightsPerObject], dir[kMaxLightsPerObject];
    for (int k = 0; k < count; ++k) {
        const PackedLight& p = packedLights_[sel[k]];
        pos[k] = p.posRange;
        col[k] = p.colour;
        dir[k] = p.dir;
    }
    glUniform1i(litU_.lightCount, count);
    if (count > 0) {
        glUniform4fv(litU_.lightPosRange, count, glm::value_ptr(pos[0]));
        glUniform4fv(litU_.lightColour, count, glm::value_ptr(col[0]));
        glUniform4fv(litU_.lightDir, count, glm::value_ptr(dir[0]));
    }
    stats_.litLightsTotal += count;
}

void Renderer::DrawItems(const FrameData& frame, bool transparent) {
    const std::size_t begin = transparent ? opaqueCount_ : 0;
    const std::size_t end = transparent ? sorted_.size() : opaqueCount_;
    if (begin == end) return;
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    }
    for (std::size_t s = begin; s < end; ++s) {
        const DrawItem& item = frame.items[sorted_[s].index];
        const GpuMesh* mesh = FindMesh(item.mesh);
        const bool lit = !item.material.unlit;
        const unsigned program = lit ? lit_.id() : unlit_.id();
        if (program != boundProgram_) {
            glUseProgram(program);
            boundProgram_ = program;
            boundMaterial_ = nullptr;
            ++stats_.programBinds;
        }
        if (!boundMaterial_ || !(*boundMaterial_ == item.material)) {
            BindMaterial(item.material, lit);
            boundMaterial_ = &item.material;
        }
        if (lit) {
            glUniformMatrix4fv(litU_.model, 1, GL_FALSE, glm::value_ptr(item.model));
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(item.model)));
            glUniformMatrix3fv(litU_.normalMat, 1, GL_FALSE, glm::value_ptr(normalMat));
            UploadLights(item, frame);
        } else {
            glUniformMatrix4fv(unlitU_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        }
        if (mesh->vao != boundVao_) {
            glBindVertexArray(mesh->vao);
            boundVao_ = mesh->vao;
            ++stats_.meshBinds;
        }
        glDrawElements(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += mesh->indexCount / 3;
    }
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

int Renderer::maxLightsPerDraw() const {
    if (maxLightsPerDraw_ > 0) return std::min(maxLightsPerDraw_, kMaxLightsPerObject);
    return softwareRasteriser_ ? kSoftwareLightsPerDraw : kMaxLightsPerObject;
}

void Renderer::DrawDepthPrepass(const FrameData& frame, const glm::mat4& viewProj) {
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glUseProgram(depth_.id());
    boundProgram_ = depth_.id();
    glUniformMatrix4fv(depthViewProj_, 1, GL_FALSE, glm::value_ptr(viewProj));
    for (std::size_t s = 0; s < opaqueCount_; ++s) {
        const DrawItem& item = frame.items[sorted_[s].index];
        // Only big things hide much; a small one costs a draw call more than it saves.
        if (item.boundsRadius < kPrepassMinRadius) continue;
        const GpuMesh* mesh = FindMesh(item.mesh);
        glUniformMatrix4fv(depthModel_, 1, GL_FALSE, glm::value_ptr(item.model));
        if (mesh->vao != boundVao_) {
            glBindVertexArray(mesh->vao);
            boundVao_ = mesh->vao;
        }
        glDrawElements(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr);
        ++stats_.drawCalls;
        stats_.triangles += mesh->indexCount / 3;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // The colour pass shades only what survived (equal depth passes LEQUAL); it keeps writing
    // depth for the small items the pre-pass left out.
    boundMaterial_ = nullptr;
}

}  // namespace lh
