/*
 * Turns lists of particles into instanced sprites: the lists are packed into one float array,
 * uploaded to a single GPU buffer, and drawn list by list with one call each. Init must succeed
 * before Draw, because it builds the program and the vertex array that Draw binds. The buffer only
 * grows between draws, and Release returns the object to its empty state. Every step makes GL
 * calls, so a current context is needed throughout.
 */
#include "engine/render/particle_pass.h"

#include "engine/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/render_shaders.h"

namespace lh {
namespace {
constexpr int kFloatsPerParticle = 8;  // centre xyz, size, rgba
}

ParticlePass::~ParticlePass() { Release(); }

// Zeroing the handles makes a second call skip the deletes, so the destructor can follow an
// explicit Release. The capacity must drop to 0 along with the buffer, otherwise a Draw after a
// new Init would upload into a buffer with no storage.
void ParticlePass::Release() {
    program_.Release();
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (cornerVbo_) glDeleteBuffers(1, &cornerVbo_);
    if (instanceVbo_) glDeleteBuffers(1, &instanceVbo_);
    vao_ = cornerVbo_ = instanceVbo_ = 0;
    instanceCapacity_ = 0;
}

// A failed build returns before any buffer or vertex array is generated, so those handles stay 0.
bool ParticlePass::Init(std::string* error) {
    if (!program_.Build("particle", render_shaders::kParticleVertex,
                        render_shaders::kParticleFragment, error))
        return false;
    uView_ = program_.Uniform("uView");
    uProj_ = program_.Uniform("uProj");
    uFogColour_ = program_.Uniform("uFogColour");
    uFogDensity_ = program_.Uniform("uFogDensity");
    uAdditive_ = program_.Uniform("uAdditive");
    uMask_ = program_.Uniform("uMask");

    // Corners run around the square in order, which lets a four-vertex triangle fan fill it with
    // two triangles.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &cornerVbo_);
    glGenBuffers(1, &instanceVbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizei stride = kFloatsPerParticle * sizeof(float);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // Divisor 1 advances the attribute once per sprite, while attribute 0 keeps stepping through
    // the four corners.
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    return true;
}

int ParticlePass::Draw(std::span<const ParticleDraw* const> draws, const glm::mat4& view,
                       const glm::mat4& proj, glm::vec3 fogColourSq, float fogDensity,
                       int* drawCalls, bool mask) {
    std::size_t total = 0;
    for (const ParticleDraw* d : draws)
        if (d) total += d->size();
    // Leaves before touching any GL state when every list is null or empty.
    if (total == 0) return 0;

    // Pack every list into one upload; each list is then one instanced draw.
    scratch_.resize(total * kFloatsPerParticle);
    std::size_t at = 0;
    for (const ParticleDraw* d : draws) {
        if (!d) continue;
        const std::size_t n = d->size();
        // The fallback covers a whole list: one missing size gives all its particles 0.1, and one
        // missing colour turns them all white.
        const bool sizesOk = d->sizes.size() >= n, coloursOk = d->colours.size() >= n;
        for (std::size_t i = 0; i < n; ++i) {
            const glm::vec3& p = d->positions[i];
            const glm::vec4 c = coloursOk ? d->colours[i] : glm::vec4(1.0f);
            float* out = &scratch_[at];
            out[0] = p.x, out[1] = p.y, out[2] = p.z, out[3] = sizesOk ? d->sizes[i] : 0.1f;
            out[4] = c.r, out[5] = c.g, out[6] = c.b, out[7] = c.a;
            at += kFloatsPerParticle;
        }
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const GLsizeiptr bytes = static_cast<GLsizeiptr>(scratch_.size() * sizeof(float));
    // Counted in floats and doubled on growth: 100 particles need 800 floats and reserve 1600, so
    // up to 200 then fit without reallocating.
    if (scratch_.size() > instanceCapacity_) {
        instanceCapacity_ = scratch_.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, instanceCapacity_ * sizeof(float), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, scratch_.data());

    glUseProgram(program_.id());
    glUniformMatrix4fv(uView_, 1, GL_FALSE, glm::value_ptr(view));
    glUniformMatrix4fv(uProj_, 1, GL_FALSE, glm::value_ptr(proj));
    glUniform3fv(uFogColour_, 1, glm::value_ptr(fogColourSq));
    glUniform1f(uFogDensity_, fogDensity);
    glUniform1i(uMask_, mask ? 1 : 0);
    glBindVertexArray(vao_);
    glEnable(GL_BLEND);
    // Sprites leave depth untouched so that overlapping ones blend instead of hiding each other.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    std::size_t first = 0;
    for (const ParticleDraw* d : draws) {
        // Must skip exactly the lists that added nothing while packing, or `first` would point at
        // another list's particles.
        if (!d || d->size() == 0) continue;
        const bool additive = !mask && d->blend == ParticleBlend::kAdditive;
        glUniform1i(uAdditive_, additive ? 1 : 0);
        if (additive)
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Point the per-instance attributes at this list's slice of the buffer.
        const GLsizei stride = kFloatsPerParticle * sizeof(float);
        // Byte offset of the list: after a list of 3 particles, the next starts at 3 * 32 = 96.
        // The pointers take the buffer bound to GL_ARRAY_BUFFER, so the instance buffer must still
        // be bound here.
        const std::size_t offset = first * stride;
        glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
        glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + 4 * sizeof(float)));
        glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(d->size()));
        if (drawCalls) ++*drawCalls;
        first += d->size();
    }
    glBindVertexArray(0);
    // The depth mask also governs depth clears, so leaving it off would stop the next clear from
    // working.
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return static_cast<int>(total);
}

}  // namespace lh
