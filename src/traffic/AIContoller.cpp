/*
 * Publishes itself in Awake as the shared manager, then sets the pedestrian cap in Start from the
 * device's memory size.
 */
#include "traffic/AIContoller.h"
#include "platform/services/Application.h"

void AIContoller::Awake() {
    manager = self<AIContoller>();
}

void AIContoller::Start() {
    DeviceMemory = float(SystemInfo::systemMemorySize());
    DefaultSettingsOnSystemMemory();
}

void AIContoller::DefaultSettingsOnSystemMemory() {
    if (DeviceMemory <= 3072.f)
        maxHumans = 4;
    else if (DeviceMemory <= 6144.f)
        maxHumans = 8;
    else
        maxHumans = 12;
}
