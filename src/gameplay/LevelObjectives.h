#pragma once
#include "app/ModeTable.h"
#include "gameplay/GameplayPart.h"
#include "platform/core/GameObject.h"
#include <string>

class Text;

// What the player is to do and where to drive: the objective statement of
// the hint bar and the route legs of the level, switched on one after
// another as the stops are served.
class LevelObjectives : public GameplayPart {
    COMPONENT(LevelObjectives)
public:
    Ref<GameObject> HintBar;
    Ref<Text> HintStatementText;
    std::string LevelStatementString;
    int Hintindex = 0;

    void HintBtn();
    void CheckObjectiveStatement();
    // The second leg, after the pick-up.
    void ActiveNextArrows();
    // The third leg after refuelling, where the run's level has one.
    void ActiveNextArrowsAfterFuel();

private:
    void SwitchLeg(GameMode mode, int fromLeg, int toLeg, int marker);
};
