/*
 * Holds the GLSL sources for the lit meshes, the shadow depth pass, the sky and the final edge
 * smoothing, each as a vertex and fragment pair. The strings carry no #version line, and the lit
 * fragment shader depends on feature macros, so both have to be put in front before compiling.
 * Uniform names, array sizes and attribute locations form a contract with the C++ code that sets
 * them. The lit and sky shaders also share a tone curve, and their output is already tone mapped
 * when the edge filter reads it, so the filter's contrast thresholds apply to display colours.
 */
#include "platform/render/SceneShaders.h"

namespace SceneShaders {
// Places one instance's vertex in the world and passes on what the fragment shader needs. aModel
// is a mat4 attribute and so fills locations 4 to 7, which must stay free of other attributes. For
// a scale of (2, 1, 1) the cofactor diagonal is (1, 2, 2), the same direction as the inverse
// transpose's (0.5, 1, 1), so normals stay square to stretched surfaces. A texture coordinate of 1
// with scale 2 and offset 0.5 becomes 2.5. The normal offset moves only the point looked up in the
// shadow map; the drawn position is not shifted.
const char* const kLitVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uUvTransform; // scale xy, offset zw
uniform float uShadowNormalOffset; // metres along the normal for the shadow lookup
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
out vec4 vShadow;
void main() {
    vec4 world = aModel * vec4(aPos, 1.0);
    vWorld = world.xyz;
    // The cofactor matrix turns normals as the inverse transpose does, up to
    // scale, without inverting per vertex.
    mat3 m = mat3(aModel);
    mat3 cof = mat3(cross(m[1], m[2]), cross(m[2], m[0]), cross(m[0], m[1]));
    vec3 n = normalize(cof * aNormal);
    vNormal = n;
    vUv = aUv * uUvTransform.xy + uUvTransform.zw;
    vColor = aColor;
    vShadow = uLightViewProj * vec4(world.xyz + n * uShadowNormalOffset, 1.0);
    gl_Position = uViewProj * world;
}
)";

// Each variant defines the features it needs (kLitFeatures); software GL runs
// both sides of a branch, so what a frame cannot show is compiled out rather
// than skipped at run time.
const char* const kLitFeatures[kLitFeatureCount] = {"SHADOWS", "LOCAL_LIGHTS", "SNOW",  "WET",
                                                    "GLOSS",   "EMISSION_MAP", "UNLIT", "GLASS"};

const char* const kLitFragment = R"(
#ifdef GL_ES
precision highp sampler2DShadow;
#endif
// Snow and rain change the gloss of what they cover: they need the mirror too.
// Glass mirrors the world its own way (GlassMirror) and only borrows the
// highlights.
#if defined(GLOSS) || defined(SNOW) || defined(WET) || defined(GLASS)
#define MIRROR
#endif
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform sampler2D uEmissionMap;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uGloss;      // 0..1: highlight and mirrored sky
uniform float uSnowTake;   // how much snow cover settles on this material
uniform vec3 uAmbient;
uniform vec3 uLightDir[2];   // towards the light
uniform vec3 uLightColor[2]; // colour times intensity; zero when off
uniform int uShadowLight;    // index of the shadowing light, -1 none
uniform float uShadowStrength;
uniform vec3 uPointPos[8];
uniform vec3 uPointColor[8];
uniform float uPointRange[8];
uniform vec4 uSpot[8];       // direction the spot shines, cos of its half angle (-2: point)
uniform int uPointCount;
uniform vec3 uCameraPos;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform float uShadowTexel;
uniform vec3 uSkyZenith, uSkyHorizon, uSkyGround;
uniform float uWetness;    // 0 dry .. 1 soaked: dark, mirroring ground
uniform float uSnow;       // 0 none .. 1 full cover on what faces up
uniform float uExposure;

