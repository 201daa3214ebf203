#pragma once
// An engine, an asset catalog over a temporary asset folder and helpers that write small view templates into it,
// for the preloader and load-queue tests. Pool groups registered by a test are destroyed after it.

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"

#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"

#include "support/FrameDriver.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace loadingtest {

class LoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        catalog.SetAssetRoot(temp.Path() / "assets");
        catalog.SetCacheFolder(temp.Path() / "cache");
    }

    void TearDown() override {
        for (const std::string& group : groups) {
            GlobalPoolManager::Get()->Destroy(group);
        }
    }

    // Writes assets/views/<path>.json: a plain template whose root is named after the path's last part, with
    // `rootComponents` (JSON members) after its RectTransform. The group is destroyed after the test.
    void WriteTemplate(const std::string& path, const std::string& rootComponents = {}) {
        const std::filesystem::path file = temp.Path() / "assets" / "views" / (path + ".json");
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file);
        const std::string group = engine::ViewTemplate::GroupName(path);
        out << R"({"name": ")" << group << R"(", "components": {"RectTransform": {})"
            << (rootComponents.empty() ? "" : ", " + rootComponents) << "}}";
        Forget(group);
    }

    // Destroys `group` after the test.
    void Forget(const std::string& group) { groups.push_back(group); }

    static bool Registered(const std::string& group) { return GlobalPoolManager::Get()->ContainsPool(group); }
    // Free copies of `group` waiting under the pool root.
    static int FreeCopies(const std::string& group) {
        engine::SceneObject* root = GlobalPoolManager::PoolRoot();
        int copies = 0;
        for (int i = 0; i < root->ChildCount(); ++i) {
            copies += root->Child(i)->Name() == group ? 1 : 0;
        }
        return copies;
    }
    static void Run(int frames) { testsupport::RunFrames(frames); }

    testsupport::LogCapture log;
    testsupport::TempFolder temp;
    engine::Engine eng;
    engine::AssetCatalog catalog;
    std::vector<std::string> groups;
};

} // namespace loadingtest
