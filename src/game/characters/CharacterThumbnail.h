#pragma once
// A character's skin thumbnail: the sprite "C_" + the skin's Resources + "_Thumbnail" of the character atlas on the
// image of its own object, the child "Lock" as the lock mark, and an optional tap action. Hidden for the id -1
// without a skin. In a template: "CharacterThumbnail": {} on a node with an Image.

#include "engine/Component.h"

#include <functional>
#include <string_view>

struct CharacterSkinData;

namespace Qorvel {

class CharacterThumbnail : public engine::Component {
public:
    static constexpr std::string_view Atlas = "Character";

    CharacterThumbnail() = default;
    CharacterThumbnail(const CharacterThumbnail& other) : engine::Component(other) {}

    void Setup(int characterId, const ::CharacterSkinData* skin, bool locked, std::function<void()> onClick);
    // Runs the tap action given to Setup, when there is one.
    void OnClick();
    bool HasClickAction() const { return static_cast<bool>(_onClick); }

    static void RegisterTemplateReader();

private:
    std::function<void()> _onClick;
};

} // namespace Qorvel
