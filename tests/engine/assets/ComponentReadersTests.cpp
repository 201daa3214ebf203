/*
 * Tests the registry that ties a component's JSON name to a C++ type and to an optional function
 * that reads its fields, mostly by parsing small templates and looking at the prototypes they
 * hold. The small component classes at the top differ in size, alignment and initialisation, to
 * try how prototypes are stored. Two tests first build and drop a template with unusual values,
 * then parse one without fields, so that bytes left in reused memory would show up as wrong
 * defaults. The last part compares keys of many lengths through a parameterised test whose cases
 * come from a table.
 */
#include "engine/assets/ComponentReaders.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using engine::ComponentReaders;
using ::testing::HasSubstr;

// A plain component with one field, used to see which of two registered readers ran.
class Gauge : public engine::Component {
public:
    int Level = 0;
};
// Serves as the rival for a name already taken, and as a component registered without a reader.
class OtherGauge : public engine::Component {};
// Prototypes beyond the usual alignment and size.
class alignas(64) AlignedGauge : public engine::Component {
public:
    int Level = 0;
};
class WideGauge : public engine::Component {
public:
    int Level = 0;
    std::array<int, 2048> Marks{}; // 8 KB
};
// Members without initialisers: a component like this relies on being value-initialised.
class BareGauge : public engine::Component {
public:
    // These three members hold indeterminate values after plain default initialisation.
    // Value-initialisation, as in BareGauge(), zeroes the object first, because the class has no
    // constructor written by hand.
    int Level;
    float Scale;
    const void* Tag;
};

