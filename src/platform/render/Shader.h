#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace Pellmoor::Platform {

// A built-in shader as materials see it: its name, the properties it reads
// (with their defaults) and where it draws. The GLSL lives with the GL back-end;
// this description exists headless too, so material logic works everywhere.
//
// Built-in shaders:
//   "Lit"      warm sun + sky/ground ambient, rim light, linear fog; casts blob shadows
//   "Unlit"    flat colour (texture x colour), fog
//   "Water"    "_WaterColor", "_FoamColor", vertex waves, fresnel tint, sun glint, fog
//   "Foam"     soft white blocks on the water, gentle top shading, fog
//   "Particle" soft round camera-facing sprites (or the texture), alpha blended
//   "Trail"    vertex-coloured ribbons with soft edges, alpha blended
class Shader {
public:
    enum class PropertyType { Color, Float, Texture };
    struct Property {
        std::string name;
        PropertyType type;
        Color color;        // default of a colour property
        float value = 0.0f; // default of a float property
    };

    // Render queues: below kTransparentQueue draws opaque (front to back in
    // batches); from it on alpha-blended, back to front.
    static constexpr int kGeometryQueue = 2000;
    static constexpr int kTransparentQueue = 2500;

    const std::string& name() const { return _name; }
    const std::vector<Property>& properties() const { return _properties; }
    const Property* FindProperty(std::string_view name) const;
    int renderQueue() const { return _renderQueue; }
    // Only objects drawn with a shader that casts get a blob shadow.
    bool castsShadows() const { return _castsShadows; }

    // A built-in shader by name, or null.
    static const Shader* Find(std::string_view name);
    // The shader used when a material names none or an unknown one ("Lit").
    static const Shader* Default();
    static std::vector<std::string> Names();

    Shader(std::string name, std::vector<Property> properties, int renderQueue, bool castsShadows)
        : _name(std::move(name)), _properties(std::move(properties)), _renderQueue(renderQueue),
          _castsShadows(castsShadows) {}

private:
    std::string _name;
    std::vector<Property> _properties;
    int _renderQueue;
    bool _castsShadows;
};

}  // namespace Pellmoor::Platform
