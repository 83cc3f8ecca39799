#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

// The scene's traffic manager: the player's bus that drivers, signals, the
// spawner and the despawner measure from, and the traffic caps.
class AIContoller : public Behaviour {
    COMPONENT(AIContoller)
public:
    static inline Ref<AIContoller> manager;

    Ref<Transform> player;
    int maxVehicles = 8;
    int maxHumans = 8;
    int currentVehicles = 0, currentHumans = 0;
    std::vector<Ref<GameObject>> vehicleTemplates, humanTemplates;
    float DeviceMemory = 0.f;
    bool showStatus = true;
    float updateRate = 10.f;
    Ref<GameObject> vehicleCamera, playerCamera;

    // maxHumans by DeviceMemory: 4 up to 3072 MB, 8 up to 6144 MB, 12 above.
    void DefaultSettingsOnSystemMemory();

protected:
    void Awake() override;
    void Start() override;
};
