// The objective statement, the hint bar and the route legs of a level.
#include "app/SoundManager.h"
#include "app/TypeWriterEffect.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapRoute.h"
#include "platform/ui/Graphic.h"

namespace {
// Tells the player what to do and where to drive next. The hint button toggles a bar whose text is
// picked from this table by the city level index, so the order of the entries matters. The route
// part moves a level on by switching children of its group on and off and pointing the minimap at
// the new marker.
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

void GameplayScript::HintBtn() {
    SoundManager::Click();
    // Hintindex holds the bar's state between presses: 0 opens it and leaves 1, the next press
    // closes it and resets to 0.
    int old = Hintindex++;
    if (old == 0) {
        if (HintBar) HintBar->SetActive(true);
        CheckObjectiveStatement();
    } else if (old == 1) {
        if (HintBar) HintBar->SetActive(false);
        Hintindex = 0;
    }
}

void GameplayScript::CheckObjectiveStatement() {
    // The bounds match the ten statements, so index 9 takes the last one. Any other index leaves
    // the label unchanged, and a longer table needs a new bound here.
    if (LevelIndexCityMode < 0 || LevelIndexCityMode > 9) return;
    LevelStatementString = kStatements[LevelIndexCityMode];
    // A typewriter on the hint label reveals the statement; without one it shows at once.
    if (auto tw = TypeWriterEffect::instance;
        tw && HintStatementText && tw->gameObject() == HintStatementText->gameObject())
        tw->GiveInstruction(LevelStatementString);
    else if (HintStatementText)
        HintStatementText->text = LevelStatementString;
}

GameObject* GameplayScript::CurrentLevelGroup(GameMode mode) {
    const std::vector<LevelDataScript>& levels = LevelsOf(mode);
    int index = LevelIndexOf(mode);
    // Null covers an index outside the list, a missing start point and a start point without a
    // parent.
    if (index < 0 || index >= int(levels.size())) return nullptr;
    const auto& start = levels[size_t(index)].StartPoint;
    Transform* group = start ? start->parent() : nullptr;
    return group ? group->gameObject() : nullptr;
}

void GameplayScript::SwitchLeg(GameMode mode, int fromLeg, int toLeg, int marker) {
    GameObject* group = CurrentLevelGroup(mode);
    // Only `marker` is compared with the child count, so it must be the highest of the three child
    // indices passed in.
    if (!group || group->childCount() <= marker) {
        Log::Warning("The level group has no route leg " + std::to_string(toLeg));
        return;
    }
    group->GetChild(fromLeg)->SetActive(false);
    group->GetChild(toLeg)->SetActive(true);
    group->GetChild(marker)->SetActive(true);
    if (MapRoutes) MapRoutes->SetDestinationPoint(&group->GetChild(marker)->transform());
}

void GameplayScript::ActiveNextArrows() {
    if (run.mode)
        SwitchLeg(*run.mode, LevelGroupChild::FirstLeg, LevelGroupChild::SecondLeg,
                  LevelGroupChild::SecondTarget);
}

void GameplayScript::ActiveNextArrowsAfterFuel() {
    const ModeRow* row = run.Row();
    // The third leg exists only where the mode's row gives one for this level index; elsewhere
    // refuelling leaves the route alone.
    const ModeRow::ThirdLeg* leg = row ? row->ThirdLegAfterFuel(run.levelIndex) : nullptr;
    if (!leg) return;
    Log::Info(leg->log);
    SwitchLeg(row->mode, LevelGroupChild::SecondLeg, LevelGroupChild::ThirdLeg,
              LevelGroupChild::ThirdTarget);
}
