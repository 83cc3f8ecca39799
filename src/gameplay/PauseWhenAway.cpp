#include "gameplay/PauseWhenAway.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/LevelNavigation.h"
#include "platform/core/Time.h"
#include "platform/services/AppLifecycle.h"

void PauseWhenAway::OnEnable() {
    Ref<PauseWhenAway> me = self<PauseWhenAway>();
    subscription_ = AppLifecycle::Subscribe([me](AppEvent e) {
        if (e != AppEvent::FocusLost && e != AppEvent::EnterBackground) return;
        if (me && me->CanPause()) GameplayScript::instance->Navigation().PauseBtn();
    });
}

void PauseWhenAway::OnDisable() {
    AppLifecycle::Unsubscribe(subscription_);
    subscription_ = 0;
}

// Driving: the Pause button is on screen, and no pause is on its way (the
// pause flow hides the minimap at once and shows its panel 2 s later).
bool PauseWhenAway::CanPause() const {
    Ref<GameplayScript> gs = GameplayScript::instance;
    if (!gs || !PauseButton || !PauseButton->activeInHierarchy()) return false;
    if (!gs->MinimapCanvas || !gs->MinimapCanvas->activeInHierarchy()) return false;
    if (gs->Navigation().PausePanel && gs->Navigation().PausePanel->activeInHierarchy())
        return false;
    return Time::timeScale > 0.f;
}
