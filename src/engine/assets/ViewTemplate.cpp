#include "engine/assets/ViewTemplate.h"

#include "engine/SceneObject.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

namespace engine {

void detail::TemplateReadContext::Fail(std::string_view where, std::string_view message) {
    if (!Error.empty()) {
        return;
    }
    Error = fmt::format("{}: node '{}': {}{}{}", Source, NodePath, where, where.empty() ? "" : ": ", message);
}

// Builds a ViewTemplate from its JSON tree; stops at the first error.
class TemplateReader {
public:
    TemplateReader(std::string key, std::string source) : _result(std::make_shared<ViewTemplate>()) {
        _result->_key = std::move(key);
        _result->_source = std::move(source);
        _context.Source = _result->_source;
    }

    Result<std::shared_ptr<const ViewTemplate>> Read(const TemplateJson& json) {
        ReadNode(json, -1, 0);
        if (!_context.Failed()) {
            ResolveLinks();
        }
        if (_context.Failed()) {
            return MakeError(std::move(_context.Error));
        }
        return std::shared_ptr<const ViewTemplate>(std::move(_result));
    }

private:
    static constexpr int kMaxDepth = 128;

    void Fail(std::string_view message) { _context.Fail("", message); }

    void ReadNode(const TemplateJson& json, int parent, int depth) {
        ViewTemplate& t = *_result;
        const std::string parentPath = parent < 0 ? std::string() : _paths[parent];
        if (depth > kMaxDepth) {
            _context.NodePath = parentPath;
            Fail(fmt::format("nodes nested deeper than {}", kMaxDepth));
            return;
        }
        if (!json.is_object()) {
            _context.NodePath = parent < 0 ? std::string("(root)") : parentPath + "/?";
            Fail("a node must be a JSON object");
            return;
        }
        std::string name;
        if (auto it = json.find("name"); it != json.end()) {
            if (!it->is_string() || it->get_ref<const std::string&>().empty() ||
                it->get_ref<const std::string&>().find('/') != std::string::npos) {
                _context.NodePath = parent < 0 ? std::string("(root)") : parentPath + "/?";
                Fail("\"name\" must be a non-empty string without '/'");
                return;
            }
            name = it->get<std::string>();
        } else if (parent < 0) {
            name = t._key.empty() ? std::string("Root") : ViewTemplate::GroupName(t._key);
        } else {
            _context.NodePath = parentPath + "/?";
            Fail("a child node needs a \"name\"");
            return;
        }

        const int index = static_cast<int>(t._nodes.size());
        ViewTemplate::Node& node = t._nodes.emplace_back();
        node.Name = name;
        node.Parent = parent;
        _paths.push_back(parent < 0 ? name : parentPath + "/" + name);
        _children.emplace_back();
        if (parent >= 0) {
            _children[parent].push_back(index);
        }
        _context.NodePath = _paths[index];

        for (const auto& item : json.items()) {
            const std::string& key = item.key();
            if (key != "name" && key != "active" && key != "components" && key != "children") {
                Fail(fmt::format("unknown key \"{}\" (a node has \"name\", \"active\", \"components\", \"children\")",
                                 key));
                return;
            }
        }
        if (auto it = json.find("active"); it != json.end()) {
            if (!it->is_boolean()) {
                Fail("\"active\" must be true or false");
                return;
            }
            t._nodes[index].Active = it->get<bool>();
        }
        if (auto it = json.find("components"); it != json.end()) {
            if (!it->is_object()) {
                Fail("\"components\" must be an object of component type -> fields");
                return;
            }
            t._nodes[index].FirstComponent = static_cast<int>(t._components.size());
            for (const auto& component : it->items()) {
                ReadComponent(index, component.key(), component.value());
                if (_context.Failed()) {
                    return;
                }
            }
            t._nodes[index].ComponentCount = static_cast<int>(t._components.size()) - t._nodes[index].FirstComponent;
        } else {
            t._nodes[index].FirstComponent = static_cast<int>(t._components.size());
        }
        if (auto it = json.find("children"); it != json.end()) {
            if (!it->is_array()) {
                Fail("\"children\" must be an array of nodes");
                return;
            }
            for (const auto& child : *it) {
                ReadNode(child, index, depth + 1);
                if (_context.Failed()) {
                    return;
                }
            }
        }
    }

    void ReadComponent(int node, const std::string& typeName, const TemplateJson& fields) {
        ViewTemplate& t = *_result;
        const ComponentType* type = ComponentReaders::Find(typeName);
        if (!type) {
            Fail(fmt::format("unknown component type '{}'", typeName));
            return;
        }
        if (!fields.is_object()) {
            _context.Fail(fmt::format("component '{}'", typeName), "its fields must be a JSON object");
            return;
        }
        for (int i = t._nodes[node].FirstComponent; i < static_cast<int>(t._components.size()); ++i) {
            if (t._componentTypes[i] == typeName) {
                Fail(fmt::format("component '{}' appears twice", typeName));
                return;
            }
        }
        _context.CurrentComponent = static_cast<int>(t._components.size());
        std::unique_ptr<ComponentPrototype> prototype = type->Read(fields, _context);
        if (_context.Failed()) {
            return;
        }
        t._components.push_back(std::move(prototype));
        t._componentTypes.push_back(typeName);
        _componentNodes.push_back(node);
        if (type->IsView) {
            for (const NodeLink& link : type->Bindings) {
                _pendingBindings.push_back({_context.CurrentComponent, link});
                _pendingBindings.back().Link.Where =
                    fmt::format("view class '{}' (template '{}')", typeName, type->TemplateKey);
            }
        }
    }

