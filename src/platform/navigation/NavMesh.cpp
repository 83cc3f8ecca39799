/*
 * Forwards queries to the active surface and gives a plain empty answer when there is none.
 */
#include "platform/navigation/NavMesh.h"
#include "platform/navigation/NavMeshSurface.h"

bool NavMesh::SamplePosition(Vector3 point, NavMeshHit* hit, float maxDistance, int areaMask) {
    NavMeshHit result;
    NavMeshSurface* s = NavMeshSurface::Active();
    // Every polygon is of the walkable area 0.
    if (s && (areaMask & 1) && s->SamplePosition(point, maxDistance, &result.position)) {
        result.hit = true;
        result.distance = glm::length(result.position - point);
    }
    // Written on failure too, so the caller's old hit is replaced by the defaults.
    if (hit) *hit = result;
    return result.hit;
}

const std::vector<Vector3>& NavMesh::Vertices() {
    // Static, so the returned reference stays valid after the call.
    static const std::vector<Vector3> none;
    NavMeshSurface* s = NavMeshSurface::Active();
    return s ? s->vertices() : none;
}
