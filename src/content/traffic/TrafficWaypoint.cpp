/*
 * Creates one waypoint object, with its trigger sphere and node, and derives its name and end
 * flags from the index alone.
 */
#include "content/traffic/TrafficWaypoint.h"
#include "content/Layers.h"
#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "traffic/Node.h"

Node* AddTrafficWaypoint(GameObject* path, const std::string& pathName, std::size_t index,
                         std::size_t count, Vector3 point, float width) {
    constexpr float kNodeHeight = 1.f;
    GameObject* g = GameObject::Create(std::to_string(index + 1), path);
    g->layer = Layers::Waypoint;
    g->transform().SetLocalPosition(point + Vector3(0, kNodeHeight, 0));
    auto* sphere = g->AddComponent<SphereCollider>();
    sphere->isTrigger = true;
    sphere->radius = 0.5f;
    Node* n = g->AddComponent<Node>();
    n->parentPath = pathName;
    n->widthDistance = width;
    n->firistNode = index == 0;
    // Adding to the index avoids subtracting from an unsigned count. With count 1, index 0 is both
    // first and last.
    n->lastNode = index + 1 == count;
    return n;
}
