#pragma once
#include "content/traffic/CityPedestrians.h"
#include "gameplay/GameplayScript.h"
#include "platform/navigation/NavMeshSurface.h"
#include "support/TestEngine.h"
#include "traffic/AICharacterControl.h"
#include "traffic/AIContoller.h"

// A 60 m square of walkable ground round the origin, a traffic manager, the
// gameplay controller's bus far away, and a pedestrian template.
struct PedestrianScene : TestEngine {
    GameObject* bus = nullptr;
    GameObject* templates = nullptr;
    AIContoller* manager = nullptr;
    NavMeshSurface* surface = nullptr;

    PedestrianScene() {
        NavMeshSource src;
        src.AddQuad(-30, -30, 30, 30, 0.f);
        surface = &scene().GetOrAddSystem<NavMeshSurface>();
        surface->Build(src);
        bus = GameObject::Create("Bus");
        bus->tag = "Player";
        bus->transform().SetLocalPosition({0, 0, 100}); // within the despawn distance
        // Inactive: only its Player field is read.
        GameObject* holder = GameObject::Create("GameplayScript");
        holder->SetActive(false);
        auto* gs = holder->AddComponent<GameplayScript>();
        gs->Player = Ref<GameObject>(bus);
        GameplayScript::instance = Ref<GameplayScript>(gs);
        manager = GameObject::Create("Traffic")->AddComponent<AIContoller>();
        manager->player = Ref<Transform>(&bus->transform());
        templates = GameObject::Create("Templates");
        templates->SetActive(false);
    }
    ~PedestrianScene() { GameplayScript::instance = {}; }

    GameObject* Template(const std::vector<int>& weights, int children) {
        std::vector<unsigned> shirts(weights.size(), 0x808080);
        return CityPedestrians::BuildTemplate(templates, "Pedestrian", shirts, weights, children);
    }
    // Steps until the pedestrian has been hit; false after `seconds`.
    bool RunUntilHit(const Ref<AICharacterControl>& ai, float seconds = 3.f) {
        for (int i = 0; i < int(seconds / frameDelta); ++i) {
            Step();
            if (ai && ai->hit()) return true;
        }
        return false;
    }
    GameObject* Spawn(GameObject* original, Vector3 at) {
        GameObject* g = GameObject::Instantiate(original, at, Quat::identity);
        g->SetActive(true);
        return g;
    }
};
