#include "app/views/CookPopup.h"

#include "engine/ui/CanvasGroup.h"

void CookPopup::DescribeBindings(engine::ViewBindings<CookPopup>& b) {
    b.Bind(&CookPopup::CanvasGroup, "");
}

void CookPopup::Register() {
    // Registered without its template key: the popup's template belongs to the stations, which register the
    // class under its key together with that template.
    engine::ViewClasses::Register<CookPopup>(
        "CookPopup", "",
        [](CookPopup& view, engine::ComponentFields<CookPopup>& fields) { CookPopup::ReadViewFields(view, fields); });
}

void CookPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    CanvasGroup = map.Remap(CanvasGroup);
}
