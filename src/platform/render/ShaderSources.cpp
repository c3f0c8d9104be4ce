/*
 * Assembles complete GLSL programs from shared text pieces, chosen by shader name. A vertex source
 * is the common inputs plus one main; a fragment source is the common inputs, the texture helper,
 * the fog helper where needed, and one main. The stages meet through the v_ variables, whose names
 * and types must agree on both sides. An unknown name gives an empty string from either function.
 */
#include "platform/render/ShaderSources.h"

namespace Pellmoor::Platform {

namespace {

// Must come first in the joined source, since #version has to precede all other code. The mat4 at
// location 4 takes four slots, 4 to 7, which is why the instance colour sits at 8.
const char* kVertexInputs = R"(#version 330 core
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 2) in vec2 a_UV;
layout(location = 3) in vec4 a_Color;
layout(location = 4) in mat4 a_Model;
layout(location = 8) in vec4 a_InstanceColor;
uniform mat4 u_ViewProj;
uniform vec3 u_CameraPos;
uniform float u_Time;
out vec3 v_WorldPos;
out vec3 v_Normal;
out vec2 v_UV;
out vec4 v_Color;
)";

// The normal leaves here unnormalised; fragment stages that light with it normalise it after
// interpolation.
const char* kStandardVertex = R"(
void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    v_WorldPos = world.xyz;
    // Uniform scale keeps normals exact; non-uniform scale bends them a little.
    v_Normal = mat3(a_Model) * a_Normal;
    v_UV = a_UV;
    v_Color = a_Color * a_InstanceColor;
    gl_Position = u_ViewProj * world;
}
)";

// Dividing by 2.35, the sum of the amplitudes 1 + 1 + 0.35, keeps the height in -1..1. Waves are
// sampled at world x and z, so neighbouring water meshes continue the same pattern. The slope is
// scaled by height times scale (the chain rule), 0.06 * 0.7 = 0.042 by default, and gives the
// normal in place of a_Normal. v_Wave carries the unscaled height, so foam on the crests does not
// depend on _WaveHeight.
const char* kWaterVertex = R"(
uniform float _WaveHeight;
uniform float _WaveScale;
uniform float _WaveSpeed;
out float v_Wave;

// Three crossing wave trains; returns the height in -1..1 and its slope.
float Waves(vec2 p, float t, out vec2 slope) {
    const vec2 d1 = vec2(1.0, 0.6);
    const vec2 d2 = vec2(-0.7, 1.1);
    const vec2 d3 = vec2(2.3, 1.9);
    float a1 = dot(p, d1) + t * 1.3;
    float a2 = dot(p, d2) + t * 1.7;
    float a3 = dot(p, d3) + t * 2.9;
    float h = sin(a1) + sin(a2) + 0.35 * sin(a3);
    slope = (cos(a1) * d1 + cos(a2) * d2 + 0.35 * cos(a3) * d3) / 2.35;
    return h / 2.35;
}

void main() {
    vec4 world = a_Model * vec4(a_Position, 1.0);
    vec2 slope;
    float h = Waves(world.xz * _WaveScale, u_Time * _WaveSpeed, slope);
    world.y += h * _WaveHeight;
    slope *= _WaveHeight * _WaveScale;
    v_WorldPos = world.xyz;
    v_Normal = normalize(vec3(-slope.x, 1.0, -slope.y));
    v_UV = a_UV;
    v_Color = a_Color * a_InstanceColor;
    v_Wave = h;
    gl_Position = u_ViewProj * world;
}
)";

// Uniforms that also appear in the vertex inputs, such as u_CameraPos and u_Time, need the same
// type in both stages or the program does not link.
const char* kFragmentInputs = R"(#version 330 core
in vec3 v_WorldPos;
in vec3 v_Normal;
in vec2 v_UV;
in vec4 v_Color;
out vec4 o_Color;
uniform vec3 u_CameraPos;
uniform vec3 u_LightDir;     // towards the sun
uniform vec3 u_SunColor;
uniform vec3 u_SkyColor;
uniform vec3 u_GroundColor;
uniform float u_Time;
uniform int u_HasMainTex;
)";

