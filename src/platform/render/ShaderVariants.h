#pragma once
#include "platform/render/GlShader.h"
#include <memory>
#include <string>
#include <unordered_map>

// The programs one shader pair makes with features switched on by #define:
// bit i of a feature set defines featureNames[i]. Each set is compiled once,
// the first time it is asked for, and kept; one that fails logs once and
// stays unusable (null).
class ShaderVariants {
public:
    ShaderVariants(std::string name, const char* vertexBody, const char* fragmentBody,
                   const char* const* featureNames, int featureCount);
    ShaderVariants(const ShaderVariants&) = delete;
    GlShader* Get(unsigned features);
    size_t count() const { return programs_.size(); }

private:
    std::string name_;
    const char* vertex_;
    const char* fragment_;
    const char* const* featureNames_;
    int featureCount_;
    std::unordered_map<unsigned, std::unique_ptr<GlShader>> programs_;
};
