/*
 * Holds the GLSL for lit surfaces and for particles. The surface vertex stage takes its model
 * matrix from a bone texture (SKINNED) or from instance attributes, then passes world and
 * light-space positions on to a fragment stage that applies light, shadow and fog. The particle
 * pair turns coloured quads into soft discs. Attribute locations are fixed in the text, so the
 * vertex setup on the C++ side has to use the same numbers.
 */
#pragma once
// GLSL bodies; GlShader adds the version line and the variant's #defines (SKINNED, DEPTH_ONLY).

namespace ts::shaders {

// BoneMatrix finds slot 300 at x = (300 % 256) * 3 = 132, y = 1; the 256 must equal kSlotsPerRow
// in SkinnedBatch.cpp. Adding 0.5 keeps a slightly low float from truncating to the slot before.
// The texels hold matrix rows while mat4 takes columns, hence the transpose. Weights are not
// renormalised here, so they need to sum to 1. Locations 4 and 5 mean bones and weights when
// SKINNED, but model matrix columns otherwise.
inline constexpr const char* kSurfaceVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
#ifdef SKINNED
layout(location = 4) in vec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform sampler2D uBones;
mat4 BoneMatrix(float slot) {
    int i = int(slot + 0.5);
    int x = (i % 256) * 3;
    int y = i / 256;
    vec4 r0 = texelFetch(uBones, ivec2(x, y), 0);
    vec4 r1 = texelFetch(uBones, ivec2(x + 1, y), 0);
    vec4 r2 = texelFetch(uBones, ivec2(x + 2, y), 0);
    return transpose(mat4(r0, r1, r2, vec4(0.0, 0.0, 0.0, 1.0)));
}
mat4 ModelMatrix() {
    // Rigid vertices (the crew) read one matrix; blended ones add the others in.
    mat4 m = BoneMatrix(aBones.x) * aWeights.x;
    if (aWeights.y > 0.0) m += BoneMatrix(aBones.y) * aWeights.y;
    if (aWeights.z > 0.0) m += BoneMatrix(aBones.z) * aWeights.z;
    if (aWeights.w > 0.0) m += BoneMatrix(aBones.w) * aWeights.w;
    return m;
}
mat3 NormalMatrix(mat4 m) { return mat3(m); }
#else
layout(location = 4) in vec4 iModel0;
layout(location = 5) in vec4 iModel1;
layout(location = 6) in vec4 iModel2;
layout(location = 7) in vec4 iModel3;
layout(location = 8) in vec3 iNormal0;
layout(location = 9) in vec3 iNormal1;
layout(location = 10) in vec3 iNormal2;
mat4 ModelMatrix() { return mat4(iModel0, iModel1, iModel2, iModel3); }
mat3 NormalMatrix(mat4 m) { return mat3(iNormal0, iNormal1, iNormal2); }
#endif
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vNormal;
out vec4 vColor;
out vec2 vUv;
out vec3 vWorld;
out vec4 vLightPos;
void main() {
    mat4 model = ModelMatrix();
    vec4 world = model * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = NormalMatrix(model) * aNormal;
    vColor = aColor;
    vUv = aUv;
    vLightPos = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Shadow moves light clip space from -1..1 to 0..1, treats points outside the map as lit, and
// averages four comparisons taken half a texel around the point; the 0.0015 bias keeps surfaces
// from shadowing themselves. It dims only the directional light, not the ambient. FogFactor is 1
// for no fog: linear fog from 10 to 50 at distance 20 gives (50 - 20) / 40 = 0.75. Normals turn
// round on back faces so both sides can be lit.
inline constexpr const char* kSurfaceFragment = R"(
precision highp float;
in vec3 vNormal;
in vec4 vColor;
in vec2 vUv;
in vec3 vWorld;
in vec4 vLightPos;
out vec4 fragColor;
#ifndef DEPTH_ONLY
uniform vec4 uColor;
uniform sampler2D uTex;
uniform float uUseVertexColor;
uniform float uUnlit;
uniform float uReceiveShadows;
uniform float uFogged;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPos;
uniform vec4 uFogColor;
uniform vec4 uFog;  // mode (0 off, 1 linear, 2 exp, 3 exp2), start, end, density
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform vec2 uShadowTexel;

float Shadow() {
    vec3 p = vLightPos.xyz / vLightPos.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float z = p.z - 0.0015;
    float s = 0.0;
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * uShadowTexel, z));
    s += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * uShadowTexel, z));
    return s * 0.25;
}

float FogFactor() {
    float d = length(vWorld - uCameraPos);
    if (uFog.x < 0.5) return 1.0;
    if (uFog.x < 1.5) return clamp((uFog.z - d) / max(uFog.z - uFog.y, 1e-4), 0.0, 1.0);
    float k = uFog.w * d;
    if (uFog.x < 2.5) return clamp(exp(-k), 0.0, 1.0);
    return clamp(exp(-k * k), 0.0, 1.0);
}
#endif
void main() {
#ifdef DEPTH_ONLY
    fragColor = vec4(1.0);
#else
    vec4 base = uColor * texture(uTex, vUv) * mix(vec4(1.0), vColor, uUseVertexColor);
    vec3 rgb = base.rgb;
    if (uUnlit < 0.5) {
        vec3 n = normalize(vNormal);
        n = gl_FrontFacing ? n : -n;
        float ndl = max(dot(n, -uLightDir), 0.0);
        float shadow = (uShadowOn > 0.5 && uReceiveShadows > 0.5) ? Shadow() : 1.0;
        rgb = base.rgb * (uAmbient + uLightColor * ndl * shadow);
    }
    if (uFogged > 0.5) rgb = mix(uFogColor.rgb, rgb, FogFactor());
    fragColor = vec4(rgb, base.a);
#endif
}
)";

// Positions arrive in world space, already turned towards the camera, so there is no model matrix.
inline constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aCorner;
uniform mat4 uViewProj;
out vec4 vColor;
out vec2 vCorner;
void main() {
    vColor = aColor;
    vCorner = aCorner;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// Opacity is full up to a corner length of 0.55 and gone at 1.0; at 0.775 it is half. Nearly clear
// fragments are discarded, so they write no depth either.
inline constexpr const char* kParticleFragment = R"(
precision highp float;
in vec4 vColor;
in vec2 vCorner;
out vec4 fragColor;
void main() {
    float a = 1.0 - smoothstep(0.55, 1.0, length(vCorner));
    if (a <= 0.01) discard;
    fragColor = vec4(vColor.rgb, vColor.a * a);
}
)";

}  // namespace ts::shaders
