#pragma once
// The observable fields of view classes, by name, for the widgets that bind to them (TextEX, ImageEX):
//
//   UIVariables::Register<SkillAlertPopup>("SkillName", &SkillAlertPopup::SkillName, {"스킬이름"});
//
// A field is looked up on the view's actual class, by exact, case-sensitive name. The attribute's tooltip is
// editor information; it changes nothing at run time. Registration is main-thread only, at start-up.

#include "engine/Component.h"
#include "ui/UIProperty.h"

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

// Marks a field for the template editor.
struct UIVariableAttribute {
    std::string tooltip;
};

class UIVariables {
public:
    struct Field {
        std::string Name;
        UIVariableAttribute Attribute;
        std::function<UIPropertyBase*(engine::Component&)> Get;
    };

    template <class View, class P>
    requires std::is_base_of_v<UIPropertyBase, P>
    static void Register(std::string name, P View::*member, UIVariableAttribute attribute = {}) {
        Add(typeid(View), Field{std::move(name), std::move(attribute), [member](engine::Component& view) {
                                    return static_cast<UIPropertyBase*>(&(static_cast<View&>(view).*member));
                                }});
    }

    // The field `name` of the view's actual class; null when the class has no such field registered.
    static UIPropertyBase* Find(engine::Component& view, std::string_view name);
    // The fields registered for exactly this class.
    static const std::vector<Field>* FieldsOf(std::type_index type);

private:
    static void Add(std::type_index type, Field field);
};
