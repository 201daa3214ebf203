#include "support/ViewTemplateCheck.h"

#include "engine/assets/ViewBinding.h"
#include "engine/assets/ViewTemplate.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>
#include <system_error>

namespace testsupport {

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
    std::sort(files.begin(), files.end());
    std::map<std::string, std::shared_ptr<const engine::ViewTemplate>> templates;
    for (const auto& file : files) {
        std::string key = std::filesystem::relative(file, viewsFolder).replace_extension().generic_string();
        auto loaded = engine::ViewTemplate::Load(file, key);
        if (!loaded) {
            problems.push_back(loaded.ErrorText());
            continue;
        }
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
                problems.push_back(fmt::format("view class '{}' names template '{}', but {} does not exist", view->Name,
                                               view->TemplateKey, file.string()));
            }
            continue;
        }
        if (auto checked = engine::ViewClasses::CheckTemplate(*view, *it->second); !checked) {
            problems.push_back(checked.ErrorText());
        }
    }
    return problems;
}

} // namespace testsupport
