/*
 * Loads the saved name, company and pictures into the editor and the menu, and writes the player's
 * choices back. Avatars and logos share one path through a Chooser, which bundles references to
 * the keys and members of one of them, so Load and Select work for both. A picked picture is saved
 * at once, whereas typed text waits for SaveClick. A first-time flag per value decides whether
 * Load and LoadText set a default.
 */
#include "rewards/PlayerProfile.h"
#include "app/GeneralScript.h"
#include "app/SoundManager.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace {
void SecondClick() {
    if (auto sm = SoundManager::instance) sm->ButtonClick1();
}
} // namespace

void PlayerProfile::Start() {
    bool saved = SavedState::SetProfile.Get() == 1;
    // SetProfile becomes 1 in SaveClick; until then the editor opens in place of the menu.
    SetActive(PlayerProfilePanel, !saved);
    SetActive(MainMenuPanel, saved);
    SetPlayerProfile();
}

// With 5 pictures, 7 becomes 4 and -2 becomes 0. An empty list also gives 0, which is no valid
// index, so ShowInBars checks the range again.
int PlayerProfile::ClampIndex(Chooser c, int index) {
    int n = int(c.pictures.size());
    if (n == 0) return 0;
    if (index >= 0 && index < n) return index;
    int clamped = std::clamp(index, 0, n - 1);
    Log::Warning("\"" + c.key.name + "\" holds " + std::to_string(index) + ", outside 0.." +
                 std::to_string(n - 1) + "; using " + std::to_string(clamped));
    return clamped;
}

void PlayerProfile::Mark(Chooser c, int index) {
    for (int i = 0; i < int(c.pictures.size()); ++i) {
        GameObject* p = c.pictures[size_t(i)].get();
        // Clears the other marks in the same pass, so one picture at most stays marked.
        if (p && p->childCount() > 0) p->GetChild(0)->SetActive(i == index);
    }
}

void PlayerProfile::ShowInBars(Chooser c, int index) {
    index = ClampIndex(c, index);
    if (index >= int(c.pictures.size()) || !c.pictures[size_t(index)]) return;
    auto picture = c.pictures[size_t(index)]->GetComponent<Image>();
    if (!picture) return;
    for (auto& bar : c.bars)
        if (bar) bar->sprite = picture->sprite;
}

void PlayerProfile::Load(Chooser c) {
    if (c.firstFlag.Get() == 1) {
        // The Chooser is passed by value but holds references, so this writes the class's own
        // index. A clamped index is not written back to the key.
        c.selected = ClampIndex(c, c.key.Get());
    } else {
        c.selected = 0;
        c.key.Set(0);
        c.firstFlag.Set(1);
    }
    Mark(c, c.selected);
    ShowInBars(c, c.selected);
}

void PlayerProfile::LoadText(const SavedState::IntKey& firstFlag, const SavedState::StringKey& key,
                             const std::string& firstValue, std::string& value,
                             const Ref<InputField>& field) {
    if (firstFlag.Get() != 1) {
        // A text already saved (by a build that kept no flag) is the
        // player's own: it is kept rather than replaced by the default.
        if (key.Get().empty()) key.Set(firstValue);
        // Set even when an existing text was kept, so later loads take the text as it is, empty
        // included.
        firstFlag.Set(1);
    }
    value = key.Get();
    if (field) field->SetText(value);
}

void PlayerProfile::SetPlayerProfile() {
    Load(Logos());
    Load(Avatars());
    LoadText(SavedState::SetName1stTime, SavedState::ProfileName, kDefaultName, theName,
             inputFieldName);
    // Every start fills the name labels: a menu scene loaded again after a
    // level run would otherwise show its labels blank until the next Save.
    OnPlayerUsernameStart();
    LoadText(SavedState::SetCompanyName1stTime, SavedState::CompanyName, kDefaultCompany,
             theCompanyName, inputFieldCompanyName);
}

void PlayerProfile::Select(Chooser c, int index) {
    SecondClick();
    // Clamped before it is stored, so with 5 pictures a 7 is saved as 4.
    index = ClampIndex(c, index);
    c.key.Set(index);
    c.selected = index;
    Mark(c, index);
    ShowInBars(c, index);
}

void PlayerProfile::ChooseAvatar() {
    SoundManager::Click();
    SetActive(AvatarPanel, true);
}
void PlayerProfile::OnSelectAvatar(int index) {
    Select(Avatars(), index);
}
void PlayerProfile::CloseAvatarPanel() {
    SoundManager::Click();
    SetActive(AvatarPanel, false);
}
void PlayerProfile::ChooseLogo() {
    SoundManager::Click();
    SetActive(LogoPanel, true);
}
void PlayerProfile::OnSelectLogo(int index) {
    Select(Logos(), index);
}
void PlayerProfile::CloseLogoPanel() {
    SoundManager::Click();
    SetActive(LogoPanel, false);
}

void PlayerProfile::OnPlayerImageStart(int index) {
    ShowInBars(Avatars(), index);
}
void PlayerProfile::OnCompanyLogoStart(int index) {
    ShowInBars(Logos(), index);
}
void PlayerProfile::OnPlayerUsernameStart() {
    // Reads the saved name, not theName, so a new name must be stored before this is called.
    std::string name = SavedState::ProfileName.Get();
    for (auto& label : userNameText)
        if (label) label->text = name;
}

void PlayerProfile::SaveClick() {
    SoundManager::Click();
    auto fieldOr = [](const Ref<InputField>& field, const std::string& fallback) {
        std::string text = field ? field->text() : std::string();
        // An empty or absent field yields the default, and a present field is filled with it so
        // the editor shows what is saved.
        if (text.empty()) {
            if (field) field->SetText(fallback);
            return fallback;
        }
        return text;
    };
    theName = fieldOr(inputFieldName, kDefaultName);
    theCompanyName = fieldOr(inputFieldCompanyName, kDefaultCompany);
    SavedState::ProfileName.Set(theName);
    SavedState::CompanyName.Set(theCompanyName);
    SavedState::SetProfile.Set(1);
    OnPlayerImageStart(SavedState::Avatar.Get());
    OnCompanyLogoStart(SavedState::Logo.Get());
    OnPlayerUsernameStart();
    StartCoroutine(AfterSave());
}

Routine PlayerProfile::AfterSave() {
    if (auto gs = GeneralScript::instance) gs->ShowInterstitialWithLoading();
    // Real time, so the switch to the menu comes even when timeScale is 0.
    co_await WaitForSecondsRealtime{2.f};
    SetActive(MainMenuPanel, true);
    SetActive(PlayerProfilePanel, false);
}

void PlayerProfile::ProfileBtn() {
    SoundManager::Click();
    StartCoroutine(ReopenEditor());
}

Routine PlayerProfile::ReopenEditor() {
    // Scaled time runs at normal speed again once the editor opens, whatever it was before.
    Time::timeScale = 1.f;
    SetActive(PlayerProfilePanel, true);
    SetActive(MainMenuPanel, false);
    co_await WaitForSecondsRealtime{0.5f};
}
