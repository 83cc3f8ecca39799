#pragma once
#include "app/SavedState.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include <string>
#include <vector>

// The profile editor: name, company, avatar and logo, kept in the saved
// state and shown in the menu's profile bars; decides whether the menu opens
// on the editor (once per launch) or on the main menu.
class PlayerProfile : public Behaviour {
    COMPONENT(PlayerProfile)
public:
    static inline Ref<PlayerProfile> instance;
    static inline const std::string kDefaultName = "PLAYER";
    static inline const std::string kDefaultCompany = "ORBANTIS";

    Ref<GameObject> PlayerProfilePanel, MainMenuPanel;
    std::vector<Ref<GameObject>> avatars, logos; // each an image; child 0 its "selected" mark
    int selectedAvatarIndex = 0, selectedLogoIndex = 0;
    std::string theName, theCompanyName;
    // The two text fields: their text is read on Save and written on load.
    Ref<InputField> inputFieldName, inputFieldCompanyName;
    Ref<GameObject> TextInputName, TextInputCompanyName;
    std::vector<Ref<Text>> userNameText;
    std::vector<Ref<Image>> ProfileBar, LogoBar;
    Ref<GameObject> AvatarPanel, LogoPanel;

    void SetPlayerProfile();
    void ChooseAvatar();
    void OnSelectAvatar(int index);
    void CloseAvatarPanel();
    void ChooseLogo();
    void OnSelectLogo(int index);
    void CloseLogoPanel();
    void SaveClick();
    void ProfileBtn();

    void OnPlayerImageStart(int index);
    void OnCompanyLogoStart(int index);
    void OnPlayerUsernameStart();

protected:
    void Awake() override { instance = self<PlayerProfile>(); }
    void Start() override;

private:
    Routine AfterSave();
    Routine ReopenEditor();
    // One picture chooser (avatars or logos) and the keys it keeps.
    struct Chooser {
        const SavedState::IntKey& key;
        const SavedState::IntKey& firstFlag;
        std::vector<Ref<GameObject>>& pictures;
        std::vector<Ref<Image>>& bars;
        int& selected;
    };
    Chooser Avatars() {
        return {SavedState::Avatar, SavedState::SetAvatar1stTime, avatars, ProfileBar,
                selectedAvatarIndex};
    }
    Chooser Logos() {
        return {SavedState::Logo, SavedState::SetLogo1stTime, logos, LogoBar, selectedLogoIndex};
    }
    void Load(Chooser c);
    void Select(Chooser c, int index);
    void ShowInBars(Chooser c, int index);
    static void Mark(Chooser c, int index);
    // A stored picture index outside the list is clamped (and logged).
    static int ClampIndex(Chooser c, int index);
    static void LoadText(const SavedState::IntKey& firstFlag, const SavedState::StringKey& key,
                         const std::string& firstValue, std::string& value,
                         const Ref<InputField>& field);
};
