/*
 * Supplies the classes that the template tests fill from JSON, bind by path and watch while they
 * wake. RegisterTestComponents ties JSON names such as "TestBadge" to these classes, so it has to
 * run before a template that uses those names is parsed. Plain values go straight into the
 * component handed to a reader, while references are described as member pointers or setters and
 * applied later. The Awake overrides record what was already set, which lets tests check that
 * linking comes before waking.
 */
#pragma once
// Components and a view class of the template tests, with readers that use every kind of field.

#include "engine/Component.h"
#include "engine/SceneObject.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/assets/StateBehaviourReaders.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <vector>

namespace assettest {

enum class Shape { Circle, Square };

class Label : public engine::Component {
public:
    std::string Text;
};

class Badge : public engine::Component {
public:
    struct Mark {
        std::string Name;
        float Time = 0;
        engine::SceneObject* Node = nullptr;
    };

    int Count = 0;
    float Scale = 1;
    bool Shiny = false;
    std::string Title;
    Shape Form = Shape::Circle;
    std::vector<int> Steps;
    engine::SceneObject* Target = nullptr;
    Label* Caption = nullptr;
    std::vector<engine::SceneObject*> Items;
    std::vector<Mark> Marks;

    // What Awake saw: references are set before any component wakes.
    int AwakeCount = 0;
    bool CaptionSetAtAwake = false;

protected:
    void Awake() override {
        AwakeCount++;
        CaptionSetAtAwake = Caption != nullptr;
    }
};

class RewardPopup : public engine::Component {
public:
    static void DescribeBindings(engine::ViewBindings<RewardPopup>& b) {
        b.Bind(&RewardPopup::_title, "Frame/Title");
        b.Bind(&RewardPopup::_frame, "Frame");
        // The list keeps the order of these paths, so the badge of Frame/A comes first and that of
        // Frame/B second.
        b.Bind(&RewardPopup::_badges, {"Frame/A", "Frame/B"});
    }

    Label* TitleLabel() const { return _title; }
    engine::SceneObject* FrameNode() const { return _frame; }
    const std::vector<Badge*>& Badges() const { return _badges; }
    int Stars = 0;
    bool BoundAtAwake = false;

protected:
    // The size must match the number of paths given in DescribeBindings; adding a third path there
    // means changing the 2 here.
    void Awake() override { BoundAtAwake = _title != nullptr && _frame != nullptr && _badges.size() == 2; }

private:
    Label* _title = nullptr;
    engine::SceneObject* _frame = nullptr;
    std::vector<Badge*> _badges;
};

// A state behaviour with a field, counting the states entered.
class TestEnterCounter : public engine::StateBehaviour<TestEnterCounter> {
public:
    std::string Label;
    int Entered = 0;
    void OnStateEnter(engine::Animator&, const engine::AnimatorStateInfo&, int) override { Entered++; }
};

inline void RegisterTestComponents() {
    engine::StateBehaviourReaders::Register<TestEnterCounter>(
        "TestEnterCounter",
        [](TestEnterCounter& b, engine::ComponentFields<TestEnterCounter>& f) { f.Read("label", b.Label); });
    engine::ComponentReaders::Register<Label>(
        "TestLabel", [](Label& l, engine::ComponentFields<Label>& f) { f.Read("text", l.Text); });
    engine::ComponentReaders::Register<Badge>("TestBadge", [](Badge& b, engine::ComponentFields<Badge>& f) {
        f.Read("count", b.Count);
        // Doubling makes the setter visible: a file value of 1.5 must arrive as 3, which a plain
        // read would not give.
        f.Read<float>("scale", [&](float s) { b.Scale = s * 2; }); // through a setter
        f.Read("shiny", b.Shiny);
        f.Read("title", b.Title);
        f.ReadEnum("form", b.Form, {{"Circle", Shape::Circle}, {"Square", Shape::Square}});
        f.Read("steps", b.Steps);
        f.Reference("target", &Badge::Target);
        f.Reference("caption", &Badge::Caption);
        f.References("items", &Badge::Items);
        f.Array("marks", [&](engine::ComponentFields<Badge>& m, size_t i) {
            // Items come in index order, so each call grows the list by one and keeps the earlier
            // marks: item 0 makes size 1, item 1 makes size 2.
            b.Marks.resize(i + 1);
            m.Read("name", b.Marks[i].Name);
            m.Read("time", b.Marks[i].Time);
            // The setter gets its target as self and captures just the index by value, because
            // references are set on instances and not on the prototype that b names here.
            m.Reference<engine::SceneObject>(
                "node", [i](Badge& self, engine::SceneObject* node) { self.Marks[i].Node = node; });
        });
    });
    engine::ViewClasses::Register<RewardPopup>(
        "RewardPopup", "UI/RewardPopup",
        [](RewardPopup& p, engine::ComponentFields<RewardPopup>& f) { f.Read("stars", p.Stars); });
}

} // namespace assettest