// An end at or before the start turns fog off, which also avoids dividing by zero. Alpha is left
// alone.
const char* kFog = R"(
uniform vec4 _FogColor;
uniform float _FogStart;
uniform float _FogEnd;
vec3 ApplyFog(vec3 color) {
    if (_FogEnd <= _FogStart) return color;
    float d = length(u_CameraPos - v_WorldPos);
    float f = clamp((d - _FogStart) / (_FogEnd - _FogStart), 0.0, 1.0);
    return mix(color, _FogColor.rgb, f);
}
)";

// Images are uploaded with their top row at t = 0, so v is flipped here: v = 0 samples t = 1, the
// bottom of the picture.
const char* kMainTex = R"(
uniform sampler2D _MainTex;
vec4 MainTex() { return texture(_MainTex, vec2(v_UV.x, 1.0 - v_UV.y)); }
)";

// A surface at right angles to the sun gets wrap 0.5 and diffuse 0.25; one facing directly away
// gets 0. Ambient runs from the ground colour for normals pointing down to the sky colour for
// normals pointing up. Fog comes last so that highlights and rim fade with distance too.
const char* kLitFragment = R"(
uniform vec4 _MainColor;
uniform float _RimStrength;
uniform float _Glossiness;
void main() {
    vec4 albedo = MainTex() * _MainColor * v_Color;
    vec3 n = normalize(v_Normal);
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    vec3 l = normalize(u_LightDir);
    // Wrapped diffuse: the shadow side stays soft, as toys in daylight do.
    float wrap = clamp(dot(n, l) * 0.5 + 0.5, 0.0, 1.0);
    float diffuse = wrap * wrap;
    vec3 ambient = mix(u_GroundColor, u_SkyColor, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float specular = pow(max(dot(n, h), 0.0), 40.0) * _Glossiness;
    // A thin bright rim keeps silhouettes readable on a small screen.
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * _RimStrength;
    vec3 color = albedo.rgb * (ambient * 0.55 + u_SunColor * diffuse * 0.62)
               + u_SunColor * specular * 0.6 + vec3(rim) * mix(vec3(1.0), albedo.rgb, 0.3);
    o_Color = vec4(ApplyFog(color), albedo.a);
}
)";

const char* kUnlitFragment = R"(
uniform vec4 _MainColor;
void main() {
    vec4 c = MainTex() * _MainColor * v_Color;
    o_Color = vec4(ApplyFog(c.rgb), c.a);
}
)";

// Faces pointing up keep full brightness, while vertical and downward ones drop to 0.86.
const char* kFoamFragment = R"(
uniform vec4 _MainColor;
void main() {
    vec4 c = MainTex() * _MainColor * v_Color;
    vec3 n = normalize(v_Normal);
    float shade = 0.86 + 0.14 * clamp(n.y, 0.0, 1.0);
    o_Color = vec4(ApplyFog(c.rgb * shade), c.a);
}
)";

