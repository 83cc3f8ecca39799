#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include <string>

class Text;

// A plate behind a label that stays readable over any scene (snow, sky, the
// cabin): it takes the label's place and the size of its text plus `padding`,
// and hides while the label is empty or inactive.
class LabelBacking : public Behaviour {
    COMPONENT(LabelBacking)
public:
    Ref<Text> label;
    Vector2 padding{44, 16}; // reference pixels, both sides together

protected:
    void LateUpdate() override;

private:
    // The text last measured and its size: measured again only on a change.
    std::string measuredText_;
    float measuredPx_ = -1.f;
    bool measuredBold_ = false;
    Vector2 measured_{0, 0};
};
