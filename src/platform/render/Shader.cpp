/*
 * Describes the built-in shaders as a fixed table that is built on first use and only read after
 * that. Small helpers pair each property name with its default, and the lookups walk the table in
 * order. The property names match uniforms in the GLSL sources, and the queue numbers decide
 * drawing order and whether a shader blends.
 */
#include "platform/render/Shader.h"

#include <memory>

namespace Pellmoor::Platform {

namespace {
using P = Shader::Property;
using T = Shader::PropertyType;

P ColorProp(const char* name, Color c) { return P{name, T::Color, c, 0.0f}; }
P FloatProp(const char* name, float v) { return P{name, T::Float, Color(), v}; }
P TextureProp(const char* name) { return P{name, T::Texture, Color(), 0.0f}; }

// A pale sky blue: the fog of a bright day over water.
constexpr Color kFog{0.78f, 0.90f, 0.98f, 1.0f};

// For shaders whose GLSL applies fog. With these defaults fog begins at distance 40, is half
// strength at 100 and complete at 160.
std::vector<P> Fog(std::vector<P> props) {
    props.push_back(ColorProp("_FogColor", kFog));
    props.push_back(FloatProp("_FogStart", 40.0f));
    props.push_back(FloatProp("_FogEnd", 160.0f));
    return props;
}

// Each shader has its own allocation and the table never changes, so pointers handed out by Find
// stay valid until static destruction.
const std::vector<std::unique_ptr<Shader>>& Library() {
    static const std::vector<std::unique_ptr<Shader>> shaders = [] {
        std::vector<std::unique_ptr<Shader>> s;
        s.push_back(std::make_unique<Shader>(
            "Lit",
            Fog({ColorProp("_MainColor", Color::white()), TextureProp("_MainTex"), FloatProp("_RimStrength", 0.3f),
                 FloatProp("_Glossiness", 0.25f)}),
            Shader::kGeometryQueue, true));
        s.push_back(std::make_unique<Shader>(
            "Unlit", Fog({ColorProp("_MainColor", Color::white()), TextureProp("_MainTex")}),
            Shader::kGeometryQueue, false));
        // Queue 1900 puts water before ordinary geometry at 2000, and foam follows at 2050. All
        // stay below 2500, so they draw as opaque.
        s.push_back(std::make_unique<Shader>(
            "Water",
            Fog({ColorProp("_WaterColor", Color(0.22f, 0.66f, 0.90f)), ColorProp("_FoamColor", Color::white()),
                 FloatProp("_WaveHeight", 0.06f), FloatProp("_WaveScale", 0.7f), FloatProp("_WaveSpeed", 1.0f),
                 FloatProp("_Glossiness", 0.6f)}),
            Shader::kGeometryQueue - 100, false));
        s.push_back(std::make_unique<Shader>(
            "Foam", Fog({ColorProp("_MainColor", Color(0.96f, 0.98f, 1.0f)), TextureProp("_MainTex")}),
            Shader::kGeometryQueue + 50, false));
        // 3000 lies past kTransparentQueue, so sprites and trails blend over the opaque scene.
        s.push_back(std::make_unique<Shader>(
            "Particle", std::vector<P>{ColorProp("_MainColor", Color::white()), TextureProp("_MainTex")}, 3000,
            false));
        s.push_back(std::make_unique<Shader>(
            "Trail", std::vector<P>{ColorProp("_MainColor", Color::white()), TextureProp("_MainTex")}, 3000, false));
        return s;
    }();
    return shaders;
}
}  // namespace

const Shader::Property* Shader::FindProperty(std::string_view name) const {
    for (const Property& p : _properties)
        if (p.name == name) return &p;
    return nullptr;
}

const Shader* Shader::Find(std::string_view name) {
    for (const auto& s : Library())
        if (s->name() == name) return s.get();
    return nullptr;
}

// Relies on "Lit" being the first entry pushed in Library.
const Shader* Shader::Default() { return Library().front().get(); }

std::vector<std::string> Shader::Names() {
    std::vector<std::string> names;
    for (const auto& s : Library()) names.push_back(s->name());
    return names;
}

}  // namespace Pellmoor::Platform
