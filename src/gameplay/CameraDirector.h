#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include <optional>

class GameplayScript;
class PlayerScript;
class VehicleCamera;
struct BusProfile;

// The one owner of a level's views: the chase camera (fitted to the bus,
// zoomed, snapped and reset), the cabin view, the stop cameras of the player
// bus and the hand-over to the finish view. The gameplay controller holds it
// and binds it at start; the dashboard, the options and the player bus ask it.
// The controller's and the bus's camera fields stay the configured inputs.
class CameraDirector {
public:
    enum class StopCamera { Pick, Refill, Drop };

    // The controller's rig and view, the bus's mission component (stop cameras,
    // cabin) and the bus's profile (chase rows).
    void Bind(GameplayScript& controller, Ref<PlayerScript> bus, const BusProfile& profile);
    Ref<VehicleCamera> Chase() const;

    // Chase view.
    void FitChaseToBus();    // the bus's follow distance and height
    void SnapChase();        // straight behind the bus, at once
    void ZoomBy(float step); // the zoom buttons: within 8 to 30 m
    void SetFarClip(float distance);
    // The drag orbit back to straight behind, the lens at the rig.
    void Reset();
    // The follow distance goes from `from` to `to` over 2 s of scaled time
    // (at the height given, if one is); `straighten` resets the view each frame.
    Routine ZoomTo(float from, float to, std::optional<float> height = {}, bool straighten = true);
    // The zoom-out after a stop, by the bus's profile.
    Routine ZoomOutToBus();

    // Cabin view: the camera button steps chase -> cabin -> chase.
    void NextView();
    bool InCabin() const;

    // Stop cameras: the chase lens goes dark while one shows.
    void ShowStopCamera(StopCamera which);
    // Back to the chase view after a stop: stop cameras off, view level, lens on.
    void EndStop();
    void SetViewCamera(bool on); // the chase view's camera alone
    void LevelView();            // the view's rotation back to level

private:
    void ShowCabin(bool on);
    void SetLens(bool on); // the lens camera and its listener
    Ref<GameplayScript> controller_;
    Ref<PlayerScript> bus_;
    const BusProfile* profile_ = nullptr;
};
