/*
 * Plays one clip on its object by working out the pose from elapsed time, and keeps named
 * parameters and triggers that raise events. OnEnable captures the object's scale, rotation and
 * alpha; Update advances the time and calls Apply, which starts from those captured values and not
 * from the last frame, so errors do not add up. OnDisable puts back the scale, rotation or alpha
 * the clip drives. Parameters do not steer the clip; they are stored, announced and read back.
 */
#include "platform/ui/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace {
// The alpha the clip drives: a canvas group if there is one, else the graphic.
float* AlphaOf(GameObject& g) {
    // The result points into the component, so callers look it up again at each use instead of
    // keeping it. Null means there is nothing to fade.
    if (auto cg = g.GetComponent<CanvasGroup>()) return &cg->alpha;
    if (auto gr = g.GetComponent<Graphic>()) return &gr->color.a;
    return nullptr;
}
} // namespace

void Animator::Reserve() {
    params_.reserve(8); // a recycled copy sets its parameters without allocating
}

// The pointer is good only until a new name is added, which may move the list.
const float* Animator::FindParam(const std::string& name) const {
    for (const auto& [n, v] : params_)
        if (n == name) return &v;
    return nullptr;
}

void Animator::SetParam(const std::string& name, float v) {
    if (const float* now = FindParam(name)) {
        // Setting an equal value is silent, but the first set of a name raises the event even for
        // 0.
        if (*now == v) return;
        *const_cast<float*>(now) = v;
    } else {
        params_.emplace_back(name, v);
    }
    onParameterChanged.Invoke(name);
}

void Animator::SetInteger(const std::string& n, int v) {
    // Kept as a float, so whole numbers are exact only up to 16777216.
    SetParam(n, float(v));
}
int Animator::GetInteger(const std::string& n) const {
    const float* v = FindParam(n);
    return v ? int(*v) : 0;
}
void Animator::SetBool(const std::string& n, bool v) {
    SetParam(n, v ? 1.f : 0.f);
}
bool Animator::GetBool(const std::string& n) const {
    return GetFloat(n) != 0.f;
}
void Animator::SetFloat(const std::string& n, float v) {
    SetParam(n, v);
}
float Animator::GetFloat(const std::string& n) const {
    const float* v = FindParam(n);
    return v ? *v : 0.f;
}
void Animator::SetTrigger(const std::string& n) {
    triggers_[n] = true;
    // Raised on every call, even if the trigger was already set. The flag is stored first, so a
    // listener can read or reset it.
    onTrigger.Invoke(n);
}
void Animator::ResetTrigger(const std::string& n) {
    triggers_[n] = false;
}
bool Animator::GetTrigger(const std::string& n) const {
    auto it = triggers_.find(n);
    return it != triggers_.end() && it->second;
}

void Animator::OnEnable() {
    GameObject& g = *gameObject();
    baseScale_ = g.transform().localScale();
    baseRotation_ = g.transform().localRotation();
    float* a = AlphaOf(g);
    baseAlpha_ = a ? *a : 1.f;
    // Until this is set the base values are mere defaults, so OnDisable and SetTime leave the
    // object alone.
    captured_ = true;
    time_ = 0.f;
}

void Animator::OnDisable() {
    if (!captured_) return;
    GameObject& g = *gameObject();
    switch (clip) {
    case Clip::Pulse:
        g.transform().SetLocalScale(baseScale_);
        break;
    case Clip::Spin:
    case Clip::Swing:
        g.transform().SetLocalRotation(baseRotation_);
        break;
    case Clip::Blink:
    case Clip::Fade:
        if (float* a = AlphaOf(g)) *a = baseAlpha_;
        break;
    default:
        break;
    }
    captured_ = false;
}

void Animator::Update() {
    float dt = updateMode == UpdateMode::UnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime;
    time_ += dt * speed;
    Apply();
}

void Animator::Apply() {
    GameObject& g = *gameObject();
    // The floor keeps a period of zero from dividing by zero below.
    float p = std::max(period, 1e-3f);
    float phase = std::fmod(time_, p) / p; // 0..1 through the loop
    switch (clip) {
    case Clip::None:
        break;
    case Clip::Pulse: {
        // With amplitude 0.1 the scale runs 1, 1.1, 1, 0.9 at the quarters of the loop.
        float k = 1.f + amplitude * std::sin(phase * 2.f * Mathf::PI);
        g.transform().SetLocalScale(baseScale_ * k);
        break;
    }
    case Clip::Blink:
        if (float* a = AlphaOf(g)) *a = phase < 0.5f ? baseAlpha_ : 0.f;
        break;
    case Clip::Fade:
        // The cosine term goes from 0 to 1 and back. Base alpha 0.8 with amplitude 0.1 dips to
        // 0.72 at mid-loop.
        if (float* a = AlphaOf(g))
            *a = baseAlpha_ * (1.f - amplitude * (0.5f - 0.5f * std::cos(phase * 2.f * Mathf::PI)));
        break;
    case Clip::Fill:
        if (auto img = g.GetComponent<Image>()) img->SetFillAmount(phase);
        break;
    case Clip::Spin:
        g.transform().SetLocalRotation(baseRotation_ * Quat::Euler(0, 0, -360.f * phase));
        break;
    case Clip::Swing: {
        // Uses the time itself, not the looping phase; capped at 1, it holds the end angle.
        float k = Mathf::SmoothStep(0.f, 1.f, std::min(time_ / p, 1.f));
        g.transform().SetLocalRotation(baseRotation_ * Quat::Euler(0, 0, amplitude * k));
        break;
    }
    }
}

void Animator::SetTime(float seconds) {
    // While disabled only the time is stored, and the next OnEnable sets it back to 0.
    time_ = seconds;
    if (captured_) Apply();
}
