#pragma once
#include <memory>
#include <string>
#include <vector>

// Mono float samples at a fixed rate; shared by every source that plays it.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    float length() const {
        return sampleRate > 0 ? float(samples.size()) / float(sampleRate) : 0.f;
    }
};
using AudioClipPtr = std::shared_ptr<const AudioClip>;
