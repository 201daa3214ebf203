/*
 * Maps a view's runtime class and a field name to a pointer to that property. Add fills a
 * per-class list and Find searches it.
 */
#include "ui/UIVariables.h"

#include <map>
#include <typeinfo>

namespace {
std::map<std::type_index, std::vector<UIVariables::Field>>& Registry() {
    static std::map<std::type_index, std::vector<UIVariables::Field>> registry;
    return registry;
}
} // namespace

void UIVariables::Add(std::type_index type, Field field) {
    auto& fields = Registry()[type];
    for (Field& existing : fields) {
        if (existing.Name == field.Name) {
            // Registering a name again replaces the earlier field in its place.
            existing = std::move(field);
            return;
        }
    }
    fields.push_back(std::move(field));
}

const std::vector<UIVariables::Field>* UIVariables::FieldsOf(std::type_index type) {
    const auto& registry = Registry();
    // Uses find rather than [], so a lookup adds no entry for an unknown class.
    const auto it = registry.find(type);
    return it == registry.end() ? nullptr : &it->second;
}

UIPropertyBase* UIVariables::Find(engine::Component& view, std::string_view name) {
    // typeid on the reference gives the dynamic class, so fields registered for a base class are
    // not found through a derived view.
    const std::vector<Field>* fields = FieldsOf(typeid(view));
    if (!fields) {
        return nullptr;
    }
    for (const Field& field : *fields) {
        if (field.Name == name) {
            return field.Get(view);
        }
    }
    return nullptr;
}
