/*
 * Checks that a VersionLabel fills the Text component on its own scene object when the first frame
 * runs, and not before.
 */
#include "net/VersionLabel.h"

#include "app/BuildSetting.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

namespace {

TEST(VersionLabel, ShowsTheApplicationVersionAndBuildNumberWhenItStarts) {
    testsupport::LogCapture log;
    engine::Engine eng;
    auto* node = engine::SceneObject::Create("Version");
    auto* text = node->AddComponent<engine::Text>();
    node->AddComponent<VersionLabel>();
    EXPECT_EQ(text->GetText(), "");

    eng.RunFrame(1.0f / 60);

    // The version is spelled out here, while the build number follows BuildSetting.
    EXPECT_EQ(text->GetText(), "Version 1.0.3b" + std::to_string(BuildSetting::buildNumber));
    EXPECT_EQ(VersionLabel::Text("1.0.3", 19), "Version 1.0.3b19");
}

} // namespace
