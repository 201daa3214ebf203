#include "engine/assets/ComponentReaders.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace {

using engine::ComponentReaders;
using ::testing::HasSubstr;

class Gauge : public engine::Component {
public:
    int Level = 0;
};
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

TEST(ComponentReaders, EngineTypesAreRegisteredBeforeTheFirstLookUp) {
    const engine::ComponentType* image = ComponentReaders::Find("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Type, std::type_index(typeid(engine::Image)));
    EXPECT_EQ(ComponentReaders::FindType(typeid(engine::RectTransform))->Name, "RectTransform");
    EXPECT_EQ(ComponentReaders::Find("Imgae"), nullptr);
    // Messages name a type by its registered name, else by its C++ name.
    EXPECT_EQ(engine::ComponentTypeName(typeid(engine::Image)), "Image");
    EXPECT_EQ(engine::ComponentTypeName(typeid(engine::Graphic)), "engine::Graphic");
}

TEST(ComponentReaders, ANameBelongsToOneType) {
    testsupport::LogCapture log;
    engine::Engine engine;
    ComponentReaders::Register<Gauge>("TestGauge",
                                      [](Gauge& g, engine::ComponentFields<Gauge>& f) { f.Read("level", g.Level); });
    // Registering the name again for the same type replaces its reader.
    ComponentReaders::Register<Gauge>("TestGauge", [](Gauge& g, engine::ComponentFields<Gauge>& f) {
        f.Read("level", g.Level);
        g.Level *= 10;
    });
    // Another type cannot take the name.
    ComponentReaders::Register<OtherGauge>("TestGauge");
    EXPECT_TRUE(log.HasError("component type 'TestGauge' is already registered for"));
    EXPECT_EQ(ComponentReaders::Find("TestGauge")->Type, std::type_index(typeid(Gauge)));

    auto gauge = engine::ViewTemplate::Parse(R"({"components": {"TestGauge": {"level": 4}}})", "Gauge", "gauge.json");
    ASSERT_TRUE(gauge.Ok()) << gauge.ErrorText();
    EXPECT_EQ(gauge.Value()->RootPrototype<Gauge>()->Level, 40);
}

TEST(ComponentReaders, AComponentWithoutAReaderTakesNoFields) {
    engine::Engine engine;
    ComponentReaders::Register<OtherGauge>("TestPlainGauge");
    auto plain =
        engine::ViewTemplate::Parse(R"({"components": {"TestPlainGauge": {"enabled": false}}})", "P", "p.json");
    ASSERT_TRUE(plain.Ok()) << plain.ErrorText();
    EXPECT_FALSE(plain.Value()->RootPrototype<OtherGauge>()->Enabled());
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
        g.Marks.front() = g.Marks.back() = g.Level;
    });
    constexpr int count = 120;
    std::string json = R"({"name": "Root", "children": [)";
    for (int i = 0; i < count; ++i) {
        const std::string level = std::to_string(i);
        json += (i ? "," : "") + std::string(R"({"name": "N)") + level + R"(", "components": {"RectTransform": {},
            "TestAlignedGauge": {"level": )" + level + R"(}, "TestWideGauge": {"level": )" + level + "}}}";
    }
    json += "]}";
    auto read = engine::ViewTemplate::Parse(json, "UI/Gauges", "gauges.json");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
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
    engine::SceneObject* copy = read.Value()->Instantiate();
    ASSERT_EQ(copy->ChildCount(), count);
    EXPECT_EQ(copy->Child(count - 1)->GetComponent<WideGauge>()->Marks.back(), count - 1);
    EXPECT_EQ(copy->Child(count - 1)->GetComponent<AlignedGauge>()->Level, count - 1);
    engine::Object::DestroyImmediate(copy);
}

} // namespace
