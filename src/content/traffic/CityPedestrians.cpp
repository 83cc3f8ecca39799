/*
 * Supplies the city's walkers and the ground they may use. WalkableSource turns the level map into
 * navigation geometry: sidewalks and crossings to walk on, with boxes for buildings and trees cut
 * out. Build adopts a finished bake into the scene's NavMeshSurface and, only if that succeeds,
 * adds character templates made by BuildTemplate to the traffic manager's list. Each template
 * carries several alternative bodies, of which the mesh assigner is given the weights and child
 * flags.
 */
#include "content/traffic/CityPedestrians.h"
#include "content/Layers.h"
#include "content/audio/SoundBank.h"
#include "content/city/CityCrossings.h"
#include "content/city/CityWorldParts.h"
#include "content/models/CharacterModels.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Animator.h"
#include "traffic/AICharacterControl.h"
#include "traffic/AIContoller.h"
#include "traffic/DespawnWhenFar.h"
#include "traffic/EmojiStatus.h"
#include "traffic/LowpolyCharacterAIMeshAssigner.h"
#include "traffic/ThirdPersonCharacter.h"

namespace {
// Half the side of the square kept free around a tree, so each trunk blocks 0.8 by 0.8 m.
constexpr float kTrunkHalf = 0.4f;
constexpr float kCrossingOverlap = 0.6f; // metres a crossing's strip reaches onto each sidewalk
constexpr float kAdultSpeed = 3.5f;      // children walk at the assigner's 3

MaterialPtr Flat(const std::string& name, Color c, bool unlit) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = c;
    m->unlit = unlit;
    return m;
}

GameObject* Visual(const std::string& name, GameObject* parent, MeshPtr mesh, MaterialPtr mat,
                   Vector3 at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    auto* r = g->AddComponent<MeshRenderer>();
    r->mesh = std::move(mesh);
    r->material = std::move(mat);
    return g;
}

// One alternative body: the character's torso carries its head and legs, so
// switching the torso's object shows or hides the whole body.
Ref<MeshRenderer> Body(GameObject* model, int i, unsigned shirt) {
    GameObject* c =
        CharacterModels::Build("Body" + std::to_string(i), Color::Hex(shirt), model, true, i);
    // The model must have a child named "Body", which is used unchecked, while a missing head or
    // legs is skipped.
    GameObject* torso = c->FindChild("Body");
    for (const char* part : {"Head", "Legs"})
        if (GameObject* g = c->FindChild(part)) g->SetParent(torso, true);
    return torso->GetComponent<MeshRenderer>();
}
} // namespace

