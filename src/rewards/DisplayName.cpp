#include "rewards/DisplayName.h"
#include "app/SavedState.h"
#include "platform/core/Log.h"

Routine DisplayName::ShowAfterDelay() {
    co_await WaitForSeconds{0.1f};
    if (PlayerName) {
        PlayerName->text = SavedState::ProfileName.Get();
        Log::Info("Player name shown on " + PlayerName->gameObject()->name);
    }
    for (auto& pic : ProfilePic)
        if (pic) pic->SetActive(false);
    if (ProfilePic.empty()) co_return;
    // The picture the player chose ("Avatar"): "ProfileImage" is never
    // written, so reading it would always show the first picture.
    int n = int(ProfilePic.size()), index = SavedState::Avatar.Get();
    if (index < 0 || index >= n) {
        Log::Warning("\"Avatar\" holds " + std::to_string(index) + "; clamped");
        index = std::clamp(index, 0, n - 1);
    }
    if (ProfilePic[size_t(index)]) ProfilePic[size_t(index)]->SetActive(true);
}
