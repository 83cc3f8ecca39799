#include "app/LoadingInstructions.h"
#include "platform/core/Log.h"

void LoadingInstructions::OnEnable() {
    StartCoroutine(TipSequence());
}

// A list shorter than the sequence needs is a scene-configuration slip: skip
// the missing entry rather than fail.
void LoadingInstructions::Show(const std::vector<Ref<GameObject>>& list, size_t i, bool on) {
    if (i >= list.size()) {
        Log::Warning("LoadingInstructions on '" + name() + "' has no entry " + std::to_string(i));
        return;
    }
    if (list[i]) list[i]->SetActive(on);
}

Routine LoadingInstructions::TipSequence() {
    co_await WaitForSeconds{0.6f};
    Show(Loadings, 0, false);
    Show(Tips, 0, false);
    co_await WaitForSeconds{0.01f};
    Show(Loadings, 1, true);
    Show(Tips, 1, true);
    co_await WaitForSeconds{1.3f};
    Show(Loadings, 1, false);
    Show(Tips, 1, false);
    co_await WaitForSeconds{0.01f};
    Show(Loadings, 2, true);
    Show(Tips, 2, true);
    co_await WaitForSeconds{2.1f};
    Show(Tips, 2, false); // the last loading image stays
    co_await WaitForSeconds{0.01f};
    Show(Tips, 3, true);
}