NavMeshSource CityPedestrians::WalkableSource(const LevelData::Map& map) {
    NavMeshSource src;
    const float y = CityWorldParts::kSidewalkHeight;
    // Each area is a rectangle given by its centre and full size; size.y is the extent along Z.
    for (const auto& a : map.walkable) {
        const Vector2 h = a.size * 0.5f;
        src.AddQuad(a.centre.x - h.x, a.centre.z - h.y, a.centre.x + h.x, a.centre.z + h.y, y);
    }
    // The zebra crossings, reaching onto the sidewalks either side, so the
    // surface joins across the road there and nowhere else.
    const CityRoadLayout layout = CityRoadLayout::Make(map);
    for (const auto& c : CityCrossings::All(layout)) {
        const Vector3 d = c.direction, r = CityRoadLayout::RightOf(d);
        // Only the length across the road is stretched. A crossing with halfAcross 6 reaches 6.6 m
        // either way, while its width along the road stays that of the zebra.
        const float x = c.halfAcross + kCrossingOverlap, z = c.halfAlong;
        const Vector3 at = c.centre + Vector3(0, CityWorldParts::kRoadY, 0);
        // Taken before the vertices are added, so the indices point at the new four. With 8
        // vertices already present the triangles are 8, 9, 10 and 8, 10, 11.
        const int base = int(src.vertices.size());
        src.vertices.insert(src.vertices.end(), {at - r * x - d * z, at - r * x + d * z,
                                                 at + r * x + d * z, at + r * x - d * z});
        // Wound so the face normal points up, as NavMeshSource::AddQuad's.
        src.triangles.insert(src.triangles.end(),
                             {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    // The boxes start 1 m below zero, so the walkable surface passes through them instead of just
    // touching their underside.
    for (const auto& b : map.blocks) {
        const Vector2 h = b.size * 0.5f;
        src.excluded.push_back({{b.centre.x - h.x, -1.f, b.centre.z - h.y},
                                {b.centre.x + h.x, b.height, b.centre.z + h.y}});
    }
    for (const Vector3& t : map.trees)
        src.excluded.push_back({{t.x - kTrunkHalf, -1.f, t.z - kTrunkHalf},
                                {t.x + kTrunkHalf, 3.f, t.z + kTrunkHalf}});
    return src;
}

// Entry i of shirts and entry i of weights describe the same body, so weights must be at least as
// long as shirts. The last `children` entries become children.
GameObject* CityPedestrians::BuildTemplate(GameObject* parent, const std::string& name,
                                           const std::vector<unsigned>& shirts,
                                           const std::vector<int>& weights, int children) {
    GameObject* root = GameObject::Create(name, parent);
    root->tag = "Human";
    root->layer = Layers::Pedestrian;
    auto* body = root->AddComponent<Rigidbody>();
    // Kinematic, so physics does not push or topple a walker while the NavMeshAgent moves it.
    body->isKinematic = true;
    auto* capsule = root->AddComponent<CapsuleCollider>();
    capsule->radius = 0.3f;
    capsule->height = 1.8f;
    // Half the height, so the capsule's foot is at the root's origin, on the pavement.
    capsule->center = {0, 0.9f, 0};
    auto* agent = root->AddComponent<NavMeshAgent>();
    agent->speed = kAdultSpeed;
    agent->stoppingDistance = 0.5f;

    // A second body below the root. The model hangs from it, so moving this object carries the
    // visible figure along, while the emoji and the shadow belong to the root and do not follow.
    GameObject* ragdoll = GameObject::Create("Ragdoll", root);
    ragdoll->layer = Layers::Pedestrian;
    auto* limp = ragdoll->AddComponent<Rigidbody>();
    limp->isKinematic = true;
    limp->mass = 60.f;
    auto* limpBox = ragdoll->AddComponent<BoxCollider>();
    limpBox->size = {0.5f, 1.7f, 0.3f};
    limpBox->center = {0, 0.85f, 0};
    // Off at the start because the box lies in the same space as the walking capsule.
    limpBox->SetEnabled(false);
    GameObject* model = GameObject::Create("Model", ragdoll);

    auto* assigner = root->AddComponent<LowpolyCharacterAIMeshAssigner>();
    for (size_t i = 0; i < shirts.size(); ++i) {
        // Compared as int because an unsigned subtraction would wrap if children exceeded the
        // number of shirts. With 4 shirts and 1 child the limit is 3, so only the last body is a
        // child; with a negative limit every body is.
        const bool child = int(i) >= int(shirts.size()) - children;
        assigner->spawns.push_back({Body(model, int(i), shirts[i]), weights[i], child});
    }

    GameObject* emoji = Visual("Emoji", root, Primitives::Sphere(0.18f, 10),
                               Flat("PedestrianEmoji", Color::Hex(0xffd54f), true), {0, 2.2f, 0});
    emoji->SetActive(false);
    // A soft round blob under the feet.
    MaterialPtr shade = Flat("PedestrianShadow", Color(0, 0, 0, 0.35f), true);
    // The colour's alpha of 0.35 needs blending to show the pavement through the blob.
    shade->transparent = true;
    // The disc sits 2 cm above the feet, so it does not flicker against the ground.
    GameObject* shadow =
        Visual("Shadow", root, Primitives::Cylinder(0.38f, 0.01f, 16), shade, {0, 0.02f, 0});
    auto* animator = root->AddComponent<Animator>();
    auto* source = root->AddComponent<AudioSource>();
    source->playOnAwake = false;

    auto* walk = root->AddComponent<ThirdPersonCharacter>();
    walk->model = Ref<Transform>(&model->transform());
    auto* ai = root->AddComponent<AICharacterControl>();
    // This is the ragdoll, not the template's root, so the control can act on the figure
    // separately from the walking capsule.
    ai->playerRoot = Ref<Transform>(&ragdoll->transform());
    ai->deathSoundClips = {SoundBank::Clip("scream")};
    ai->Emoji = Ref<GameObject>(emoji);
    ai->Shadow = Ref<GameObject>(shadow);
    ai->m_Animator = Ref<Animator>(animator);
    root->AddComponent<EmojiStatus>()->Emoji = Ref<GameObject>(emoji);

    auto* despawn = root->AddComponent<DespawnWhenFar>();
    despawn->myRoot = Ref<GameObject>(root);
    despawn->human = true;
    // Set here and not beside the spawns because the despawner is created only now.
    assigner->despawner = Ref<DespawnWhenFar>(despawn);
    return root;
}

// Returns the traffic pointer it was given on every path, null included, so callers cannot tell
// from the result whether walkers were added.
GameObject* CityPedestrians::Build(Scene& scene, NavMeshBake& walkable, GameObject* traffic) {
    auto& surface = scene.GetOrAddSystem<NavMeshSurface>();
    if (!surface.Adopt(walkable)) {
        Log::Warning("CityPedestrians: the city has no walkable surface");
        return traffic;
    }
    Log::Info("CityPedestrians: walkable surface of " + std::to_string(surface.polygonCount()) +
              " polygons in " + std::to_string(surface.tileCount()) + " tiles, baked in " +
              std::to_string(int(surface.lastBuildMilliseconds())) + " ms");
    // A null traffic object leaves both lookups empty and ends below without templates, but the
    // surface adopted above stays in the scene.
    GameObject* templates = traffic ? traffic->FindChild("Templates") : nullptr;
    auto manager = traffic ? traffic->GetComponent<AIContoller>() : Ref<AIContoller>();
    if (!templates || !manager) return traffic;
    // Adults first, children last; children are about one in five.
    manager->humanTemplates.push_back(Ref<GameObject>(BuildTemplate(
        templates, "Pedestrian", {0x2e86c1, 0xc0392b, 0x27ae60, 0xf39c12}, {3, 3, 2, 2}, 1)));
    // Both weight lists add up to 10 and end in 2 for the child, so picking in proportion to
    // weight gives the one in five.
    manager->humanTemplates.push_back(Ref<GameObject>(BuildTemplate(
        templates, "Walker", {0x8e44ad, 0x16a085, 0xd35400, 0xecf0f1}, {2, 3, 3, 2}, 1)));
    return traffic;
}
