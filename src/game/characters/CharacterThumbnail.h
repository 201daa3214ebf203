#pragma once
// A character's picture in one of its skins: the sprite "C_" + the skin's Resources + "_Thumbnail" of the
// character atlas on its picture (the child "Image", else the object's own Image), an optional lock mark (child "Lock",
// its text "Lock/Text") drawn with the greyscale look while locked, a selection mark (child "Select") that the owning
// strip shows and hides, and a tap (handler "OnClick") reported with the character id and skin id. An empty slot (id
// -1, no skin) hides the picture and takes no tap. In a template: "CharacterThumbnail": {} on a node with an Image.

#include "engine/Component.h"
#include "engine/ui/Material.h"
#include "engine/ui/widgets/HandlerRegistry.h"

#include <functional>
#include <string>
#include <string_view>

struct CharacterSkinData;

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

namespace Qorvel {

class CharacterThumbnail : public engine::Component, public engine::IHandlerTarget {
public:
    using ClickCallback = std::function<void(int characterId, const std::string& skinId)>;
    static constexpr std::string_view Atlas = "Character";

    CharacterThumbnail() = default;
    CharacterThumbnail(const CharacterThumbnail& other) : engine::Component(other) {}

    engine::HandlerRegistry& Handlers() override { return _handlers; }

    void Setup(int characterId, const ::CharacterSkinData* skin, bool islock, ClickCallback onClick);
    // Calls the tap action with (character id, skin id) when there is one.
    void OnClick();
    bool HasClickAction() const { return static_cast<bool>(_onClick); }

    int CharacterId() const { return _characterId; }
    // The Id of the skin shown; empty for an empty slot.
    const std::string& SkinId() const { return _skinId; }
    // The Image of the child "Image", else the object's own.
    engine::Image* Picture() const;
    engine::SceneObject* LockMark() const;
    engine::Text* LockText() const;
    engine::SceneObject* SelectMark() const;
    // Shows or hides the selection mark (nothing without one).
    void SetSelect(bool on) const;

    static void RegisterTemplateReader();

protected:
    void Awake() override;

private:
    // A picture on the object itself is switched off as a component, so the slot's marks keep their state.
    void ShowPicture(bool on) const;

    engine::HandlerRegistry _handlers;
    int _characterId = -1;
    std::string _skinId;
    ClickCallback _onClick;
    engine::MaterialPtr _grayScale;
};

} // namespace Qorvel
