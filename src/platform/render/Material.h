#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/TypeInfo.h"
#include "platform/math/Color.h"
#include "platform/scene/ScriptableObject.h"

namespace Pellmoor::Platform {

class Shader;
class Texture2D;

// One named colour, number or texture file of a material (content records).
struct MaterialColor {
    std::string name;
    Color value = Color::white();
    PELLMOOR_RECORD(MaterialColor)
    static void Reflect(TypeBuilder<MaterialColor>& t);
};
struct MaterialFloat {
    std::string name;
    float value = 0.0f;
    PELLMOOR_RECORD(MaterialFloat)
    static void Reflect(TypeBuilder<MaterialFloat>& t);
};
struct MaterialTexture {
    std::string name;
    std::string file;  // PNG, relative to the content folder (or absolute)
    PELLMOOR_RECORD(MaterialTexture)
    static void Reflect(TypeBuilder<MaterialTexture>& t);
};

// How a surface is drawn: a built-in shader and named properties. A settings
// asset, so materials are authored as JSON under assets/settings/ (by
// convention assets/settings/materials/<Name>.json) and shared by every
// renderer that names them:
//
//   { "type": "Material", "shader": "Lit",
//     "colors":   [ { "name": "_MainColor", "value": "#FFD23A" } ],
//     "floats":   [ { "name": "_FogEnd", "value": 90 } ],
//     "textures": [ { "name": "_MainTex", "file": "textures/duck.png" } ],
//     "renderQueue": -1 }
//
// A property the material does not set reads the shader's default. An
// unknown shader name is logged and the material draws with "Lit".
class Material : public ScriptableObject {
    PELLMOOR_OBJECT(Material, ScriptableObject)
public:
    Material();
    explicit Material(std::string_view shader);
    ~Material() override;
    static void Reflect(TypeBuilder<Material>& t);
    void OnLoaded() override;

    // A copy with the same shader and properties, named "<name> (Instance)".
    std::unique_ptr<Material> Clone() const;
    // Takes over shader and every property of another material.
    void CopyPropertiesFrom(const Material& other);

    const std::string& shaderName() const { return _shaderName; }
    // Never null: an unknown shader name reads as the default shader.
    const Shader* shader() const { return _shader; }
    // An unknown name is logged and the default shader is used.
    void SetShader(std::string_view name);

    // True when the shader reads the property or the material sets it.
    bool HasProperty(std::string_view name) const;
    void SetColor(std::string_view name, const Color& value);
    // The material's value, else the shader's default, else black.
    Color GetColor(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture);
    std::shared_ptr<Texture2D> GetTexture(std::string_view name) const;

    // "_MainColor".
    Color color() const { return GetColor("_MainColor"); }
    void SetColor(const Color& c) { SetColor("_MainColor", c); }

    // The shader's queue unless the material sets one (-1 = the shader's).
    // From Shader::kTransparentQueue on, the material is alpha-blended.
    int renderQueue() const;
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    bool transparent() const;

    const std::vector<MaterialColor>& colors() const { return _colors; }
    const std::vector<MaterialFloat>& floats() const { return _floats; }

private:
    struct TextureSlot {
        std::string name;
        std::shared_ptr<Texture2D> texture;
    };
    void ResolveShader(bool log);

    std::string _shaderName = "Lit";
    const Shader* _shader = nullptr;
    std::vector<MaterialColor> _colors;
    std::vector<MaterialFloat> _floats;
    std::vector<MaterialTexture> _textureFiles;
    std::vector<TextureSlot> _textures;
    int _renderQueue = -1;
};

}  // namespace Pellmoor::Platform
