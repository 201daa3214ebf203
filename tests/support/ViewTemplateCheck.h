#pragma once
// "A template and its view class never drift apart": reads every view template under a folder and
// checks each registered view class that names a template against it.
//
//   EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views"), ::testing::IsEmpty());
//   EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views", {"Shop_Root"}), IsEmpty());
//
// Register the view classes of the layer under test first (their registration function).

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
} // namespace engine

namespace testsupport {

// One line per problem: a template that fails to read (bad JSON, unknown component, bad field or path,
// a view class member that does not bind), a view class whose template is missing, or a template whose
// root does not carry the class that names it. Empty when everything fits.
std::vector<std::string> CheckViewTemplates(const std::filesystem::path& viewsFolder);

// The same check for the templates `keys` alone (exact keys, as "Common/Popup" for Common/Popup.json) and the view
// classes naming them; other templates are not read. A listed key with no template file is a problem, and so is
// an empty list, so that a wrong key cannot make the check pass without checking anything.
std::vector<std::string> CheckViewTemplates(const std::filesystem::path& viewsFolder,
                                            const std::vector<std::string>& keys);

// At 1280x720, 1920x1080 and 2436x1125 in turn: `view` covers the screen and each of its direct children lies
// inside it (failures name `label`, the child and the width). Leaves the screen at its default size.
void ExpectFitsPhoneScreens(engine::SceneObject* view, std::string_view label);

} // namespace testsupport