float Hash2(vec2 p) {
    p = fract(p * vec2(0.1031, 0.1030));
    p += dot(p, p.yx + 33.33);
    return fract((p.x + p.y) * p.x);
}
float Noise2(vec2 x) {
    vec2 i = floor(x), f = fract(x);
    f = f * f * (3.0 - 2.0 * f);
    return mix(mix(Hash2(i), Hash2(i + vec2(1, 0)), f.x),
               mix(Hash2(i + vec2(0, 1)), Hash2(i + vec2(1, 1)), f.x), f.y);
}

// Filtered lookup: four bilinear comparisons, a soft 3x3-texel footprint,
// faded out towards the map's edge.
float ShadowFactor() {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    vec2 edge = min(p.xy, 1.0 - p.xy);
    if (min(edge.x, edge.y) <= 0.0 || p.z >= 1.0) return 1.0;
    float t = uShadowTexel;
    float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z));
    lit += texture(uShadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z));
    lit *= 0.25;
    float fade = clamp(min(edge.x, edge.y) * 12.0, 0.0, 1.0);
    return mix(1.0, lit, uShadowStrength * fade);
}

vec3 SkyAlong(vec3 d) {
    return d.y > 0.0 ? mix(uSkyHorizon, uSkyZenith, sqrt(d.y))
                     : mix(uSkyHorizon, uSkyGround, clamp(-d.y * 3.0, 0.0, 1.0));
}

#ifdef GLASS
// What a pane mirrors along `r`: the sky, a ragged dark skyline of what
// stands around (buildings, trees) over the ground, and soft diagonal
// streaks that tell a flat pane from paint. `side` runs across the pane;
// `pane` is its texture coordinate, x running up from the sill. A flat pane
// mirrors a sliver of the world that barely changes across it, so the view
// is tipped up, more so towards the top: sky above, skyline and road below,
// as a pane seen from above still shows it in the chase view.
vec3 GlassMirror(vec3 r, vec3 side, vec2 pane) {
    float across = dot(r, side);
    r.y += 0.2 + 0.6 * pane.x;
    vec3 env = SkyAlong(r);
    vec2 around = r.xz * inversesqrt(max(dot(r.xz, r.xz), 1e-6));
    float skyline = 0.02 + 0.22 * Noise2(around * 2.5 + 7.0) * Noise2(around * 7.0 + 3.0);
    float behind = smoothstep(skyline + 0.015, skyline - 0.015, r.y) * smoothstep(-0.3, 0.0, r.y);
    env = mix(env, uSkyGround * 0.35 + uSkyHorizon * 0.12, behind * 0.85);
    float s = fract(pane.x * 0.55 + pane.y * 0.4 + across * 0.6);
    float streak = smoothstep(0.2, 0.0, abs(s - 0.35)) * 0.55 +
                   smoothstep(0.05, 0.0, abs(s - 0.62)) * 0.6;
    return env + uSkyHorizon * streak * 0.4;
}
#endif

