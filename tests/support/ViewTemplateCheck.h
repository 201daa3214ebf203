#pragma once
// "A template and its view class never drift apart": reads every view template under a folder and
// checks each registered view class that names a template against it.
//
//   EXPECT_THAT(testsupport::CheckViewTemplates(QORVEL_SOURCE_DIR "/assets/views"), ::testing::IsEmpty());
//
// Register the view classes of the layer under test first (their registration function).

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

// One line per problem: a template that fails to read (bad JSON, unknown component, bad field or path,
// a view class member that does not bind), a view class whose template is missing, or a template whose
// root does not carry the class that names it. Empty when everything fits.
std::vector<std::string> CheckViewTemplates(const std::filesystem::path& viewsFolder);

} // namespace testsupport
