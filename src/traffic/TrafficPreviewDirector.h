#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AIContoller;
class CreateAI;
class Light;

// The junction preview's director: places the cars (the police car first)
// and people round the junction once the scene has run a moment, starts the
// signals red for the busiest approach, holds the camera over the junction,
// and at nightfall darkens the scene and follows the police car.
class TrafficPreviewDirector : public Behaviour {
    COMPONENT(TrafficPreviewDirector)
public:
    Vector3 junction{0, 0, 0};
    Vector3 viewFrom{0, 0, 0};
    float nightAt = 16.f; // seconds after the scene loads
    Ref<Light> sun;
    Ref<Transform> cameraTransform;
    Ref<CreateAI> spawner;
    Ref<GameObject> police;

protected:
    void Update() override;
    void LateUpdate() override;

private:
    bool placed_ = false, night_ = false;

    void Place();
    void PlacePedestrians(AIContoller& m);
    void RedForTheBusiestApproach();
    void Nightfall();
};
