/*
 * Builds GL programs from a vertex and a fragment source and sets their uniforms by name. The
 * constructor puts the current header in front of both sources, compiles and links them, and
 * stores the program's id only once all of that has worked, so a zero id marks failure throughout.
 * Uniform locations are looked up on first use and kept with the program, moving along with it.
 */
#include "engine/render/gl_program.h"

#include <epoxy/gl.h>

#include <utility>

#include "engine/core/log.h"

namespace ks {

namespace {
// Shared by all programs and read at compile time, so UseGlesShaders must run before the first
// program is built; existing programs do not change.
bool g_gles = false;

GLuint Compile(const std::string& name, GLenum type, std::string_view body) {
    // GLSL wants the #version line first, so a body must not bring its own. The joined string is
    // also null-terminated, which glShaderSource relies on when given no lengths.
    const std::string source = std::string(GlslHeader()) + std::string(body);
    const GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof(info), nullptr, info);
        Log::Error("render: the " + std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                   " shader of \"" + name + "\" does not compile: " + info);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

std::string_view GlslHeader() {
    return g_gles ? "#version 300 es\nprecision highp float;\nprecision highp sampler2DShadow;\n"
                  : "#version 330 core\n";
}

void UseGlesShaders(bool gles) {
    g_gles = gles;
}

GlProgram::GlProgram(std::string name, std::string_view vs, std::string_view fs) : name_(std::move(name)) {
    const GLuint v = Compile(name_, GL_VERTEX_SHADER, vs);
    const GLuint f = Compile(name_, GL_FRAGMENT_SHADER, fs);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return;
    }
    const GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // A shader still attached is only marked for deletion and goes when the program does, so this
    // suits both link outcomes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof(info), nullptr, info);
        Log::Error("render: the shader \"" + name_ + "\" does not link: " + info);
        glDeleteProgram(p);
        return;
    }
    id_ = p;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& o) noexcept
    : name_(std::move(o.name_)), id_(std::exchange(o.id_, 0)), locations_(std::move(o.locations_)) {}

GlProgram& GlProgram::operator=(GlProgram&& o) noexcept {
    if (this != &o) {
        if (id_) glDeleteProgram(id_);
        name_ = std::move(o.name_);
        // Leaving 0 behind keeps the moved-from object's destructor from deleting the program now
        // owned here.
        id_ = std::exchange(o.id_, 0);
        locations_ = std::move(o.locations_);
    }
    return *this;
}

void GlProgram::Use() const {
    glUseProgram(id_);
}

int GlProgram::Location(const char* uniform) {
    if (!id_) return -1;
    auto it = locations_.find(std::string_view(uniform));
    if (it != locations_.end()) return it->second;
    const int loc = glGetUniformLocation(id_, uniform);
    // A result of -1 is stored too, so a missing uniform is asked for only once.
    locations_.emplace(uniform, loc);
    return loc;
}

// The glUniform calls write to the program in use, not to this object's id, so Use must come
// before any Set.
void GlProgram::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlProgram::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlProgram::Set(const char* u, Vector2 v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlProgram::Set(const char* u, Vector3 v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlProgram::Set(const char* u, Color v) {
    glUniform4f(Location(u), v.r, v.g, v.b, v.a);
}
void GlProgram::Set(const char* u, const Matrix4x4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.data());
}
void GlProgram::SetMat3(const char* u, const Matrix4x4& m) {
    // Written column by column, as GL reads it with GL_FALSE: n[1] is m(1, 0) and n[3] is m(0, 1).
    const float n[9] = {m(0, 0), m(1, 0), m(2, 0), m(0, 1), m(1, 1), m(2, 1), m(0, 2), m(1, 2), m(2, 2)};
    glUniformMatrix3fv(Location(u), 1, GL_FALSE, n);
}

}  // namespace ks
