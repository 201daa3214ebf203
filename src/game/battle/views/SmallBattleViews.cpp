/*
 * Drives the small battle components and registers the readers that fill them from templates. The
 * two sprite components settle their image in Awake, and Setup then swaps the sprite by name. The
 * damage label finds its canvas on Play, places and colours itself, and holds the callback until
 * OnFinished runs it.
 */
#include "game/battle/views/SmallBattleViews.h"

#include "game/battle/views/PlayerInfo.h"

#include "engine/SceneObject.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/input/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

void Typography::Awake() {
    // An image set by the template wins; the lookup on the same object is the fallback.
    if (!_image) {
        _image = Owner()->GetComponent<engine::Image>();
    }
}

void Typography::Setup(std::string_view img) {
    if (_image) {
        _image->SetSprite(_atlas, std::string(img));
    }
}

void CharacterWeaponChange::Awake() {
    if (!weaponImage) {
        weaponImage = Owner()->GetComponent<engine::Image>();
    }
}

void CharacterWeaponChange::Setup(std::string_view spriteName) {
    if (weaponImage) {
        weaponImage->SetSprite(spriteAtlas, std::string(spriteName));
    }
}

void RaycastCollider::Awake() {
    rect = Owner()->GetComponent<engine::RectTransform>();
}

void BattleUI_Damage::Play(engine::Vector3 worldPosition, std::string_view message, std::function<void()> finish,
                           bool isDamage, bool flipHorizontal) {
    // Cached after the first successful search. While no canvas is found, the next Play searches
    // again.
    if (!rootCanvas) {
        rootCanvas = Owner()->GetComponentInParent<engine::Canvas>(true);
        rectTransform = Owner()->GetComponent<engine::RectTransform>();
        rectCanvas = rootCanvas ? rootCanvas->Owner()->GetComponent<engine::RectTransform>() : nullptr;
    }
    const auto* camera = rootCanvas ? dynamic_cast<const engine::Camera*>(rootCanvas->WorldCamera()) : nullptr;
    // Without a camera the given position is taken as viewport coordinates as it stands.
    engine::Vector3 viewport = camera ? camera->WorldToViewportPoint(worldPosition) : worldPosition;
    if (flipHorizontal) {
        // Viewport x runs from 0 to 1 across the view, so 0.3 becomes 0.7.
        viewport.x = 1 - viewport.x;
    }
    if (rectTransform && rectCanvas) {
        const engine::Vector2 size = rectCanvas->Size();
        // Shifts the origin from the canvas corner to its centre: viewport x 0.75 on a width of
        // 1000 gives 750 - 500 = 250.
        rectTransform->SetAnchoredPosition({viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f});
    }
    if (textDamage) {
        textDamage->SetText(std::string(message));
        textDamage->SetColor(isDamage ? DamageColor : RecoveryColor);
    }
    // Replaces the callback of an earlier Play without running it.
    onFinish = std::move(finish);
}

void BattleUI_Damage::OnFinished() {
    // Play may be given no callback, and calling an empty std::function throws.
    if (onFinish) {
        onFinish();
    }
}

void RegisterSmallBattleViews() {
    using engine::ComponentReaders;
    ComponentReaders::Register<Typography>("Typography", [](Typography& view, engine::ComponentFields<Typography>& f) {
        f.Read("_atlas", view._atlas);
        f.Reference("_image", &Typography::_image);
    });
    ComponentReaders::Register<CharacterWeaponChange>(
        "CharacterWeaponChange", [](CharacterWeaponChange& view, engine::ComponentFields<CharacterWeaponChange>& f) {
            f.Read("spriteAtlas", view.spriteAtlas);
            f.Reference("weaponImage", &CharacterWeaponChange::weaponImage);
        });
    // Registered by name alone, with no fields to read.
    ComponentReaders::Register<RaycastCollider>("RaycastCollider");
    ComponentReaders::Register<BattleUI_Damage>("BattleUI_Damage",
                                                [](BattleUI_Damage&, engine::ComponentFields<BattleUI_Damage>& f) {
                                                    f.Reference("textDamage", &BattleUI_Damage::textDamage);
                                                });
    ComponentReaders::Register<IcoCharacter>("IcoCharacter");
    ComponentReaders::Register<CameraShakeParameter>(
        "CameraShakeParameter", [](CameraShakeParameter& view, engine::ComponentFields<CameraShakeParameter>& f) {
            f.Read("Duration", view.Duration);
            f.Read("Strength", view.Strength);
            f.Read("Vibrato", view.Vibrato);
            f.Read("Randomness", view.Randomness);
            f.Read("Snapping", view.Snapping);
            f.Read("FadeOut", view.FadeOut);
        });
}
