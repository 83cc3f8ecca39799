#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

class DespawnWhenFar;
class MeshRenderer;

// Shows one of a pedestrian's alternative bodies, drawn by weight at start.
// A child's body makes the pedestrian smaller and sets its agent's speed.
class LowpolyCharacterAIMeshAssigner : public Behaviour {
    COMPONENT(LowpolyCharacterAIMeshAssigner)
public:
    struct Spawn {
        Ref<MeshRenderer> skinMeshRenderer; // its object is the one switched
        int ProbabilityRange = 1;
        bool isChild = false;
    };
    static constexpr float kChildScale = 0.85f;
    static constexpr float kChildSpeed = 3.f;

    std::vector<Spawn> spawns;
    Ref<DespawnWhenFar> despawner;

    // The entry drawn at start, -1 when none could be.
    int chosen() const { return chosen_; }

protected:
    void Start() override;

private:
    int chosen_ = -1;
};
