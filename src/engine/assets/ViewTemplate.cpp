/*
 * Turns the JSON text of a view template into a ViewTemplate and builds scene objects from one.
 * Load reads a file and passes its text to Parse, which walks the simdjson document, or an
 * nlohmann tree when simdjson rejects the text. TemplateReader then fills flat lists of nodes,
 * components and names, and resolves links between them once all nodes are known. Nodes,
 * components and links refer to each other by index, and a parent comes before its children, an
 * order that Instantiate needs. The first error is kept in the read context and ends the read.
 */
#include "engine/assets/ViewTemplate.h"

#include "engine/SceneObject.h"
#include "engine/assets/TemplateJsonAccess.h"

#include <fmt/format.h>

#include <array>
#include <cstring>
#include <fstream>
#include <sstream>

namespace engine {

// The first failure wins and later calls change nothing, so callers may unwind without guarding
// the message. When MakeNodePath is set, the path is built here, so a read that succeeds pays
// nothing for it. With where "component 'Text'" the message reads "source: node 'Root/Icon':
// component 'Text': ..."; an empty where leaves out its colon too.
void detail::TemplateReadContext::Fail(std::string_view where, std::string_view message) {
    if (!Error.empty()) {
        return;
    }
    if (MakeNodePath) {
        MakeNodePath(PathReader, NodePath);
    }
    Error = fmt::format("{}: node '{}': {}{}{}", Source, NodePath, where, where.empty() ? "" : ": ", message);
}

// Builds a ViewTemplate from its JSON tree; stops at the first error.
class TemplateReader {
public:
    // With a trace the node path is kept up to date as the read goes; without one the context gets
    // a callback and a pointer to this reader, to build the path when a message needs it.
    TemplateReader(std::string key, std::string source) : _result(std::make_shared<ViewTemplate>()) {
        _result->_key = std::move(key);
        _result->_source = std::move(source);
        _context.Source = _result->_source;
        _context.Trace = TemplateReadTrace::Current();
        if (!_context.Trace) {
            _context.MakeNodePath = &MakeNodePathOf;
            _context.PathReader = this;
        }
    }
    // The context may point back at this reader, so a copy would build its paths from the other
    // reader's state.
    TemplateReader(const TemplateReader&) = delete;
    TemplateReader& operator=(const TemplateReader&) = delete;

    Result<std::shared_ptr<const ViewTemplate>> Read(const TemplateJson& json) {
        Reserve(detail::TemplateJsonAccess::TapeWords(json));
        ReadNode(json, -1, 0);
        _context.MakeNodePath = nullptr; // a failing link names its node itself
        if (!_context.Failed()) {
            ResolveLinks();
        }
        if (_context.Failed()) {
            return MakeError(std::move(_context.Error));
        }
        // The result is moved out here and the error above, so a reader serves for one Read.
        return std::shared_ptr<const ViewTemplate>(std::move(_result));
    }

private:
    static constexpr int kMaxDepth = 128;

    void Fail(std::string_view message) { _context.Fail("", message); }

    // The lists are made about as long as the document's size suggests, rather than grown in doublings:
    // templates take 24 words of the parser's tape per component and 50 per node (the median), and rarely
    // fewer than 12 and 24 (the room made here).
    void Reserve(size_t tapeWords) {
        // A tape of 2400 words makes room for 200 components, 100 nodes and 800 bytes of names. A
        // tree counts as 0 words, so its lists grow as they are filled.
        ViewTemplate& t = *_result;
        const size_t components = tapeWords / 12, nodes = tapeWords / 24;
        t._nodes.reserve(nodes);
        t._names.reserve(nodes * 8);
        t._components.reserve(components);
        t._componentTypes.reserve(components);
        t._store.Reserve(components);
        _componentNodes.reserve(components);
    }

    // The node whose path a message names, when the context's path is made only for a message; -1 when the
    // context's path is as it stands.
    int _pathNode = -1;
    static void MakeNodePathOf(const void* reader, std::string& path) {
        const auto& self = *static_cast<const TemplateReader*>(reader);
        if (self._pathNode >= 0) {
            path = self.PathOf(self._pathNode);
        }
    }

