/*
 * Draws one character slot and forwards taps from it. Awake ties the "OnClick" handler name to the
 * method, and Setup then stores the ids, sprite, lock look and tap callback that later taps and
 * getters read. Child nodes are looked up by path at each call and may be absent, in which case
 * that part is skipped. Setup can be called again on the same slot to show another character or
 * empty it.
 */
#include "game/characters/CharacterThumbnail.h"

#include "data/rows/CharacterData.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace Qorvel {

void CharacterThumbnail::Awake() {
    Handlers().Register("OnClick", this, &CharacterThumbnail::OnClick);
}

engine::Image* CharacterThumbnail::Picture() const {
    engine::SceneObject* self = Owner();
    if (!self) {
        return nullptr;
    }
    engine::SceneObject* child = self->Find("Image");
    return child ? child->GetComponent<engine::Image>() : self->GetComponent<engine::Image>();
}

void CharacterThumbnail::ShowPicture(bool on) const {
    engine::Image* picture = Picture();
    if (!picture) {
        return;
    }
    if (picture->Owner() == Owner()) {
        picture->SetEnabled(on);
    } else {
        picture->Owner()->SetActive(on);
    }
}

engine::SceneObject* CharacterThumbnail::LockMark() const {
    engine::SceneObject* self = Owner();
    return self ? self->Find("Lock") : nullptr;
}

engine::Text* CharacterThumbnail::LockText() const {
    engine::SceneObject* self = Owner();
    engine::SceneObject* node = self ? self->Find("Lock/Text") : nullptr;
    return node ? node->GetComponent<engine::Text>() : nullptr;
}

engine::SceneObject* CharacterThumbnail::SelectMark() const {
    engine::SceneObject* self = Owner();
    return self ? self->Find("Select") : nullptr;
}

void CharacterThumbnail::SetSelect(bool on) const {
    if (engine::SceneObject* mark = SelectMark()) {
        mark->SetActive(on);
    }
}

void CharacterThumbnail::Setup(int characterId, const ::CharacterSkinData* skin, bool islock, ClickCallback onClick) {
    _characterId = characterId;
    _skinId = skin ? skin->Id : std::string();
    engine::Image* picture = Picture();
    // Both conditions are needed for an empty slot. With id 5 and a null skin the code goes on:
    // the picture is shown with the sprite it already had, and the lock and tap are still updated.
    if (characterId == -1 && !skin) {
        // The lock mark and the look stay as they were.
        ShowPicture(false);
        _onClick = nullptr;
        return;
    }
    ShowPicture(true);
    if (picture && skin) {
        picture->SetSprite(std::string(Atlas), "C_" + skin->Resources + "_Thumbnail");
    }
    if (engine::SceneObject* lock = LockMark()) {
        lock->SetActive(islock);
        // The grey look depends on the lock mark: without a "Lock" child, islock changes nothing.
        // The material is created once, on first need, and kept for later calls; a null material
        // takes the grey off again.
        if (picture) {
            if (!_grayScale) {
                _grayScale = std::make_shared<engine::Material>("Grey", true);
            }
            picture->SetMaterial(islock ? _grayScale : nullptr);
        }
        if (engine::Text* text = LockText()) {
            text->SetText("");
        }
    }
    _onClick = std::move(onClick);
}

void CharacterThumbnail::OnClick() {
    if (_onClick) {
        _onClick(_characterId, _skinId);
    }
}

void CharacterThumbnail::RegisterTemplateReader() {
    engine::ComponentReaders::Register<CharacterThumbnail>("CharacterThumbnail");
}

} // namespace Qorvel
