// Template readers of the animation stand-ins: clip players, animators, skeletal models, particle
// systems, timelines, vector lines and camera shakes.

#include "engine/anim/Animation.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/CameraShake.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/SkeletalModel.h"
#include "engine/anim/Timeline.h"
#include "engine/anim/VectorLine.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/StateBehaviourReaders.h"
#include "engine/assets/readers/EngineReaders.h"
#include "engine/assets/readers/TemplateValues.h"

#include <fmt/format.h>

#include <map>
#include <set>

namespace engine {
namespace {

// Fills the animation components of a view template from their JSON fields.
// RegisterAnimationComponentReaders hands ComponentReaders one function per component type; the
// helpers above it read the parts that are nested or shared, such as clips, controllers and
// skeletons. Nested objects and arrays go through lambdas that get a Fields of the same component
// type, fill a local value and move it into its owner. Problems are recorded with FailField
// instead of being thrown, and a failure inside a nested object is expected to show in Failed() of
// the outer one. Checks across fields therefore come after the fields they compare, mostly behind
// a Failed() test.
template <class T> using Fields = ComponentFields<T>;

// Shared by the clip player, the animator, both skeletal components and the timeline, so a new
// mode added here is accepted by all of them. The texts are what template files contain: renaming
// one breaks the files that use it. A namespace-scope initializer_list keeps its backing array for
// the whole program, so passing it around is fine.
const std::initializer_list<std::pair<std::string_view, AnimationUpdate>> kUpdateModes = {
    {"Scaled", AnimationUpdate::Scaled}, {"Unscaled", AnimationUpdate::Unscaled}};

// Used both for a single clip's "wrap" and for the "wrap" of the Animation component. The timeline
// has a different set of modes and lists them at its own reader.
const std::initializer_list<std::pair<std::string_view, WrapMode>> kWrapModes = {
    {"Default", WrapMode::Default},
    {"Once", WrapMode::Once},
    {"Loop", WrapMode::Loop},
    {"PingPong", WrapMode::PingPong},
    {"ClampForever", WrapMode::ClampForever}};

// Builds the list for the error message from the enum itself, so the message follows the enum.
// This relies on Active being the last enumerator and on the values running from 0 without gaps: a
// property added after Active would be missing from the text.
std::string PropertyNames() {
    std::string names;
    for (int p = 0; p <= static_cast<int>(AnimatedProperty::Active); ++p) {
        names += names.empty() ? "" : ", ";
        names += PropertyName(static_cast<AnimatedProperty>(p));
    }
    return names;
}

// A required text field: absent is an error.
template <class T> bool ReadRequired(Fields<T>& f, std::string_view key, std::string& out) {
    // False here means either that the key is absent or that its value could not be read, which is
    // why the failure state is tested next.
    if (f.Read(key, out)) {
        return true;
    }
    // A value of the wrong kind has already recorded its own failure, and reporting "required" on
    // top would be misleading. The message is given only while nothing has failed yet.
    if (!f.Failed()) {
        f.FailField(key, "required");
    }
    return false;
}

// {"name", "length", "wrap", "curves": [{"path", "property", "keys"}], "events": [{"time", "function", ...}]}
template <class T> ClipPtr ReadClip(Fields<T>& f) {
    // The clip is returned even when a field failed, so the result is never null and says nothing
    // about success. A caller that goes on to use the clip tests Failed() first, as the Animation
    // reader does before adding it.
    auto clip = std::make_shared<AnimationClip>();
    ReadRequired(f, "name", clip->Name);
    f.Read("length", clip->Length);
    f.ReadEnum("wrap", clip->Wrap, kWrapModes);
    f.Array("curves", [&](Fields<T>& c, size_t) {
        ClipCurve curve;
        c.Read("path", curve.Path);
        std::string property;
        // The && keeps the two errors apart: a missing property is reported as required by
        // ReadRequired, and the list of accepted names is given only for a text that was read but
        // matches no property.
        if (ReadRequired(c, "property", property) && !PropertyFromName(property, curve.Property)) {
            c.FailField("property", fmt::format("expected one of {}", PropertyNames()));
        }
        std::vector<Keyframe> keys;
        c.Read("keys", keys);
        curve.Curve = AnimationCurve(std::move(keys));
        clip->Curves.push_back(std::move(curve));
    });
    f.Array("events", [&](Fields<T>& e, size_t) {
        AnimationEvent event;
        e.Read("time", event.Time);
        ReadRequired(e, "function", event.FunctionName);
        e.Read("string", event.StringParameter);
        e.Read("float", event.FloatParameter);
        e.Read("int", event.IntParameter);
        clip->Events.push_back(std::move(event));
    });
    return clip;
}

// {"to", "hasExitTime", "exitTime", "conditions": [{"mode", "parameter", "threshold"}]}
void ReadTransitions(Fields<Animator>& f, std::string_view key, std::vector<AnimatorTransition>& out) {
    // Serves both a state's own "transitions" and a layer's "anyState" list. The destination is
    // only stored here, because it may name a state further down the array that has not been read
    // yet; CheckController resolves the names once the whole controller is there.
    f.Array(key, [&](Fields<Animator>& t, size_t) {
        AnimatorTransition transition;
        ReadRequired(t, "to", transition.Destination);
        t.Read("hasExitTime", transition.HasExitTime);
        t.Read("exitTime", transition.ExitTime);
        t.Array("conditions", [&](Fields<Animator>& c, size_t) {
            AnimatorCondition condition;
            c.ReadEnum("mode", condition.Mode,
                       {{"If", ConditionMode::If},
                        {"IfNot", ConditionMode::IfNot},
                        {"Greater", ConditionMode::Greater},
                        {"Less", ConditionMode::Less},
                        {"Equals", ConditionMode::Equals},
                        {"NotEqual", ConditionMode::NotEqual}});
            ReadRequired(c, "parameter", condition.Parameter);
            c.Read("threshold", condition.Threshold);
            transition.Conditions.push_back(std::move(condition));
        });
        out.push_back(std::move(transition));
    });
}

// Every transition goes to a state of its layer and tests declared parameters.
void CheckController(Fields<Animator>& f, const AnimatorController& controller) {
    for (const AnimatorLayerData& layer : controller.Layers) {
        // State names are unique per layer, not per controller: the set starts empty for each
        // layer, so two layers may both have a state "Idle", while a transition cannot lead from
        // one layer into another.
        std::set<std::string> names;
        for (const AnimatorStateData& state : layer.States) {
            if (!names.insert(state.Name).second) {
                f.FailField("controller", fmt::format("layer '{}' has two states '{}'", layer.Name, state.Name));
                return;
            }
        }
        // An empty default state is accepted and left for the controller to deal with; only a name
        // that is given has to exist.
        if (!layer.DefaultState.empty() && !names.count(layer.DefaultState)) {
            f.FailField("controller",
                        fmt::format("layer '{}' has no default state '{}'", layer.Name, layer.DefaultState));
            return;
        }
        // Runs after the loop above has collected every name of the layer, so forward references
        // pass: with states A and B, a transition from A to B is valid although B comes second. It
        // returns false after the first problem, and the callers then stop, so one controller
        // reports one problem.
        auto check = [&](const std::vector<AnimatorTransition>& transitions, const std::string& from) {
            for (const AnimatorTransition& t : transitions) {
                if (!names.count(t.Destination)) {
                    f.FailField("controller",
                                fmt::format("layer '{}': a transition from '{}' goes to the unknown state '{}'",
                                            layer.Name, from, t.Destination));
                    return false;
                }
                for (const AnimatorCondition& c : t.Conditions) {
                    // Parameters belong to the controller, so conditions in any layer may test the
                    // same one, unlike destinations, which are looked up within the layer.
                    if (!controller.FindParameter(c.Parameter)) {
                        f.FailField("controller", fmt::format("layer '{}': a transition from '{}' tests the unknown "
                                                              "parameter '{}'",
                                                              layer.Name, from, c.Parameter));
                        return false;
                    }
                }
            }
            return true;
        };
        if (!check(layer.AnyStateTransitions, "any state")) {
            return;
        }
        for (const AnimatorStateData& state : layer.States) {
            if (!check(state.Transitions, state.Name)) {
                return;
            }
        }
    }
}

// {"name", "parameters": [...], "layers": [{"name", "weight", "defaultState", "states": [...], "anyState": [...]}]}
void ReadController(Fields<Animator>& f, Animator& animator) {
    // Built aside and given to the animator only after it has been read and checked, so the
    // component never holds a controller with dangling state or parameter names.
    auto controller = std::make_shared<AnimatorController>();
    const bool present = f.Object("controller", [&](Fields<Animator>& c) {
        c.Read("name", controller->Name);
        c.Array("parameters", [&](Fields<Animator>& p, size_t) {
            AnimatorParameter parameter;
            ReadRequired(p, "name", parameter.Name);
            p.ReadEnum("type", parameter.Type,
                       {{"Float", AnimatorParameterType::Float},
                        {"Int", AnimatorParameterType::Int},
                        {"Bool", AnimatorParameterType::Bool},
                        {"Trigger", AnimatorParameterType::Trigger}});
            // "type" has to be read before "default", since it decides which member the default
            // goes to and what kind of value is expected. A trigger takes no default, so the key
            // is not looked at for it.
            switch (parameter.Type) {
            case AnimatorParameterType::Float:
                p.Read("default", parameter.DefaultFloat);
                break;
            case AnimatorParameterType::Int:
                p.Read("default", parameter.DefaultInt);
                break;
            case AnimatorParameterType::Bool:
                p.Read("default", parameter.DefaultBool);
                break;
            case AnimatorParameterType::Trigger:
                break;
            }
            controller->Parameters.push_back(std::move(parameter));
        });
        c.Array("layers", [&](Fields<Animator>& l, size_t) {
            AnimatorLayerData layer;
            l.Read("name", layer.Name);
            l.Read("weight", layer.DefaultWeight);
            l.Read("defaultState", layer.DefaultState);
            l.Array("states", [&](Fields<Animator>& s, size_t) {
                AnimatorStateData state;
                ReadRequired(s, "name", state.Name);
                s.Object("clip", [&](Fields<Animator>& clip) { state.Clip = ReadClip(clip); });
                s.Read("speed", state.Speed);
                s.Read("loop", state.Loop);
                ReadTransitions(s, "transitions", state.Transitions);
                s.Array("behaviours", [&](Fields<Animator>& b, size_t) {
                    std::string type;
                    if (!ReadRequired(b, "type", type)) {
                        return;
                    }
                    // The readers are looked up while the template is read, so a behaviour must be
                    // registered before any template that names it is loaded.
                    const StateBehaviourReaders::Read* read = StateBehaviourReaders::Find(type);
                    if (!read) {
                        b.FailField("type", fmt::format("unknown state behaviour '{}'", type));
                        return;
                    }
                    // The behaviour's reader gets the same object that held "type", so its own
                    // fields sit beside that key and not in a nested object.
                    state.Behaviours.push_back((*read)(b));
                });
                layer.States.push_back(std::move(state));
            });
            ReadTransitions(l, "anyState", layer.AnyStateTransitions);
            controller->Layers.push_back(std::move(layer));
        });
    });
    // With a failure already recorded the controller may be half-read, and checking it would raise
    // follow-on errors, such as an unknown destination whose state failed to read. An animator
    // without a "controller" key is valid and skips both steps.
    if (present && !f.Failed()) {
        CheckController(f, *controller);
        animator.Controller = std::move(controller);
    }
}

// {"name", "animations": [{"name", "duration", "events": [...]}], "skins": [...]}
template <class M> SkeletonDataPtr ReadSkeleton(Fields<M>& f) {
    auto skeleton = std::make_shared<SkeletonData>();
    f.Read("name", skeleton->Name);
    f.Array("animations", [&](Fields<M>& a, size_t) {
        SkeletalAnimationData animation;
        ReadRequired(a, "name", animation.Name);
        a.Read("duration", animation.Duration);
        a.Array("events", [&](Fields<M>& e, size_t) {
            SkeletalEventData event;
            ReadRequired(e, "name", event.Name);
            e.Read("time", event.Time);
            e.Read("int", event.Int);
            e.Read("float", event.Float);
            e.Read("string", event.String);
            animation.Events.push_back(std::move(event));
        });
        skeleton->Animations.push_back(std::move(animation));
    });
    f.Read("skins", skeleton->Skins);
    return skeleton;
}

// One body for SkeletalModel and SkeletalGraphic, which need only share these member names; a
// field added here has to exist in both.
template <class M> void ReadSkeletalModel(M& model, Fields<M>& f) {
    f.Object("skeleton", [&](Fields<M>& s) { model.Skeleton = ReadSkeleton(s); });
    f.Read("initialAnimation", model.InitialAnimation);
    f.Read("initialLoop", model.InitialLoop);
    f.Read("initialSkin", model.InitialSkin);
    f.Read("timeScale", model.TimeScale);
    f.ReadEnum("updateMode", model.UpdateMode, kUpdateModes);
    // Must follow the skeleton, which is what the name is looked up in. An empty name asks for
    // nothing and passes; a name without any skeleton fails just like an unknown one.
    if (!f.Failed() && !model.InitialAnimation.empty() &&
        (!model.Skeleton || !model.Skeleton->FindAnimation(model.InitialAnimation))) {
        f.FailField("initialAnimation", fmt::format("the skeleton has no animation '{}'", model.InitialAnimation));
    }
    // Testing Failed() again also covers the animation check just above, so a model with both
    // names wrong reports only the animation.
    if (!f.Failed() && !model.InitialSkin.empty() && (!model.Skeleton || !model.Skeleton->HasSkin(model.InitialSkin))) {
        f.FailField("initialSkin", fmt::format("the skeleton has no skin '{}'", model.InitialSkin));
    }
}

} // namespace

void RegisterAnimationComponentReaders() {
    ComponentReaders::Register<Animation>("Animation", [](Animation& a, Fields<Animation>& f) {
        std::set<std::string> names;
        // Clips come before "defaultClip" because that name is looked up among the clips added
        // here.
        f.Array("clips", [&](Fields<Animation>& c, size_t) {
            ClipPtr clip = ReadClip(c);
            if (c.Failed()) {
                return;
            }
            // Clips are added and fetched by name, so a second "Open" would make the lookup
            // ambiguous; it is refused before it reaches the component.
            if (!names.insert(clip->Name).second) {
                c.FailField("", fmt::format("a second clip named '{}'", clip->Name));
                return;
            }
            a.AddClip(clip, clip->Name);
        });
        std::string defaultClip;
        if (f.Read("defaultClip", defaultClip)) {
            // Without the key no default is picked: the first clip in the list does not become one
            // by itself.
            a.DefaultClip = a.GetClip(defaultClip);
            if (!a.DefaultClip) {
                f.FailField("defaultClip", fmt::format("no clip named '{}'", defaultClip));
            }
        }
        f.Read("playAutomatically", a.PlayAutomatically);
        f.ReadEnum("wrap", a.Wrap, kWrapModes);
        f.ReadEnum("updateMode", a.UpdateMode, kUpdateModes);
    });

    ComponentReaders::Register<Animator>("Animator", [](Animator& a, Fields<Animator>& f) {
        ReadController(f, a);
        f.ReadEnum("updateMode", a.UpdateMode, kUpdateModes);
        f.Read("speed", a.Speed);
        f.Read("keepStateOnDisable", a.KeepStateOnDisable);
    });

    ComponentReaders::Register<SkeletalModel>("SkeletalModel", &ReadSkeletalModel<SkeletalModel>);
    ComponentReaders::Register<SkeletalGraphic>("SkeletalGraphic", &ReadSkeletalModel<SkeletalGraphic>);

    ComponentReaders::Register<ParticleSystem>("ParticleSystem", [](ParticleSystem& p, Fields<ParticleSystem>& f) {
        f.Read("duration", p.Duration);
        f.Read("looping", p.Looping);
        f.Read("playOnAwake", p.PlayOnAwake);
        f.Read("startDelay", p.StartDelay);
        f.Read("startLifetime", p.StartLifetime);
        f.Read("simulationSpeed", p.SimulationSpeed);
        f.Read("useUnscaledTime", p.UseUnscaledTime);
        f.Read("maxParticles", p.MaxParticles);
        f.Read("emissionEnabled", p.EmissionEnabled);
        f.Read("rateOverTime", p.RateOverTime);
        f.Array("bursts", [&](Fields<ParticleSystem>& b, size_t) {
            ParticleBurst burst;
            b.Read("time", burst.Time);
            b.Read("count", burst.Count);
            b.Read("cycles", burst.Cycles);
            b.Read("interval", burst.Interval);
            p.Bursts.push_back(burst);
        });
    });

    ComponentReaders::Register<TimelinePlayer>("TimelinePlayer", [](TimelinePlayer& t, Fields<TimelinePlayer>& f) {
        auto asset = std::make_shared<TimelineAsset>();
        // The asset is attached only when the key is present, so a player without one keeps the
        // Asset it was constructed with. No failure test is needed before attaching, since a
        // failed read returns no template at all.
        const bool present = f.Object("asset", [&](Fields<TimelinePlayer>& a) {
            a.Read("name", asset->Name);
            a.Array("outputs", [&](Fields<TimelinePlayer>& o, size_t) {
                TimelineBinding binding;
                o.Read("stream", binding.StreamName);
                o.Object("track", [&](Fields<TimelinePlayer>& tr) {
                    auto track = std::make_shared<TimelineTrack>();
                    tr.Read("name", track->Name);
                    tr.Array("clips", [&](Fields<TimelinePlayer>& c, size_t) {
                        TimelineClip clip;
                        c.Read("name", clip.DisplayName);
                        c.Read("start", clip.Start);
                        c.Read("duration", clip.Duration);
                        c.ReadEnum(
                            "kind", clip.Kind,
                            {{"Generic", TimelineClipKind::Generic}, {"CameraShot", TimelineClipKind::CameraShot}});
                        c.Read("viewTemplate", clip.ViewTemplateKey);
                        // Needs "kind" to be read first. A clip with kind "Generic" and a
                        // viewTemplate key fails; the same key on a "CameraShot" passes, and so
                        // does any kind with the key left out.
                        if (!clip.ViewTemplateKey.empty() && clip.Kind != TimelineClipKind::CameraShot) {
                            c.FailField("viewTemplate", "only a camera shot shows a view template");
                        }
                        track->Clips.push_back(std::move(clip));
                    });
                    binding.Track = std::move(track);
                });
                asset->Outputs.push_back(std::move(binding));
            });
        });
        if (present) {
            t.Asset = std::move(asset);
        }
        f.Read("playOnAwake", t.PlayOnAwake);
        f.ReadEnum("wrap", t.Wrap,
                   {{"None", TimelineWrap::None}, {"Hold", TimelineWrap::Hold}, {"Loop", TimelineWrap::Loop}});
        f.ReadEnum("updateMode", t.UpdateMode, kUpdateModes);
    });

    ComponentReaders::Register<VectorLine>("VectorLine", [](VectorLine& l, Fields<VectorLine>& f) {
        f.Read("points", l.Points);
        f.Read("lineWidth", l.LineWidth);
        f.Read("color", l.DefaultColor);
        // The type sits behind an accessor pair, so it is read into a local that starts from the
        // line's current value and is set only when the field was there.
        LineType type = l.Type();
        if (f.ReadEnum("type", type, {{"Continuous", LineType::Continuous}, {"Discrete", LineType::Discrete}})) {
            l.SetType(type);
        }
        std::vector<Color> colors;
        if (f.Read("segmentColors", colors)) {
            // Comes after points and type so that the count is taken from the finished line. Fewer
            // colours than segments are fine: for 3 segments, 2 colours set indices 0 and 1 and
            // leave the last segment alone, while 4 fail with "4 colours for 3 segments".
            if (static_cast<int>(colors.size()) > l.SegmentCount()) {
                f.FailField("segmentColors",
                            fmt::format("{} colours for {} segments", colors.size(), l.SegmentCount()));
            }
            // The Failed() test in the condition keeps SetColor from being called with an index
            // past the last segment once the count above was refused.
            for (int i = 0; i < static_cast<int>(colors.size()) && !f.Failed(); ++i) {
                l.SetColor(colors[i], i);
            }
        }
    });

    // No field depends on another here, so the values go straight into the component in any order.
    ComponentReaders::Register<CameraShake>("CameraShake", [](CameraShake& s, Fields<CameraShake>& f) {
        f.Read("duration", s.Duration);
        f.Read("strength", s.Strength);
        f.Read("vibrato", s.Vibrato);
        f.Read("randomness", s.Randomness);
        f.Read("snapping", s.Snapping);
        f.Read("fadeOut", s.FadeOut);
        f.Read("ignoreTimeScale", s.IgnoreTimeScale);
    });
}

} // namespace engine
