#pragma once
#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"

class Slider;
class Text;

// The splash: keeps the screen awake, writes the launch values, fills its bar
// for three seconds and then loads the main menu.
class Splash : public Behaviour {
    COMPONENT(Splash)
public:
    Ref<Slider> slider;
    Ref<Text> LoadingText;

protected:
    void Start() override;

private:
    AsyncOperation async;
};

// The values every launch starts from, whatever the last run saved.
void WriteLaunchValues();
