#pragma once
// Small components of the combatant views and their templates: the card-use lettering image (Typography), the
// weapon image of a character model (CharacterWeaponChange), an invisible hit area (RaycastCollider), a damage
// label placed from world space (BattleUI_Damage), and two holders of editor data (IcoCharacter,
// CameraShakeParameter).

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <string>
#include <string_view>

namespace engine {
class Canvas;
class Image;
class RectTransform;
class Text;
} // namespace engine

class PlayerInfo;

class Typography : public engine::Component {
public:
    Typography() = default;
    Typography(const Typography& other) = default;
    // The image shows the atlas sprite named img.
    void Setup(std::string_view img);

    std::string _atlas = "Assets/Bundles/Atlas/Typography.spriteatlas";
    engine::Image* _image = nullptr;

protected:
    void Awake() override;
};

class CharacterWeaponChange : public engine::Component {
public:
    CharacterWeaponChange() = default;
    CharacterWeaponChange(const CharacterWeaponChange& other) = default;
    void Setup(std::string_view spriteName);

    std::string spriteAtlas = "Assets/Bundles/Atlas/Weapon.spriteatlas";
    engine::Image* weaponImage = nullptr;

protected:
    void Awake() override;
};

// Draws nothing but still takes pointer hits inside its rectangle.
class RaycastCollider : public engine::Graphic {
public:
    RaycastCollider() = default;
    RaycastCollider(const RaycastCollider& other) = default;
    void SetVerticesDirty() override {}
    void SetMaterialDirty() override {}

    engine::RectTransform* rect = nullptr;

protected:
    void Awake() override;
    void OnPopulateMesh(std::vector<engine::UIVertex>& vertices) override { vertices.clear(); }
};

class BattleUI_Damage : public engine::Component {
public:
    BattleUI_Damage() = default;
    BattleUI_Damage(const BattleUI_Damage& other) = default;

    // Places the label at the world position projected through the canvas's camera (mirrored when asked),
    // shows the message in the damage or recovery colour and keeps onFinish for the end of its animation.
    void Play(engine::Vector3 worldPosition, std::string_view message, std::function<void()> onFinish, bool isDamage,
              bool flipHorizontal);
    void OnFinished();

    engine::Text* textDamage = nullptr;
    std::function<void()> onFinish;
    engine::Canvas* rootCanvas = nullptr;
    engine::RectTransform* rectTransform = nullptr;
    engine::RectTransform* rectCanvas = nullptr;
    engine::Color DamageColor{1, 0.1647f, 0, 1};
    engine::Color RecoveryColor{0.2118f, 1, 0, 1};
};

// Editor data only: set-up and tap do nothing.
class IcoCharacter : public engine::Component {
public:
    IcoCharacter() = default;
    IcoCharacter(const IcoCharacter& other) = default;
    void Setup(PlayerInfo*) {}
    void OnClick() {}

    std::string _spriteAtlas;
    engine::Image* _icon = nullptr;
    engine::Ref<PlayerInfo> _user;
};

// Editor data only: no operation reads it.
class CameraShakeParameter : public engine::Component {
public:
    float Duration = 0;
    float Strength = 0;
    int Vibrato = 0;
    float Randomness = 0;
    bool Snapping = false;
    bool FadeOut = false;
};

// Registers the template readers of these components.
void RegisterSmallBattleViews();
