#pragma once
#include "platform/core/Math.h"
#include <string>
#include <string_view>
#include <unordered_map>

// A linked GL program built from shader bodies written in the GLES 3.0
// subset; the version line ("330 core" or "300 es") is prepended here, so the
// same sources serve desktop and mobile. The active uniforms' locations are
// read once the program links; setting a uniform looks its name up there
// without making a string or asking GL (a frame's uniforms allocate nothing).
class GlShader {
public:
    GlShader() = default;
    GlShader(const GlShader&) = delete;
    ~GlShader();
    // False (with a log line naming `name`) when compiling or linking fails.
    // `defines` (lines of "#define X") goes before both bodies.
    bool Build(const std::string& name, const std::string& vertexBody,
               const std::string& fragmentBody, const std::string& defines = {});
    void Use() const;
    bool valid() const { return program_ != 0; }
    unsigned id() const { return program_; }

    void Set(const char* uniform, float v);
    void Set(const char* uniform, int v);
    void Set(const char* uniform, Vector2 v);
    void Set(const char* uniform, Vector3 v);
    void Set(const char* uniform, Vector4 v);
    void Set(const char* uniform, const Matrix4& m);
    void Set(const char* uniform, const Color& c) { Set(uniform, Vector4(c.r, c.g, c.b, c.a)); }
    // A uniform array from its first element.
    void SetArray(const char* uniform, const float* v, int count);
    void SetArray(const char* uniform, const Vector3* v, int count);
    void SetArray(const char* uniform, const Vector4* v, int count);

    // A uniform's location (-1: inactive), to set it by location on every
    // draw without a name lookup; the program must be in use to set it.
    int Location(const char* uniform) const;
    static void SetAt(int location, float v);
    static void SetAt(int location, Vector3 v);
    static void SetAt(int location, Vector4 v);
    static void SetAt(int location, const Color& c) {
        SetAt(location, Vector4(c.r, c.g, c.b, c.a));
    }

    // True when the current context is OpenGL ES (chooses the version line).
    static bool IsGles();

private:
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    void ReadLocations();
    unsigned program_ = 0;
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> locations_;
};
