#pragma once
// GLSL ES 3.00 sources of the renderer's programs. The same text runs on phone GPUs and on
// Mesa llvmpipe, so it keeps to the core of the language.
//
// Lit colour math works on squared colours (a cheap sRGB -> linear) and takes the square root at
// the end, so lamp light falls off softly instead of clipping into a hard disc. The CPU side
// squares light, ambient, fog and emissive colours before upload.

#include <string>

#include <glm/glm.hpp>

namespace lh::render_shaders {

// A colour in the lit shader's working space (see the top of this file).
inline glm::vec3 Square(glm::vec3 c) { return c * c; }

inline constexpr int kMaxShaderLights = 8;

// The lit program comes in three kinds, told apart by a line after #version (WithDefine):
// real-time lamps and the ambient only; LIGHTMAP, static geometry lit from the packed baked
// atlas (four channels a texel, which ones named per vertex and weighed by uChannelLight);
// PROBES, moving things lit by the probe irradiance of their place. Real-time lamps add to all
// three. Each kind also comes LEAN, without real-time lamps, rim or fog, for the draws that need
// none of them (most of a baked house): a software rasteriser runs a loop's body and both sides
// of a branch on every pixel, even where a uniform turns them off.
inline std::string WithDefine(const char* source, const std::string& defines) {
    std::string s(source);
    const std::size_t eol = s.find('\n');
    return eol == std::string::npos ? s : s.insert(eol + 1, defines);
}

inline constexpr const char* kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
#ifdef LIGHTMAP
layout(location = 4) in vec2 aUv2;
layout(location = 5) in uvec4 aLightmapChannels;
// Per channel: its lamps now (squared colour x intensity), times the channel's stored scale.
uniform vec3 uChannelLight[12];  // kBakedChannels
out vec2 vUv2;
// The light of the four channels the atlas holds here (one chart's, so the same at every
// corner of a triangle).
flat out vec3 vLight0;
flat out vec3 vLight1;
flat out vec3 vLight2;
flat out vec3 vLight3;
#endif
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    vColour = aColour;
#ifdef LIGHTMAP
    vUv2 = aUv2;
    vLight0 = uChannelLight[aLightmapChannels.x];
    vLight1 = uChannelLight[aLightmapChannels.y];
    vLight2 = uChannelLight[aLightmapChannels.z];
    vLight3 = uChannelLight[aLightmapChannels.w];
#endif
    gl_Position = uViewProj * world;
}
)";

// Depth only, for the pre-pass: the same position math as the lit and unlit vertex shaders, so
// with `invariant` the colour pass meets exactly the depth laid down here.
inline constexpr const char* kDepthVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
uniform mat4 uModel;
uniform mat4 uViewProj;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kDepthFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

inline constexpr const char* kLitFragment = R"(#version 300 es
precision highp float;
#define MAX_LIGHTS 8
uniform vec4 uBaseColour;
uniform vec3 uEmissive;
uniform bool uUseTexture;
uniform bool uUseVertexColour;
uniform sampler2D uTexture;
uniform float uSpecular;
uniform float uShininess;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform int uLightCount;
uniform vec4 uLightPosRange[MAX_LIGHTS];  // xyz position, w 1 / range^2
uniform vec4 uLightColour[MAX_LIGHTS];    // rgb colour x intensity, w cos(inner cone)
uniform vec4 uLightDir[MAX_LIGHTS];       // xyz spot axis, w cos(outer cone); -2 for points
uniform vec3 uRim;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
#ifdef LIGHTMAP
// Each texel holds the square roots of four channels' light, the vertices say what each is
// worth now.
uniform sampler2D uLightmap;
in vec2 vUv2;
flat in vec3 vLight0;
flat in vec3 vLight1;
flat in vec3 vLight2;
flat in vec3 vLight3;
#endif
#ifdef PROBES
uniform vec4 uProbeSh[3];  // red, green, blue irradiance: a + dot(b, n)
#endif
out vec4 fragColour;
void main() {
    vec4 base = uBaseColour;
    if (uUseVertexColour) base *= vColour;
    if (uUseTexture) base *= texture(uTexture, vUv);
    vec3 albedo = base.rgb * base.rgb;
    vec3 n = normalize(vNormal);
#if defined(LIGHTMAP)
    vec4 s = texture(uLightmap, vUv2);
    s *= s;
    vec3 diffuse = vLight0 * s.x + vLight1 * s.y + vLight2 * s.z + vLight3 * s.w;
#elif defined(PROBES)
    vec4 n4 = vec4(1.0, n);
    vec3 diffuse = max(vec3(dot(uProbeSh[0], n4), dot(uProbeSh[1], n4), dot(uProbeSh[2], n4)), 0.0);
#else
    vec3 diffuse = uAmbient;
#endif
#ifdef LEAN
    fragColour = vec4(sqrt(albedo * diffuse + uEmissive), base.a);
#else
    vec3 toEye = uCameraPos - vWorld;
    float eyeDist = length(toEye);
    vec3 v = toEye / max(eyeDist, 1e-4);
    vec3 specular = vec3(0.0);
    for (int i = 0; i < uLightCount; ++i) {
        // Straight-line code: a software rasteriser runs every lane of a branch anyway.
        vec3 l = uLightPosRange[i].xyz - vWorld;
        float d2 = dot(l, l);
        l *= inversesqrt(max(d2, 1e-8));
        float r2 = d2 * uLightPosRange[i].w;  // w holds 1 / range^2
        float window = clamp(1.0 - r2 * r2, 0.0, 1.0);
        float att = window * window / (1.0 + d2);
        att *= smoothstep(uLightDir[i].w, uLightColour[i].w, dot(-l, uLightDir[i].xyz));
        float ndl = max(dot(n, l), 0.0);
        vec3 radiance = uLightColour[i].rgb * att;
        diffuse += radiance * ndl;
        if (uSpecular > 0.0) {  // uniform: matte surfaces skip the highlight entirely
            vec3 h = normalize(l + v);
            specular += radiance * (pow(max(dot(n, h), 0.0), uShininess) * uSpecular * sign(ndl));
        }
    }
    vec3 colour = albedo * diffuse + specular + uEmissive;
    // A clean rim where the surface turns from the eye: the task hint's outline.
    float edge = 1.0 - abs(dot(n, v));
    colour += uRim * (edge * edge);
    float fog = uFogDensity * eyeDist;
    colour = mix(colour, uFogColour, clamp(1.0 - exp(-fog * fog), 0.0, 1.0));
    fragColour = vec4(sqrt(colour), base.a);
#endif
}
)";

