/*
 * Compiles and links a vertex and fragment shader pair into one GL program and sets its uniforms
 * by name. Build puts the same header before both sources, links them, and replaces the held
 * program only on success; it then lists the uniform locations that the setters look up. The calls
 * need a current GL context, and the setters also need Use first, since glUniform writes to the
 * program in use.
 */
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
    // GL cuts the log to the buffer and ends it with a zero. The 0 returned below is never a valid
    // shader name, so Build can test for it.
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
    // epoxy asks the current context, so one must exist by now.
    return !epoxy_is_desktop_gl();
#endif
}

bool GlShader::Build(const std::string& name, const std::string& vs, const std::string& fs,
                     const std::string& defines) {
    std::string header = IsGles()
                             ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                             : "#version 330 core\n";
    // #version has to come first, so the sources must not carry their own. The defines run
    // straight into the source: they need a closing newline, or its first line joins the last
    // define.
    header += defines;
    // Both stages are compiled before either is checked, so errors in both are logged in one go.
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
    // Only marks the shaders for deletion: they live on while attached and go with the program.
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
    // Reached only after a good link, so a failed rebuild leaves the earlier program and its
    // locations in use.
    if (program_) glDeleteProgram(program_);
    program_ = p;
    ReadLocations();
    return true;
}

// Every active uniform's location, by the name the game sets it by (an
// array by its bare name); a name not listed is inactive, at location -1.
void GlShader::ReadLocations() {
    // Locations belong to one linked program; those of the last one mean nothing here, so callers
    // that kept a number must ask again after Build.
    locations_.clear();
    GLint count = 0;
    glGetProgramiv(program_, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256];
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(program_, GLuint(i), sizeof name, &length, &size, &type, name);
        std::string key(name, size_t(std::max(length, 0)));
        // GL reports an array as "lights[0]", which is stored as "lights".
        if (key.size() > 3 && key.compare(key.size() - 3, 3, "[0]") == 0)
            key.resize(key.size() - 3);
        const GLint loc = glGetUniformLocation(program_, name);
        // Members of uniform blocks are active but have no location, so they are left out.
        if (loc >= 0) locations_.emplace(std::move(key), loc);
    }
}

void GlShader::Use() const {
    glUseProgram(program_);
}

// GL silently ignores a set at -1, so setting a uniform the shader does not use is harmless.
int GlShader::Location(const char* u) const {
    auto it = locations_.find(std::string_view(u));
    return it != locations_.end() ? it->second : -1;
}

void GlShader::SetAt(int location, float v) {
    glUniform1f(location, v);
}
void GlShader::SetAt(int location, Vector3 v) {
    glUniform3f(location, v.x, v.y, v.z);
}
void GlShader::SetAt(int location, Vector4 v) {
    glUniform4f(location, v.x, v.y, v.z, v.w);
}
void GlShader::Set(const char* u, float v) {
    glUniform1f(Location(u), v);
}
// Samplers are set through this one too, with the texture unit as the value.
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
    // glm stores columns first, as GL expects, so no transpose is asked for.
    glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlShader::SetArray(const char* u, const float* v, int count) {
    glUniform1fv(Location(u), count, v);
}
// count is in vectors, not floats: 4 reads 12 floats from v, which relies on the vectors lying
// without gaps.
void GlShader::SetArray(const char* u, const Vector3* v, int count) {
    glUniform3fv(Location(u), count, &v->x);
}
void GlShader::SetArray(const char* u, const Vector4* v, int count) {
    glUniform4fv(Location(u), count, &v->x);
}
