#include "platform/ui/Graphemes.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

// Each case is the text cut into the characters a reader sees.
TEST(Graphemes, SplitsTextIntoTheCharactersAReaderSees) {
    const std::vector<std::vector<std::string>> cases = {
        {"a", "b", "c"},
        {"e\u0301", "x"},                                               // combining accent
        {"\u1100\u1161\u11A8", "\uAC00\u11A8", "\uAC01"},               // Hangul jamo and syllables
        {"\U0001F1E9\U0001F1EA", "\U0001F1EB\U0001F1F7", "\U0001F1EE"}, // flags, a lone indicator
        {"\U0001F468\u200D\U0001F469\u200D\U0001F467", "!"},            // a joined family
        {"\U0001F44D\U0001F3FD", "\u2764\uFE0F"}, // skin tone, emoji presentation
        {"a\u200D", "\U0001F469"},                // a join after a letter is no emoji
        {"\r\n", "\n", "\r"},
        {"\u0915\u093F", "\u0600"
                         "1"}, // a spacing mark, a prepended sign
        {"\xFF", "\xC3", "a", "\xE2", "\x82", "\xED", "\xA0", "\x80"}, // malformed: byte by byte
    };
    for (const auto& parts : cases) {
        std::string text;
        std::vector<size_t> bounds{0};
        for (const auto& p : parts) bounds.push_back((text += p).size());
        EXPECT_EQ(Graphemes::Count(text), bounds.size() - 1) << text;
        for (size_t i = 0; i + 1 < bounds.size(); ++i) {
            EXPECT_EQ(Graphemes::Prefix(text, i + 1), bounds[i + 1]) << text << " " << i;
            EXPECT_EQ(Graphemes::Next(text, bounds[i]), bounds[i + 1]) << text << " " << i;
            EXPECT_EQ(Graphemes::Previous(text, bounds[i + 1]), bounds[i]) << text << " " << i;
            // From inside a character the caret goes to its two ends.
            if (bounds[i + 1] - bounds[i] > 1) {
                EXPECT_EQ(Graphemes::Next(text, bounds[i] + 1), bounds[i + 1]) << text;
                EXPECT_EQ(Graphemes::Previous(text, bounds[i] + 1), bounds[i]) << text;
            }
        }
        EXPECT_EQ(Graphemes::Prefix(text, 99), text.size());
        EXPECT_EQ(Graphemes::Next(text, text.size()), text.size());
        EXPECT_EQ(Graphemes::Previous(text, 0), 0u);
    }
}
