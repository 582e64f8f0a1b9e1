#include "engine/render/ui_pass.h"

#include "engine/render/gl_api.h"
#include <glm/gtc/type_ptr.hpp>

namespace lh {

UiPass::~UiPass() { Release(); }

void UiPass::Release() {
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    vao_ = vbo_ = 0;
    program_ = nullptr;
}

void UiPass::Init(const ShaderProgram& unlit) {
    program_ = &unlit;
    uModel_ = unlit.Uniform("uModel");
    uViewProj_ = unlit.Uniform("uViewProj");
    uUvRect_ = unlit.Uniform("uUvRect");
    uBaseColour_ = unlit.Uniform("uBaseColour");
    uUseTexture_ = unlit.Uniform("uUseTexture");
    uUseVertexColour_ = unlit.Uniform("uUseVertexColour");
    uTexture_ = unlit.Uniform("uTexture");
    uRectSize_ = unlit.Uniform("uRectSize");
    uCornerRadius_ = unlit.Uniform("uCornerRadius");
    uFogDensity_ = unlit.Uniform("uFogDensity");

    // Unit square: position (x, y, 0) doubles as the uv, (0, 0) at the quad's top-left.
    const float verts[] = {0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 1, 0, 1, 1, 0, 1, 0, 0, 1};
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(verts), verts, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 5 * sizeof(float), nullptr);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 5 * sizeof(float),
                          reinterpret_cast<const void*>(3 * sizeof(float)));
    glBindVertexArray(0);
}

int UiPass::Draw(std::span<const UiQuad> quads, int width, int height, TextureLookup lookup,
                 const void* context) {
    if (quads.empty() || !program_ || width <= 0 || height <= 0) return 0;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_->id());
    const glm::mat4 identity(1.0f);
    glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(identity));
    glUniform1i(uUseVertexColour_, 0);
    glUniform1i(uTexture_, 0);
    glUniform1f(uFogDensity_, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    const float sx = 2.0f / static_cast<float>(width), sy = 2.0f / static_cast<float>(height);
    unsigned boundTexture = ~0u;
    int drawn = 0;
    for (const UiQuad& q : quads) {
        if (q.size.x <= 0.0f || q.size.y <= 0.0f || q.colour.a <= 0.0f) continue;
        // Pixels, origin top-left, y down -> NDC, y up.
        glm::mat4 model(1.0f);
        model[0][0] = q.size.x * sx;
        model[1][1] = -q.size.y * sy;
        model[3][0] = q.position.x * sx - 1.0f;
        model[3][1] = 1.0f - q.position.y * sy;
        glUniformMatrix4fv(uModel_, 1, GL_FALSE, glm::value_ptr(model));
        glUniform4fv(uBaseColour_, 1, glm::value_ptr(q.colour));
        glUniform4fv(uUvRect_, 1, glm::value_ptr(q.uvRect));
        glUniform2f(uRectSize_, q.size.x, q.size.y);
        const float radius = glm::min(q.cornerRadius, 0.5f * glm::min(q.size.x, q.size.y));
        glUniform1f(uCornerRadius_, radius);
        const unsigned tex = q.texture != kNoTexture && lookup ? lookup(context, q.texture) : 0;
        glUniform1i(uUseTexture_, tex != 0 ? 1 : 0);
        if (tex != 0 && tex != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, tex);
            boundTexture = tex;
        }
        glDrawArrays(GL_TRIANGLE_FAN, 0, 4);
        ++drawn;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return drawn;
}

}  // namespace lh
