#pragma once
#include "platform/core/Component.h"
#include <string>

// Reveals a text one character at a time in its own object's text label, in
// real time, so it runs while paused.
class TypeWriterEffect : public Behaviour {
    COMPONENT(TypeWriterEffect)
public:
    static inline Ref<TypeWriterEffect> instance;

    float delay = 0.1f;
    std::string LevelStatement;

    // For scene events: reveal another statement (alongside a running one).
    void GiveInstruction(std::string myInstruction);

protected:
    void Awake() override { instance = self<TypeWriterEffect>(); }
    void Start() override;

private:
    Routine ShowText(std::string s);
    std::string currentText;
};
