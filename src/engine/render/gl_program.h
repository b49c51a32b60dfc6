#pragma once
// A linked GL shader program. Sources are written once for GL 3.3 core and GLES 3.0: only the
// version line that is put in front of them differs.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/vector2.h"
#include "engine/core/vector3.h"

namespace ks {

/// "#version 330 core" on the desktop, "#version 300 es" plus precisions on phones.
std::string_view GlslHeader();
void UseGlesShaders(bool gles);

class GlProgram {
public:
    GlProgram() = default;
    /// Compiles and links; logs the compiler's message naming `name` and stays invalid on failure.
    GlProgram(std::string name, std::string_view vertexSource, std::string_view fragmentSource);
    ~GlProgram();
    GlProgram(GlProgram&& o) noexcept;
    GlProgram& operator=(GlProgram&& o) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool valid() const { return id_ != 0; }
    void Use() const;
    /// -1 when the program has no such uniform (setting it then does nothing).
    int Location(const char* uniform);

    void Set(const char* u, float v);
    void Set(const char* u, int v);
    void Set(const char* u, Vector2 v);
    void Set(const char* u, Vector3 v);
    void Set(const char* u, Color v);
    void Set(const char* u, const Matrix4x4& m);
    /// Upper-left 3 x 3 of m.
    void SetMat3(const char* u, const Matrix4x4& m);

private:
    std::string name_;
    unsigned id_ = 0;
    // Looked up by the caller's C string without building a std::string each time.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};

}  // namespace ks
