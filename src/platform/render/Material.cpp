/*
 * Keeps a material's named colours, numbers and textures in small lists searched by name, beside a
 * shader pointer resolved from the shader's name. Loading fills the reflected fields first;
 * OnLoaded then turns the shader name and texture file names into the pointers that drawing needs.
 * Colour and number reads fall back from the material's own entry to the shader's default and then
 * to a constant.
 */
#include "platform/render/Material.h"

#include <filesystem>

#include "platform/assets/Assets.h"
#include "platform/core/FieldTypes.h"
#include "platform/core/Log.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture2D.h"

namespace Pellmoor::Platform {

void MaterialColor::Reflect(TypeBuilder<MaterialColor>& t) {
    t.PELLMOOR_FIELD(name).PELLMOOR_FIELD(value);
}
void MaterialFloat::Reflect(TypeBuilder<MaterialFloat>& t) {
    t.PELLMOOR_FIELD(name).PELLMOOR_FIELD(value);
}
void MaterialTexture::Reflect(TypeBuilder<MaterialTexture>& t) {
    t.PELLMOOR_FIELD(name).PELLMOOR_FIELD(file);
}

// The resolved shader and the loaded textures are left out of the content fields because OnLoaded
// derives them from `shader` and `textures`.
void Material::Reflect(TypeBuilder<Material>& t) {
    t.PELLMOOR_FIELD_AS("shader", _shaderName)
        .PELLMOOR_FIELD_AS("colors", _colors)
        .PELLMOOR_FIELD_AS("floats", _floats)
        .PELLMOOR_FIELD_AS("textures", _textureFiles)
        .PELLMOOR_FIELD_AS("renderQueue", _renderQueue);
}

Material::Material() : _shader(Shader::Default()) {}

Material::Material(std::string_view shader) : _shaderName(shader) { ResolveShader(true); }

Material::~Material() = default;

// An unknown name stays in _shaderName, so shaderName() still reports what was asked for while
// shader() gives the default.
void Material::ResolveShader(bool log) {
    _shader = Shader::Find(_shaderName);
    if (_shader) return;
    if (log)
        Log::Error("material '" + name() + "': there is no shader named '" + _shaderName + "'; it draws with " +
                   Shader::Default()->name());
    _shader = Shader::Default();
}

void Material::SetShader(std::string_view name) {
    _shaderName = name;
    ResolveShader(true);
}

void Material::OnLoaded() {
    ResolveShader(true);
    // Starts from nothing so that a repeated load keeps no texture from the previous one; textures
    // set from code are dropped too.
    _textures.clear();
    for (const MaterialTexture& entry : _textureFiles) {
        // An entry without a file makes no slot, so GetTexture returns null for it, as it does
        // after a failed load.
        if (entry.file.empty()) continue;
        // Texture files are content: they are looked up under the content
        // root only, never wherever a content file points.
        std::string path;
        if (!Assets::ContentPath(entry.file, path)) {
            Log::Error("material '" + name() + "': texture " + entry.name + " (" + entry.file +
                       ") is not a path inside the content folder; it is not loaded");
            continue;
        }
        if (auto texture = Texture2D::Load(path))
            SetTexture(entry.name, std::move(texture));
        else
            Log::Error("material '" + name() + "': texture " + entry.name + " (" + entry.file +
                       ") could not be loaded");
    }
}

std::unique_ptr<Material> Material::Clone() const {
    auto copy = std::make_unique<Material>();
    copy->SetName(name() + " (Instance)");
    // The copied properties don't include the name, which is why it is set separately above. The
    // file names are copied along with the loaded textures, so the clone needs no OnLoaded and
    // shares the Texture2D objects with its source.
    copy->CopyPropertiesFrom(*this);
    return copy;
}

void Material::CopyPropertiesFrom(const Material& other) {
    if (&other == this) return;
    _shaderName = other._shaderName;
    _shader = other._shader;
    _colors = other._colors;
    _floats = other._floats;
    _textureFiles = other._textureFiles;
    _textures = other._textures;
    _renderQueue = other._renderQueue;
}

// Matches by name alone, whatever the property's type. A texture slot counts even when it holds
// null.
bool Material::HasProperty(std::string_view name) const {
    if (_shader && _shader->FindProperty(name)) return true;
    for (const auto& c : _colors)
        if (c.name == name) return true;
    for (const auto& f : _floats)
        if (f.name == name) return true;
    for (const auto& t : _textures)
        if (t.name == name) return true;
    return false;
}

// Overwrites the first entry of that name or appends one, without asking whether the shader knows
// the property. GetColor also stops at the first match, so both agree if content lists a name
// twice.
void Material::SetColor(std::string_view name, const Color& value) {
    for (auto& c : _colors)
        if (c.name == name) {
            c.value = value;
            return;
        }
    _colors.push_back({std::string(name), value});
}

Color Material::GetColor(std::string_view name) const {
    for (const auto& c : _colors)
        if (c.name == name) return c.value;
    // The type check keeps a float or texture property of the same name from being read as a
    // colour; such a name gives black.
    if (const Shader::Property* p = _shader ? _shader->FindProperty(name) : nullptr;
        p && p->type == Shader::PropertyType::Color)
        return p->color;
    return Color::black();
}

void Material::SetFloat(std::string_view name, float value) {
    for (auto& f : _floats)
        if (f.name == name) {
            f.value = value;
            return;
        }
    _floats.push_back({std::string(name), value});
}

float Material::GetFloat(std::string_view name) const {
    for (const auto& f : _floats)
        if (f.name == name) return f.value;
    if (const Shader::Property* p = _shader ? _shader->FindProperty(name) : nullptr;
        p && p->type == Shader::PropertyType::Float)
        return p->value;
    return 0.0f;
}

// Setting null keeps the slot but reads back like a missing one. _textureFiles is untouched, so
// OnLoaded would bring the file's texture back.
void Material::SetTexture(std::string_view name, std::shared_ptr<Texture2D> texture) {
    for (auto& t : _textures)
        if (t.name == name) {
            t.texture = std::move(texture);
            return;
        }
    _textures.push_back({std::string(name), std::move(texture)});
}

std::shared_ptr<Texture2D> Material::GetTexture(std::string_view name) const {
    for (const auto& t : _textures)
        if (t.name == name) return t.texture;
    return nullptr;
}

int Material::renderQueue() const {
    // Zero is a valid override; a negative value defers to the shader.
    if (_renderQueue >= 0) return _renderQueue;
    return _shader ? _shader->renderQueue() : Shader::kGeometryQueue;
}

// Uses the effective queue, so an override can switch blending on or off whatever the shader's own
// queue is.
bool Material::transparent() const { return renderQueue() >= Shader::kTransparentQueue; }

}  // namespace Pellmoor::Platform
