/*
 * Runs the level choice for the stored game mode. Each handler calls CurrentMode afresh to pair
 * that mode's saved keys with its buttons and content. SelectModeClick paints the buttons and
 * opens the panel; LoadLevel then either saves an open level and moves on to the weather panel, or
 * asks for a rewarded video, after which VideoReward opens the level. The lock child on a button
 * is more than decoration: LoadLevel decides by whether it is active, so Highlight and LockPass
 * settle what can be played.
 */
#include "menus/LevelSelectionScript.h"
#include "app/Links.h"
#include "app/SoundManager.h"
#include "menus/WeatherSelection.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/services/Application.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Shine.h"
#include "rewards/CoinsManager.h"
#include "rewards/RewardedVideo.h"

namespace {
// Child positions within a level button; reordering a button's children breaks the lock test in
// LoadLevel.
constexpr int kLock = 2, kMarker = 3;
// Null when the button is missing or has too few children, which SetChild passes over silently.
GameObject* Child(const Ref<Button>& b, int i) {
    return b && i < b->gameObject()->childCount() ? b->gameObject()->GetChild(i) : nullptr;
}
void SetChild(const Ref<Button>& b, int i, bool on) {
    if (GameObject* c = Child(b, i)) c->SetActive(on);
}
void SetEffects(const Ref<Button>& b, bool on) {
    if (!b) return;
    if (auto shine = b->GetComponent<Shine>()) shine->SetEnabled(on);
    if (auto anim = b->GetComponent<Animator>()) anim->SetEnabled(on);
}
} // namespace

// Empty when no mode is stored or it has no case here; callers then do nothing further. The ::
// reaches the mode table's function, because plain Mode names the nested type in this scope.
std::optional<LevelSelectionScript::Mode> LevelSelectionScript::CurrentMode() {
    std::optional<GameMode> mode = StoredMode();
    if (!mode) return std::nullopt;
    const ModeRow& row = ::Mode(*mode);
    switch (*mode) {
    case GameMode::City:
        return Mode{row, CityModeTotalLevels, CityModeLevelsContent, LevelIndexCityMode, tempindex};
    case GameMode::Offroad:
        return Mode{row, OffroadModeTotalLevels, OffroadLevelsContent, LevelIndexOffroadMode,
                    tempIndenxOffroad};
    case GameMode::Highway:
        return Mode{row, HighwayModeTotalLevels, HighwayLevelsContent, LevelIndexHighwayMode,
                    tempIndexHighway};
    }
    return std::nullopt;
}

// Locks every button, then opens and marks just one, so bought levels look locked until LockPass
// runs after it. A level out of range leaves them all locked.
void LevelSelectionScript::Highlight(Mode& m, int level) {
    for (auto& b : m.buttons) {
        SetChild(b, kMarker, false);
        SetChild(b, kLock, true);
        SetEffects(b, false);
        if (b) b->transform().SetLocalScale({1, 1, 1});
    }
    if (level < 0 || level >= int(m.buttons.size())) return;
    const Ref<Button>& b = m.buttons[size_t(level)];
    SetChild(b, kMarker, true);
    SetChild(b, kLock, false);
    SetEffects(b, true);
}

// Only removes locks, never adds one. A bought level that has no button is logged and otherwise
// skipped.
void LevelSelectionScript::LockPass(Mode& m) {
    for (int i = 0; i < kLevels; ++i) {
        if (m.row.keys.buyLevel[i].Get() != 1) continue;
        Log::Info(std::string("Buy") + m.row.title + "Level" + std::to_string(i));
        if (i < int(m.buttons.size())) SetChild(m.buttons[size_t(i)], kLock, false);
    }
}

void LevelSelectionScript::SelectModeClick() {
    auto m = CurrentMode();
    if (!m) return; // an unknown mode builds nothing
    // On the mode's first visit level 0 is recorded as bought, so LockPass keeps it open when
    // another level is highlighted.
    if (m->row.keys.intoFirstLevel.Get() == 0) {
        m->row.keys.buyLevel[0].Set(1);
        m->row.keys.intoFirstLevel.Set(1);
    }
    // The saved value serves as a button index, so a value of kLevels is stored back as kLevels -
    // 1, the last level.
    if (m->row.keys.levelUnlocked.Get() > kLevels - 1) m->row.keys.levelUnlocked.Set(kLevels - 1);
    m->current = m->row.keys.levelUnlocked.Get();
    m->chosen = m->current;
    Highlight(*m, m->current);
    LockPass(*m);
    // The callback holds its own reference to the content, because m is local and gone once this
    // method returns.
    Ref<GameObject> content = m->content;
    Ref<LevelSelectionScript> me = self<LevelSelectionScript>();
    Invoke(
        [me, content] {
            if (!me) return;
            if (me->BModePanel) me->BModePanel->SetActive(false);
            if (me->BLevelPanel) me->BLevelPanel->SetActive(true);
            me->ShowContainer(content);
        },
        0.f);
}

