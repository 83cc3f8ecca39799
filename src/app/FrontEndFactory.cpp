#include "app/FrontEndFactory.h"

std::unique_ptr<FrontEnd> MakeFrontEnd(const GameOptions&) {
    return nullptr;
}
std::unique_ptr<AudioMixer> MakeMixer(bool) {
    return std::make_unique<NullMixer>();
}