    // Appends the node, then its components, then its children by recursion. This order gives a
    // parent a lower index than its children and keeps a node's components in one unbroken run of
    // the component list, which FirstComponent and ComponentCount describe.
    void ReadNode(const TemplateJson& json, int parent, int depth) {
        ViewTemplate& t = *_result;
        // The context's node path is the parent's on entry and again on a successful return (written as the
        // read goes while tracing, else made for a message from _pathNode).
        const bool tracing = _context.Trace != nullptr;
        std::string& path = _context.NodePath;
        const size_t parentLength = path.size();
        // For failures before this node has a name or an index: the path becomes the parent's plus
        // "/?", as in "Root/Frame/?", or "(root)" without a parent. Setting _pathNode to -1 keeps
        // the callback from replacing the path written here.
        auto failUnnamed = [&](std::string_view message) {
            if (!tracing) {
                path = parent >= 0 ? PathOf(parent) : std::string();
                _pathNode = -1;
            }
            if (parent < 0) {
                path = "(root)";
            } else {
                path += "/?";
            }
            Fail(message);
        };
        // The root has depth 0, so depth 128 still passes and 129 fails. The message names the
        // parent, since the path has not moved on to this node yet.
        if (depth > kMaxDepth) {
            Fail(fmt::format("nodes nested deeper than {}", kMaxDepth));
            return;
        }
        if (!detail::TemplateJsonAccess::IsObject(json)) {
            failUnnamed("a node must be a JSON object");
            return;
        }
        std::optional<TemplateJson> nameJson, activeJson, componentsJson, childrenJson;
        std::string_view unknownKey;
        bool unknown = false;
        // One pass: a key given twice keeps its last value, and the first unknown key is the one reported.
        detail::TemplateJsonAccess::ForEachRawMember(json, [&](size_t, std::string_view key, const TemplateJson& value) {
            if (detail::SameKey(key, "name")) {
                nameJson = value;
            } else if (detail::SameKey(key, "active")) {
                activeJson = value;
            } else if (detail::SameKey(key, "components")) {
                componentsJson = value;
            } else if (detail::SameKey(key, "children")) {
                childrenJson = value;
            } else if (!unknown) {
                // Kept for later: the error is raised once the node has its name, so that the
                // message can give its path.
                unknown = true;
                unknownKey = key;
            }
            return true;
        });
        std::string_view name; // in the parsed text, or in rootName
        // Declared out here because name may view it until the name is appended to _names.
        std::string rootName;
        if (nameJson) {
            const std::optional<std::string_view> text = detail::TemplateJsonAccess::String(*nameJson);
            // Link paths are split at '/' and their empty parts skipped, so FindNode could not
            // reach a node with such a name.
            if (!text || text->empty() || text->find('/') != std::string_view::npos) {
                failUnnamed("\"name\" must be a non-empty string without '/'");
                return;
            }
            name = *text;
        } else if (parent < 0) {
            // The root may go unnamed: the key "UI/Popup/Shop.prefab" names it "Shop".
            rootName = t._key.empty() ? std::string("Root") : ViewTemplate::GroupName(t._key);
            name = rootName;
        } else {
            failUnnamed("a child node needs a \"name\"");
            return;
        }

        const int index = static_cast<int>(t._nodes.size());
        // This reference holds until the next node is appended. The code after the name is stored
        // goes through the index instead, as reading a child can move the list.
        ViewTemplate::Node& node = t._nodes.emplace_back();
        node.Parent = parent;
        if (parent >= 0) {
            ++t._nodes[static_cast<size_t>(parent)].ChildCount;
        }
        if (tracing) {
            if (parent >= 0) {
                path += '/';
            }
            path += name;
        } else {
            _pathNode = index;
        }
        node.NameAt = static_cast<std::uint32_t>(t._names.size());
        // All names share one string, and a node stores an offset and a length, which stay right
        // when the string grows. After "Root", a child "Icon" gets NameAt 4 and NameSize 4.
        node.NameSize = static_cast<std::uint32_t>(name.size());
        t._names.append(name);
        if (parent < 0) {
            t._rootName.assign(name);
        }

        if (unknown) {
            Fail(fmt::format("unknown key \"{}\" (a node has \"name\", \"active\", \"components\", \"children\")",
                             unknownKey));
            return;
        }
        if (activeJson) {
            const std::optional<bool> active = detail::JsonBool(*activeJson);
            if (!active) {
                Fail("\"active\" must be true or false");
                return;
            }
            t._nodes[index].Active = *active;
        }
        // Set before the components are read, because ReadComponent looks for duplicates from here
        // to the end of the list. If 5 components came before and this node adds 2, it gets
        // FirstComponent 5 and ComponentCount 2.
        t._nodes[index].FirstComponent = static_cast<int>(t._components.size());
        if (componentsJson) {
            if (!detail::TemplateJsonAccess::IsObject(*componentsJson)) {
                Fail("\"components\" must be an object of component type -> fields");
                return;
            }
            detail::TemplateJsonAccess::ForEachMember(*componentsJson, [&](std::string_view type, const TemplateJson& fields) {
                ReadComponent(index, type, fields);
                return !_context.Failed();
            });
            if (_context.Failed()) {
                return;
            }
            t._nodes[index].ComponentCount = static_cast<int>(t._components.size()) - t._nodes[index].FirstComponent;
        }
        if (childrenJson) {
            if (!detail::JsonIsArray(*childrenJson)) {
                Fail("\"children\" must be an array of nodes");
                return;
            }
            detail::TemplateJsonAccess::ForEachItem(*childrenJson, [&](size_t, const TemplateJson& child) {
                ReadNode(child, index, depth + 1);
                return !_context.Failed();
            });
            if (_context.Failed()) {
                return;
            }
        }
        if (tracing) {
            path.resize(parentLength);
        } else {
            _pathNode = parent;
        }
    }

