#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

// The interstitial with its waiting panel: panel on, 1.5 s of real time, the
// interstitial is requested (no result awaited), 0.5 s more, panel off unless
// `keepPanel`. Real time, so it runs while the game is paused.
Routine InterstitialWithWaitingPanel(Ref<GameObject> panel, bool keepPanel = false);

// Activates a notice and hides it after `seconds` of scaled time. Every call
// starts its own timer; the first to end hides the notice.
Routine ShowForSeconds(Ref<GameObject> notice, float seconds);
