// View templates: any text reads into a template or fails with one message that names its source, the same
// through the parser and through a tree of the text. A template that reads instantiates into a tree of exactly
// its nodes, which is then destroyed.

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

int CountNodes(const engine::SceneObject* node) {
    int count = 1;
    for (int i = 0; i < node->ChildCount(); ++i) {
        count += CountNodes(node->Child(i));
    }
    return count;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        engine::Log::SetStderr(false); // broken inputs log by design (also under a fuzzer's own main)
        return true;
    }();
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    auto result = engine::ViewTemplate::Parse(text, "UI/Fuzz", "fuzz.json");
    auto tree = engine::ViewTemplate::ParseThroughTree(text, "UI/Fuzz", "fuzz.json");
    if (result.Ok() != tree.Ok() || (!result && result.ErrorText() != tree.ErrorText()) ||
        (result && (result.Value()->NodeCount() != tree.Value()->NodeCount() ||
                    result.Value()->RootName() != tree.Value()->RootName()))) {
        std::abort();
    }
    if (!result) {
        const std::string& error = result.ErrorText();
        if (!error.starts_with("fuzz.json: ") || error.size() <= std::string_view("fuzz.json: ").size()) {
            std::abort();
        }
        return 0;
    }
    const engine::ViewTemplate& view = *result.Value();
    if (view.NodeCount() < 1 || view.RootName().empty()) {
        std::abort();
    }
    engine::Engine eng;
    engine::SceneObject* root = view.Instantiate();
    if (!root || root->Name() != view.RootName() || CountNodes(root) != view.NodeCount()) {
        std::abort();
    }
    engine::DestroyImmediate(root);
    return 0;
}
