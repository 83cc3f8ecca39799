#include "content/cabin/CabinBuilder.h"
#include "app/BusCatalogue.h"
#include "content/models/CharacterModels.h"
#include "content/models/ModelKit.h"
#include "effects/SteeringWheelTurn.h"
#include "platform/render/MeshBuilder.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/VehicleController.h"
#include "player/CabinLensFit.h"

namespace CabinBuilder {
namespace {
const Color kPlastic = Color::Hex(0x4a4f58), kTrim = Color::Hex(0x6a707a),
            kGrip = Color::Hex(0x141518), kPanel = Color::Hex(0x8a8f96),
            kCeiling = Color::Hex(0xc9c6bd), kFloor = Color::Hex(0x3b3e42),
            kGlove = Color::Hex(0x6b4a32);
// The wheel leans 20 degrees from flat, its far edge up, as a bus's does.
constexpr float kWheelTilt = -20.f;
// The driver's view: the wheel sits this far ahead of and below the eyes, so
// the driving screen's speed cluster and indicator buttons show through its
// upper half (the view's pitch and width are the lens's, CabinLensFit).
constexpr float kWheelAhead = 0.58f, kWheelBelow = 0.42f;

// The shell of the cabin, one mesh: dashboard, windscreen frame, pillars,
// side walls below the windows, the ceiling and the floor.
MeshPtr Shell(float half, float width, float height, float driverX, float eye) {
    MeshBuilder b;
    const float w = width - 0.14f, side = w * 0.5f, front = half - 0.12f;
    const float dashTop = eye - 0.45f, header = height - 0.3f;
    // Dashboard: a deep shelf under the windscreen and a raised binnacle in
    // front of the driver.
    ModelKit::AddBox(b, {0, dashTop - 0.35f, front - 0.3f}, {w, 0.7f, 0.6f}, kPlastic);
    ModelKit::AddBox(b, {0, dashTop - 0.02f, front - 0.15f}, {w, 0.06f, 0.3f}, kTrim);
    ModelKit::AddBox(b, {driverX, dashTop + 0.02f, front - 0.5f}, {0.7f, 0.22f, 0.3f}, kPlastic,
                     Quat::Euler(-12, 0, 0));
    // A console with switches right of the driver.
    ModelKit::AddBox(b, {driverX + 0.75f, dashTop - 0.12f, front - 0.5f}, {0.34f, 0.1f, 0.34f},
                     kTrim, Quat::Euler(-18, 0, 0));
    // Windscreen frame: the pillars lean back from the dash to the header.
    for (float x : {-side + 0.06f, side - 0.06f})
        ModelKit::AddBox(b, {x, (dashTop + header) * 0.5f, front + 0.02f},
                         {0.16f, header - dashTop, 0.16f}, kPlastic, Quat::Euler(-6, 0, 0));
    ModelKit::AddBox(b, {0, header + 0.1f, front}, {w, 0.26f, 0.2f}, kPlastic);
    // The destination display's box over the windscreen, inside.
    ModelKit::AddBox(b, {0, header - 0.02f, front - 0.25f}, {w * 0.7f, 0.22f, 0.3f}, kTrim);
    // Side walls under the windows, window pillars and the ceiling over the
    // first metres of the bus.
    const float reach = 4.5f, back = front - reach;
    for (float s : {-1.f, 1.f}) {
        ModelKit::AddBox(b, {s * (side - 0.04f), dashTop - 0.55f, front - reach * 0.5f},
                         {0.08f, 1.3f, reach}, kPanel);
        ModelKit::AddBox(b, {s * (side - 0.05f), dashTop + 0.05f, front - reach * 0.5f},
                         {0.12f, 0.08f, reach}, kTrim);
        for (float z : {front - 1.4f, front - 3.2f})
            ModelKit::AddBox(b, {s * (side - 0.05f), (dashTop + header) * 0.5f, z},
                             {0.1f, header - dashTop, 0.14f}, kPanel);
    }
    ModelKit::AddBox(b, {0, header + 0.24f, (front + back) * 0.5f}, {w, 0.05f, reach}, kCeiling);
    ModelKit::AddBox(b, {0, 0.45f, (front + back) * 0.5f}, {w, 0.06f, reach}, kFloor);
    return b.Build();
}

// The instruments' faces on the binnacle: a speed dial, a rev dial and a
// warning strip, glowing.
void Instruments(GameObject* cabin, float front, float driverX, float dashTop) {
    MaterialPtr rim = ModelKit::Lamp("CabinDialRim", Color::Hex(0x9fb0c8), 0.25f);
    MaterialPtr face = ModelKit::Lamp("CabinDialFace", Color::Hex(0x10161f), 0.2f);
    MaterialPtr strip = ModelKit::Lamp("CabinWarning", Color::Hex(0xc08a10), 0.3f);
    for (float dx : {-0.15f, 0.15f})
        for (bool inner : {false, true}) {
            GameObject* d = ModelKit::Part(
                cabin, "Dial", Primitives::Cylinder(inner ? 0.05f : 0.058f, 0.01f, 20),
                inner ? face : rim,
                {driverX + dx, dashTop + 0.06f, front - 0.66f - (inner ? 0.006f : 0.f)}, false);
            d->transform().SetLocalRotation(Quat::Euler(-78, 0, 0));
        }
    ModelKit::Part(cabin, "WarningStrip", Primitives::Box({0.12f, 0.015f, 0.01f}), strip,
                   {driverX, dashTop + 0.1f, front - 0.66f}, false);
}

// The wheel's rim: a smooth ring of `tube` radius around the circle of radius
// `r` in the XZ plane.
void AddRim(MeshBuilder& b, float r, float tube) {
    const int around = 48, section = 10;
    auto at = [&](int i, int j, Vector3* normal) {
        const float u = float(i % around) * 2.f * Mathf::PI / float(around);
        const float v = float(j % section) * 2.f * Mathf::PI / float(section);
        const Vector3 radial{std::sin(u), 0, std::cos(u)};
        *normal = radial * std::cos(v) + Vector3(0, std::sin(v), 0);
        return radial * r + *normal * tube;
    };
    std::vector<uint32_t> index;
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < section; ++j) {
            Vector3 n;
            Vector3 p = at(i, j, &n);
            index.push_back(b.AddVertex(p, n, {0, 0}, kGrip));
        }
    auto id = [&](int i, int j) { return index[size_t((i % around) * section + j % section)]; };
    for (int i = 0; i < around; ++i)
        for (int j = 0; j < section; ++j) {
            Vector3 n;
            at(i, j, &n);
            Vector3 n2;
            at(i + 1, j + 1, &n2);
            const Vector3 facing = n + n2;
            b.AddTriangle(id(i, j), id(i + 1, j), id(i + 1, j + 1), facing);
            b.AddTriangle(id(i, j), id(i + 1, j + 1), id(i, j + 1), facing);
        }
}

// A steering wheel: rim, spokes and hub; `hands` puts the driver's hands on
// the rim at ten to two. It tilts back towards the driver and turns with
// the vehicle.
GameObject* Wheel(GameObject* cabin, const std::string& name, Vector3 at,
                  Ref<VehicleController> vehicle, bool hands) {
    GameObject* wheel = GameObject::Create(name, cabin);
    wheel->transform().SetLocalPosition(at);
    const Quaternion tilt = Quat::Euler(kWheelTilt, 0, 0);
    wheel->transform().SetLocalRotation(tilt);
    MeshBuilder b;
    const float r = kWheelRadius;
    AddRim(b, r, kRimThickness * 0.5f);
    // The column runs from the hub down and forward, along the wheel's axis.
    ModelKit::AddBox(b, {0, -0.3f, 0}, {0.1f, 0.55f, 0.1f}, kTrim);
    for (float a : {90.f, 270.f, 180.f})
        ModelKit::AddBox(b,
                         {std::sin(a * Mathf::Deg2Rad) * r * 0.5f, -0.01f,
                          std::cos(a * Mathf::Deg2Rad) * r * 0.5f},
                         {0.05f, 0.03f, r}, kTrim, Quat::Euler(0, a, 0));
    ModelKit::AddBox(b, {0, 0, 0}, {0.12f, 0.06f, 0.12f}, kTrim);
    if (hands) {
        // Gloved hands gripping the rim: a rounded fist over it, the thumb
        // along its top.
        const MeshPtr ball = Primitives::Sphere(0.5f, 10);
        auto blob = [&](Vector3 at, Quaternion turn, Vector3 size, Color c) {
            const Matrix4 m = glm::translate(Matrix4(1.f), at) * glm::mat4_cast(turn) *
                              glm::scale(Matrix4(1.f), size);
            b.Append(*ball, m, c);
        };
        for (float a : {-60.f, 60.f}) {
            const float rad = a * Mathf::Deg2Rad;
            const Vector3 c{std::sin(rad) * r, 0.012f, std::cos(rad) * r};
            const Quaternion along = Quat::Euler(0, a + 90.f, 0); // the rim's direction
            blob(c, along, {0.095f, 0.06f, 0.075f}, kGlove);
            blob(c + Vector3(0, 0.03f, 0), along, {0.07f, 0.02f, 0.03f}, kGlove);
        }
    }
    auto* mr = wheel->AddComponent<MeshRenderer>();
    mr->mesh = b.Build();
    mr->material = ModelKit::Paint("SteeringWheel", Color::White(), 0.2f);
    auto* turn = wheel->AddComponent<SteeringWheelTurn>();
    turn->vehicle = vehicle;
    turn->rest = tilt;
    return wheel;
}
} // namespace

