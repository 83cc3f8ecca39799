#pragma once
#include "app/ModeTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Selectable.h"
#include <optional>
#include <string>
#include <vector>

// The level list of the chosen mode: five levels with lock, current marker,
// shine and pulse; an unlocked level goes on to the weather screen, a locked
// one offers the rewarded video that unlocks it.
class LevelSelectionScript : public Behaviour {
    COMPONENT(LevelSelectionScript)
public:
    static inline Ref<LevelSelectionScript> instance;
    static constexpr int kLevels = 5;

    // One button per level: child 2 its lock, child 3 its current marker;
    // each carries a Shine, an Animator and an Image.
    std::vector<Ref<Button>> CityModeTotalLevels, OffroadModeTotalLevels, HighwayModeTotalLevels;
    Ref<GameObject> CityModeLevelsContent, OffroadLevelsContent, HighwayLevelsContent;
    Ref<GameObject> BModePanel, BLevelPanel, BWeatherPanel;
    int LevelIndexCityMode = 0, LevelIndexOffroadMode = 0, LevelIndexHighwayMode = 0;
    int tempindex = 0, tempIndenxOffroad = 0, tempIndexHighway = 0;
    int HighwaySelectedLevel = 0;

    void SelectModeClick();
    void LoadLevel(int LvlIndex);
    void SelectLevelClick();
    void ShowRewardAd();
    void GiveRewardOnClick();
    void Back();
    void InhouseCity();
    void InhouseOffroad();
    void InhouseHighway();

protected:
    void Awake() override { instance = self<LevelSelectionScript>(); }

private:
    // The fields and keys of one mode.
    struct Mode {
        const ModeRow& row;
        std::vector<Ref<Button>>& buttons;
        Ref<GameObject>& content;
        int& current;
        int& chosen;
    };
    // Null for an empty or unknown "ModeName".
    std::optional<Mode> CurrentMode();
    void Highlight(Mode& m, int level);
    void LockPass(Mode& m);
    void VideoReward();
    void ShowContainer(const Ref<GameObject>& content);
    Routine OpenWeatherNextFrame();
    Routine BackNextFrame();
};