// Unlit 3D geometry and the UI overlay. For the UI, uModel maps the unit quad to NDC, uViewProj
// is identity and uRectSize / uCornerRadius shape a rounded, anti-aliased rectangle.
inline constexpr const char* kUnlitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPos;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColour;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform vec4 uUvRect;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColour;
out vec3 vWorld;
invariant gl_Position;
void main() {
    vec4 world = uModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vLocal = aUv;
    vUv = mix(uUvRect.xy, uUvRect.zw, aUv);
    vColour = aColour;
    gl_Position = uViewProj * world;
}
)";

inline constexpr const char* kUnlitFragment = R"(#version 300 es
precision highp float;
uniform vec4 uBaseColour;
uniform bool uUseTexture;
uniform bool uUseVertexColour;
uniform sampler2D uTexture;
uniform vec2 uRectSize;
uniform float uCornerRadius;
uniform vec3 uCameraPos;
uniform vec3 uFogColour;
uniform float uFogDensity;
in vec2 vUv;
in vec2 vLocal;
in vec4 vColour;
in vec3 vWorld;
out vec4 fragColour;
void main() {
    vec4 c = uBaseColour;
    if (uUseVertexColour) c *= vColour;
    if (uUseTexture) c *= texture(uTexture, vUv);
    if (uCornerRadius > 0.0) {
        vec2 p = abs(vLocal - 0.5) * uRectSize;
        vec2 q = p - (0.5 * uRectSize - vec2(uCornerRadius));
        float dist = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uCornerRadius;
        c.a *= clamp(0.5 - dist, 0.0, 1.0);
    }
    if (uFogDensity > 0.0) {
        float fog = uFogDensity * length(uCameraPos - vWorld);
        c.rgb = mix(c.rgb, sqrt(uFogColour), clamp(1.0 - exp(-fog * fog), 0.0, 1.0));
    }
    fragColour = c;
}
)";

// Camera-facing soft round billboards, one instance per particle.
inline constexpr const char* kParticleVertex = R"(#version 300 es
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreSize;
layout(location = 2) in vec4 aColour;
uniform mat4 uView;
uniform mat4 uProj;
out vec2 vCorner;
out vec4 vColour;
out float vDepth;
void main() {
    vec4 eye = uView * vec4(aCentreSize.xyz, 1.0);
    eye.xy += aCorner * aCentreSize.w;
    vCorner = aCorner * 2.0;
    vColour = aColour;
    vDepth = -eye.z;
    gl_Position = uProj * eye;
}
)";

inline constexpr const char* kParticleFragment = R"(#version 300 es
precision mediump float;
uniform vec3 uFogColour;
uniform float uFogDensity;
uniform bool uAdditive;
uniform bool uMask;
in vec2 vCorner;
in vec4 vColour;
in float vDepth;
out vec4 fragColour;
void main() {
    float r2 = dot(vCorner, vCorner);
    if (r2 >= 1.0) discard;
    float soft = (1.0 - r2) * (1.0 - r2);
    // Fade billboards that brush the camera so they never pop as a flat card.
    float nearFade = clamp((vDepth - 0.15) * 2.0, 0.0, 1.0);
    vec4 c = vec4(vColour.rgb, vColour.a * soft * nearFade);
    if (uMask) {
        fragColour = vec4(1.0, 1.0, 1.0, c.a);
        return;
    }
    float fog = uFogDensity * vDepth;
    float f = clamp(1.0 - exp(-fog * fog), 0.0, 1.0);
    if (uAdditive) c.a *= 1.0 - f;
    else c.rgb = mix(c.rgb, sqrt(uFogColour), f);
    fragColour = c;
}
)";

// One flat colour, for the coverage (ID) pass: the same position math as the other programs, so
// the object's pixels meet the scene's depth exactly.
inline constexpr const char* kFlatFragment = R"(#version 300 es
precision mediump float;
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; }
)";

}  // namespace lh::render_shaders