void LevelSelectionScript::ShowContainer(const Ref<GameObject>& content) {
    if (content) content->SetActive(true);
}

void LevelSelectionScript::LoadLevel(int LvlIndex) {
    Time::timeScale = 1.f;
    SoundManager::Click();
    auto m = CurrentMode();
    if (!m) return;
    if (LvlIndex < 0 || LvlIndex >= int(m->buttons.size())) {
        Log::Warning("No level button " + std::to_string(LvlIndex));
        return;
    }
    // A button without a lock child counts as open.
    GameObject* lock = Child(m->buttons[size_t(LvlIndex)], kLock);
    if (lock && lock->activeSelf()) {
        // Set before the request, because VideoReward takes the level to open from chosen.
        m->chosen = LvlIndex;
        ShowRewardAd();
        return;
    }
    m->row.keys.levelIndex.Set(LvlIndex);
    if (m->row.scenePerLevel) // the level picks the scene
        HighwaySelectedLevel = m->row.keys.levelIndex.Get();
    if (m->row.levelChoiceLog)
        Log::Info(m->row.levelChoiceLog + std::to_string(m->row.keys.levelIndex.Get()));
    if (auto weather = WeatherSelection::instance) weather->SelectLevelClick();
    StartCoroutine(OpenWeatherNextFrame());
}

// The panels change a frame after the click, so LoadLevel has returned before its own panel is
// switched off.
Routine LevelSelectionScript::OpenWeatherNextFrame() {
    co_await NextFrame{};
    if (BLevelPanel) BLevelPanel->SetActive(false);
    if (BWeatherPanel) BWeatherPanel->SetActive(true);
}

// Goes through LoadLevel's lock test again: if the last locked level pressed was not opened by a
// video, this asks for the video once more.
void LevelSelectionScript::SelectLevelClick() {
    auto m = CurrentMode();
    if (m) LoadLevel(m->chosen);
}

void LevelSelectionScript::ShowRewardAd() {
    SoundManager::Click();
    Ref<LevelSelectionScript> me = self<LevelSelectionScript>();
    // The level opens only in this callback, which checks that the screen still exists by then.
    RewardedVideo::Request([me] {
        if (me) me->VideoReward();
    });
}

void LevelSelectionScript::VideoReward() {
    auto m = CurrentMode();
    if (!m) return;
    int c = m->chosen;
    m->row.keys.buyLevel[c].Set(1);
    m->row.keys.levelUnlocked.Set(c);
    m->current = m->row.keys.levelUnlocked.Get();
    // Highlight locks all levels but c, and LockPass reopens the others that were bought. With 0
    // and 3 bought and a video for 5, first only 5 is open, then 0, 3 and 5.
    Highlight(*m, c);
    if (m->row.keys.buyLevel[c].Get() == 1 && c < int(m->buttons.size()))
        SetChild(m->buttons[size_t(c)], kLock, false);
    LockPass(*m);
}

// Pays coins and opens no level. The callback captures nothing of this screen, so it needs only
// the wallet to exist.
void LevelSelectionScript::GiveRewardOnClick() {
    RewardedVideo::Request([] {
        if (auto wallet = CoinsManager::Instance()) wallet->AddCoins(CoinsManager::kRewardCoins);
    });
}

void LevelSelectionScript::Back() {
    SoundManager::Click();
    StartCoroutine(BackNextFrame());
}

Routine LevelSelectionScript::BackNextFrame() {
    // A real-time wait, so a timeScale of 0 cannot hold it up.
    co_await WaitForSecondsRealtime{0.f};
    if (BModePanel) BModePanel->SetActive(true);
    if (BLevelPanel) BLevelPanel->SetActive(false);
    // Hides all three containers without asking for the mode. ShowContainer only turns one on, so
    // one left active would still show when another mode is opened.
    for (auto* c : {&CityModeLevelsContent, &OffroadLevelsContent, &HighwayLevelsContent})
        if (*c) (*c)->SetActive(false);
}

void LevelSelectionScript::InhouseCity() {
    SoundManager::Click();
    Application::OpenURL(Links::SiblingGame1);
}
void LevelSelectionScript::InhouseOffroad() {
    SoundManager::Click();
    Application::OpenURL(Links::SiblingGame2);
}
void LevelSelectionScript::InhouseHighway() {
    SoundManager::Click();
    Application::OpenURL(Links::SiblingGame3);
}
