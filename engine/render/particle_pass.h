#pragma once
// Draws ParticleDraw lists as instanced, camera-facing soft round sprites: depth-tested against
// the scene, no depth writes, alpha or additive blending per list.
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/frame_data.h"
#include "engine/render/shader_program.h"

namespace lh {

class ParticlePass {
public:
    ParticlePass() = default;
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    bool Init(std::string* error);
    void Release();

    // `view` and `proj` are the GL matrices of the 3D pass; `fogColourSq` is the squared fog
    // colour the lit shader uses. Returns the number of particles drawn. With `mask` every
    // sprite is drawn white with its own alpha, alpha-blended (the coverage pass counts them).
    int Draw(std::span<const ParticleDraw* const> draws, const glm::mat4& view,
             const glm::mat4& proj, glm::vec3 fogColourSq, float fogDensity, int* drawCalls,
             bool mask = false);

private:
    ShaderProgram program_;
    int uView_ = -1, uProj_ = -1, uFogColour_ = -1, uFogDensity_ = -1, uAdditive_ = -1, uMask_ = -1;
    unsigned vao_ = 0, cornerVbo_ = 0, instanceVbo_ = 0;
    std::size_t instanceCapacity_ = 0;  // floats the GPU buffer holds
    std::vector<float> scratch_;        // 8 floats per particle
};

}  // namespace lh
