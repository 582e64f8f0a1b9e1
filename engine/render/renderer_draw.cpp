// The renderer's draw passes: material binding, per-draw lights, view rects and the opaque and
// blended item passes. (Frame set-up, resources and screenshots: renderer.cpp.)
#include <algorithm>
#include <cmath>

#include "engine/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/light_culler.h"
#include "engine/render/render_shaders.h"
#include "engine/render/renderer.h"

namespace lh {

namespace {
// Lights per draw on a software rasteriser, by default.
constexpr int kSoftwareLightsPerDraw = 4;
// A view rect is widened by this many pixels each way, so rounding never shaves an opening's
// edge.
constexpr int kViewRectMarginPx = 1;
}  // namespace

void Renderer::ApplyViewRect(const glm::vec4& rect) {
    glm::ivec4 box(0);  // w 0: the whole view
    if (rect.x > -1.0f || rect.y > -1.0f || rect.z < 1.0f || rect.w < 1.0f) {
        const glm::vec2 size(targetSize_);
        const int x0 = static_cast<int>(std::floor((rect.x * 0.5f + 0.5f) * size.x)) -
                       kViewRectMarginPx;
        const int y0 = static_cast<int>(std::floor((rect.y * 0.5f + 0.5f) * size.y)) -
                       kViewRectMarginPx;
        const int x1 = static_cast<int>(std::ceil((rect.z * 0.5f + 0.5f) * size.x)) +
                       kViewRectMarginPx;
        const int y1 = static_cast<int>(std::ceil((rect.w * 0.5f + 0.5f) * size.y)) +
                       kViewRectMarginPx;
        const int cx0 = std::max(x0, 0), cy0 = std::max(y0, 0);
        box = {cx0, cy0, std::max(std::min(x1, targetSize_.x) - cx0, 0),
               std::max(std::min(y1, targetSize_.y) - cy0, 0)};
        // A rect that covers the whole target needs no scissor; an empty one keeps a pixel
        // of scissor so nothing is drawn (w 0 would mean "off").
        if (box.x == 0 && box.y == 0 && box.z >= targetSize_.x && box.w >= targetSize_.y)
            box = glm::ivec4(0);
        else if (box.z == 0 || box.w == 0)
            box = {0, 0, 0, -1};
    }
    if (box == boundScissor_) return;
    if (box.z == 0 && box.w == 0) {
        glDisable(GL_SCISSOR_TEST);
    } else {
        if (boundScissor_.z == 0 && boundScissor_.w == 0) glEnable(GL_SCISSOR_TEST);
        glScissor(box.x, box.y, std::max(box.z, 0), std::max(box.w, 0));
    }
    boundScissor_ = box;
}

void Renderer::BindMaterial(const Material& m, bool lit) {
    const unsigned tex = FindTexture(m.texture);
    // Unbound when unused: a software rasteriser samples whatever is bound, even in a branch the
    // shader does not take.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, tex);
    if (lit) {
        glUniform4fv(litU_.baseColour, 1, glm::value_ptr(m.baseColour));
        glUniform3fv(litU_.emissive, 1, glm::value_ptr(render_shaders::Square(m.emissive)));
        glUniform1i(litU_.useTexture, tex ? 1 : 0);
        glUniform1i(litU_.useVertexColour, m.vertexColours ? 1 : 0);
        glUniform1f(litU_.specular, m.specular);
        glUniform1f(litU_.shininess, std::max(m.shininess, 1.0f));
        glUniform3fv(litU_.rim, 1, glm::value_ptr(m.rim));
    } else {
        glUniform4fv(unlitU_.baseColour, 1, glm::value_ptr(m.baseColour));
        glUniform1i(unlitU_.useTexture, tex ? 1 : 0);
        glUniform1i(unlitU_.useVertexColour, m.vertexColours ? 1 : 0);
    }
    ++stats_.materialChanges;
}

int Renderer::SelectLights(const DrawItem& item, const FrameData& frame) {
    // The selection is strongest first, so a lower cap keeps the lights that matter most.
    return std::min(LightCuller::Select(frame.lights, item.boundsCentre, item.boundsRadius,
                                        lightSel_, item.cells),
                    maxLightsPerDraw());
}

void Renderer::UploadLights(int count) {
    glm::vec4 pos[kMaxLightsPerObject], col[kMaxLightsPerObject], dir[kMaxLightsPerObject];
    for (int k = 0; k < count; ++k) {
        const PackedLight& p = packedLights_[lightSel_[k]];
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
        const int lights = lit ? SelectLights(item, frame) : 0;
        const bool lean = lights == 0 && item.material.rim == glm::vec3(0.0f) && !frameFog_;
        const int kind = lit ? LitProgramFor(item, frame, lean) : kLitPlain;
        const unsigned program = lit ? LitProgram(kind).id() : unlit_.id();
        if (!program) continue;  // its program failed to build (said once, when it did)
        if (program != boundProgram_) {
            glUseProgram(program);
            boundProgram_ = program;
            boundMaterial_ = nullptr;
            if (lit) litU_ = litKindU_[kind];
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
            if (kind < kLitKinds) UploadLights(lights);  // the lean ones have no lamps
            if (kind % kLitKinds == kLitProbes)
                glUniform4fv(litU_.probeSh, 3, glm::value_ptr(item.probeSh[0]));
        } else {
            glUniformMatrix4fv(unlitU_.model, 1, GL_FALSE, glm::value_ptr(item.model));
        }
        if (mesh->vao != boundVao_) {
            glBindVertexArray(mesh->vao);
            boundVao_ = mesh->vao;
            ++stats_.meshBinds;
        }
        for (int r = 0; r <= item.moreViewRectCount; ++r) {
            ApplyViewRect(r == 0 ? item.viewRect
                                 : item.moreViewRects[static_cast<std::size_t>(r - 1)]);
            glDrawElements(GL_TRIANGLES, mesh->indexCount, mesh->indexType, nullptr);
            ++stats_.drawCalls;
            stats_.triangles += mesh->indexCount / 3;
        }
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

}  // namespace lh
