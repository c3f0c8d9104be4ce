#pragma once
#include <string>
#include <string_view>

namespace Pellmoor::Platform {

// The GLSL 330 core sources of the built-in shaders (see Shader for what each
// draws). Every vertex stage reads the same inputs: position (0), normal (1),
// texture coordinates (2), vertex colour (3), the per-instance model matrix
// (4..7) and the per-instance colour (8).
class ShaderSources {
public:
    // Empty strings for an unknown name. "Shadow" is the blob-shadow shader.
    static std::string Vertex(std::string_view shader);
    static std::string Fragment(std::string_view shader);
};

}  // namespace Pellmoor::Platform
