#pragma once
// A linked GLSL program with cached uniform locations.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/Math.h"
#include "engine/render/Mat4.h"

namespace ts {

class GlShader {
public:
    GlShader() = default;
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    // Prefixes both stages with the version line and the given #defines. False (and a log line) on failure.
    bool Build(const std::string& name, const std::string& defines, const char* vertex, const char* fragment);
    bool valid() const { return program_ != 0; }
    void Use() const { glUseProgram(program_); }

    GLint Location(const char* uniform);
    void Set(const char* u, int v) { glUniform1i(Location(u), v); }
    void Set(const char* u, float v) { glUniform1f(Location(u), v); }
    void Set(const char* u, Vec3 v) { glUniform3f(Location(u), v.x, v.y, v.z); }
    void Set(const char* u, Color c) { glUniform4f(Location(u), c.r, c.g, c.b, c.a); }
    void Set(const char* u, const Mat4& m) { glUniformMatrix4fv(Location(u), 1, GL_FALSE, m.data()); }

private:
    GLuint program_ = 0;
    uint64_t context_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace ts
