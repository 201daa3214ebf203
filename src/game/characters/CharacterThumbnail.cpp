#include "game/characters/CharacterThumbnail.h"

#include "data/rows/CharacterData.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/Image.h"

#include <string>

namespace Qorvel {

void CharacterThumbnail::Setup(int characterId, const ::CharacterSkinData* skin, bool locked,
                               std::function<void()> onClick) {
    _onClick = std::move(onClick);
    engine::SceneObject* self = Owner();
    if (!self) {
        return;
    }
    if (characterId == -1 && !skin) {
        self->SetActive(false);
        return;
    }
    self->SetActive(true);
    if (engine::SceneObject* lock = self->Find("Lock")) {
        lock->SetActive(locked);
    }
    if (auto* image = self->GetComponent<engine::Image>(); image && skin) {
        image->SetSprite(std::string(Atlas), "C_" + skin->Resources + "_Thumbnail");
    }
}

void CharacterThumbnail::OnClick() {
    if (_onClick) {
        _onClick();
    }
}

void CharacterThumbnail::RegisterTemplateReader() {
    engine::ComponentReaders::Register<CharacterThumbnail>("CharacterThumbnail");
}

} // namespace Qorvel