// No Engine is created here and the test registers nothing: the first Find has to see the engine's
// types already in place.
TEST(ComponentReaders, EngineTypesAreRegisteredBeforeTheFirstLookUp) {
    const engine::ComponentType* image = ComponentReaders::Find("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Type, std::type_index(typeid(engine::Image)));
    EXPECT_EQ(ComponentReaders::FindType(typeid(engine::RectTransform))->Name, "RectTransform");
    // An unknown name gives null and not an error, so a caller has to check the result.
    EXPECT_EQ(ComponentReaders::Find("Imgae"), nullptr);
    // Messages name a type by its registered name, else by its C++ name.
    EXPECT_EQ(engine::ComponentTypeName(typeid(engine::Image)), "Image");
    // Graphic has no registered name of its own, so the C++ name with its namespace is returned.
    EXPECT_EQ(engine::ComponentTypeName(typeid(engine::Graphic)), "engine::Graphic");
}

TEST(ComponentReaders, ANameBelongsToOneType) {
    // The capture is set up first so that it sees the error logged by the refused registration
    // below.
    testsupport::LogCapture log;
    engine::Engine engine;
    ComponentReaders::Register<Gauge>("TestGauge",
                                      [](Gauge& g, engine::ComponentFields<Gauge>& f) { f.Read("level", g.Level); });
    // Registering the name again for the same type replaces its reader.
    ComponentReaders::Register<Gauge>("TestGauge", [](Gauge& g, engine::ComponentFields<Gauge>& f) {
        f.Read("level", g.Level);
        // The factor marks the second reader: level 4 becomes 40 if it ran and stays 4 if the
        // first one did.
        g.Level *= 10;
    });
    // Another type cannot take the name.
    ComponentReaders::Register<OtherGauge>("TestGauge");
    EXPECT_TRUE(log.HasError("component type 'TestGauge' is already registered for"));
    // The refusal leaves the earlier entry as it was; the name still leads to Gauge.
    EXPECT_EQ(ComponentReaders::Find("TestGauge")->Type, std::type_index(typeid(Gauge)));

    auto gauge = engine::ViewTemplate::Parse(R"({"components": {"TestGauge": {"level": 4}}})", "Gauge", "gauge.json");
    ASSERT_TRUE(gauge.Ok()) << gauge.ErrorText();
    EXPECT_EQ(gauge.Value()->RootPrototype<Gauge>()->Level, 40);
}

TEST(ComponentReaders, AComponentWithoutAReaderTakesNoFields) {
    engine::Engine engine;
    ComponentReaders::Register<OtherGauge>("TestPlainGauge");
    // The "enabled" field is understood for a component even when it has no reader.
    auto plain =
        engine::ViewTemplate::Parse(R"({"components": {"TestPlainGauge": {"enabled": false}}})", "P", "p.json");
    ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
    EXPECT_FALSE(plain.Value()->RootPrototype<OtherGauge>()->Enabled());
    // A field that no reader asks for fails the parse instead of being ignored.
    auto extra = engine::ViewTemplate::Parse(R"({"components": {"TestPlainGauge": {"level": 1}}})", "P", "p.json");
    ASSERT_FALSE(extra.Ok());
    EXPECT_THAT(extra.ErrorText(), HasSubstr("component 'TestPlainGauge': unknown field 'level'"));
}

// Many prototypes of mixed sizes and alignments: each keeps its own value and its alignment, in the template
// and in its copies.
TEST(ComponentReaders, PrototypesOfEverySizeAndAlignmentKeepTheirValues) {
    engine::Engine engine;
    ComponentReaders::Register<AlignedGauge>(
        "TestAlignedGauge", [](AlignedGauge& g, engine::ComponentFields<AlignedGauge>& f) { f.Read("level", g.Level); });
    ComponentReaders::Register<WideGauge>("TestWideGauge", [](WideGauge& g, engine::ComponentFields<WideGauge>& f) {
        f.Read("level", g.Level);
        // Writing both ends of the array makes an overlap with a neighbouring prototype visible:
        // whichever is read later would overwrite the other's level or marks.
        g.Marks.front() = g.Marks.back() = g.Level;
    });
    constexpr int count = 120;
    std::string json = R"({"name": "Root", "children": [)";
    for (int i = 0; i < count; ++i) {
        const std::string level = std::to_string(i);
        // Each child carries its own index as the level of both gauges; child 7 is named N7 and
        // has level 7 twice. The comma goes before every child except the first.
        json += (i ? "," : "") + std::string(R"({"name": "N)") + level + R"(", "components": {"RectTransform": {},
            "TestAlignedGauge": {"level": )" + level + R"(}, "TestWideGauge": {"level": )" + level + "}}}";
    }
    json += "]}";
    auto read = engine::ViewTemplate::Parse(json, "UI/Gauges", "gauges.json");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    // Prototypes lists the components of one type in the order of the nodes in the JSON, which
    // lets index i stand for child Ni below.
    const auto aligned = read.Value()->Prototypes<AlignedGauge>();
    const auto wide = read.Value()->Prototypes<WideGauge>();
    ASSERT_EQ(aligned.size(), static_cast<size_t>(count));
    ASSERT_EQ(wide.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(aligned[i]) % 64, 0u) << i;
        EXPECT_EQ(aligned[i]->Level, i);
        EXPECT_EQ(wide[i]->Level, i);
        EXPECT_EQ(wide[i]->Marks.front(), i);
        EXPECT_EQ(wide[i]->Marks.back(), i);
    }
    // The copies are checked at the last child, because offsets that drift from child to child
    // would be furthest off there.
    engine::SceneObject* copy = read.Value()->Instantiate();
    ASSERT_EQ(copy->ChildCount(), count);
    EXPECT_EQ(copy->Child(count - 1)->GetComponent<WideGauge>()->Marks.back(), count - 1);
    EXPECT_EQ(copy->Child(count - 1)->GetComponent<AlignedGauge>()->Level, count - 1);
    // The test destroys its instance itself and at once, while the engine and the template are
    // both still alive.
    engine::Object::DestroyImmediate(copy);
}

