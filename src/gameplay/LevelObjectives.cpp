// The objective statement, the hint bar and the route legs of a level.
#include "gameplay/LevelObjectives.h"
#include "app/SoundManager.h"
#include "app/TypeWriterEffect.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/ui/Graphic.h"

namespace {
// Indexed by LevelIndexCityMode. The 0 to 9 check in CheckObjectiveStatement matches these ten
// entries, so the two must change together.
const char* const kStatements[] = {
    "Drive The Bus Towards Bus Stop To Give Pick And Drop Service",
    "Refill The Fuel Tank And Go To The Bus Station",
    "Passenger Is Waiting For You,Drive The Bus Towards Bus Stop",
    "Go To The Bus Stop And Give Pick & Drop Service To Passenger",
    "THERE IS A PASSENGER AT BUS STOP WAITING FOR YOU RIGHT NOW",
    "BUS IS OUT OF SERVICE , DRIVE ANOTHER BUS TO GIVE SERVICES",
    "DRIVE AND FOLLOW THE ROOT AND GIVE PICK AND DROP SERVICE",
    "DROP THE TOURISTS AT THREE DIFFERENT PLACES FOR VISITS",
    "BUS IS AT WORKSHOP FOR MAINTENANC,DRIVE ANOTHER BUS FOR SERVICES",
    "TO GIVE PICK AND DROP SERVICES , DRIVE THE BUS TOWARDS BUS STOP",
};
} // namespace

void LevelObjectives::HintBtn() {
    SoundManager::Click();
    // Hintindex works as a two-state switch. The first press takes it from 0 to 1, opens the bar
    // and writes the statement; the second finds 1, closes the bar and puts it back to 0.
    int old = Hintindex++;
    if (old == 0) {
        if (HintBar) HintBar->SetActive(true);
        CheckObjectiveStatement();
    } else if (old == 1) {
        if (HintBar) HintBar->SetActive(false);
        Hintindex = 0;
    }
}

void LevelObjectives::CheckObjectiveStatement() {
    // An index outside the table leaves the previous text in place, though HintBtn has already
    // opened the bar.
    if (gs().LevelIndexCityMode < 0 || gs().LevelIndexCityMode > 9) return;
    LevelStatementString = kStatements[gs().LevelIndexCityMode];
    // A typewriter on the hint label reveals the statement; without one it shows at once.
    if (auto tw = TypeWriterEffect::instance;
        tw && HintStatementText && tw->gameObject() == HintStatementText->gameObject())
        tw->GiveInstruction(LevelStatementString);
    else if (HintStatementText)
        HintStatementText->text = LevelStatementString;
}

void LevelObjectives::SwitchLeg(GameMode mode, int fromLeg, int toLeg, int marker) {
    GameObject* group = gs().CurrentLevelGroup(mode);
    // Only `marker` is checked against the child count, which covers the legs because callers pass
    // it as the largest index: 1, 3, 4 after the pick-up and 3, 5, 6 after refuelling. A group of
    // five children therefore passes the first switch and is refused the second, before anything
    // is changed. A new caller must keep that order.
    if (!group || group->childCount() <= marker) {
        Log::Warning("The level group has no route leg " + std::to_string(toLeg));
        return;
    }
    group->GetChild(fromLeg)->SetActive(false);
    group->GetChild(toLeg)->SetActive(true);
    group->GetChild(marker)->SetActive(true);
    // The minimap follows the marker just switched on, so the route and the arrows lead to the
    // same place.
    if (gs().MapRoutes) gs().MapRoutes->SetDestinationPoint(&group->GetChild(marker)->transform());
}

void LevelObjectives::ActiveNextArrows() {
    if (gs().Run().mode)
        SwitchLeg(*gs().Run().mode, LevelGroupChild::FirstLeg, LevelGroupChild::SecondLeg,
                  LevelGroupChild::SecondTarget);
}

void LevelObjectives::ActiveNextArrowsAfterFuel() {
    const ModeRow* row = gs().Run().Row();
    const ModeRow::ThirdLeg* leg = row ? row->ThirdLegAfterFuel(gs().Run().levelIndex) : nullptr;
    // No row, or no third leg for this level, leaves the second leg's arrows and destination as
    // they are.
    if (!leg) return;
    Log::Info(leg->log);
    SwitchLeg(row->mode, LevelGroupChild::SecondLeg, LevelGroupChild::ThirdLeg,
              LevelGroupChild::ThirdTarget);
}
