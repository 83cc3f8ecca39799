#include "platform/render/RenderRegistry.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "support/TestEngine.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {
// A lamp post template (two renderers, a light) pooled three times, beside
// some scenery; the registry must list exactly what is enabled, and keep
// room for the resting copies however often they are recycled.
struct Street : TestEngine {
    MeshPtr box = Primitives::Box({1, 1, 1});
    MaterialPtr stone = SolidMaterial("Stone", Color::Hex(0x808080));
    GameObject* lamp = nullptr;
    RenderRegistry* reg = nullptr;

    Street() {
        for (int i = 0; i < 5; ++i) MeshObject(nullptr, "Wall", box, stone, {float(i), 0, 0});
        GameObject* templates = GameObject::Create("Templates");
        templates->SetActive(false);
        lamp = MeshObject(templates, "Lamp", box, stone);
        MeshObject(lamp, "Head", box, stone, {0, 3, 0});
        lamp->AddComponent<Light>()->type = Light::Type::Point;
        Step();
        reg = RenderRegistry::Of(&scene());
        GameObject::Pool(lamp, 3);
    }
    GameObject* Spawn() {
        GameObject* g = GameObject::Instantiate(lamp, Vector3(0), Quat::identity);
        g->SetActive(true);
        return g;
    }
    // Looked up while `r`'s copy is in play: a resting copy's handles read null.
    bool Listed(const MeshRenderer* r) const {
        const auto& all = reg->renderers();
        return std::find(all.begin(), all.end(), r) != all.end();
    }
};
} // namespace

TEST(RenderRegistry, RecycledPooledCopiesAreListedWithoutGrowingTheLists) {
    Street s;
    const size_t renderers = s.reg->renderers().size(), lights = s.reg->lights().size();
    const size_t rendererRoom = s.reg->renderers().capacity();
    const size_t lightRoom = s.reg->lights().capacity();
    for (int round = 0; round < 4; ++round) {
        GameObject* spawned[3];
        for (GameObject*& g : spawned) g = s.Spawn();
        s.Step();
        EXPECT_EQ(s.reg->renderers().size(), renderers + 6) << "round " << round;
        EXPECT_EQ(s.reg->lights().size(), lights + 3);
        const MeshRenderer* first = &*spawned[0]->GetComponent<MeshRenderer>();
        for (GameObject* g : spawned) EXPECT_TRUE(s.Listed(&*g->GetComponent<MeshRenderer>()));
        EXPECT_EQ(s.reg->renderers().capacity(), rendererRoom);
        EXPECT_EQ(s.reg->lights().capacity(), lightRoom);
        for (GameObject* g : spawned) GameObject::Destroy(g); // back to rest
        s.Step();
        EXPECT_FALSE(s.Listed(first));
        EXPECT_EQ(s.reg->renderers().size(), renderers);
        EXPECT_EQ(s.reg->lights().size(), lights);
    }
}
