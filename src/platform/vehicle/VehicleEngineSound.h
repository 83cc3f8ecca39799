#pragma once
#include "platform/audio/EngineSynth.h"
#include "platform/core/Component.h"
#include <memory>

class AudioSource;
class VehicleController;

// The vehicle's engine as a synthesized sound on its engine source: the note
// follows the revs, the tone and level follow the throttle (the load). The
// vehicle starts and stops the source with the engine.
class VehicleEngineSound : public Behaviour {
    COMPONENT(VehicleEngineSound)
public:
    Ref<VehicleController> vehicle;
    Ref<AudioSource> source;
    int cylinders = 6;

    const EngineSynth* synth() const { return synth_.get(); }

protected:
    void Awake() override;
    void Start() override;
    void LateUpdate() override; // after the vehicle has set its revs and pitch

private:
    std::shared_ptr<EngineSynth> synth_;
};
