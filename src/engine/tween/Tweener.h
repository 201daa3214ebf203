#pragma once
// Tween components placed in view templates: each animates one value of its object from From to To
// over Duration seconds along Curve (read on 0..1), and plays while the component is enabled: enabling
// it plays (from where it stands), disabling it pauses. On its first frame after a reset it waits
// StartDelay seconds. A Once tweener that reaches its end disables itself and raises Finished (code
// listeners, then the template-bound handlers); enabled again without a reset it finishes at once.
// Loop starts over, PingPong turns round, both forever.
// Time is the frame's scaled time unless IgnoreTimeScale.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Math.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <vector>

namespace engine {

enum class TweenerStyle { Once, Loop, PingPong };

class Tweener : public Component {
public:
    float Duration = 1;
    float StartDelay = 0;
    TweenerStyle Style = TweenerStyle::Once;
    AnimationCurve Curve = AnimationCurve::Linear(0, 0, 1, 1);
    bool IgnoreTimeScale = false;
    std::vector<HandlerBinding> FinishedHandlers; // called, in order, when a Once tweener ends
    Event<Tweener&> Finished;

    Tweener() = default;
    Tweener(const Tweener&) = default;

    // Position in the tween, 0 (From) to 1 (To).
    float Factor() const { return _factor; }
    bool IsForward() const { return _forward; }

    // Set the direction and enable (play) from where it stands.
    void PlayForward() { Play(true); }
    void PlayReverse() { Play(false); }
    void Play(bool forward);
    // Flip the direction and play.
    void Toggle() { Play(!_forward); }
    // Back to the start of the current direction (From forward, To in reverse), shown at once; the start
    // delay applies again. Does not enable or disable.
    void ResetToBeginning();
    // Shows position `factor` (0..1) now.
    void Sample(float factor);

protected:
    // The curve's value at the position: 0 means From, 1 means To (it may leave 0..1).
    virtual void Apply(float value) = 0;

    void Update() override;

private:
    void Finish();

    float _factor = 0;
    bool _forward = true;
    bool _started = false; // the start delay has been taken for this run
    float _delayLeft = 0;
};

// Alpha of the object's canvas group when it has one; otherwise of its graphics (and those of its
// children with IncludeChildren), set directly.
class AlphaTweener : public Tweener {
public:
    float From = 1;
    float To = 1;
    bool IncludeChildren = false;

protected:
    void Apply(float value) override;
};

class PositionTweener : public Tweener {
public:
    Vector3 From;
    Vector3 To;
    bool Local = true; // false: world position

protected:
    void Apply(float value) override;
};

class ScaleTweener : public Tweener {
public:
    Vector3 From = Vector3::One();
    Vector3 To = Vector3::One();

protected:
    void Apply(float value) override;
};

// Local Euler angles in degrees.
class RotationTweener : public Tweener {
public:
    Vector3 From;
    Vector3 To;

protected:
    void Apply(float value) override;
};

// Colour of the object's graphic (and those of its children with IncludeChildren).
class ColorTweener : public Tweener {
public:
    Color From = Color::White();
    Color To = Color::White();
    bool IncludeChildren = false;

protected:
    void Apply(float value) override;
};

} // namespace engine
