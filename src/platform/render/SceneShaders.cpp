#include "platform/render/SceneShaders.h"

namespace SceneShaders {
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform; // scale xy, offset zw
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vShadow = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

const char* const kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2D uShadowMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform vec3 uLightDir[2];   // towards the light
uniform vec3 uLightColor[2]; // colour times intensity; zero when off
uniform int uShadowLight;    // index of the shadowing light, -1 none
uniform vec3 uPointPos[4];
uniform vec3 uPointColor[4];
uniform float uPointRange[4];
uniform int uPointCount;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uShadowTexel;

float ShadowFactor() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    float lit = 0.0;
    for (int x = -1; x <= 1; x += 2)
        for (int y = -1; y <= 1; y += 2) {
            float d = texture(uShadowMap, p.xy + vec2(float(x), float(y)) * 0.5 * uShadowTexel).r;
            lit += p.z - 0.0015 <= d ? 1.0 : 0.0;
        }
    return mix(0.35, 1.0, lit * 0.25);
}

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 light = uAmbient;
        for (int i = 0; i < 2; ++i) {
            float d = max(dot(n, uLightDir[i]), 0.0);
            float s = (i == uShadowLight) ? ShadowFactor() : 1.0;
            light += uLightColor[i] * d * s;
        }
        for (int i = 0; i < 4; ++i) {
            if (i >= uPointCount) break;
            vec3 to = uPointPos[i] - vWorld;
            float dist = length(to);
            float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
            light += uPointColor[i] * max(dot(n, to / max(dist, 1e-4)), 0.0) * fall * fall;
        }
        rgb *= light;
    }
    rgb += uEmission;
    if (uFogDensity > 0.0) {
        float f = uFogDensity * length(vWorld - uCameraPos);
        rgb = mix(uFogColor, rgb, clamp(exp(-f * f), 0.0, 1.0));
    }
    fragColor = vec4(rgb, base.a);
}
)";

const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle; the view ray gives the sky colour.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.9999, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj; // rotation-only view
uniform float uRotation;   // degrees about +Y
uniform float uExposure;
uniform vec3 uTint;
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;
uniform vec3 uFogColor;
uniform float uFogAmount;

float Hash(vec3 p) {
    p = fract(p * 0.3183099 + 0.1);
    p *= 17.0;
    return fract(p.x * p.y * p.z * (p.x + p.y + p.z));
}
float Noise(vec3 x) {
    vec3 i = floor(x), f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(mix(Hash(i), Hash(i + vec3(1, 0, 0)), f.x),
                   mix(Hash(i + vec3(0, 1, 0)), Hash(i + vec3(1, 1, 0)), f.x), f.y),
               mix(mix(Hash(i + vec3(0, 0, 1)), Hash(i + vec3(1, 0, 1)), f.x),
                   mix(Hash(i + vec3(0, 1, 1)), Hash(i + vec3(1, 1, 1)), f.x), f.y), f.z);
}

void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    float a = radians(uRotation);
    vec3 sky = vec3(cos(a) * dir.x - sin(a) * dir.z, dir.y, sin(a) * dir.x + cos(a) * dir.z);
    float h = dir.y;
    vec3 zenith = vec3(0.18, 0.42, 0.85), horizon = vec3(0.72, 0.84, 0.95), ground = vec3(0.42, 0.42, 0.45);
    vec3 col = h > 0.0 ? mix(horizon, zenith, pow(h, 0.6)) : mix(horizon, ground, clamp(-h * 4.0, 0.0, 1.0));
    if (h > 0.0) {
        vec3 q = sky / max(sky.y, 0.08) * 1.5;
        float c = Noise(q) * 0.6 + Noise(q * 2.1) * 0.3 + Noise(q * 4.3) * 0.1;
        c = smoothstep(0.5, 0.8, c) * smoothstep(0.0, 0.25, h);
        col = mix(col, vec3(1.0), c * 0.85);
    }
    float sun = max(dot(dir, uSunDir), 0.0);
    col += uSunColor * (pow(sun, 600.0) * 4.0 + pow(sun, 12.0) * 0.25);
    col = mix(col, uFogColor, uFogAmount * (1.0 - clamp(abs(h) * 3.0, 0.0, 1.0)));
    fragColor = vec4(col * uTint * uExposure, 1.0);
}
)";
} // namespace SceneShaders
