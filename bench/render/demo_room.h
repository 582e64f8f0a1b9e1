#pragma once
// A small night-time nursery used by the renderer's GL test and benchmark, and as a worked
// example of the API: static boxes merged into a few vertex-coloured chunks (about 2 m each, so
// per-object light culling stays meaningful), warm lamps, a pulsing red light, a string of
// fairy lights (16 lights in all), kitchen fog, sparkles, a lamp glow, a puff, and a UI panel
// with text.
#include <vector>

#include "engine/render/frame_data.h"
#include "engine/render/particle_sim.h"
#include "engine/render/renderer.h"

namespace lh {

class DemoRoom {
public:
    DemoRoom();

    // Creates the meshes; false (with a log line) when the renderer refuses one.
    bool Build(Renderer& renderer);
    // Advances lights and particles by dt seconds.
    void Tick(float dt);
    // Writes this frame into `frame` (cleared first; its vectors keep their capacity).
    void Fill(Renderer& renderer, FrameData& frame, glm::ivec2 screen);

    const CameraData& camera() const { return camera_; }
    glm::vec3 floorLampPosition() const;
    glm::vec3 redLightPosition() const;
    int lightCount() const { return static_cast<int>(lights_.size()); }

private:
    struct Prop {
        MeshId mesh;
        Material material;
        glm::mat4 model;
        glm::vec3 centre;
        float radius;
    };
    void AddProp(MeshId mesh, const Material& m, const glm::mat4& model, float radius);

    CameraData camera_;
    std::vector<Prop> props_;
    std::vector<LightData> lights_;
    std::vector<ParticleSim> effects_;
    float clock_ = 0.0f;
    float puffTimer_ = 0.0f;
};

}  // namespace lh