TEST(ComponentReaders, PrototypesOfTypesWithoutTheirOwnConstructorStartZeroed) {
    engine::Engine engine;
    ComponentReaders::Register<BareGauge>("TestBareGauge", [](BareGauge& g, engine::ComponentFields<BareGauge>& f) {
        f.Read("level", g.Level);
        f.Read("scale", g.Scale);
        // Read with a callback returns true if the field is present, so the value itself can be
        // thrown away.
        if (f.Read<int>("tagged", [](int) {})) {
            g.Tag = &g;
        }
    });
    // Builds a root with 40 children, N0 to N39, each with one gauge that has the given fields.
    // Both templates thus have the same shape, which makes it likely that the second gets memory
    // the first released.
    auto templateOf = [](const std::string& fields) {
        std::string json = R"({"name": "Root", "children": [)";
        for (int i = 0; i < 40; ++i) {
            json += (i ? "," : "") + std::string(R"({"name": "N)") + std::to_string(i) +
                    R"(", "components": {"TestBareGauge": {)" + fields + "}}}";
        }
        return json + "]}";
    };
    // The first template leaves its prototypes' bytes behind in freed memory for the second.
    {
        auto dirty = engine::ViewTemplate::Parse(templateOf(R"("level": 1515870810, "scale": 3.5, "tagged": 1)"),
                                                 "UI/Dirty", "dirty");
        ASSERT_TRUE(dirty.Ok()) << dirty.ErrorText();
        // Confirms that the value really was written; each byte of this number is non-zero, so a
        // leftover part of it would spoil the zero checks below.
        ASSERT_EQ(dirty.Value()->Prototypes<BareGauge>().front()->Level, 1515870810);
    }
    // Parsed only after the block above has destroyed the first template, or its memory could not
    // be reused.
    auto read = engine::ViewTemplate::Parse(templateOf(""), "UI/Bare", "bare");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    const auto gauges = read.Value()->Prototypes<BareGauge>();
    ASSERT_EQ(gauges.size(), 40u);
    for (size_t i = 0; i < gauges.size(); ++i) {
        EXPECT_EQ(gauges[i]->Level, 0) << i;
        EXPECT_EQ(gauges[i]->Scale, 0.0f) << i;
        EXPECT_EQ(gauges[i]->Tag, nullptr) << i;
    }
}