// Filmic curve: keeps colours under 1 and lamps from clipping flat.
vec3 ToneMap(vec3 c) {
    c *= uExposure;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 base = uColor * vColor * texture(uTexture, vUv);
    vec3 rgb = base.rgb;
    vec3 emission = uEmission;
#ifdef EMISSION_MAP
    emission *= texture(uEmissionMap, vUv).rgb;
#endif
#ifndef UNLIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float up = n.y;
#ifdef MIRROR
    vec3 v = normalize(uCameraPos - vWorld);
    float gloss = uGloss;
    vec3 specular = vec3(0.0);
#endif
#ifdef SNOW
    // Snow settles on what faces up, thinning at the edges of the cover.
    {
        float grain = Noise2(vWorld.xz * 0.7) * 0.5 + Noise2(vWorld.xz * 3.1) * 0.25;
        float cover = smoothstep(0.35, 0.8, up) * uSnowTake * uSnow;
        cover = clamp(cover * 1.6 - grain * 0.7 * (1.0 - uSnowTake * 0.5), 0.0, 1.0);
        rgb = mix(rgb, vec3(0.92, 0.94, 0.98), cover);
        gloss = mix(gloss, 0.15, cover);
    }
#endif
    // Rain darkens the ground and fills puddles that mirror the sky.
    float wet = 0.0, puddle = 0.0;
#ifdef WET
    if (up > 0.6) {
        puddle = smoothstep(0.5, 0.62, Noise2(vWorld.xz * 0.18) * 0.7 +
                                       Noise2(vWorld.xz * 1.1) * 0.3) * uWetness;
        wet = uWetness;
        rgb *= mix(1.0, 0.42, wet) * (1.0 - puddle * 0.5);
        gloss = max(gloss, mix(0.6, 1.0, puddle) * wet);
    }
#endif
    float shadow = 1.0;
#ifdef SHADOWS
    shadow = ShadowFactor();
#endif
    vec3 light = uAmbient;
#ifdef MIRROR
    float shininess = mix(8.0, 160.0, gloss);
#endif
    for (int i = 0; i < 2; ++i) {
        float d = max(dot(n, uLightDir[i]), 0.0);
        float s = i == uShadowLight ? shadow : 1.0;
        light += uLightColor[i] * d * s;
#ifdef MIRROR
        vec3 h = normalize(uLightDir[i] + v);
        specular += uLightColor[i] * pow(max(dot(n, h), 0.0), shininess) * s * (d > 0.0 ? 1.0 : 0.0);
#endif
    }
#ifdef LOCAL_LIGHTS
    // Only the lights that reach this draw: the count is the loop's bound.
    for (int i = 0; i < uPointCount; ++i) {
        vec3 to = uPointPos[i] - vWorld;
        float dist = length(to);
        vec3 l = to / max(dist, 1e-4);
        float fall = clamp(1.0 - dist / uPointRange[i], 0.0, 1.0);
        fall *= fall;
        if (uSpot[i].w > -1.5)
            fall *= smoothstep(uSpot[i].w, mix(uSpot[i].w, 1.0, 0.35), dot(-l, uSpot[i].xyz));
        light += uPointColor[i] * max(dot(n, l), 0.0) * fall;
#ifdef MIRROR
        vec3 h = normalize(l + v);
        specular += uPointColor[i] * pow(max(dot(n, h), 0.0), shininess) * fall;
#endif
    }
#endif
    rgb *= light;
#ifdef GLASS
    {
        // A third of the world mirrored head-on, nearly all of it at
        // grazing angles; the dark cabin shows through the rest.
        float ndv = max(dot(n, v), 0.0);
        float mirror = clamp(gloss * (0.3 + 0.7 * pow(1.0 - ndv, 3.0)), 0.0, 1.0);
        vec3 side = cross(vec3(0.0, 1.0, 0.0), n);
        side *= inversesqrt(max(dot(side, side), 1e-6));
        rgb = mix(rgb * 0.7, GlassMirror(reflect(-v, n), side, vUv), mirror);
#ifdef WET
        // Rain on the pane: runnels down it and beads between them catch the sky.
        float runnel = smoothstep(0.72, 0.8, Noise2(vec2(vUv.y * 30.0, vUv.x * 1.5)));
        float bead = smoothstep(0.8, 0.9, Noise2(vUv * vec2(56.0, 72.0)));
        rgb += uSkyHorizon * (runnel * 0.16 + bead * 0.12) * uWetness;
#endif
        rgb += specular * 0.6;
        // A lit cabin is seen through the glass, less of it where it mirrors.
        emission *= 1.0 - mirror * 0.7;
    }
#elif defined(MIRROR)
    if (gloss > 0.0) {
        float ndv = max(dot(n, v), 0.0);
        float fresnel = 0.04 + 0.96 * pow(1.0 - ndv, 5.0);
        float mirror = gloss * mix(0.12, 1.0, fresnel) * 0.6;
        // Puddles are mirrors; a wet road a dark, streaky one.
        mirror = mix(mirror, mix(0.2, 0.75, puddle) + fresnel * 0.2, wet);
        rgb = mix(rgb, SkyAlong(reflect(-v, n)), clamp(mirror, 0.0, 1.0));
        rgb += specular * gloss * (0.25 + wet * 2.5);
    }
#endif
#endif
    rgb += emission;
    float f = uFogDensity * length(vWorld - uCameraPos);
    rgb = mix(uFogColor, rgb, clamp(exp(-f * f), 0.0, 1.0));
    fragColor = vec4(ToneMap(rgb), base.a);
}
)";

