#include "game/stations/CookPopup.h"

#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "net/messages/StationsMessages.h"

#include "engine/SceneObject.h"
#include "engine/ui/CanvasGroup.h"

void CookPopup::DescribeBindings(engine::ViewBindings<CookPopup>& b) {
    b.Bind(&CookPopup::CanvasGroup, "");
}

void CookPopup::Register() {
    // Registered without its template key: the stations register the class under its key with their other views.
    engine::ViewClasses::Register<CookPopup>(
        "CookPopup", "",
        [](CookPopup& view, engine::ComponentFields<CookPopup>& fields) { CookPopup::ReadViewFields(view, fields); });
}

void CookPopup::RemapReferences(const engine::CloneMap& map) {
    UIBasePopup::RemapReferences(map);
    CanvasGroup = map.Remap(CanvasGroup);
}

void CookPopup::StartTransparent(engine::SceneObject& copy) {
    if (CookPopup* popup = copy.GetComponent<CookPopup>()) {
        if (popup->CanvasGroup) {
            popup->CanvasGroup->SetAlpha(0);
        }
    }
}

void CookPopup::OnClickGachaCook(bool isRetry) {
    Qorvel::GachaCook body;
    body.isRetry = isRetry;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::GachaCook, body);
    }
}
