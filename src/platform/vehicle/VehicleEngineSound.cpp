#include "platform/vehicle/VehicleEngineSound.h"
#include "platform/audio/AudioSource.h"
#include "platform/vehicle/VehicleController.h"
#include <algorithm>

void VehicleEngineSound::Awake() {
    // A copy gets a synth of its own: two buses do not share one voice.
    synth_ = std::make_shared<EngineSynth>();
}

void VehicleEngineSound::Start() {
    synth_->cylinders = cylinders;
    if (source) source->generator = synth_;
}

void VehicleEngineSound::LateUpdate() {
    if (!synth_ || !vehicle) return;
    if (source && source->generator != synth_) source->generator = synth_;
    synth_->SetRpm(vehicle->engineRpm);
    synth_->SetLoad(vehicle->engineRunning ? std::clamp(vehicle->throttleInput, 0.f, 1.f) : 0.f);
    if (source) source->pitch = 1.f; // the synth plays the revs itself
}
