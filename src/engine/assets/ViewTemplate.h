#pragma once
// View templates: a tree of named nodes with their components, read once from a JSON file
// ("assets/views/<key>.json", format in docs/view-templates.md) and instantiated any number of times.
//
// Reading checks everything an instance will need: component types, their fields, the node paths
// that references and view bindings name. Any error fails the read with the file, the node path and
// the problem; nothing half-read is returned. Instantiating builds a fresh tree every time.

#include "engine/Result.h"
#include "engine/assets/ComponentReaders.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;

class ViewTemplate {
public:
    // Reads a template from JSON text. `key` is its template key, `source` names it in messages.
    static Result<std::shared_ptr<const ViewTemplate>> Parse(std::string_view text, std::string key,
                                                             std::string source);
    // The same read from an nlohmann tree built of the text, the way templates were read before; kept to
    // compare the two readers, and taken for a text the parser refuses, so that its error reads as before.
    static Result<std::shared_ptr<const ViewTemplate>> ParseThroughTree(std::string_view text, std::string key,
                                                                        std::string source);
    // Reads the template file `file`.
    static Result<std::shared_ptr<const ViewTemplate>> Load(const std::filesystem::path& file, std::string key);

    // "UI/Popup/RewardListPopup.prefab" -> "UI/Popup/RewardListPopup" (an address without the suffix is a key).
    static std::string KeyFromAddress(std::string_view address);
    // The pool group of a key or address: its last part after "/", without ".prefab".
    static std::string GroupName(std::string_view keyOrAddress);

    const std::string& Key() const { return _key; }
    const std::string& Source() const { return _source; }
    const std::string& RootName() const { return _rootName; }
    int NodeCount() const { return static_cast<int>(_nodes.size()); }

    // A fresh copy of the tree under `parent` (a root of the active scene when null). Its nodes keep the
    // template's active flags; references and view members are set before any component wakes.
    SceneObject* Instantiate(SceneObject* parent = nullptr) const;

    // The prototypes of type T (subclasses count), depth first: reading a template without making it.
    template <class T> std::vector<const T*> Prototypes() const {
        std::vector<const T*> found;
        for (const auto& prototype : _components) {
            if (auto* t = dynamic_cast<const T*>(&prototype->Sample())) {
                found.push_back(t);
            }
        }
        return found;
    }
    // The root's prototype of type T, or null.
    template <class T> const T* RootPrototype() const {
        const Node& root = _nodes.front();
        for (int i = root.FirstComponent; i < root.FirstComponent + root.ComponentCount; ++i) {
            if (auto* t = dynamic_cast<const T*>(&_components[i]->Sample())) {
                return t;
            }
        }
        return nullptr;
    }
    // True when the root carries a component registered as `typeName`.
    bool RootHasType(std::string_view typeName) const;

private:
    friend class TemplateReader;

    // Trivially copied as the list grows: the name is a span of _names.
    struct Node {
        std::uint32_t NameAt = 0;
        std::uint32_t NameSize = 0;
        bool Active = true;
        int Parent = -1;
        int FirstComponent = 0;
        int ComponentCount = 0;
        int ChildCount = 0;
    };
    // A reference or a view binding, resolved to node indices.
    struct Link {
        int Component = 0;        // flat component index of the owner
        std::vector<int> Targets; // node indices
        const NodeLink* Source = nullptr;
    };

    std::string _key;
    std::string _source;
    std::string_view NameOf(const Node& node) const { return {_names.data() + node.NameAt, node.NameSize}; }

    std::vector<Node> _nodes; // depth first: a parent comes before its children
    std::string _names;       // the nodes' names, one after another
    std::string _rootName;
    PrototypeStore _store;                        // owns the prototypes
    std::vector<ComponentPrototype*> _components; // depth first, in each node's order
    // The registered type of each component (registrations live as long as the program, a replaced reader
    // keeping its entry).
    std::vector<const ComponentType*> _componentTypes;
    std::vector<NodeLink> _references;
    std::vector<NodeLink> _bindings;
    std::vector<Link> _links;
};

} // namespace engine