    // "Root/Frame/Icon" for a node.
    std::string PathOf(int node) const {
        const ViewTemplate& t = *_result;
        std::string path(t.NameOf(t._nodes[node]));
        // Each step goes to a lower index and the root's Parent is -1, so the climb ends.
        for (int n = t._nodes[node].Parent; n >= 0; n = t._nodes[n].Parent) {
            path = std::string(t.NameOf(t._nodes[n])) + "/" + path;
        }
        return path;
    }

    // The child lists, built once before the first link is resolved.
    void IndexChildren() {
        // Counts the children of each node one slot ahead, then adds the counts up into start
        // offsets. Parents -1, 0, 0, 1 give counts 0, 2, 1, 0, 0 and starts 0, 2, 3, 3, 3: node 0
        // owns slots 0 and 1 (nodes 1 and 2), node 1 owns slot 2 (node 3). The extra last entry
        // lets the last node use the same range test.
        const std::vector<ViewTemplate::Node>& nodes = _result->_nodes;
        _childStart.assign(nodes.size() + 1, 0);
        for (const ViewTemplate::Node& node : nodes) {
            if (node.Parent >= 0) {
                ++_childStart[node.Parent + 1];
            }
        }
        for (size_t i = 1; i < _childStart.size(); ++i) {
            _childStart[i] += _childStart[i - 1];
        }
        _childList.resize(nodes.size());
        // The next free slot of each parent. Nodes are placed in index order, so siblings keep the
        // order of the document.
        std::vector<int> filled(_childStart.begin(), _childStart.end() - 1);
        for (size_t i = 0; i < nodes.size(); ++i) {
            if (nodes[i].Parent >= 0) {
                _childList[filled[nodes[i].Parent]++] = static_cast<int>(i);
            }
        }
    }

