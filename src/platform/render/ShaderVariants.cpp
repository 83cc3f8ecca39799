/*
 * Turns a feature bit set into #define lines, compiles the shader pair with them on first use, and
 * answers later requests for the same set from the map.
 */
#include "platform/render/ShaderVariants.h"

ShaderVariants::ShaderVariants(std::string name, const char* vertexBody, const char* fragmentBody,
                               const char* const* featureNames, int featureCount)
    : name_(std::move(name)), vertex_(vertexBody), fragment_(fragmentBody),
      featureNames_(featureNames), featureCount_(featureCount) {}

GlShader* ShaderVariants::Get(unsigned features) {
    auto it = programs_.find(features);
    if (it == programs_.end()) {
        // Features 5 (bits 0 and 2) defines featureNames_[0] and featureNames_[2].
        std::string defines, label = name_;
        for (int i = 0; i < featureCount_; ++i)
            if (features & (1u << i)) {
                defines += std::string("#define ") + featureNames_[i] + "\n";
                label += std::string(" ") + featureNames_[i];
            }
        auto shader = std::make_unique<GlShader>();
        if (!shader->Build(label, vertex_, fragment_, defines)) shader.reset();
        // A null is stored too, so a failed set is found here next time instead of being built
        // again.
        it = programs_.emplace(features, std::move(shader)).first;
    }
    return it->second.get();
}
