/*
 * Turns the result of reading a template into text, so that two ways of reading can be compared
 * line by line. DescribeTemplateRead reads with the chosen reader while a trace is collected,
 * makes a copy of the template, walks the copy depth first and appends the trace. FirstDifference
 * then cuts two such texts down to the first line on which they part.
 */
#include "support/TemplateReadDescription.h"

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/assets/TemplateFields.h"
#include "engine/assets/ViewTemplate.h"

#include <fmt/format.h>

#include <typeinfo>

namespace testsupport {
namespace {

void DescribeNode(const engine::SceneObject& node, int depth, std::string& out) {
    // The empty string padded to depth * 2 makes the indent: a node at depth 2 starts after four
    // spaces.
    out += fmt::format("{:{}}{} active={}", "", depth * 2, node.Name(), node.ActiveSelf());
    for (engine::Component* component : node.GetComponents<engine::Component>()) {
        out += fmt::format(" {}{}", engine::ComponentTypeName(typeid(*component)), component->Enabled() ? "" : "(off)");
    }
    out += '\n';
    for (int i = 0; i < node.ChildCount(); ++i) {
        DescribeNode(*node.Child(i), depth + 1, out);
    }
}

} // namespace

std::string DescribeTemplateRead(std::string_view text, const std::string& key, TemplateReader reader) {
    std::string trace;
    // The tracing object lives only inside this lambda, so it is gone before the copy is made
    // below, and the trace text is complete when it is used.
    auto read = [&] {
        engine::TemplateReadTrace tracing(trace);
        return reader == TemplateReader::Parser ? engine::ViewTemplate::Parse(text, key, key + ".json")
                                                : engine::ViewTemplate::ParseThroughTree(text, key, key + ".json");
    }();
    if (!read) {
        return "error: " + read.ErrorText() + "\n" + trace;
    }
    std::string out = fmt::format("nodes={}\n", read.Value()->NodeCount());
    engine::SceneObject* parent = engine::SceneObject::Create("DescribeTemplateRead");
    parent->SetActive(false);
    engine::SceneObject* copy = read.Value()->Instantiate(parent);
    DescribeNode(*copy, 0, out);
    // The copy hangs under parent and goes with it, so its description has to be finished before
    // this line.
    engine::Object::DestroyImmediate(parent);
    return out + trace;
}

std::string FirstDifference(std::string_view a, std::string_view b) {
    if (a == b) {
        return "";
    }
    size_t line = 1;
    while (true) {
        const size_t endA = a.find('\n');
        const size_t endB = b.find('\n');
        const std::string_view lineA = a.substr(0, endA);
        const std::string_view lineB = b.substr(0, endB);
        if (lineA != lineB || endA == std::string_view::npos || endB == std::string_view::npos) {
            return fmt::format("line {}: {} | {}", line, lineA, lineB);
        }
        a.remove_prefix(endA + 1);
        b.remove_prefix(endB + 1);
        ++line;
    }
}

} // namespace testsupport
