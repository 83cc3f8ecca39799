/*
 * Creates the objects behind the level's light, weather, sound and chase view, and hands them to
 * the controller's parts through its accessors. Weather is prepared as a set of inactive objects
 * plus parallel lists of skies, ambient colours and fog densities, so a change of weather is a
 * matter of switching objects and picking an index. The sound builder fills two sound managers and
 * also the options, dashboard and lifecycle fields, some of which share one source. The camera
 * builder makes a rig that follows the bus and a separate child that carries the lens.
 */
#include "content/gameplay/GameplayWorld.h"
#include "app/SoundManager.h"
#include "content/audio/SoundBank.h"
#include "content/setpieces/SeeThrough.h"
#include "effects/Precipitation.h"
#include "effects/WeatherThundar.h"
#include "effects/WorldLook.h"
#include "gameplay/GameplayScript.h"
#include "gameplay/GameplayDashboard.h"
#include "gameplay/LevelLifecycle.h"
#include "gameplay/LevelOptions.h"
#include "gameplay/LevelWeather.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/vehicle/FollowPlayerVehicle.h"
#include "platform/vehicle/VehicleCamera.h"
#include "player/SeeThroughMaterial.h"

namespace {
// Each call makes a new material, so changing one sky leaves the others alone. Cloudiness and
// stars default to 0, which is what the sunny sky uses for both.
MaterialPtr Sky(const char* name, Color tint, float exposure, float cloudiness = 0.f,
                float stars = 0.f) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->color = tint;
    m->SetFloat("_Exposure", exposure);
    m->SetFloat("_Rotation", 0.f);
    m->SetFloat("_Cloudiness", cloudiness);
    m->SetFloat("_Stars", stars);
    return m;
}

// Puts the look on the same object as the weather effect or light it belongs to, so activating
// that object brings both into play.
void Look(const Ref<GameObject>& g, float wet, float snow, float shadow, bool night = false) {
    auto* w = g->AddComponent<WorldLook>();
    w->wetness = wet;
    w->snowCover = snow;
    w->shadowStrength = shadow;
    w->night = night;
}

// Builds one inactive lightning bolt, with its segments as children placed relative to `at`.
GameObject* Bolt(const char* name, GameObject* parent, Vector3 at) {
    GameObject* g = GameObject::Create(name, parent);
    g->transform().SetLocalPosition(at);
    // Created on the first call and shared by the segments of both bolts. It is unlit and
    // emissive, so the bolt stays bright under the dark storm sky.
    static MaterialPtr glow = [] {
        auto m = std::make_shared<Material>();
        m->name = "Lightning";
        m->color = Color(0.9f, 0.95f, 1.f);
        m->emission = Color(0.9f, 0.95f, 1.f);
        m->unlit = true;
        return m;
    }();
    // A zig-zag of thin boxes from the clouds down.
    Vector3 p{0, 220, 0};
    // Six steps of 36 down from a height of 220 end at 4, just above the ground. The sideways
    // steps alternate between -10 and 14, so the bolt drifts to x = 12 and z = 18 at its foot.
    for (int i = 0; i < 6; ++i) {
        Vector3 q = p + Vector3(i % 2 ? 14.f : -10.f, -36.f, 3.f);
        GameObject* seg = GameObject::Create("Segment" + std::to_string(i), g);
        // The box sits at the midpoint between p and q, is turned so that its Z axis runs along
        // the step, and is as long as the step. Together these make neighbouring segments meet end
        // to end.
        seg->transform().SetLocalPosition((p + q) * 0.5f);
        seg->transform().SetLocalRotation(Quat::LookRotation(q - p));
        auto* r = seg->AddComponent<MeshRenderer>();
        r->mesh = Primitives::Box({0.8f, 0.8f, glm::length(q - p)});
        r->material = glow;
        r->castShadows = false;
        p = q;
    }
    g->SetActive(false);
    return g;
}
} // namespace