    // Reads one component and adds it to the lists; if the type is a view, its bindings are
    // queued, since the nodes they name have not been read yet.
    void ReadComponent(int node, std::string_view typeName, const TemplateJson& fields) {
        ViewTemplate& t = *_result;
        const ComponentType* type = FindType(typeName);
        if (!type) {
            Fail(fmt::format("unknown component type '{}'", typeName));
            return;
        }
        if (!detail::TemplateJsonAccess::IsObject(fields)) {
            _context.Fail(fmt::format("component '{}'", typeName), "its fields must be a JSON object");
            return;
        }
        // Compared by type and not by name, over the components of this node, which are the last
        // ones in the list.
        for (int i = t._nodes[node].FirstComponent; i < static_cast<int>(t._components.size()); ++i) {
            if (t._componentTypes[i] == type) {
                Fail(fmt::format("component '{}' appears twice", typeName));
                return;
            }
        }
        // The index this component takes when it is pushed below; the queued bindings carry it.
        _context.CurrentComponent = static_cast<int>(t._components.size());
        ComponentPrototype* prototype = type->Read(fields, _context, t._store);
        if (_context.Failed()) {
            return;
        }
        // These three lists grow together and after a successful read, so one index means the same
        // component in each of them.
        t._components.push_back(prototype);
        t._componentTypes.push_back(type);
        _componentNodes.push_back(node);
        if (type->IsView) {
            for (const NodeLink& link : type->Bindings) {
                // The link is copied, so the Where written next changes the queued copy and leaves
                // the registered type as it was.
                _pendingBindings.push_back({_context.CurrentComponent, link});
                _pendingBindings.back().Link.Where =
                    fmt::format("view class '{}' (template '{}')", typeName, type->TemplateKey);
            }
        }
    }

    // A template names few types many times each: the last type seen with a name's key bit is tried first.
    [[gnu::always_inline]] const ComponentType* FindType(std::string_view name) {
        const unsigned bit = detail::KeyBit(name);
        // Two names can share a key bit, so the name itself is compared too before the remembered
        // type is used.
        if (const int last = _typeByBit[bit]; last >= 0 && detail::SameKey(_types[last].first, name)) {
            return _types[last].second;
        }
        return FindNewType(name, bit);
    }
    [[gnu::noinline]] const ComponentType* FindNewType(std::string_view name, unsigned bit) {
        // Reached for a name not seen yet, or one whose slot another name with the same bit has
        // taken. Either way a type that is found takes the slot, so a run of the same name is
        // quick again. An unknown name is not stored.
        for (size_t i = 0; i < _types.size(); ++i) {
            if (detail::SameKey(_types[i].first, name)) {
                _typeByBit[bit] = static_cast<int>(i);
                return _types[i].second;
            }
        }
        const ComponentType* type = ComponentReaders::Find(name);
        if (type) {
            _typeByBit[bit] = static_cast<int>(_types.size());
            _types.emplace_back(name, type);
        }
        return type;
    }

