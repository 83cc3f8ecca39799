#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Event.h"
#include <map>
#include <string>
#include <utility>
#include <vector>

// A small animation player: one looping clip on its own object (pulse the
// scale, blink or fade the graphic, run an image's fill, spin), or a swing
// that plays once and holds (turns `amplitude` degrees about the local Z
// axis over `period` seconds: a barrier arm, a bridge leaf), and named
// parameters that game code sets and content reacts to (integers, bools,
// floats, triggers). While disabled it plays nothing and leaves the object
// as it was before the clip. Unscaled mode keeps playing when time is paused.
class Animator : public Component {
    COMPONENT(Animator)
public:
    enum class Clip { None, Pulse, Blink, Fill, Fade, Spin, Swing };
    enum class UpdateMode { Normal, UnscaledTime };
    Clip clip = Clip::None;
    UpdateMode updateMode = UpdateMode::Normal;
    float period = 1.f;     // seconds per loop
    float amplitude = 0.1f; // pulse: scale change; fade: lowest alpha is 1 - amplitude
    float speed = 1.f;

    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    // A trigger stays set until ResetTrigger; listeners of onTrigger run at once.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;

    // Every parameter set so far, in the order first set (integers and bools
    // as numbers), and the triggers with whether each is set.
    const std::vector<std::pair<std::string, float>>& parameters() const { return params_; }
    const std::map<std::string, bool>& triggers() const { return triggers_; }

    Event<const std::string&> onTrigger;
    Event<const std::string&> onParameterChanged;
    float time() const { return time_; }
    // Moves the clip to `seconds` into its loop and shows that pose.
    void SetTime(float seconds);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Reserve() override;

private:
    void Apply();
    void SetParam(const std::string& name, float v);
    // Name and value, in the order first set: a flat list keeps its buffer
    // when a recycled copy takes the template's (usually empty) list again.
    std::vector<std::pair<std::string, float>> params_;
    const float* FindParam(const std::string& name) const;
    std::map<std::string, bool> triggers_;
    float time_ = 0.f;
    Vector3 baseScale_{1, 1, 1};
    float baseAlpha_ = 1.f;
    Quaternion baseRotation_{1, 0, 0, 0};
    bool captured_ = false;
};
