/*
 * Coroutines that show an object, wait and hide it again; the first requests an ad between its two
 * waits.
 */
#include "app/Interstitial.h"
#include "platform/services/AdService.h"

Routine InterstitialWithWaitingPanel(Ref<GameObject> panel, bool keepPanel) {
    if (panel) panel->SetActive(true);
    co_await WaitForSecondsRealtime{1.5f};
    AdService::Get().ShowInterstitial();
    // From here on, hiding the panel is up to the caller.
    if (keepPanel) co_return;
    co_await WaitForSecondsRealtime{0.5f};
    if (panel) panel->SetActive(false);
}

Routine ShowForSeconds(Ref<GameObject> notice, float seconds) {
    if (notice) notice->SetActive(true);
    co_await WaitForSeconds{seconds};
    if (notice) notice->SetActive(false);
}
