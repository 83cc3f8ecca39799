/*
 * Hides every listed body, sums the weights, and walks the list taking each weight off one random
 * number until it falls within an entry. The body shown is also handed to the despawner, so its
 * visibility test watches the right renderer.
 */
#include "traffic/LowpolyCharacterAIMeshAssigner.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Renderer.h"
#include "traffic/DespawnWhenFar.h"

void LowpolyCharacterAIMeshAssigner::Start() {
    int total = 0;
    for (const Spawn& s : spawns) {
        if (s.skinMeshRenderer) s.skinMeshRenderer->gameObject()->SetActive(false);
        // A negative weight would shift the draw onto its neighbours.
        total += std::max(0, s.ProbabilityRange);
    }
    chosen_ = -1;
    int r = total > 0 ? Random::Range(0, total) : 0;
    for (size_t i = 0; total > 0 && i < spawns.size(); ++i) {
        const int w = std::max(0, spawns[i].ProbabilityRange);
        // With weights 2, 0, 3 and r = 2, entry 0 leaves 0, entry 1 has no width, and entry 2 is
        // chosen.
        if (r < w) {
            chosen_ = int(i);
            break;
        }
        r -= w;
    }
    // A drawn entry without a renderer is not drawn again: all listed bodies stay hidden.
    if (chosen_ < 0 || !spawns[size_t(chosen_)].skinMeshRenderer) {
        chosen_ = -1;
        Log::Warning("Failed to Enable random Skin Mesh.");
        return;
    }
    const Spawn& s = spawns[size_t(chosen_)];
    s.skinMeshRenderer->gameObject()->SetActive(true);
    if (despawner) despawner->myBody = s.skinMeshRenderer;
    if (!s.isChild) return;
    transform().SetLocalScale(Vector3(kChildScale));
    if (auto agent = GetComponent<NavMeshAgent>()) agent->speed = kChildSpeed;
}