// Locations 0 and 4 match kLitVertex, so the same mesh and instance data can feed both passes.
// uViewProj holds the light's matrix here, not the camera's. No normal offset is applied: casters
// keep their true place, and the lit shader shifts the receiving point instead.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 4) in mat4 aModel;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * aModel * vec4(aPos, 1.0); }
)";

// The shadow lookup uses the depth GL writes by itself, so the colour is only a constant. No
// texture is read and nothing is discarded, so a mesh casts the shadow of its full shape, even
// where its texture is transparent.
const char* const kDepthFragment = R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// A full-screen triangle on the far plane; the view ray gives the sky colour.
const char* const kSkyVertex = R"(
out vec2 vNdc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Turns each pixel into a view ray and builds the sky along it: gradient, clouds, stars, sun,
// moon, then fog. uRotation turns only clouds and stars; the sun and moon use the unrotated ray so
// they stay in line with the scene's lights. Dividing by the ray's height spreads clouds over a
// flat layer, and the floor of 0.08 stops them stretching without end at the horizon. Stars are
// dimmed by cloud cover. Fog is full at the horizon and gone once abs(h) reaches one third. Tint
// and exposure must precede the tone curve, which clamps to 1.
const char* const kSkyFragment = R"(
in vec2 vNdc;
out vec4 fragColor;
uniform mat4 uInvViewProj; // rotation-only view
uniform float uRotation;   // degrees about +Y
uniform float uExposure;   // the sky material's
uniform float uToneExposure;
uniform float uCloudiness; // 0 fair weather clouds .. 1 overcast
uniform float uStars;      // 0 .. 1 at night
uniform vec3 uTint;
uniform vec3 uSunDir;      // towards the sun
uniform vec3 uSunColor;
uniform vec3 uMoonDir;     // towards the moon; zero: none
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

vec3 ToneMap(vec3 c) {
    c *= uToneExposure;
    return clamp((c * (2.51 * c + 0.03)) / (c * (2.43 * c + 0.59) + 0.14), 0.0, 1.0);
}

void main() {
    vec4 far = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w);
    float a = radians(uRotation);
    vec3 sky = vec3(cos(a) * dir.x - sin(a) * dir.z, dir.y, sin(a) * dir.x + cos(a) * dir.z);
    float h = dir.y;
    vec3 zenith = vec3(0.18, 0.42, 0.85), horizon = vec3(0.72, 0.84, 0.95), ground = vec3(0.42, 0.42, 0.45);
    vec3 grey = vec3(0.62, 0.65, 0.7);
    zenith = mix(zenith, grey * 0.9, uCloudiness);
    horizon = mix(horizon, grey * 1.1, uCloudiness);
    vec3 col = h > 0.0 ? mix(horizon, zenith, pow(h, 0.6)) : mix(horizon, ground, clamp(-h * 4.0, 0.0, 1.0));
    if (h > 0.0) {
        vec3 q = sky / max(sky.y, 0.08) * 1.5;
        float c = Noise(q) * 0.6 + Noise(q * 2.1) * 0.3 + Noise(q * 4.3) * 0.1;
        float lo = mix(0.5, 0.15, uCloudiness), hi = mix(0.8, 0.75, uCloudiness);
        c = smoothstep(lo, hi, c) * smoothstep(0.0, 0.25, h);
        // Overcast clouds are heavier and darker underneath.
        vec3 cloud = mix(vec3(1.0), vec3(0.55, 0.57, 0.62), uCloudiness * (0.6 + 0.4 * c));
        col = mix(col, cloud, c * mix(0.85, 1.0, uCloudiness));
        if (uStars > 0.0) {
            vec3 s = floor(sky * 320.0);
            float star = step(0.9975, Hash(s)) * smoothstep(0.05, 0.3, h) * (1.0 - c);
            col += vec3(star * uStars * 3.0);
        }
    }
    float sun = max(dot(dir, uSunDir), 0.0);
    col += uSunColor * (pow(sun, 600.0) * 4.0 + pow(sun, 12.0) * 0.25) * (1.0 - uCloudiness * 0.8);
    if (dot(uMoonDir, uMoonDir) > 0.0) {
        float moon = max(dot(dir, uMoonDir), 0.0);
        col += vec3(0.9, 0.92, 1.0) * (smoothstep(0.9994, 0.9996, moon) * 6.0 + pow(moon, 60.0) * 0.4);
    }
    col = mix(col, uFogColor, uFogAmount * (1.0 - clamp(abs(h) * 3.0, 0.0, 1.0)));
    fragColor = vec4(ToneMap(col * uTint * uExposure), 1.0);
}
)";

