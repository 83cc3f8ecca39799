/*
 * Assembles each bus of the catalogue as a complete player vehicle: body, cabin, loads, cameras,
 * sounds, drivetrain and the PlayerScript that ties them together. Parts are created first and
 * connected afterwards, because the script and the vehicle controller hold references to the
 * finished children. Several of those references are fetched by child index, so the order in which
 * loads and stop cameras are created matters. Positions along the bus are derived from half its
 * length, which lets one layout fit every size.
 */
#include "content/gameplay/PlayerBuses.h"
#include "app/BusCatalogue.h"
#include "content/ChildRole.h"
#include "content/Layers.h"
#include "content/audio/SoundBank.h"
#include "content/cabin/CabinBuilder.h"
#include "content/models/BusModels.h"
#include "content/models/DrivenBusModel.h"
#include "gameplay/LevelChildRoles.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshObject.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/BusSetup.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleEngineSound.h"
#include "player/PlayerScript.h"

namespace {
GameObject* CameraAt(GameObject* parent, const std::string& name, Vector3 pos, Vector3 lookAt) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(pos);
    // Both points are in the parent's space, so their difference is the local viewing direction.
    // They must not coincide, or there is no direction to look in.
    g->transform().SetLocalRotation(Quat::LookRotation(lookAt - pos));
    auto* cam = g->AddComponent<Camera>();
    // A higher depth draws later, so this view covers cameras of lower depth while it is active.
    cam->depth = 2;
    cam->fieldOfView = 55;
    g->SetActive(false);
    return g;
}

GameObject* Box(GameObject* parent, const std::string& name, Vector3 size, Color c, Vector3 at) {
    return MeshObject(parent, name, Primitives::Box(size), SolidMaterial(name, c), at);
}

GameObject* BuildBus(const BusProfile& profile, int index, GameObject* parent) {
    GameObject* bus = GameObject::Create("Bus" + std::to_string(index), parent);
    bus->tag = "Player";
    bus->layer = Layers::Player;
    // The bus is centred on its origin: a length of 12 gives ends at z = 6 and z = -6.
    const float half = profile.length * 0.5f;

    // BusChild::FinishView: beside the open door, looking at the bus.
    AtRole(CameraAt(bus, "FinishView", {6.5f, 2.4f, half * 0.4f}, {0, 1.4f, 0}),
           BusChild::FinishView);

    // The load, the part the chase camera's obstacle bumper hides.
    GameObject* goods = AtRole(GameObject::Create("Goods", bus), BusChild::Goods);
    const Color loads[] = {Color::Hex(0xb5835a), Color::Hex(0x3d7dd9), Color::Hex(0xe0b030),
                           Color::Hex(0x4fb35a), Color::Hex(0xd94f3d)};
    // The loads nearly share one spot, each 1.6 long but only 0.2 further forward than the last,
    // so they are meant to be shown one at a time. For a length of 12 they stand from z = -4 to z
    // = -3.2.
    for (int k = 0; k < 5; ++k) {
        GameObject* load = Box(goods, "Load" + std::to_string(k), {1.2f, 0.8f, 1.6f}, loads[k],
                               {0.f, 1.0f, -half + 2.f + 0.2f * k});
        load->SetActive(false);
    }

    const BusModels::Look look = BusModels::ForIndex(index);
    GameObject* body = BusModels::Build(look, "Body", bus);

    GameObject* cams = GameObject::Create("StopCameras", bus);
    // Created in the order pick, refill, drop, which the StopCameraChild indexes below depend on.
    // For a length of 12 the pick-up camera stands at z = 10 and looks back to z = 4.
    CameraAt(cams, "BusCameraOnPick", {5.f, 2.2f, half + 4.f}, {1.2f, 1.3f, half - 2.f});
    CameraAt(cams, "BusCameraOnRefill", {-5.5f, 2.6f, -half + 1.f}, {-1.f, 1.2f, -half + 3.f});
    CameraAt(cams, "BusCameraOnDrop", {5.f, 2.2f, -half - 3.f}, {1.2f, 1.3f, 0.f});

    GameObject* marker = GameObject::Create("MinimapMarker", bus);
    marker->tag = "PlayerMinimap";

    GameObject* engine = GameObject::Create("EngineSound", bus);
    auto* engineSound = engine->AddComponent<AudioSource>();
    engineSound->loop = true;
    engineSound->volume = 0.6f;
    engineSound->spatialBlend = 1.f; // heard at full level from the chase camera
    engineSound->minDistance = 15.f;
    GameObject* voice = GameObject::Create("Voice", bus);
    auto* voiceSource = voice->AddComponent<AudioSource>();

    const BusSetup setup = DrivenBusModel::SetupFor(profile);
    // The controller has to exist before the engine sound and the body can be connected to it.
    VehicleController* vc = setup.Apply(*bus);
    const CabinBuilder::Cabin cabin = CabinBuilder::Build(bus, profile, setup.width, look.height);
    vc->engineSound = engineSound;
    auto* synth = engine->AddComponent<VehicleEngineSound>();
    synth->vehicle = vc;
    synth->source = engineSound;
    // Smooths the visible movement between physics steps, which a following camera would otherwise
    // show as jitter. The Rigidbody must be present by now, as this function adds none itself.
    bus->GetComponent<Rigidbody>()->interpolation = RigidbodyInterpolation::Interpolate;
    DrivenBusModel::Wire(*body, *vc);

    // The crash sound plays on the bus's own source, next to PlayerScript.
    auto* crash = bus->AddComponent<AudioSource>();
    auto* ps = bus->AddComponent<PlayerScript>();
    // Entry k is the child "Load" k, so the count must equal the number of loads built above.
    for (int k = 0; k < 5; ++k) ps->Goods.push_back(goods->GetChild(k));
    ps->BusCameraOnPick = cams->GetChild(StopCameraChild::Pick);
    ps->BusCameraOnRefill = cams->GetChild(StopCameraChild::Refill);
    ps->BusCameraOnDrop = cams->GetChild(StopCameraChild::Drop);
    ps->InteriorCamera = cabin.camera;
    ps->DriverWithSteering = cabin.driverWithSteering;
    ps->DriverWithoutStreeing = cabin.driverWithout;
    ps->Streeing = cabin.wheel;
    ps->trafficHitSound = {SoundBank::Clip("door"), SoundBank::Clip("scream")};
    ps->checkpointSounds = {SoundBank::Clip("chime")};
    ps->dialogClips = {SoundBank::Clip("reward")};
    // This is the source on the "Voice" child, separate from the one added to the bus itself.
    ps->audioSource = voiceSource;
    (void)crash;
    bus->SetActive(false);
    return bus;
}
} // namespace

std::vector<Ref<GameObject>> BuildPlayerBuses(GameObject* parent) {
    std::vector<Ref<GameObject>> buses;
    // The position in the list is also the catalogue index and the number in the object's name.
    for (int i = 0; i < kBusCount; ++i) buses.push_back(BuildBus(BusAt(i), i, parent));
    return buses;
}
