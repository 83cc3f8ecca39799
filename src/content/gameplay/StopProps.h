#pragma once
#include "platform/core/GameObject.h"

// The look of the mission places: stop bays, people waiting, destination
// beams and checkpoint gates.
enum class StopKind { BusStop, Fuel };

// A painted bay on the road and a sign, as children of the trigger.
void StopMarker(GameObject* trigger, StopKind kind);
// "Passengers" (or "Attendant" at a fuel stop): people standing beside the bay.
GameObject* StopPeople(GameObject* stopGroup, int count, StopKind kind);
// A tall glowing beam that can be seen over the roofs.
void DestinationMarker(GameObject* target);
// An arch over the road.
void CheckpointGate(GameObject* checkpoint);
