/*
 * Holds the state the mission and camera code share. A trigger entry starts a coroutine that
 * freezes the bus, plays the stop and usually ends in MoveAgain; a fuel stop goes through Update
 * first. Breaks and crashes run as coroutines of their own beside it.
 */
#pragma once
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include <vector>

class Image;
class Text;

// The player bus's mission: trigger entries become the pick-up, fuel stop,
// checkpoints, final stop and commercial breaks; crashes with traffic; the
// stop cameras; the respawn point. Only the active bus runs it.
class PlayerScript : public Behaviour {
    COMPONENT(PlayerScript)
public:
    // Set in Awake, so the bus that woke last is the one found here.
    static inline Ref<PlayerScript> instance;

    // Indexed by level in ItemsPickedByLevel; LoadItem shows entry 0, and Finish hides them all.
    std::vector<Ref<GameObject>> Goods;
    Ref<Image> RefillImage;
    Ref<GameObject> BusCameraOnPick, BusCameraOnRefill, BusCameraOnDrop;
    Ref<GameObject> InteriorCamera, DriverWithSteering, DriverWithoutStreeing, Streeing;
    std::vector<AudioClipPtr> trafficHitSound;
    Ref<Transform> Player;
    // Where Spawn puts the bus: the level's start, then the last checkpoint passed.
    Ref<Transform> TempLoc;
    // Checkpoints passed so far, which is also the index of the one now shown.
    int count = 0;
    Ref<GameObject> CommercialBreakPanel;
    Ref<Text> countdownText;
    Ref<Image> Fillbar;
    float countdownDuration = 5.f;
    // Seconds left in the break, counted down from countdownDuration.
    float currentTime = 0.f;
    std::vector<AudioClipPtr> dialogClips, checkpointSounds;
    Ref<AudioSource> audioSource;
    std::vector<Ref<GameObject>> checkpointParticles;
    // False for about 3 seconds after a traffic hit, during which further hits are ignored.
    bool CanCollid = true;

    void ItemsPickedByLevel();
    void MoveAgain();
    void UnFreezePlayer();
    void Complete();
    void ShowinterstitialForPick();
    void Spawn();

    void CameraZoomIn();
    void CameraZoomOnRefill();
    void ZoomOutCamAccordingVehicleIndex();
    Routine CameraZoomOut(int carIndex);
    Routine CameraZoomOut();
    Routine CameraZoomAfterRefill();
    Routine CameraZoomWithInitAfterRefill();
    void ResetCamera();
    void StartCountdown();
    void ShowInterstitialInGameplay();
    void LoadItem();

    void OnTriggerEnter(Collider& other) override;
    void OnCollisionEnter(const Collision& collision) override;

protected:
    void Awake() override { instance = self<PlayerScript>(); }
    void Start() override;
    void Update() override;

private:
    Routine TriggerRoutine(Ref<GameObject> trigger);
    Routine PickUp(Ref<GameObject> trigger);
    Routine FuelStop(Ref<GameObject> trigger);
    Routine Finish(Ref<GameObject> trigger);
    void PassCheckpoint(GameObject& trigger);
    Routine DialogAfter(float seconds);
    Routine Crash(Ref<GameObject> other);
    Routine Countdown();
    void HoldBus(GameObject& trigger);
    void StopGroupChild(GameObject& trigger, bool on);
    // True while Update fills RefillImage after a fuel stop.
    bool refill = false;
};