Cabin Build(GameObject* bus, const BusProfile& profile, float width, float height) {
    const BusProfile::Interior& in = profile.interior;
    const float half = profile.length * 0.5f, front = half - 0.12f;
    const float eye = in.eyeHeight, dashTop = eye - 0.45f;
    Ref<VehicleController> vehicle = bus->GetComponent<VehicleController>();

    Cabin c{};
    c.root = GameObject::Create("Cabin", bus);
    ModelKit::Part(c.root, "Shell", Shell(half, width, height, in.driverX, eye),
                   ModelKit::Paint("CabinShell", Color::White(), 0.1f), Vec3::zero, false);
    Instruments(c.root, front, in.driverX, dashTop);
    // The rear-view mirror under the header, turned towards the driver.
    // Its face is pale, lit by the sky behind the bus, in a dark frame.
    GameObject* mirror =
        ModelKit::Part(c.root, "RearViewMirror", Primitives::Box({0.36f, 0.11f, 0.03f}),
                       ModelKit::Paint("MirrorFrame", Color::Hex(0x202226)),
                       {0.1f, height - 0.62f, front - 0.2f}, false);
    mirror->transform().SetLocalRotation(Quat::Euler(8, -14, 0));
    ModelKit::Part(mirror, "Face", Primitives::Box({0.33f, 0.085f, 0.01f}),
                   ModelKit::Lamp("MirrorFace", Color::Hex(0xaebfd2), 0.45f), {0, 0, -0.017f},
                   false);

    // The camera at the driver's eyes, looking down the road a little: the
    // head turns (looking around), the lens is pitched.
    const Vector3 eyes{in.driverX, eye, half - in.eyeFromFront};
    c.camera = GameObject::Create("InteriorCamera", c.root);
    c.camera->transform().SetLocalPosition(eyes);
    c.lens = GameObject::Create("Lens", c.camera);
    auto* cam = c.lens->AddComponent<Camera>();
    cam->depth = 1;
    cam->nearClipPlane = 0.1f;
    auto* fit = c.lens->AddComponent<CabinLensFit>();
    cam->fieldOfView = fit->fieldOfView;
    c.lens->transform().SetLocalRotation(Quat::Euler(fit->pitch, 0, 0));
    c.camera->SetActive(false);

    const Vector3 wheelAt = eyes + Vector3(0, -kWheelBelow, kWheelAhead);
    // Seated: the head at the eyes, the hips behind the wheel.
    const Vector3 seat{in.driverX, eye - 1.64f, half - in.seatFromFront};
    c.driverWithSteering = GameObject::Create("DriverWithSteering", c.root);
    Wheel(c.driverWithSteering, "HandsOnWheel", wheelAt, vehicle, true);
    c.driverWithSteering->SetActive(false);
    c.driverWithout =
        CharacterModels::Build("DriverWithoutStreeing", Color::Hex(0x2b4d7a), c.root, false);
    c.driverWithout->transform().SetLocalPosition(seat);
    c.wheel = Wheel(c.root, "Streeing", wheelAt, vehicle, false);
    return c;
}
} // namespace CabinBuilder
