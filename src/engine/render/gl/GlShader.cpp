/*
 * Compiles and links GLSL programs and looks up their uniforms. Build puts the same prefix before
 * both sources, compiles each through Compile, links them and only then replaces program_, so a
 * failed build leaves the object as it was. Location then answers from a cache that belongs to
 * that program.
 */
#include "engine/render/gl/GlShader.h"

#include <vector>

#include "engine/core/Log.h"
#include "engine/render/gl/GlContext.h"

namespace ts {

namespace {
// GLSL 330 with nothing GLES 3.0 lacks; a phone build swaps this line for "#version 300 es".
constexpr const char* kHeader = "#version 330 core\n";

GLuint Compile(GLenum stage, const std::string& src, const std::string& name) {
    GLuint s = glCreateShader(stage);
    const char* text = src.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint len = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &len);
        // Holds at least one zeroed char, so log.data() is a valid empty string when the driver
        // has no log.
        std::vector<char> log(static_cast<size_t>(len > 1 ? len : 1));
        glGetShaderInfoLog(s, len, nullptr, log.data());
        Log::Error("shader {} ({}) does not compile: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                   log.data());
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

GlShader::~GlShader() {
    if (program_ && GlContext::IsLive(context_)) glDeleteProgram(program_);
}

bool GlShader::Build(const std::string& name, const std::string& defines, const char* vertex, const char* fragment) {
    // GLSL requires #version ahead of all other code, so the defines must follow it.
    std::string prefix = std::string(kHeader) + defines;
    GLuint vs = Compile(GL_VERTEX_SHADER, prefix + vertex, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, prefix + fragment, name);
    // Both stages have been compiled by now, so errors in either are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Shaders still attached are only marked for deletion here; they go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader {} does not link: {}", name, log);
        glDeleteProgram(p);
        return false;
    }
    program_ = p;
    context_ = GlContext::live();
    // Locations from an earlier program mean nothing in the new one.
    locations_.clear();
    return true;
}

GLint GlShader::Location(const char* uniform) {
    auto it = locations_.find(uniform);
    if (it != locations_.end()) return it->second;
    // A name the program does not use gives -1, which is cached too; glUniform calls ignore that
    // location.
    GLint loc = glGetUniformLocation(program_, uniform);
    locations_.emplace(uniform, loc);
    return loc;
}

}  // namespace ts