// The engine's own widgets construct themselves without being zeroed first: a member that lacked its
// initialiser would show here as whatever the memory held.
TEST(ComponentReaders, EnginePrototypesWithNoFieldsMatchFreshComponents) {
    engine::Engine engine;
    // Each of the 20 children has a rect, an image and a button, and a child "Label" with a rect
    // and a text. That makes 40 rects and 20 of each other type, the counts asserted below.
    auto templateOf = [](const std::string& rect, const std::string& image, const std::string& text,
                         const std::string& button) {
        std::string json = R"({"name": "Root", "children": [)";
        for (int i = 0; i < 20; ++i) {
            json += (i ? "," : "") + std::string(R"({"name": "N)") + std::to_string(i) +
                    R"(", "components": {"RectTransform": {)" + rect + R"(}, "Image": {)" + image +
                    R"(}, "Button": {)" + button + R"(}}, "children": [{"name": "Label", "components": {"RectTransform": {)" + rect + R"(}, "Text": {)" +
                    text + "}}}]}";
        }
        return json + "]}";
    };
    {
        // The fields are given unusual values, such as a font size of 99, so that a member left
        // uninitialised could pick them up from the reused memory.
        auto dirty = engine::ViewTemplate::Parse(
            templateOf(R"("anchorMin": [0.1, 0.2], "anchorMax": [0.3, 0.4], "pivot": [0.7, 0.8],
                          "anchoredPosition": [5, 6], "sizeDelta": [7, 8], "localScale": [2, 3, 4])",
                       R"("color": "#102030", "raycastTarget": false, "sprite": "Assets/Bundles/Sprite/Dirty.png",
                          "type": "Filled", "fillMethod": "Vertical", "fillOrigin": 2, "fillAmount": 0.25,
                          "fillClockwise": false, "fillCenter": false, "preserveAspect": true)",
                       R"("text": "dirty text that is long", "fontSize": 99, "fontStyle": "Bold",
                          "alignment": "LowerRight", "horizontalOverflow": "Overflow", "lineSpacing": 3,
                          "richText": false)",
                       R"("interactable": false, "transition": "None", "colorMultiplier": 4,
                          "onClick": {"handler": "OnClickDirty", "arg": 9})"),
            "UI/Dirty", "dirty");
        ASSERT_TRUE(dirty.Ok()) << dirty.ErrorText();
    }
    auto read = engine::ViewTemplate::Parse(templateOf("", "", "", ""), "UI/Plain", "plain");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    // Made directly with their constructors and belonging to no scene object, these supply the
    // expected values, so a changed default that is compared with them needs no edit here.
    const engine::RectTransform freshRect;
    const engine::Image freshImage;
    const engine::Text freshText;
    const engine::Button freshButton;
    const auto rects = read.Value()->Prototypes<engine::RectTransform>();
    const auto images = read.Value()->Prototypes<engine::Image>();
    const auto texts = read.Value()->Prototypes<engine::Text>();
    const auto buttons = read.Value()->Prototypes<engine::Button>();
    ASSERT_EQ(rects.size(), 40u);
    ASSERT_EQ(images.size(), 20u);
    ASSERT_EQ(texts.size(), 20u);
    ASSERT_EQ(buttons.size(), 20u);
    for (size_t i = 0; i < 40; ++i) {
        SCOPED_TRACE(i);
        const engine::RectTransform& r = *rects[i];
        EXPECT_EQ(r.AnchorMin(), freshRect.AnchorMin());
        EXPECT_EQ(r.AnchorMax(), freshRect.AnchorMax());
        EXPECT_EQ(r.Pivot(), freshRect.Pivot());
        EXPECT_EQ(r.AnchoredPosition(), freshRect.AnchoredPosition());
        EXPECT_EQ(r.SizeDelta(), freshRect.SizeDelta());
        EXPECT_EQ(r.LocalPosition(), freshRect.LocalPosition());
        EXPECT_EQ(r.LocalEulerAngles(), freshRect.LocalEulerAngles());
        EXPECT_EQ(r.LocalScale(), freshRect.LocalScale());
        EXPECT_TRUE(r.Enabled());
        // Only the rects number 40; the other lists end at 20, so going on would read past their
        // end.
        if (i >= 20) {
            continue;
        }

        const engine::Image& m = *images[i];
        EXPECT_EQ(m.GetColor(), freshImage.GetColor());
        EXPECT_EQ(m.RaycastTarget(), freshImage.RaycastTarget());
        EXPECT_EQ(m.GetMaterial(), nullptr);
        EXPECT_TRUE(m.GetSprite() == freshImage.GetSprite());
        EXPECT_EQ(m.GetSprite().Size, freshImage.GetSprite().Size);
        EXPECT_EQ(m.GetSprite().PixelsPerUnit, freshImage.GetSprite().PixelsPerUnit);
        EXPECT_EQ(m.GetType(), freshImage.GetType());
        EXPECT_EQ(m.GetFillMethod(), freshImage.GetFillMethod());
        EXPECT_EQ(m.FillOrigin(), freshImage.FillOrigin());
        EXPECT_EQ(m.FillAmount(), freshImage.FillAmount());
        EXPECT_EQ(m.FillClockwise(), freshImage.FillClockwise());
        EXPECT_EQ(m.FillCenter(), freshImage.FillCenter());
        EXPECT_EQ(m.PreserveAspect(), freshImage.PreserveAspect());

        const engine::Text& t = *texts[i];
        EXPECT_EQ(t.GetText(), freshText.GetText());
        EXPECT_EQ(t.Font(), freshText.Font());
        EXPECT_EQ(t.FontSize(), freshText.FontSize());
        EXPECT_EQ(t.GetFontStyle(), freshText.GetFontStyle());
        EXPECT_EQ(t.Alignment(), freshText.Alignment());
        EXPECT_EQ(t.HorizontalOverflow(), freshText.HorizontalOverflow());
        EXPECT_EQ(t.VerticalOverflow(), freshText.VerticalOverflow());
        EXPECT_EQ(t.LineSpacing(), freshText.LineSpacing());
        EXPECT_EQ(t.SupportRichText(), freshText.SupportRichText());
        EXPECT_EQ(t.GetColor(), freshText.GetColor());

        const engine::Button& b = *buttons[i];
        EXPECT_EQ(b.Interactable(), freshButton.Interactable());
        EXPECT_EQ(b.GetTransition(), freshButton.GetTransition());
        EXPECT_EQ(b.Colors().NormalColor, freshButton.Colors().NormalColor);
        EXPECT_EQ(b.Colors().PressedColor, freshButton.Colors().PressedColor);
        EXPECT_EQ(b.Colors().DisabledColor, freshButton.Colors().DisabledColor);
        EXPECT_EQ(b.Colors().ColorMultiplier, freshButton.Colors().ColorMultiplier);
        EXPECT_EQ(b.IsPressed(), freshButton.IsPressed());
        EXPECT_EQ(b.IsPointerInside(), freshButton.IsPointerInside());
        EXPECT_EQ(b.HasSelection(), freshButton.HasSelection());
        // Without "onClick" the handler stays empty: no name, argument 0 and the mark that no
        // argument was given.
        EXPECT_EQ(b.ClickHandler.Name, "");
        EXPECT_EQ(b.ClickHandler.Argument, 0);
        EXPECT_FALSE(b.ClickHandler.HasArgument);
    }
}

