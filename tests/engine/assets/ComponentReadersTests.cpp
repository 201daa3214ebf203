#include "engine/assets/ComponentReaders.h"

#include "engine/Engine.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::ComponentReaders;
using ::testing::HasSubstr;

class Gauge : public engine::Component {
public:
    int Level = 0;
};
class OtherGauge : public engine::Component {};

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

} // namespace