void BuildLightsAndWeather(GameplayScript& gs) {
    GameObject* sun = GameObject::Create("DirectionalLight");
    sun->transform().SetLocalRotation(Quat::Euler(50, -30, 0));
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1.f, 0.96f, 0.88f);
    gs.InLevelWeather().DirectionalLight = light;
    GameObject* moon = GameObject::Create("NightDirectionalLight");
    moon->transform().SetLocalRotation(Quat::Euler(60, 40, 0));
    auto* night = moon->AddComponent<Light>();
    night->color = Color(0.55f, 0.62f, 0.9f);
    night->intensity = 0.3f;
    night->shadows = false; // moonlight: no hard shadows, the lamps light the streets
    gs.InLevelWeather().NightDirectionalLight = night;
    // The scene starts in daylight, with the sun active and the moon off.
    moon->SetActive(false);

    // The order is sunny, rain, snow, storm, night. The ambient colours and fog densities below
    // use the same order, so index 3 is the storm in each list; a new weather needs an entry in
    // all three at the same position.
    gs.InLevelWeather().TotalSkybox = {Sky("SunnySky", Color(0.9f, 0.95f, 1.f), 1.f),
                      Sky("RainySky", Color(0.62f, 0.66f, 0.72f), 0.75f, 0.85f),
                      Sky("SnowSky", Color(0.9f, 0.92f, 0.95f), 0.95f, 0.95f),
                      Sky("StormSky", Color(0.42f, 0.45f, 0.52f), 0.5f, 1.f),
                      Sky("NightSky", Color(0.1f, 0.13f, 0.26f), 0.3f, 0.1f, 1.f)};
    gs.InLevelWeather().WeatherAmbient = {Color(0.45f, 0.47f, 0.52f), Color(0.36f, 0.38f, 0.42f),
                         Color(0.5f, 0.52f, 0.56f), Color(0.26f, 0.28f, 0.32f),
                         Color(0.12f, 0.13f, 0.2f)};
    gs.InLevelWeather().WeatherFogDensity = {0.0008f, 0.0025f, 0.003f, 0.0035f, 0.0015f};
    // Starts with the sunny sky, in keeping with the active sun.
    RenderSettings::skybox = gs.InLevelWeather().TotalSkybox[0];

    GameObject* weather = GameObject::Create("Weather");
    // Effects start inactive under the common Weather parent, so none of them shows until it is
    // chosen.
    auto effect = [&](const char* name, Precipitation::Kind kind) {
        GameObject* g = GameObject::Create(name, weather);
        g->AddComponent<Precipitation>()->kind = kind;
        g->SetActive(false);
        return g;
    };
    gs.InLevelWeather().Rain = effect("Rain", Precipitation::Kind::Rain);
    gs.InLevelWeather().Snow = effect("Snow", Precipitation::Kind::Snow);
    gs.InLevelWeather().Wind = effect("Wind", Precipitation::Kind::Storm);
    // Rain soaks the streets under an overcast sky, snow covers them, the
    // storm leaves almost no sun shadow; night lights the lamps.
    Look(gs.InLevelWeather().Rain, 0.8f, 0.f, 0.45f);
    Look(gs.InLevelWeather().Snow, 0.f, 1.f, 0.55f);
    Look(gs.InLevelWeather().Wind, 1.f, 0.f, 0.15f);
    // This lookup needs the WorldLook that the Look call just before has added; it must stay after
    // it.
    gs.InLevelWeather().Wind->GetComponent<WorldLook>()->headlamps = true; // drivers light up in the storm
    // The night look rides on the moon object, which is already inactive, so it waits with the
    // moonlight.
    Look(Ref<GameObject>(moon), 0.f, 0.f, 1.f, true);
    GameObject* storm = GameObject::Create("ThundarWeatherManager", weather);
    storm->AddComponent<WeatherThundar>();
    storm->SetActive(false);
    gs.InLevelWeather().ThundarWeatherManager = storm;
    // The bolts stand on opposite sides of the origin, at (-260, 380) and (340, -300) in x and z.
    gs.InLevelWeather().Thunder1 = Bolt("Thunder1", weather, {-260, 0, 380});
    gs.InLevelWeather().Thunder2 = Bolt("Thunder2", weather, {340, 0, -300});
    gs.InLevelWeather().ThunderSound = GameObject::Create("ThunderSound", weather)->AddComponent<AudioSource>();
    gs.InLevelWeather().ThunderClip = SoundBank::Clip("thunder");
}

