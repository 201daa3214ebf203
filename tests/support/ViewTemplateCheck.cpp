/*
 * Checks that view templates load and fit the view classes naming them, and that a view stays
 * inside the screen at several sizes. The two CheckViewTemplates gather problems as text instead
 * of failing, so one run can report several. The first starts from the files and then goes through
 * the registered classes; the second starts from a list of keys. ExpectFitsPhoneScreens differs
 * from both: it reports through gtest and changes the global screen size while it runs.
 */
#include "support/ViewTemplateCheck.h"

#include "engine/SceneObject.h"
#include "engine/assets/ViewBinding.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

namespace testsupport {
namespace {

std::string MissingTemplate(const engine::ComponentType& view, const std::filesystem::path& file) {
    return fmt::format("view class '{}' names template '{}', but {} does not exist", view.Name, view.TemplateKey,
                       file.string());
}

} // namespace

std::vector<std::string> CheckViewTemplates(const std::filesystem::path& viewsFolder) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(viewsFolder, ec)) {
        problems.push_back(fmt::format("{} is not a folder", viewsFolder.string()));
        return problems;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(viewsFolder, ec)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order; sorting makes the load problems come out in the same
    // order on each run.
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<const engine::ViewTemplate>> templates;
    for (const auto& file : files) {
        // The key is the path below viewsFolder without its extension, with forward slashes:
        // Common/Popup.json becomes "Common/Popup". It has to be spelled like TemplateKey, because
        // the lookup below is an exact match.
        std::string key = std::filesystem::relative(file, viewsFolder).replace_extension().generic_string();
        auto loaded = engine::ViewTemplate::Load(file, key);
        if (!loaded) {
            problems.push_back(loaded.ErrorText());
            continue;
        }
        // Templates that loaded are the only ones entered, so a class whose key is not found here
        // has either no file or a file that failed to read.
        templates[key] = loaded.Value();
    }
    for (const engine::ComponentType* view : engine::ViewClasses::All()) {
        if (view->TemplateKey.empty()) {
            continue;
        }
        auto it = templates.find(view->TemplateKey);
        if (it == templates.end()) {
            // A template that failed to read is reported above already.
            const auto file = viewsFolder / (view->TemplateKey + ".json");
            if (!std::filesystem::exists(file, ec)) {
                problems.push_back(MissingTemplate(*view, file));
            }
            continue;
        }
        if (auto checked = engine::ViewClasses::CheckTemplate(*view, *it->second); !checked) {
            problems.push_back(checked.ErrorText());
        }
    }
    return problems;
}

std::vector<std::string> CheckViewTemplates(const std::filesystem::path& viewsFolder,
                                            const std::vector<std::string>& keys) {
    std::vector<std::string> problems;
    std::error_code ec;
    if (!std::filesystem::is_directory(viewsFolder, ec)) {
        problems.push_back(fmt::format("{} is not a folder", viewsFolder.string()));
        return problems;
    }
    if (keys.empty()) {
        problems.push_back("no template keys to check");
        return problems;
    }
    // Each problem is found from its key, never by searching the message text, so a key that is part of
    // another ("ItemSlot", "RewardItemSlot") takes none of the other's problems.
    for (const std::string& key : keys) {
        // Several classes may name the same template. They are collected before the file is looked
        // for, so that a missing file gives one line for each of them, or a single "listed" line
        // when no class names the key.
        std::vector<const engine::ComponentType*> views;
        for (const engine::ComponentType* view : engine::ViewClasses::All()) {
            if (view->TemplateKey == key) {
                views.push_back(view);
            }
        }
        const auto file = viewsFolder / (key + ".json");
        if (!std::filesystem::is_regular_file(file, ec)) {
            if (views.empty()) {
                problems.push_back(fmt::format("template '{}' is listed, but {} does not exist", key, file.string()));
            }
            for (const engine::ComponentType* view : views) {
                problems.push_back(MissingTemplate(*view, file));
            }
            continue;
        }
        auto loaded = engine::ViewTemplate::Load(file, key);
        if (!loaded) {
            problems.push_back(loaded.ErrorText());
            continue;
        }
        // With no class naming the key, loading the template is the whole check.
        for (const engine::ComponentType* view : views) {
            if (auto checked = engine::ViewClasses::CheckTemplate(*view, *loaded.Value()); !checked) {
                problems.push_back(checked.ErrorText());
            }
        }
    }
    return problems;
}

void ExpectFitsPhoneScreens(engine::SceneObject* view, std::string_view label) {
    // ASSERT_NE leaves this function before the null view is used and before the screen size is
    // touched; the calling test itself goes on.
    ASSERT_NE(view, nullptr) << label;
    // The first two sizes have the same 16:9 shape and differ in scale, while 2436x1125 is wider,
    // about 2.17:1, so both scaling and a change of shape are covered.
    for (auto [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}, std::pair{2436, 1125}}) {
        engine::Screen::SetSize(width, height);
        // The view and its direct children must each carry a RectTransform, as the result is used
        // without a test. The rectangles are read again after each SetSize.
        const engine::Rect screen = view->GetComponent<engine::RectTransform>()->WorldRect();
        EXPECT_NEAR(screen.width, width, 0.5f) << label << " " << width;
        EXPECT_NEAR(screen.height, height, 0.5f) << label << " " << width;
        for (int i = 0; i < view->ChildCount(); ++i) {
            const engine::Rect part = view->Child(i)->GetComponent<engine::RectTransform>()->WorldRect();
            const std::string where = std::string(label) + "/" + view->Child(i)->Name() + " " + std::to_string(width);
            // Half a unit of slack allows for rounding: with the screen starting at 0, a child at
            // -0.4 passes and one at -0.6 fails.
            EXPECT_GE(part.x, screen.x - 0.5f) << where;
            EXPECT_GE(part.y, screen.y - 0.5f) << where;
            EXPECT_LE(part.x + part.width, screen.x + screen.width + 0.5f) << where;
            EXPECT_LE(part.y + part.height, screen.y + screen.height + 0.5f) << where;
        }
    }
    // Failed EXPECT lines do not leave the function, so the reset is reached after them as well
    // and the next test does not inherit the last size.
    engine::Screen::Reset();
}

} // namespace testsupport
