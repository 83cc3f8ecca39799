#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/LayerMask.h"
#include <vector>

class Collider;

class AIContoller;
class Node;

// The traffic spawner. Every InstantiateTime seconds it looks for waypoints
// 200 to 250 units from its own position that the main camera cannot see,
// and places a car from the manager's templates on each whose surroundings
// are free of other vehicles (one facing a signalled junction stands back
// from the square), up to the manager's maxVehicles at a time: a
// car removed by any means (the despawner, the bus, a clearing volume) gives
// its place back, so the streets round the player stay alive. Pedestrians
// are placed on the walkable surface. Cars and pedestrians come from pools
// filled at the start, room for the whole cap of each template, so neither a
// spawn nor a removal allocates.
class CreateAI : public Behaviour {
    COMPONENT(CreateAI)
public:
    LayerMask nodeMask = LayerMask::Everything();
    float InstantiateTime = 2.f;
    float vehicleTimer = 0.f, humanTimer = 0.f;
    bool createVehicles = true, createHumans = true;
    float offsetDistance = 25.f;
    Ref<AIContoller> AICScript;
    Ref<GameObject> AiVehicleCreated;
    Ref<GameObject> AIVehicle;
    int randomWay = 0;

    static constexpr float kSearchRadius = 300.f;
    // Metres a car placed facing a signalled junction keeps its nose short of
    // the square's edge, and from a car's origin to its nose without a hull.
    static constexpr float kSquareClearance = 1.f, kNoseWithoutHull = 2.5f;
    static constexpr float kRingInner = 200.f, kRingOuter = 250.f;
    static constexpr float kHumanRadius = 200.f;   // pedestrian spawn sphere and search
    static constexpr float kHumanClearance = 25.f; // free of "Human" and of cars
    // What the clearance checks take for a car: a collider on an object with
    // this tag (a traffic car's hull, on its root).
    static constexpr const char* kCarTag = "TrafficVehicle";

    void InstantiateVehicle(Node& node);
    void CeateAIHuman(const Ref<GameObject>& humanTemplate);
    // Whether a box lies inside the main camera's view.
    static bool InMainCameraView(Vector3 boundsMin, Vector3 boundsMax);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void SpawnVehicles();
    // Lowers the manager's car count by the placed cars that are gone.
    void ReleaseRemovedCars();
    // Query buffers, reused: the search runs every frame while nothing qualifies.
    std::vector<Ref<Collider>> nodesFound_, nearFound_;
    // The waypoints that qualify in a search, in the order they are tried.
    struct SpawnPoint {
        Vector3 at;
        Ref<Node> node;
    };
    std::vector<SpawnPoint> spawnPoints_;
    std::vector<Ref<GameObject>> placed_; // the cars this spawner placed and counted
};