    // The node at `path` from node `from`, or -1.
    int FindNode(int from, std::string_view path) const {
        int node = from;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (segment.empty()) {
                continue;
            }
            int next = -1;
            for (int child : _children[node]) {
                if (_result->_nodes[child].Name == segment) {
                    next = child;
                    break;
                }
            }
            if (next < 0) {
                return -1;
            }
            node = next;
        }
        return node;
    }

    bool HasTarget(int node, const NodeLink& link) const {
        if (!link.IsTarget) {
            return true;
        }
        const ViewTemplate::Node& n = _result->_nodes[node];
        for (int i = n.FirstComponent; i < n.FirstComponent + n.ComponentCount; ++i) {
            if (link.IsTarget(_result->_components[i]->Sample())) {
                return true;
            }
        }
        return false;
    }

    // Resolves `pending` from node `from`; on error names the owner's node and component.
    void Resolve(const detail::TemplateReadContext::PendingLink& pending, int from, bool binding) {
        ViewTemplate& t = *_result;
        const int owner = _componentNodes[pending.Component];
        _context.NodePath = _paths[owner];
        const std::string where =
            binding ? pending.Link.Where
                    : fmt::format("component '{}': {}", t._componentTypes[pending.Component], pending.Link.Where);
        ViewTemplate::Link link;
        link.Component = pending.Component;
        for (const std::string& path : pending.Link.Paths) {
            const int target = FindNode(from, path);
            if (target < 0) {
                _context.Fail(where, fmt::format("no node '{}'{}", path,
                                                 binding ? fmt::format(" under '{}'", _paths[from]) : std::string()));
                return;
            }
            if (!HasTarget(target, pending.Link)) {
                _context.Fail(where, fmt::format("node '{}' has no {}", _paths[target], pending.Link.TargetType));
                return;
            }
            link.Targets.push_back(target);
        }
        t._links.push_back(std::move(link));
        (binding ? _linkIsBinding : _linkIsReference).push_back(static_cast<int>(t._links.size()) - 1);
        (binding ? t._bindings : t._references).push_back(pending.Link);
    }

    // References first, then bindings: a view may read what its children were given.
    void ResolveLinks() {
        for (const auto& pending : _context.References) {
            Resolve(pending, 0, false);
            if (_context.Failed()) {
                return;
            }
        }
        for (const auto& pending : _pendingBindings) {
            Resolve(pending, _componentNodes[pending.Component], true);
            if (_context.Failed()) {
                return;
            }
        }
        ViewTemplate& t = *_result;
        for (size_t i = 0; i < _linkIsReference.size(); ++i) {
            t._links[_linkIsReference[i]].Source = &t._references[i];
        }
        for (size_t i = 0; i < _linkIsBinding.size(); ++i) {
            t._links[_linkIsBinding[i]].Source = &t._bindings[i];
        }
    }

    std::shared_ptr<ViewTemplate> _result;
    detail::TemplateReadContext _context;
    std::vector<std::string> _paths;         // node path of each node, for messages
    std::vector<std::vector<int>> _children; // child indices of each node
    std::vector<int> _componentNodes;        // node of each component
    std::vector<detail::TemplateReadContext::PendingLink> _pendingBindings;
    std::vector<int> _linkIsReference, _linkIsBinding;
};

Result<std::shared_ptr<const ViewTemplate>> ViewTemplate::Parse(std::string_view text, std::string key,
                                                                std::string source) {
    TemplateJson json;
    try {
        json = TemplateJson::parse(text);
    } catch (const TemplateJson::exception& e) {
        std::string message = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        if (const size_t close = message.find("] ");
            message.starts_with("[json.exception") && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        return MakeError(fmt::format("{}: invalid JSON: {}", source, message));
    }
    TemplateReader reader(std::move(key), std::move(source));
    return reader.Read(json);
}

Result<std::shared_ptr<const ViewTemplate>> ViewTemplate::Load(const std::filesystem::path& file, std::string key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return MakeError(fmt::format("{}: cannot be read", file.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        return MakeError(fmt::format("{}: read error", file.string()));
    }
    return Parse(text.str(), std::move(key), file.string());
}

std::string ViewTemplate::KeyFromAddress(std::string_view address) {
    constexpr std::string_view suffix = ".prefab";
    if (address.ends_with(suffix)) {
        address.remove_suffix(suffix.size());
    }
    return std::string(address);
}

std::string ViewTemplate::GroupName(std::string_view keyOrAddress) {
    std::string key = KeyFromAddress(keyOrAddress);
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

bool ViewTemplate::RootHasType(std::string_view typeName) const {
    const Node& root = _nodes.front();
    for (int i = root.FirstComponent; i < root.FirstComponent + root.ComponentCount; ++i) {
        if (_componentTypes[i] == typeName) {
            return true;
        }
    }
    return false;
}

SceneObject* ViewTemplate::Instantiate(SceneObject* parent) const {
    std::vector<SceneObject*> made(_nodes.size());
    std::vector<Component*> components(_components.size());
    // Built under an inactive root, so that nothing wakes before the tree is complete and linked.
    SceneObject* root = SceneObject::Create(_nodes.front().Name, parent);
    root->SetActive(false);
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        SceneObject* object = root;
        if (i > 0) {
            object = SceneObject::Create(node.Name, made[node.Parent]);
            if (!node.Active) {
                object->SetActive(false);
            }
        }
        made[i] = object;
        for (int c = node.FirstComponent; c < node.FirstComponent + node.ComponentCount; ++c) {
            components[c] = _components[c]->AddTo(*object);
        }
    }
    std::vector<SceneObject*> targets;
    for (const Link& link : _links) {
        targets.clear();
        for (int target : link.Targets) {
            targets.push_back(made[target]);
        }
        link.Source->Assign(*components[link.Component], targets);
    }
    if (_nodes.front().Active) {
        root->SetActive(true);
    }
    return root;
}

} // namespace engine
