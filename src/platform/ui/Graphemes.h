#pragma once
#include <cstddef>
#include <string_view>

// User-perceived characters (extended grapheme clusters) of UTF-8 text: a
// letter with its combining marks, a Hangul syllable from its jamo, an emoji
// with its modifiers and joined parts, a flag from its two regional
// indicators. Text fields count, cut, move the caret and delete by these, so
// no edit leaves half a character behind. Offsets are byte offsets; each byte
// of malformed UTF-8 counts as a character of its own.
namespace Graphemes {
// The boundary after `offset` (the text's size at the end).
size_t Next(std::string_view text, size_t offset);
// The boundary before `offset` (0 at the start).
size_t Previous(std::string_view text, size_t offset);
// How many characters the text holds.
size_t Count(std::string_view text);
// Byte length of the first `count` characters (the whole text if it has fewer).
size_t Prefix(std::string_view text, size_t count);
} // namespace Graphemes
