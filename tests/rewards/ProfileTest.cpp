/*
 * Covers the player's profile in the menu: first-run defaults, saving names, choosing pictures,
 * and which panel a later launch opens on. Each test builds the menu, sometimes over preset saved
 * values, works the fields and buttons by path, and then compares the stored values with what the
 * menu shows, since both have to change together.
 */
#include "app/SavedState.h"
#include "menus/MenuDriver.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "rewards/PlayerProfile.h"
#include <gtest/gtest.h>

using namespace MenuDriver;
using namespace SavedState;

namespace {
InputField& Field(Harness& h, const std::string& name) {
    return *h.find(P + "ProfilePanel/Window/Fields/" + name)->GetComponent<InputField>();
}
std::string NameOnMenu(Harness& h) {
    return h.find(P + "MainmenuPanel/ProfileBar/PlayerName")->GetComponent<Text>()->text;
}
} // namespace

TEST(Profile, FirstRunWritesTheDefaultsAndMarksPictureZero) {
    Harness h = Menu();
    EXPECT_EQ(ProfileName.Get(), "PLAYER");
    EXPECT_EQ(CompanyName.Get(), "ORBANTIS");
    // Passing -1 as the fallback tells a stored 0 apart from a value that was never written.
    EXPECT_EQ(Avatar.Get(-1), 0);
    EXPECT_EQ(Logo.Get(-1), 0);
    for (auto* flag : {&SetName1stTime, &SetCompanyName1stTime, &SetAvatar1stTime, &SetLogo1stTime})
        EXPECT_EQ(flag->Get(), 1) << flag->name;
    EXPECT_TRUE(h.find(P + "AvatarPanel/Window/avatar0/Selected")->activeSelf());
    EXPECT_TRUE(h.find(P + "LogoPanel/Window/logo0/Selected")->activeSelf());
    EXPECT_EQ(Field(h, "NameField").text(), "PLAYER");
    EXPECT_EQ(NameOnMenu(h), "PLAYER");
}

TEST(Profile, BlankFieldsSaveTheDefaultsAndTypedOnesAreKept) {
    struct Case {
        std::string name, company, savedName, savedCompany;
    };
    // The mixed cases show that each field falls back on its own: a blank company does not touch a
    // typed name, nor the other way round.
    for (const Case& c : {Case{"", "", "PLAYER", "ORBANTIS"},
                          {"Ann", "", "Ann", "ORBANTIS"},
                          {"", "Lee Lines", "PLAYER", "Lee Lines"}}) {
        Harness h = Menu();
        Field(h, "NameField").SetText(c.name);
        Field(h, "CompanyField").SetText(c.company);
        h.Tap(P + "ProfilePanel/Window/Save");
        EXPECT_EQ(ProfileName.Get(), c.savedName);
        EXPECT_EQ(CompanyName.Get(), c.savedCompany);
        EXPECT_EQ(Field(h, "NameField").text(), c.savedName); // a blank field shows the default
        EXPECT_EQ(Field(h, "CompanyField").text(), c.savedCompany);
        EXPECT_EQ(NameOnMenu(h), c.savedName);
        EXPECT_EQ(SetProfile.Get(), 1);
    }
}

TEST(Profile, SaveOpensTheMainMenuAfterTwoRealSecondsEvenWhenPaused) {
    Harness h = Menu();
    Time::timeScale = 0.f;
    h.Tap(P + "ProfilePanel/Window/Save");
    // With timeScale at 0 scaled time stands still, so only a delay counted in real time can end.
    // The checks at 1.9 s and 2.1 s bracket the two seconds.
    h.RunFor(1.9f);
    EXPECT_TRUE(h.active(P + "ProfilePanel"));
    h.RunFor(0.2f);
    EXPECT_FALSE(h.active(P + "ProfilePanel"));
    EXPECT_TRUE(h.active(P + "MainmenuPanel"));
    // The time scale is global and would leave later tests paused.
    Time::timeScale = 1.f;
}

TEST(Profile, ChoosingAPictureSavesItAtOnceAndShowsItInEveryBar) {
    Harness h = Menu();
    h.Tap(P + "ProfilePanel/Window/ChooseAvatar");
    h.Tap(P + "AvatarPanel/Window/avatar3");
    // Save has not been tapped, so the tap on the picture alone must have stored the choice.
    EXPECT_EQ(Avatar.Get(), 3);
    EXPECT_TRUE(h.active(P + "AvatarPanel/Window/avatar3/Selected"));
    EXPECT_FALSE(h.active(P + "AvatarPanel/Window/avatar0/Selected"));
    for (const char* bar : {"ProfilePanel/Window/Avatar", "MainmenuPanel/ProfileBar/Avatar",
                            "AvatarExitDialog/Window/Avatar"})
        EXPECT_EQ(h.find(P + bar)->GetComponent<Image>()->sprite, "avatar3") << bar;
    h.Tap(P + "ProfilePanel/Window/ChooseLogo");
    h.Tap(P + "LogoPanel/Window/logo5");
    EXPECT_EQ(Logo.Get(), 5);
    EXPECT_EQ(h.find(P + "MainmenuPanel/ProfileBar/Logo")->GetComponent<Image>()->sprite, "logo5");
}

TEST(Profile, LaterLaunchesOpenOnTheMainMenuOnceSavedAndClampStoredPictures) {
    Harness h = Menu([] {
        SetProfile.Set(1);
        // The first-run flags mark the avatar and the name as already initialised, so the stored
        // 17 and "Ann" are kept instead of being replaced by the defaults. The picture index is
        // then limited to the last one, 5.
        SetAvatar1stTime.Set(1);
        Avatar.Set(17);
        SetName1stTime.Set(1);
        ProfileName.Set("Ann");
    });
    EXPECT_TRUE(h.active(P + "MainmenuPanel"));
    EXPECT_FALSE(h.active(P + "ProfilePanel"));
    EXPECT_EQ(NameOnMenu(h), "Ann");
    EXPECT_EQ(h.find(P + "MainmenuPanel/ProfileBar/Avatar")->GetComponent<Image>()->sprite,
              "avatar5");
}

// The name field holds 16 characters as the player sees them: a cut keeps
// an accent with its letter and a flag or an emoji sequence whole.
TEST(Profile, ANameIsCutToSixteenCharactersNotCodePoints) {
    const std::string fifteen = "ABCDEFGHIJKLMNO";
    // One visible character made of five code points: three emoji held together by two joiners, 18
    // bytes in UTF-8.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";
    std::string families;
    for (int i = 0; i < 17; ++i) families += family;
    struct Case {
        std::string typed, saved;
    };
    // In the first two cases the sixteenth character takes two code points, so 17 are kept and
    // only the Z is dropped; a cut at 16 code points would lose the accent or half the flag. In
    // the third, 16 of the 17 families remain, 288 of 306 bytes.
    for (const Case& c : {Case{fifteen + "e\u0301Z", fifteen + "e\u0301"},
                          {fifteen + "\U0001F1E9\U0001F1EAZ", fifteen + "\U0001F1E9\U0001F1EA"},
                          {families, families.substr(0, 16 * family.size())}}) {
        Harness h = Menu();
        Field(h, "NameField").SetText(c.typed);
        h.Tap(P + "ProfilePanel/Window/Save");
        EXPECT_EQ(ProfileName.Get(), c.saved);
        EXPECT_EQ(NameOnMenu(h), c.saved);
    }
}
