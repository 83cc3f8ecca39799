#pragma once
#include "gameplay/GameplayPart.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

class Text;

// The run's lifecycle: placing the chosen level at start, the clock of the
// run (gauges, level countdown), and the two endings, success with its coins
// and unlock, and failure.
class LevelLifecycle : public GameplayPart {
    COMPONENT(LevelLifecycle)
public:
    Ref<Text> LevelNumText;
    Ref<GameObject> Gearup, Geardown;
    // Set when the engine starts; cleared by the failure and the restarts.
    bool TimerStart = false;
    Ref<GameObject> GameOverPanel;
    Ref<AudioSource> Levelfailsound;
    // The level countdown; GameTimer() runs it each frame while the engine runs.
    float GameTime = 300.f;
    bool RunLevelTimer = true;
    Ref<Text> LevelTimerText;

    void GameComplete();
    void GameOver();
    void GameTimer();
    // The unlock after a completed level, in a mode that unlocks on completion.
    void ForNextLevel();

    // The start step's level activation: label, root object, start pose,
    // minimap, gear lamps.
    void ActivateLevel();
    // The sky turns 0.6 degrees per second of game time.
    void TurnSky();

private:
    Routine GearIndicator();
    Routine FailureSequence();
};