    // The node at `path` from node `from`, or -1.
    int FindNode(int from, std::string_view path) const {
        // An empty path gives the starting node itself. Empty parts are skipped, so "Frame//Icon"
        // finds the same node as "Frame/Icon".
        int node = from;
        while (!path.empty()) {
            const size_t slash = path.find('/');
            const std::string_view segment = path.substr(0, slash);
            path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
            if (segment.empty()) {
                continue;
            }
            int next = -1;
            // The first child with a matching name is taken for good: a later sibling of the same
            // name is not tried, even if the rest of the path fails under the first.
            for (int c = _childStart[node]; c < _childStart[node + 1]; ++c) {
                const int child = _childList[c];
                if (_result->NameOf(_result->_nodes[child]) == segment) {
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

    // No component exists in a scene while a template is read, so the test runs on the sample that
    // each prototype provides.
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
        // The owner is the node carrying the component and is used for messages; the search starts
        // at `from`, which is the root for a reference.
        const int owner = _componentNodes[pending.Component];
        // Messages are made only for a link that fails.
        auto fail = [&](const std::string& message) {
            // Read has cleared the path callback by now, so the path written here is the one that
            // Fail prints.
            _context.NodePath = PathOf(owner);
            _context.Fail(binding ? pending.Link.Where
                                  : fmt::format("component '{}': {}", t._componentTypes[pending.Component]->Name,
                                                pending.Link.Where),
                          message);
        };
        ViewTemplate::Link link;
        link.Component = pending.Component;
        for (const std::string& path : pending.Link.Paths) {
            const int target = FindNode(from, path);
            if (target < 0) {
                fail(fmt::format("no node '{}'{}", path,
                                 binding ? fmt::format(" under '{}'", PathOf(from)) : std::string()));
                return;
            }
            if (!HasTarget(target, pending.Link)) {
                fail(fmt::format("node '{}' has no {}", PathOf(target), pending.Link.TargetType));
                return;
            }
            link.Targets.push_back(target);
        }
        // The link goes in without its Source, and its index is noted beside the copy of its
        // NodeLink: entry i of _linkIsReference belongs to _references[i], and entry i of
        // _linkIsBinding to _bindings[i].
        t._links.push_back(std::move(link));
        (binding ? _linkIsBinding : _linkIsReference).push_back(static_cast<int>(t._links.size()) - 1);
        (binding ? t._bindings : t._references).push_back(pending.Link);
    }

    // References first, then bindings: a view may read what its children were given.
    void ResolveLinks() {
        // FindNode walks the lists built here, so this comes before any Resolve.
        IndexChildren();
        for (const auto& pending : _context.References) {
            Resolve(pending, 0, false);
            if (_context.Failed()) {
                return;
            }
        }
        for (const auto& pending : _pendingBindings) {
            // A binding's paths start at the node that carries the view, which may lie below the
            // root.
            Resolve(pending, _componentNodes[pending.Component], true);
            if (_context.Failed()) {
                return;
            }
        }
        // Pointers into _references and _bindings are taken now that both lists are full, since a
        // further push could move their elements. Neither list may grow after this.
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
    std::vector<std::pair<std::string_view, const ComponentType*>> _types; // names as the text gives them
    std::array<int, 64> _typeByBit = MakeNoTypes();                        // index in _types, or -1
    static std::array<int, 64> MakeNoTypes() {
        std::array<int, 64> none;
        // 0 is a valid index in _types, so empty slots need -1.
        none.fill(-1);
        return none;
    }
    std::vector<int> _childStart, _childList; // children of node n: _childList[_childStart[n] .. _childStart[n + 1])
    std::vector<int> _componentNodes;         // node of each component
    std::vector<detail::TemplateReadContext::PendingLink> _pendingBindings;
    std::vector<int> _linkIsReference, _linkIsBinding;
};

// Parses the text with simdjson and reads the template from the parser's document, or goes through
// the tree if that parse fails.
Result<std::shared_ptr<const ViewTemplate>> ViewTemplate::Parse(std::string_view text, std::string key,
                                                                std::string source) {
    // One parser per thread, kept warm; a read that starts another (a reader loading a template) gets its own.
    thread_local simdjson::dom::parser shared;
    thread_local bool sharedBusy = false;
    thread_local std::string padded;
    std::optional<simdjson::dom::parser> own;
    std::string ownText;
    // A simdjson parser owns the document its elements point into, and its next parse overwrites
    // it. A nested call on the shared parser would destroy what the outer reader is still walking.
    const bool nested = sharedBusy;
    simdjson::dom::parser& parser = nested ? own.emplace() : shared;
    std::string& buffer = nested ? ownText : padded;

    constexpr std::string_view bom = "\xEF\xBB\xBF";
    const std::string_view body = text.starts_with(bom) ? text.substr(bom.size()) : text;
    // The last argument of parse, false, tells simdjson not to copy the text. It may then read up
    // to SIMDJSON_PADDING bytes past the end, so the buffer needs that much spare capacity.
    buffer.reserve(body.size() + simdjson::SIMDJSON_PADDING);
    buffer.assign(body);
    simdjson::dom::element root;
    if (parser.parse(buffer.data(), buffer.size(), false).get(root) != simdjson::SUCCESS) {
        // The tree phrases the error as templates always have (and reads what only it accepts).
        return ParseThroughTree(text, std::move(key), std::move(source));
    }
    // Marked busy after the parse has succeeded, so the fallback return above has nothing to undo.
    sharedBusy = sharedBusy || !nested;
    // Clears the flag on every way out, exceptions included. A nested call leaves it set, since
    // the outer read still uses the shared parser.
    struct Release {
        bool Shared;
        ~Release() {
            if (Shared) {
                sharedBusy = false;
            }
        }
    } release{!nested};
    TemplateReader reader(std::move(key), std::move(source));
    return reader.Read(detail::TemplateJsonAccess::Of(root));
}

Result<std::shared_ptr<const ViewTemplate>> ViewTemplate::ParseThroughTree(std::string_view text, std::string key,
                                                                           std::string source) {
    // The reader works through a pointer to this tree, so the tree has to stay in place until Read
    // returns.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::ordered_json::exception& e) {
        std::string message = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, ..." -> "parse error at line 1, ..."
        if (const size_t close = message.find("] ");
            message.starts_with("[json.exception") && close != std::string::npos) {
            message.erase(0, close + 2);
        }
        return MakeError(fmt::format("{}: invalid JSON: {}", source, message));
    }
    TemplateReader reader(std::move(key), std::move(source));
    return reader.Read(detail::TemplateJsonAccess::Of(json));
}

// The file's path serves as the source named in messages.
Result<std::shared_ptr<const ViewTemplate>> ViewTemplate::Load(const std::filesystem::path& file, std::string key) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return MakeError(fmt::format("{}: cannot be read", file.string()));
    }
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file is no read error: its text is empty, and Parse reports it as invalid JSON.
    if (in.bad()) {
        return MakeError(fmt::format("{}: read error", file.string()));
    }
    return Parse(text.str(), std::move(key), file.string());
}

// "UI/Popup/Shop.prefab" becomes "UI/Popup/Shop"; an address without the suffix comes back
// unchanged. The match is case-sensitive.
std::string ViewTemplate::KeyFromAddress(std::string_view address) {
    constexpr std::string_view suffix = ".prefab";
    if (address.ends_with(suffix)) {
        address.remove_suffix(suffix.size());
    }
    return std::string(address);
}

// The last part of the key: "UI/Popup/Shop.prefab" gives "Shop", and a key without '/' is returned
// whole.
std::string ViewTemplate::GroupName(std::string_view keyOrAddress) {
    std::string key = KeyFromAddress(keyOrAddress);
    const size_t slash = key.rfind('/');
    return slash == std::string::npos ? key : key.substr(slash + 1);
}

bool ViewTemplate::RootHasType(std::string_view typeName) const {
    // A successful read has at least the root, at index 0, so front() is valid. Components of
    // child nodes do not count.
    const Node& root = _nodes.front();
    for (int i = root.FirstComponent; i < root.FirstComponent + root.ComponentCount; ++i) {
        if (_componentTypes[i]->Name == typeName) {
            return true;
        }
    }
    return false;
}

// Makes the objects and their components in index order, then assigns the links, then activates
// the root if the template has it active.
SceneObject* ViewTemplate::Instantiate(SceneObject* parent) const {
    std::vector<SceneObject*> made(_nodes.size());
    std::vector<Component*> components(_components.size());
    // Built under an inactive root, so that nothing wakes before the tree is complete and linked.
    SceneObject* root = SceneObject::Create(_rootName, parent);
    root->SetActive(false);
    for (size_t i = 0; i < _nodes.size(); ++i) {
        const Node& node = _nodes[i];
        SceneObject* object = root;
        if (i > 0) {
            // The parent's index is lower, so its object is already in made.
            object = SceneObject::Create(std::string(NameOf(node)), made[node.Parent]);
            if (!node.Active) {
                object->SetActive(false);
            }
        }
        made[i] = object;
        object->Reserve(node.ChildCount, node.ComponentCount);
        for (int c = node.FirstComponent; c < node.FirstComponent + node.ComponentCount; ++c) {
            // Stored under the template's component index, by which the links name their owner.
            components[c] = _components[c]->AddTo(*object);
        }
    }
    std::vector<SceneObject*> targets;
    // Links wait until all objects exist, as a component may refer to a node that comes later.
    // They run in the order ResolveLinks stored them, references before bindings.
    for (const Link& link : _links) {
        targets.clear();
        for (int target : link.Targets) {
            targets.push_back(made[target]);
        }
        link.Source->Assign(*components[link.Component], targets);
    }
    // A root that the template marks inactive stays inactive here, and turning it on is left to
    // the caller.
    if (_nodes.front().Active) {
        root->SetActive(true);
    }
    return root;
}

} // namespace engine
