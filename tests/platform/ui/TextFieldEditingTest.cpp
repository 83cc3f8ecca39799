#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/TextLayout.h"
#include "support/TestEngine.h"
#include <gtest/gtest.h>

// A text field moves its caret and deletes by characters as the player sees
// them: a letter with its accent, an emoji with its skin tone, a flag.
TEST(TextFieldEditing, TheCaretMovesAndDeletesWholeCharacters) {
    InputField* f = nullptr;
    TestEngine t([&](Scene&) { f = GameObject::Create("Field")->AddComponent<InputField>(); });
    const std::string e = "e\xCC\x81", thumb = "👍🏽", flag = "🇯🇵";
    f->SetText("a" + e + thumb + flag);
    EXPECT_EQ(f->caret(), f->text().size());
    f->MoveCaret(-1);
    EXPECT_EQ(f->caret(), f->text().size() - flag.size());
    f->Backspace(); // the thumb with its tone, together
    EXPECT_EQ(f->text(), "a" + e + flag);
    f->MoveCaret(-5); // stops at the start
    EXPECT_EQ(f->caret(), 0u);
    f->MoveCaret(1);
    f->Delete(); // the e with its accent, together
    EXPECT_EQ(f->text(), "a" + flag);
    f->Insert("ש");
    EXPECT_EQ(f->text(), "aש" + flag);
    EXPECT_EQ(f->caret(), std::string("aש").size());
    f->CaretToEnd();
    f->Delete(); // nothing after the end
    f->CaretToStart();
    f->Backspace(); // nothing before the start
    EXPECT_EQ(f->text(), "aש" + flag);
}

TEST(TextFieldEditing, TypingInTheMiddleKeepsTheLimitInCharacters) {
    InputField* f = nullptr;
    TestEngine t([&](Scene&) { f = GameObject::Create("Field")->AddComponent<InputField>(); });
    f->characterLimit = 4;
    f->SetText("ab");
    f->MoveCaret(-1);
    f->Insert("👍🏽北京"); // room for two more characters
    EXPECT_EQ(f->text(), "a👍🏽北b");
    EXPECT_EQ(f->caret(), std::string("a👍🏽北").size());
    f->Insert("x");
    EXPECT_EQ(f->text(), "a👍🏽北b");
}

TEST(TextFieldEditing, WrappedLinesBreakAtSpacesAndBetweenChineseCharacters) {
    // Each case: the text, the width in em, the lines expected.
    struct Case {
        std::string text;
        float width;
        size_t lines;
    };
    for (const Case& c : {Case{"Bus driver", 100.f, 1},
                          {"Bus driver", 3.f, 2},
                          {"北京北京北京北京", 4.5f, 2},
                          {"مرحبا بكم", 2.5f, 2}}) {
        UiRect r{0, 0, c.width * 40.f, 1000.f};
        TextLayout::Result res =
            TextLayout::Layout(c.text, r, 40.f, TextAnchor::UpperLeft, false, true);
        float lineH = TextLayout::Measure("A", 40.f, false).y;
        EXPECT_NEAR(res.size.y / lineH, float(c.lines), 0.01f) << c.text;
        EXPECT_LE(res.size.x, r.w + 0.5f) << c.text;
    }
}
