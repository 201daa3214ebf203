#pragma once
// View classes: components that name their view template and bind members to its nodes by path.
//
//   class RewardListPopup : public engine::Component {
//   public:
//       static void DescribeBindings(engine::ViewBindings<RewardListPopup>& b) {
//           b.Bind(&RewardListPopup::_title, "Frame/Title");        // an engine::Text* member
//           b.Bind(&RewardListPopup::_goEmpty, "Frame/Empty");      // a SceneObject* member: the node
//           b.Bind(&RewardListPopup::_slots, {"Slots/0", "Slots/1"});
//       }
//   private:
//       engine::Text* _title = nullptr; ...
//   };
//   engine::ViewClasses::Register<RewardListPopup>("RewardListPopup", "UI/Popup/RewardListPopup");
//
// A template that carries a view class is checked when it loads: a bound path that names no node,
// or a node without a component of the member's type, fails the load with the class, the template
// and the path. Instantiating the template then fills the members before any Awake runs.

#include "engine/Result.h"
#include "engine/assets/ComponentReaders.h"

#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class ViewTemplate;

template <class View> class ViewBindings {
public:
    // Binds `member` to the node at `path` from the view's node ("" is that node): the node itself for a
    // SceneObject* member, else its component of the member's type.
    template <class X, class Base>
    requires std::is_base_of_v<Base, View> ViewBindings& Bind(X* Base::*member, std::string path) {
        NodeLink link = detail::MakeLink<X>({std::move(path)}, false);
        link.Assign = [member](Component& view, const std::vector<SceneObject*>& nodes) {
            static_cast<View&>(view).*member = detail::ResolveTarget<X>(nodes[0]);
        };
        Links.push_back(std::move(link));
        return *this;
    }
    // Binds a list member to the nodes at `paths`, in order.
    template <class X, class Base>
    requires std::is_base_of_v<Base, View> ViewBindings& Bind(std::vector<X*> Base::*member,
                                                              std::vector<std::string> paths) {
        NodeLink link = detail::MakeLink<X>(std::move(paths), true);
        link.Assign = [member](Component& view, const std::vector<SceneObject*>& nodes) {
            std::vector<X*> targets;
            targets.reserve(nodes.size());
            for (SceneObject* node : nodes) {
                targets.push_back(detail::ResolveTarget<X>(node));
            }
            static_cast<View&>(view).*member = std::move(targets);
        };
        Links.push_back(std::move(link));
        return *this;
    }

    std::vector<NodeLink> Links;
};

class ViewClasses {
public:
    // Registers View as the component type `name` of templates, naming the template `templateKey`
    // (empty for a view without its own template). View::DescribeBindings(ViewBindings<View>&), when
    // declared, lists its bound members; `read` reads fields of its own, like any component reader.
    template <class View>
    static void Register(std::string name, std::string templateKey, ComponentReaders::Reader<View> read = {}) {
        ComponentType type;
        type.Name = name;
        type.Type = typeid(View);
        type.Read = ComponentReaders::MakeRead<View>(std::move(name), std::move(read));
        type.IsView = true;
        type.TemplateKey = std::move(templateKey);
        if constexpr (requires(ViewBindings<View> & b) { View::DescribeBindings(b); }) {
            ViewBindings<View> bindings;
            View::DescribeBindings(bindings);
            for (NodeLink& link : bindings.Links) {
                link.Where = "view class '" + type.Name + "'";
            }
            type.Bindings = std::move(bindings.Links);
        }
        ComponentReaders::Add(std::move(type));
    }

    // Every registered view class.
    static std::vector<const ComponentType*> All();

    // Binds the members of `view` (a registered view class) to the nodes under its object. A missing
    // node or component is logged (class, root, path) and returned as an error; nothing is assigned then.
    static Result<void> Bind(Component& view);

    // Checks that the template's root carries the view class and that its members bind there.
    static Result<void> CheckTemplate(const ComponentType& view, const ViewTemplate& viewTemplate);
};

} // namespace engine