void BuildGameplaySounds(GameplayScript& gs, GameMode mode) {
    GameObject* root = GameObject::Create("Sounds");
    auto* sm = root->AddComponent<SoundManager>();
    sm->MusicSound = SoundBank::Source(root, "MusicSound", "menu_theme", true);
    sm->ButtonsSound = SoundBank::Source(root, "ButtonsSound", "click", false);
    sm->ButtonsSound1 = SoundBank::Source(root, "ButtonsSound1", "click2", false);
    auto* gp = root->AddComponent<GpSoundManager>();
    gp->ClickBtn = SoundBank::Clip("click");
    gp->GearShift = SoundBank::Clip("gear_shift");
    gp->YouWin = SoundBank::Clip("reward");
    gp->YouLose = SoundBank::Clip("alarm");

    gp->Checkpoint = SoundBank::Source(root, "Checkpoint", "chime", false);
    gp->TrafficHorn = SoundBank::Source(root, "TrafficHorn", "horn2", false);
    gp->Beep = SoundBank::Source(root, "Beep", "beep", true);
    gp->FuelAlarm = SoundBank::Source(root, "FuelAlarm", "alarm", false);
    gp->DoorOpenSound = SoundBank::Source(root, "DoorOpenSound", "door", false);
    gp->WeatherMusicSound = SoundBank::Source(root, "WeatherMusicSound", "rain_loop", true);

    // The radio list of the mode must hold at least three tracks, since indexes 0 to 2 are read
    // without a check. The source starts out with the same track as Music1.
    const auto& radio = Mode(mode).radio;
    gs.Options().MusicSound = SoundBank::Source(root, "Radio", radio[0], true);
    gs.Options().Music1 = SoundBank::Clip(radio[0]);
    gs.Options().Music2 = SoundBank::Clip(radio[1]);
    gs.Options().Music3 = SoundBank::Clip(radio[2]);
    // The horn and the starter sound from the bus being driven.
    GameObject* atBus = GameObject::Create("BusSounds", root);
    // Sources placed on this object move with the driven bus, while those on the root stay where
    // they are.
    atBus->AddComponent<FollowPlayerVehicle>();
    gs.Dashboard().BusHorn = SoundBank::Source(atBus, "BusHorn", "horn1", false);
    // Fully positional, but at full level within 25 metres, so the horn does not fade at the
    // distance of the chase camera.
    gs.Dashboard().BusHorn->spatialBlend = 1.f;
    gs.Dashboard().BusHorn->minDistance = 25.f;
    gp->EngineSound2 = SoundBank::Source(atBus, "EngineCrank", "engine_loop", true);
    // The engine loop played at 0.6 of its speed sounds lower and slower, which serves as the
    // cranking sound.
    gp->EngineSound2->pitch = 0.6f;
    gp->EngineSound2->spatialBlend = 1.f;
    gp->EngineSound2->minDistance = 15.f;
    // The ambience is created and started here for the city only, and no field keeps hold of it.
    if (mode == GameMode::City) { // the streets around, under everything else
        AudioSource* ambience = SoundBank::Source(root, "CityAmbience", "city_ambience_loop", true);
        ambience->volume = 0.45f;
        ambience->Play();
    }
    gs.Dashboard().BusHorns = {SoundBank::Clip("horn1"), SoundBank::Clip("horn2"), SoundBank::Clip("horn3")};
    gs.Dashboard().EngineSound = SoundBank::Source(root, "EngineSwitch", "gear_shift", false);
    gs.Lifecycle().Levelfailsound = SoundBank::Source(root, "Levelfailsound", "alarm", false);
    // One source serves both the dashboard and the sound manager, so stopping it through either
    // one silences the reminder for both.
    AudioSource* reminder = SoundBank::Source(root, "Fastenseatbelt", "beep", false);
    gs.Dashboard().Fastenseatbelt = reminder;
    gp->Fastenseatbelt = reminder;
}

GameObject* BuildChaseCamera(GameplayScript& gs) {
    GameObject* rig = GameObject::Create("DriveCameraRig");
    auto* chase = rig->AddComponent<VehicleCamera>();
    // The lens is a child of the rig, so it inherits the rig's movement and can still be offset or
    // turned on its own.
    GameObject* lens = GameObject::Create("DriveCameraView", rig);
    lens->tag = "MainCamera";
    auto* cam = lens->AddComponent<Camera>();
    cam->farClipPlane = 1000.f;
    cam->fieldOfView = 60.f;
    // The listener sits on the lens, so positional sounds are heard from where the player is
    // looking.
    lens->AddComponent<AudioListener>();
    // Scenery between the lens and the bus (about 14 m ahead) turns see-through.
    SeeThrough::SetLayerPairs();
    SeeThrough::CameraVolume(lens, 9.f);
    gs.transparentMaterial = PaleGlass();
    chase->lens = lens;
    gs.DriveCameraRig = rig;
    // Both the view and the lens field are set from the same object.
    gs.DriveCameraView = lens;
    gs.DriveCameraLens = lens;
    return rig;
}
