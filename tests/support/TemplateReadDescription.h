#pragma once
// What a template read produced, as text to compare two readers by: the error, or the node tree of a copy
// (names, active flags, components with their enabled flags) followed by every field the component readers
// asked for with the value they were handed.
//
//   EXPECT_EQ(testsupport::FirstDifference(DescribeTemplateRead(text, key, Reader::Parser),
//                                          DescribeTemplateRead(text, key, Reader::Tree)), "");

#include <string>
#include <string_view>

namespace testsupport {

enum class TemplateReader { Parser, Tree };

// Needs a running engine (the copy is made under an inactive parent, so nothing in it wakes).
std::string DescribeTemplateRead(std::string_view text, const std::string& key, TemplateReader reader);

// "" when equal, else the first line that differs in each ("line 12: <a> | <b>").
std::string FirstDifference(std::string_view a, std::string_view b);

} // namespace testsupport
