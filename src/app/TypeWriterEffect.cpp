/*
 * Types a text into a label by showing ever longer prefixes, cut only where a UTF-8 character
 * ends.
 */
#include "app/TypeWriterEffect.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"

namespace {
// Byte offsets where each UTF-8 character starts, plus the end.
std::vector<size_t> CharacterBounds(const std::string& s) {
    std::vector<size_t> b;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) b.push_back(i);
    b.push_back(s.size());
    return b;
}
} // namespace

void TypeWriterEffect::Start() {
    StartCoroutine(ShowText(LevelStatement));
}

void TypeWriterEffect::GiveInstruction(std::string myInstruction) {
    LevelStatement = std::move(myInstruction);
    StartCoroutine(ShowText(LevelStatement));
}

// `s` is a copy, so a running reveal keeps its text when LevelStatement changes.
Routine TypeWriterEffect::ShowText(std::string s) {
    std::vector<size_t> bounds = CharacterBounds(s);
    for (size_t i = 0; i < bounds.size(); ++i) {
        // "Hé" has bounds 0, 1, 3 and shows "", "H", "Hé".
        currentText = s.substr(0, i == 0 ? 0 : bounds[i]);
        if (auto label = GetComponent<Text>()) label->text = currentText;
        co_await WaitForSecondsRealtime{delay};
    }
}
