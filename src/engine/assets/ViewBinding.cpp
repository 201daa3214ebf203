/*
 * Lists the registered view classes, fills a view's bound members from the scene tree, and checks
 * that a template's root carries its view class. Bind looks up the component's registered type,
 * resolves that type's links from the view's object, then passes each link's nodes to its Assign
 * function. The type tables belong to ComponentReaders; the logger is the one thing kept here. A
 * failure in Bind is both logged and returned, while CheckTemplate returns its error without
 * logging it.
 */
#include "engine/assets/ViewBinding.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/ViewTemplate.h"

#include <typeinfo>

namespace engine {
namespace {

inline const Logger AssetLog{"assets"};

// A link without an IsTarget test accepts any node; otherwise one component that passes the test
// is enough. TemplateReader::HasTarget puts the same question to a template's prototypes.
bool HasTarget(const SceneObject& node, const NodeLink& link) {
    if (!link.IsTarget) {
        return true;
    }
    for (int i = 0; i < node.ComponentCount(); ++i) {
        if (link.IsTarget(*node.ComponentAt(i))) {
            return true;
        }
    }
    return false;
}

} // namespace

std::vector<const ComponentType*> ViewClasses::All() {
    std::vector<const ComponentType*> views;
    for (const ComponentType* type : ComponentReaders::All()) {
        if (type->IsView) {
            views.push_back(type);
        }
    }
    return views;
}

Result<void> ViewClasses::Bind(Component& view) {
    const ComponentType* type = ComponentReaders::FindType(typeid(view));
    if (!type || !type->IsView) {
        std::string message = fmt::format("{} is not a registered view class", ComponentTypeName(typeid(view)));
        AssetLog.Error(message, &view);
        return MakeError(std::move(message));
    }
    SceneObject* owner = view.Owner();
    if (!owner) {
        std::string message = fmt::format("view class '{}' cannot bind: it is on no object", type->Name);
        AssetLog.Error(message);
        return MakeError(std::move(message));
    }
    // Check every member first, so that a failure assigns nothing.
    std::vector<std::vector<SceneObject*>> resolved;
    // Entry i holds the nodes of Bindings[i], in the order of that link's paths.
    resolved.reserve(type->Bindings.size());
    for (const NodeLink& link : type->Bindings) {
        std::vector<SceneObject*>& nodes = resolved.emplace_back();
        for (const std::string& path : link.Paths) {
            SceneObject* node = owner->Find(path);
            std::string problem;
            if (!node) {
                problem = fmt::format("no node '{}'", path);
            } else if (!HasTarget(*node, link)) {
                problem = fmt::format("node '{}' has no {}", path, link.TargetType);
            }
            if (!problem.empty()) {
                std::string message = fmt::format("view class '{}' (template '{}') under '{}': {}", type->Name,
                                                  type->TemplateKey, owner->Path(), problem);
                AssetLog.Error(message, &view);
                return MakeError(std::move(message));
            }
            nodes.push_back(node);
        }
    }
    // Every path has been found by now, so each list is as long as its link's Paths and holds no
    // null.
    for (size_t i = 0; i < resolved.size(); ++i) {
        type->Bindings[i].Assign(view, resolved[i]);
    }
    return {};
}

Result<void> ViewClasses::CheckTemplate(const ComponentType& view, const ViewTemplate& viewTemplate) {
    // The bindings themselves were checked when the template was read; what is left is that the
    // template is the class's own.
    if (!viewTemplate.RootHasType(view.Name)) {
        return MakeError(fmt::format("{}: view class '{}' names template '{}', whose root '{}' does not carry it",
                                     viewTemplate.Source(), view.Name, view.TemplateKey, viewTemplate.RootName()));
    }
    return {};
}

} // namespace engine