// Without ripple, foam starts above mean height: a wave of 0 gives 0.5, where smoothstep is still
// 0, and a wave of 1 gives full crest. Beyond 45 units near is 0, so ripples vanish and foam
// strength falls from 0.16 to 0.056. Vertex and instance colours are not read, so they do not tint
// water.
const char* kWaterFragment = R"(
in float v_Wave;
uniform vec4 _WaterColor;
uniform vec4 _FoamColor;
uniform float _Glossiness;
void main() {
    vec3 n = normalize(v_Normal);
    vec3 v = normalize(u_CameraPos - v_WorldPos);
    vec3 l = normalize(u_LightDir);
    vec3 base = _WaterColor.rgb;
    float lit = clamp(dot(n, l), 0.0, 1.0);
    vec3 color = base * (0.82 + 0.22 * lit);
    // Grazing angles pick up the sky.
    float fresnel = pow(1.0 - max(dot(n, v), 0.0), 3.0);
    color = mix(color, mix(base, u_SkyColor, 0.6) * 1.12, fresnel * 0.55);
    // Small moving ripples and light foam on the crests, fading with
    // distance so far water does not show a repeating pattern.
    float near = clamp(1.0 - length(u_CameraPos - v_WorldPos) / 45.0, 0.0, 1.0);
    vec2 q = v_WorldPos.xz;
    float ripple = sin(dot(q, vec2(2.7, 0.9)) + u_Time * 1.1) * sin(dot(q, vec2(-0.8, 2.3)) - u_Time * 0.8);
    float crest = smoothstep(0.5, 1.0, v_Wave * 0.5 + 0.5 + ripple * 0.18 * near);
    color = mix(color, _FoamColor.rgb, crest * 0.16 * (0.35 + 0.65 * near));
    vec3 r = reflect(-l, n);
    float glint = pow(max(dot(r, v), 0.0), 80.0) * _Glossiness;
    color += u_SunColor * glint;
    o_Color = vec4(ApplyFog(color), _WaterColor.a);
}
)";

// Without a texture the sprite is a disc: opaque out to radius 0.45, half transparent at 0.725 and
// gone at 1, so the corners of the quad are discarded. The cutoff of 0.004 is about one step of an
// 8-bit channel.
const char* kParticleFragment = R"(
uniform vec4 _MainColor;
void main() {
    vec4 c = v_Color * _MainColor;
    if (u_HasMainTex == 1) {
        c *= MainTex();
    } else {
        float d = length(v_UV * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.45, 1.0, d);
    }
    if (c.a < 0.004) discard;
    o_Color = c;
}
)";

// v runs across the ribbon, with 0.5 on the centre line. The cubic falloff keeps most of the width
// solid: halfway to an edge alpha is still 0.875.
const char* kTrailFragment = R"(
uniform vec4 _MainColor;
void main() {
    vec4 c = v_Color * _MainColor * MainTex();
    float across = abs(v_UV.y * 2.0 - 1.0);
    c.a *= 1.0 - across * across * across;
    if (c.a < 0.004) discard;
    o_Color = c;
}
)";

// Smoothing twice gives a fuller centre: at a quarter of the radius alpha is about 0.93, at half
// it is 0.5. Strength comes from the instance colour's alpha; the alpha of u_ShadowColor is not
// used.
const char* kShadowFragment = R"(
uniform vec4 u_ShadowColor;
void main() {
    float d = length(v_UV * 2.0 - 1.0);
    float a = 1.0 - smoothstep(0.0, 1.0, d);
    a = a * a * (3.0 - 2.0 * a);
    if (a <= 0.002) discard;
    o_Color = vec4(u_ShadowColor.rgb, a * v_Color.a);
}
)";

}  // namespace

// A new built-in shader needs a branch here and in Fragment as well as its entry in the Shader
// table.
std::string ShaderSources::Vertex(std::string_view shader) {
    if (shader == "Water") return std::string(kVertexInputs) + kWaterVertex;
    if (shader == "Lit" || shader == "Unlit" || shader == "Foam" || shader == "Particle" || shader == "Trail" ||
        shader == "Shadow")
        return std::string(kVertexInputs) + kStandardVertex;
    return {};
}

std::string ShaderSources::Fragment(std::string_view shader) {
    // The order of the pieces matters: GLSL needs MainTex and ApplyFog declared before the main
    // that calls them, and ApplyFog itself reads u_CameraPos and v_WorldPos from the inputs.
    const std::string head = std::string(kFragmentInputs) + kMainTex;
    if (shader == "Lit") return head + kFog + kLitFragment;
    if (shader == "Unlit") return head + kFog + kUnlitFragment;
    if (shader == "Foam") return head + kFog + kFoamFragment;
    if (shader == "Water") return head + kFog + kWaterFragment;
    if (shader == "Particle") return head + kParticleFragment;
    if (shader == "Trail") return head + kTrailFragment;
    if (shader == "Shadow") return head + kShadowFragment;
    return {};
}

}  // namespace Pellmoor::Platform
