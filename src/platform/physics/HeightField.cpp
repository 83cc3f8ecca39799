/*
 * Answers height and slope questions on a grid of samples and hands the same samples to a
 * TerrainCollider. Height and Normal both find the cell under the point with CellAt, then pick one
 * of its two triangles, so they agree on which face the point lies on.
 */
#include "platform/physics/HeightField.h"
#include "platform/core/GameObject.h"
#include "platform/physics/TerrainCollider.h"
#include <algorithm>

HeightField HeightField::Flat(Vector2 origin, float spacing, int resolutionX, int resolutionZ,
                              float height) {
    HeightField f;
    f.origin = origin;
    f.spacing = spacing;
    f.resolutionX = resolutionX;
    f.resolutionZ = resolutionZ;
    f.heights.assign(size_t(resolutionX) * size_t(resolutionZ), height);
    return f;
}

Vector3 HeightField::Point(int x, int z) const {
    return {origin.x + spacing * float(x), At(x, z), origin.y + spacing * float(z)};
}

Vector2 HeightField::size() const {
    // Samples bound the cells, so 5 samples 2 apart cover 8, not 10. The max keeps an empty grid
    // at size 0.
    return {spacing * float(std::max(resolutionX - 1, 0)),
            spacing * float(std::max(resolutionZ - 1, 0))};
}

bool HeightField::Contains(float worldX, float worldZ) const {
    Vector2 s = size();
    return worldX >= origin.x && worldZ >= origin.y && worldX <= origin.x + s.x &&
           worldZ <= origin.y + s.y;
}

namespace {
// The cell under a point and the point's place in it (0..1 each way).
struct Cell {
    int x, z;
    float u, v;
};

Cell CellAt(const HeightField& f, float worldX, float worldZ) {
    float gx = Mathf::Clamp((worldX - f.origin.x) / f.spacing, 0.f, float(f.resolutionX - 1));
    float gz = Mathf::Clamp((worldZ - f.origin.y) / f.spacing, 0.f, float(f.resolutionZ - 1));
    // The last cell starts at the last sample but one. With 5 samples, a point on the far edge has
    // gx = 4 and gives cell 3 with u = 1; cell 4 would have no sample beyond it.
    int x = std::min(int(gx), f.resolutionX - 2), z = std::min(int(gz), f.resolutionZ - 2);
    return {x, z, gx - float(x), gz - float(z)};
}
} // namespace

float HeightField::Height(float worldX, float worldZ) const {
    // With fewer than two samples along an axis there is no cell to interpolate in.
    if (resolutionX < 2 || resolutionZ < 2) return heights.empty() ? 0.f : heights[0];
    Cell c = CellAt(*this, worldX, worldZ);
    float h00 = At(c.x, c.z), h10 = At(c.x + 1, c.z), h01 = At(c.x, c.z + 1),
          h11 = At(c.x + 1, c.z + 1);
    // The near triangle is measured from h00, the far one from h11. With h00 = 0, h10 = 1, h01 =
    // 2, h11 = 5 and u = v = 0.75, the far one gives 5 - 0.75 - 1 = 3.25.
    if (c.u + c.v <= 1.f) return h00 + (h10 - h00) * c.u + (h01 - h00) * c.v;
    return h11 + (h01 - h11) * (1.f - c.u) + (h10 - h11) * (1.f - c.v);
}

Vector3 HeightField::Normal(float worldX, float worldZ) const {
    if (resolutionX < 2 || resolutionZ < 2) return Vec3::up;
    Cell c = CellAt(*this, worldX, worldZ);
    float h00 = At(c.x, c.z), h10 = At(c.x + 1, c.z), h01 = At(c.x, c.z + 1),
          h11 = At(c.x + 1, c.z + 1);
    float dx, dz; // slope along +X and +Z
    if (c.u + c.v <= 1.f) {
        dx = h10 - h00;
        dz = h01 - h00;
    } else {
        dx = h11 - h01;
        dz = h11 - h10;
    }
    // The upward normal (-dx / spacing, 1, -dz / spacing) scaled by spacing, which saves the
    // divisions; normalizing removes the scale.
    return glm::normalize(Vector3(-dx, spacing, -dz));
}

TerrainCollider* HeightField::AddCollider(GameObject& object) const {
    // Y stays 0 because the samples already hold world heights.
    object.transform().SetLocalPosition({origin.x, 0.f, origin.y});
    auto* t = object.AddComponent<TerrainCollider>();
    t->resolutionX = resolutionX;
    t->resolutionZ = resolutionZ;
    t->size = size();
    t->heights = heights;
    return t;
}
