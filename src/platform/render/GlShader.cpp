#include "platform/render/GlShader.h"
#include "platform/core/Log.h"
#include "platform/render/GlApi.h"
#include <glm/gtc/type_ptr.hpp>

namespace {
unsigned Compile(GLenum type, const std::string& src, const std::string& name) {
    GLuint s = glCreateShader(type);
    const char* p = src.c_str();
    glShaderSource(s, 1, &p, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        Log::Error("shader " + name + (type == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                   " failed to compile: " + log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
} // namespace

GlShader::~GlShader() {
    if (program_) glDeleteProgram(program_);
}

bool GlShader::IsGles() {
#ifdef BUSGAME_GLES_ONLY
    return true;
#else
    return !epoxy_is_desktop_gl();
#endif
}

bool GlShader::Build(const std::string& name, const std::string& vs, const std::string& fs,
                     const std::string& defines) {
    std::string header = IsGles()
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
    header += defines;
    GLuint v = Compile(GL_VERTEX_SHADER, header + vs, name);
    GLuint f = Compile(GL_FRAGMENT_SHADER, header + fs, name);
    if (!v || !f) {
        if (v) glDeleteShader(v);
        if (f) glDeleteShader(f);
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        Log::Error("shader " + name + " failed to link: " + log);
        glDeleteProgram(p);
        return false;
    }
    if (program_) glDeleteProgram(program_);
    program_ = p;
    locations_.clear();
    return true;
}

void GlShader::Use() const {
    glUseProgram(program_);
}

int GlShader::Location(const char* u) {
    auto it = locations_.find(u);
    if (it != locations_.end()) return it->second;
    int loc = glGetUniformLocation(program_, u);
    locations_.emplace(u, loc);
    return loc;
}

void GlShader::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
void GlShader::Set(const char* u, int v) {
    glUniform1i(Location(u), v);
}
void GlShader::Set(const char* u, Vector2 v) {
    glUniform2f(Location(u), v.x, v.y);
}
void GlShader::Set(const char* u, Vector3 v) {
    glUniform3f(Location(u), v.x, v.y, v.z);
}
void GlShader::Set(const char* u, Vector4 v) {
    glUniform4f(Location(u), v.x, v.y, v.z, v.w);
}
void GlShader::Set(const char* u, const Matrix4& m) {
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
