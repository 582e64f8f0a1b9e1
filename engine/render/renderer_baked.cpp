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

// Fills the entry by position, so the order here must match the field order of LitUniforms. Every
// field is an int, which means a swapped pair would still compile and send values to the wrong
// uniform. The argument is a full program index, lean variants included, not just one of the three
// kinds.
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
                       l.Uniform("uLightmap"),
                       l.Uniform("uChannelLight")};
}

// The index packs two choices: the remainder by kLitKinds is the kind, and an index of kLitKinds
// or more means lean. With three kinds, program 4 gives 4 % 3 = 1, the probes kind, and 4 >= 3, so
// it is built with both PROBES and LEAN defined.
bool Renderer::BuildLit(int program, std::string* error) {
    if (litVariants_[program].id()) return true;
    if (litFailed_[program]) return false;
    const int kind = program % kLitKinds;
    const bool lean = program >= kLitKinds;
    std::string defines = kind == kLitProbes     ? "#define PROBES\n"
                          : kind == kLitLightmap ? "#define LIGHTMAP\n"
                                                 : "";
    if (lean) defines += "#define LEAN\n";
    const std::string vs = render_shaders::WithDefine(render_shaders::kLitVertex, defines);
    const std::string fs = render_shaders::WithDefine(render_shaders::kLitFragment, defines);
    const std::string name = std::string(kind == kLitProbes     ? "lit (probes"
                                         : kind == kLitLightmap ? "lit (lightmap"
                                                                : "lit (real time") +
                             (lean ? ", lean)" : ")");
    if (!litVariants_[program].Build(name.c_str(), vs.c_str(), fs.c_str(), error)) {
        // Failure is remembered, so later draws return early instead of compiling and logging
        // again for each item.
        litFailed_[program] = true;
        Log::Line("Renderer: " + name + " program failed: " + *error);
        return false;
    }
    LookUpLitUniforms(program);
    return true;
}

// Makes a program usable in the middle of a frame. It needs frame_, because a program built now
// must be given that frame's camera, fog and ambient before its first draw.
bool Renderer::EnsureLit(int program) {
    if (LitProgram(program).id()) return true;
    if (litFailed_[program] || !frame_) return false;  // said once, when it failed
    std::string log;
    if (!BuildLit(program, &log)) return false;
    // Its per-frame uniforms were skipped while it did not exist.
    const GLuint bound = boundProgram_;
    SetLitFrameUniforms(program, *frame_, frameViewProj_, frameFogSq_);
    // SetLitFrameUniforms leaves the new program current. Putting the old one back keeps GL in
    // step with boundProgram_, which DrawItems trusts when it skips glUseProgram.
    glUseProgram(bound);
    return true;
}

// A lean lightmap item tries program 5, then 2, then 0. Baked kinds are chosen only while the
// frame's baked light is on; otherwise the item is lit in real time.
int Renderer::LitProgramFor(const DrawItem& item, const FrameData& frame, bool lean) {
    int kind = kLitPlain;
    if (item.baked == BakedLight::kProbes && frame.baked.on) kind = kLitProbes;
    if (item.baked == BakedLight::kLightmap && frame.baked.on) kind = kLitLightmap;
    // Without its program a kind falls back to its full one, then to real-time light.
    if (lean && EnsureLit(kLitKinds + kind)) return kLitKinds + kind;
    if (EnsureLit(kind)) return kind;
    EnsureLit(kLitPlain);  // if even that fails, the item is not drawn
    return kLitPlain;
}

// Uniform values stay with their program object, so these are set once per program and frame, not
// per draw. The call changes the current program, and the uniform locations must have been looked
// up before.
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
    // The remainder lets both the full and the lean lightmap programs (2 and 5) go on.
    if (kind % kLitKinds != kLitLightmap) return;
    // Unit 1 must match the unit BindLightmaps uses; unit 0 belongs to the material texture.
    glUniform1i(u.lightmap, 1);
    // Channel 0 is the ambient's occlusion.
    std::array<glm::vec3, kBakedChannels> light{};
    const glm::vec3 ambient = render_shaders::Square(frame.ambient);
    for (int c = 0; c < kBakedChannels; ++c)
        light[c] = c == 0 ? ambient * frame.baked.channels[0] : frame.baked.channels[c];
    glUniform3fv(u.channelLight, kBakedChannels, glm::value_ptr(light[0]));
}

// Leaves unit 0 active, so a later bind that selects no unit cannot replace the lightmap.
void Renderer::BindLightmaps(const FrameData& frame) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, FindTexture(frame.baked.texture));
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace lh
