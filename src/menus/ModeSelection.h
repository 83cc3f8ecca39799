#pragma once
#include "app/ModeTable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <string>

// The mode panel: records the driving mode under "ModeName" and hands over
// to that mode's level list. All three modes are always open.
class ModeSelection : public Behaviour {
    COMPONENT(ModeSelection)
public:
    static inline Ref<ModeSelection> instance;

    Ref<GameObject> ModeSelectionPanel, LevelSelectionPanel, VehicleSelecionPanel;

    void CityModeBtn();
    void OffroadModeBtn();
    void HighwayModeBtn();
    void BackBtn();
    void inhouseadd();

protected:
    void Awake() override { instance = self<ModeSelection>(); }

private:
    void Choose(GameMode mode);
    // AfterCityMode, AfterOffroadMode and AfterHighwayMode are one routine.
    Routine AfterMode();
};
