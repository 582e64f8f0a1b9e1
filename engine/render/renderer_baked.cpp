// The lit program's kinds and the baked light they draw with: the lightmap atlas and its
// channel weights for static geometry, the probe irradiance for moving things.
#include <algorithm>
#include <string>

#include "engine/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/log.h"
#include "engine/render/render_shaders.h"
#include "engine/render/renderer.h"

namespace lh {

void Renderer::LookUpLitUniforms(int kind) {
    const ShaderProgram& l = LitProgram(kind);
    litKindU_[kind] = {l.Uniform("uModel"),
                       l.Uniform("uViewProj"),
                       l.Uniform("uNormalMat"),
                       l.Uniform("uBaseColour"),
                       l.Uniform("uEmissive"),
                       l.Uniform("uUseTexture"),
                       l.Uniform("uUseVertexColour"),
                       l.Uniform("uTexture"),
                       l.Uniform("uSpecular"),
                       l.Uniform("uShininess"),
                       l.Uniform("uAmbient"),
                       l.Uniform("uCameraPos"),
                       l.Uniform("uFogColour"),
                       l.Uniform("uFogDensity"),
                       l.Uniform("uLightCount"),
                       l.Uniform("uLightPosRange"),
                       l.Uniform("uLightColour"),
                       l.Uniform("uLightDir"),
                       l.Uniform("uRim"),
                       l.Uniform("uProbeSh"),
                       l.Uniform("uLightmap0"),
                       l.Uniform("uLightmap1"),
                       l.Uniform("uLightmap2"),
                       l.Uniform("uLightmapChannels")};
}

bool Renderer::BuildLit(int kind, std::string* error) {
    if (kind == kLitPlain || litVariants_[kind].id()) return true;
    if (litFailed_[kind]) return false;
    std::string defines = kind == kLitProbes ? "#define PROBES\n"
                                             : "#define LIGHTMAP\n#define LIGHTMAP_TEXTURES " +
                                                   std::to_string(kind - kLitLightmap1 + 1) + "\n";
    const std::string vs = render_shaders::WithDefine(render_shaders::kLitVertex, defines);
    const std::string fs = render_shaders::WithDefine(render_shaders::kLitFragment, defines);
    const std::string name = kind == kLitProbes ? "lit (probes)" : "lit (lightmap)";
    if (!litVariants_[kind].Build(name.c_str(), vs.c_str(), fs.c_str(), error)) {
        litFailed_[kind] = true;
        return false;
    }
    LookUpLitUniforms(kind);
    return true;
}

int Renderer::LitKindFor(const DrawItem& item, const FrameData& frame) {
    int kind = kLitPlain;
    if (item.baked == BakedLight::kProbes && frame.baked.textureCount > 0 &&
        LitProgram(kLitProbes).id())
        kind = kLitProbes;
    if (item.baked == BakedLight::kLightmap && frame.baked.textureCount > 0)
        kind = kLitLightmap1 + std::clamp(frame.baked.textureCount, 1, 3) - 1;
    if (kind >= kLitLightmap1 && !LitProgram(kind).id()) {
        if (litFailed_[kind]) return kLitPlain;  // said once, when it failed
        std::string log;
        if (!BuildLit(kind, &log)) {
            Log::Line("Renderer: lightmap program failed, lighting in real time: " + log);
            return kLitPlain;
        }
        // Its per-frame uniforms were skipped while it did not exist.
        const GLuint bound = boundProgram_;
        SetLitFrameUniforms(kind, frame, frameViewProj_, frameFogSq_);
        glUseProgram(bound);
    }
    return kind;
}

void Renderer::SetLitFrameUniforms(int kind, const FrameData& frame, const glm::mat4& viewProj,
                                   const glm::vec3& fogSq) {
    const LitUniforms& u = litKindU_[kind];
    glUseProgram(LitProgram(kind).id());
    glUniformMatrix4fv(u.viewProj, 1, GL_FALSE, glm::value_ptr(viewProj));
    glUniform3fv(u.cameraPos, 1, glm::value_ptr(frame.camera.position));
    glUniform3fv(u.ambient, 1, glm::value_ptr(render_shaders::Square(frame.ambient)));
    glUniform3fv(u.fogColour, 1, glm::value_ptr(fogSq));
    glUniform1f(u.fogDensity, std::max(frame.fogDensity, 0.0f));
    glUniform1i(u.texture, 0);
    if (kind < kLitLightmap1) return;
    glUniform1i(u.lightmap0, 1);
    glUniform1i(u.lightmap1, 2);
    glUniform1i(u.lightmap2, 3);
    // Column c of matrix t weighs channel 4t + c; channel 0 is the ambient's occlusion.
    float columns[3][4][3] = {};
    const glm::vec3 ambient = render_shaders::Square(frame.ambient);
    for (int c = 0; c < kBakedChannels; ++c) {
        const glm::vec3 w = c == 0 ? ambient * frame.baked.channels[0] : frame.baked.channels[c];
        for (int k = 0; k < 3; ++k) columns[c / 4][c % 4][k] = w[k];
    }
    glUniformMatrix4x3fv(u.lightmapChannels, 3, GL_FALSE, &columns[0][0][0]);
}

void Renderer::BindLightmaps(const FrameData& frame) {
    for (int t = 0; t < 3; ++t) {
        glActiveTexture(GL_TEXTURE1 + t);
        glBindTexture(GL_TEXTURE_2D,
                      t < frame.baked.textureCount ? FindTexture(frame.baked.textures[t]) : 0);
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace lh
