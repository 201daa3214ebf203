#pragma once
// Binding a bound widget (TextEX, ImageEX) to the observable field its valueId names on the nearest view.

#include "app/UIViewController.h"
#include "engine/Object.h"
#include "ui/UIProperty.h"
#include "ui/UIVariables.h"

#include <string_view>

// A field holding a reference to the widget's component type receives the widget itself and nothing is
// subscribed; a field of type Value is subscribed and its current value applied at once. Without a view or
// such a field, nothing happens. The returned subscription ends the binding when it goes.
template <class Component, class Value, class Widget>
PropertyChangedSubscription BindToViewField(Widget& widget, std::string_view valueId) {
    auto* view = widget.template GetComponentInParent<UIViewController>(true);
    if (!view) {
        return {};
    }
    UIPropertyBase* field = UIVariables::Find(*view, valueId);
    if (!field) {
        return {};
    }
    if (auto* holder = dynamic_cast<UIProperty<engine::Ref<Component>>*>(field)) {
        holder->SetValue(engine::Ref<Component>(&widget));
        return {};
    }
    auto* value = dynamic_cast<UIProperty<Value>*>(field);
    if (!value) {
        return {};
    }
    PropertyChangedSubscription binding = value->AddPropertyChanged(
        [self = engine::Ref<Widget>(&widget)](const UIPropertyBase& sender, const PropertyChangedEventArgs& args) {
            if (Widget* bound = self.Get()) {
                bound->PropertyChanged(sender, args);
            }
        });
    widget.PropertyChanged(*value, {"Value"});
    return binding;
}