// One case: two keys and whether they should count as equal. Name becomes part of the test's name,
// which GoogleTest requires to be unique and made of letters, digits and underscores.
struct KeyPair {
    std::string Name;
    std::string A, B;
    bool Same;
};

class SameKeyCases : public ::testing::TestWithParam<KeyPair> {};

// Keys are compared a word at a time: every length class, and a difference in every part of a key.
TEST_P(SameKeyCases, ComparesEveryByte) {
    const KeyPair& c = GetParam();
    EXPECT_EQ(engine::detail::SameKey(c.A, c.B), c.Same);
    // Both orders are tried, as equality must not depend on which key comes first.
    EXPECT_EQ(engine::detail::SameKey(c.B, c.A), c.Same);
    // The same texts at other places in memory, so no comparison rests on where a key lies.
    const std::string a = "#" + c.A + "#", b = "##" + c.B + "##";
    // The keys now start one and two bytes into their strings, and a "#" follows each where a
    // terminator stood before. The views point into a and b, which outlive the calls.
    EXPECT_EQ(engine::detail::SameKey(std::string_view(a).substr(1, c.A.size()),
                                      std::string_view(b).substr(2, c.B.size())),
              c.Same);
}

std::vector<KeyPair> SameKeyTable() {
    std::vector<KeyPair> cases = {
        {"BothEmpty", "", "", true},
        {"EmptyAndOne", "", "a", false},
        {"OneSame", "z", "z", true},
        {"OneDiffers", "z", "y", false},
        {"ThreeMiddleDiffers", "abc", "axc", false},
        {"FourSame", "name", "name", true},
        {"FiveMiddleDiffers", "alpha", "alXha", false},
        {"SevenOverlapDiffers", "enabled", "enaBled", false},
        {"EightSame", "children", "children", true},
        {"EightLastDiffers", "children", "childreN", false},
        {"NineLastDiffers", "anchorMin", "anchorMix", false},
        {"NineFirstDiffers", "anchorMin", "bnchorMin", false},
        {"SixteenSame", "anchoredPosition", "anchoredPosition", true},
        {"SixteenSecondWordDiffers", "anchoredPosition", "anchoredPosiTion", false},
        {"SeventeenSame", "horizontalOverflo", "horizontalOverflo", true},
        {"SeventeenLastDiffers", "horizontalOverflo", "horizontalOverflx", false},
        {"LengthsDiffer", "sizeDelta", "sizeDeltas", false},
        {"LongNinthByteDiffers", "HorizontalLayoutGroup", "HorizontaXLayoutGroup", false},
        {"LongSame", "HorizontalLayoutGroup", "HorizontalLayoutGroup", true},
    };
    // A difference at each position of keys of 1 to 24 bytes.
    for (size_t size = 1; size <= 24; ++size) {
        const std::string key(size, 'k');
        // Changes exactly one byte in turn, so that a comparison that skips a position at that
        // length fails a case. The lengths 1 to 24 give 1 + 2 + ... + 24 = 300 such pairs, plus 24
        // equal ones.
        for (size_t at = 0; at < size; ++at) {
            std::string other = key;
            other[at] = 'K';
            cases.push_back({"Size" + std::to_string(size) + "At" + std::to_string(at), key, other, false});
        }
        cases.push_back({"Size" + std::to_string(size) + "Same", key, key, true});
    }
    return cases;
}

// Names the cases from the table, so a failure shows as, for example, ComparesEveryByte/Size9At8
// and not by a bare index.
INSTANTIATE_TEST_SUITE_P(Keys, SameKeyCases, ::testing::ValuesIn(SameKeyTable()),
                         [](const ::testing::TestParamInfo<KeyPair>& info) { return info.param.Name; });

} // namespace