// Fast approximate anti-aliasing over the finished view: finds edges by the
// contrast of luma around each pixel and blends along them.
const char* const kPostVertex = R"(
out vec2 vUv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vUv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Low-contrast pixels return early: with a brightest luma of 0.8 the limit is 0.1. Otherwise dir
// runs along the edge. With the left side at 1 and the right at 0 it is (0, 2); reduce is 0.0625,
// the scale 16, and the result is clamped to 8 texels straight up the edge. a then samples about
// 1.3 texels either way, and b adds samples 4 texels out. If b's luma leaves the neighbourhood's
// range, it reached past the edge, and a is used. Clamping the fetches matters because texelFetch
// outside the image is undefined; reduce also prevents division by zero.
const char* const kFxaaFragment = R"(
in vec2 vUv;
out vec4 fragColor;
uniform sampler2D uImage;
uniform vec2 uTexel;
float Luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }
void main() {
    // The pixel and its diagonal neighbours sit on texel centres: plain
    // fetches, far cheaper than filtered lookups under software GL.
    ivec2 size = textureSize(uImage, 0), hi = size - 1;
    ivec2 c = min(ivec2(vUv * vec2(size)), hi);
    vec3 rgbM = texelFetch(uImage, c, 0).rgb;
    vec3 rgbNW = texelFetch(uImage, clamp(c + ivec2(-1, -1), ivec2(0), hi), 0).rgb;
    vec3 rgbNE = texelFetch(uImage, clamp(c + ivec2(1, -1), ivec2(0), hi), 0).rgb;
    vec3 rgbSW = texelFetch(uImage, clamp(c + ivec2(-1, 1), ivec2(0), hi), 0).rgb;
    vec3 rgbSE = texelFetch(uImage, clamp(c + ivec2(1, 1), ivec2(0), hi), 0).rgb;
    float lM = Luma(rgbM), lNW = Luma(rgbNW), lNE = Luma(rgbNE), lSW = Luma(rgbSW), lSE = Luma(rgbSE);
    float lMin = min(lM, min(min(lNW, lNE), min(lSW, lSE)));
    float lMax = max(lM, max(max(lNW, lNE), max(lSW, lSE)));
    if (lMax - lMin < max(0.0312, lMax * 0.125)) {
        fragColor = vec4(rgbM, 1.0);
        return;
    }
    vec2 dir = vec2(-((lNW + lNE) - (lSW + lSE)), (lNW + lSW) - (lNE + lSE));
    float reduce = max((lNW + lNE + lSW + lSE) * 0.25 * 0.125, 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * uTexel;
    vec3 a = 0.5 * (texture(uImage, vUv + dir * (1.0 / 3.0 - 0.5)).rgb +
                    texture(uImage, vUv + dir * (2.0 / 3.0 - 0.5)).rgb);
    vec3 b = a * 0.5 + 0.25 * (texture(uImage, vUv - dir * 0.5).rgb +
                               texture(uImage, vUv + dir * 0.5).rgb);
    float lB = Luma(b);
    fragColor = vec4((lB < lMin || lB > lMax) ? a : b, 1.0);
}
)";
} // namespace SceneShaders
