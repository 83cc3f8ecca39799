#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class AudioSource;
class VehicleController;

// On the player's bus: a traffic car whose "IaCar" volume touches the
// bus's traffic trigger is removed with a burst effect and a sound, at most
// once per 2 s. From the sixth removal on, this object's child 1 shows.
class CollisionTraffic : public Behaviour {
    COMPONENT(CollisionTraffic)
public:
    static inline Ref<CollisionTraffic> instance;

    Ref<AudioSource> sound;
    Ref<Transform> Particle;
    float timer = 0.f;
    bool timerCheck = false;
    int collosioncount = 0;
    Ref<VehicleController> Player;

    void OnTriggerEnter(Collider& other) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    Routine HideParticle();
};
