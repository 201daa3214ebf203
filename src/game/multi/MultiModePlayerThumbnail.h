#pragma once
// A player's face marker on a stage slot: the own style for the signed-in player, the other style for opponents,
// each with its face ("C_" + skin resource + "_Face"), bubble, retired and clear marks; a retired player's face
// and bubble are drawn with the grey material. Its clip player carries the out, in and idle clips the map waits
// for when markers move. Members bind to "My/…" and "Other/…" under its object. Main thread only.

#include "engine/Component.h"
#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>

namespace engine {
class Animation;
class Image;
class SceneObject;
} // namespace engine

class MultiModePlayerThumbnail : public engine::Component {
public:
    static constexpr std::string_view FaceAtlas = "Assets/Bundles/Atlas/Face.spriteatlas";

    MultiModePlayerThumbnail() = default;
    MultiModePlayerThumbnail(const MultiModePlayerThumbnail&) = default;
    static void DescribeBindings(engine::ViewBindings<MultiModePlayerThumbnail>& b);
    static void Register();

    // Shows the own style when isMe, else the other style, then plays the idle clip.
    void Setup(std::string_view nickname, std::string_view skinResource, bool isRetire, bool isMe, bool isClear);
    // Adds the retired look to the shown style (own first): the retire mark and, unless isPopup, the grey face; the
    // bubble keeps its material. Nothing when neither style is active.
    void Retire(bool isPopup);
    // Plays out, in and idle where the marker stands.
    engine::Routine CoPlayReturn();
    // Plays out, moves under parent, plays in and idle.
    engine::Routine CoStageMoveReturn(engine::SceneObject* parent);

    const std::string& Nickname() const { return _nickName; }
    bool IsRetire() const { return _isRetire; }
    bool IsMe() const { return _isMe; }
    bool IsClear() const { return _isClear; }
    // The face image of the style shown.
    engine::Image* Face() const { return _isMe ? _myThumbnail : _otherThumbnail; }

    engine::Image* _myThumbnail = nullptr;
    engine::SceneObject* _myRetire = nullptr;
    engine::SceneObject* _my = nullptr;
    engine::SceneObject* _myClear = nullptr;
    engine::Image* _myBubble = nullptr;
    engine::Image* _otherThumbnail = nullptr;
    engine::SceneObject* _otherRetire = nullptr;
    engine::SceneObject* _other = nullptr;
    engine::SceneObject* _otherClear = nullptr;
    engine::Image* _otherBubble = nullptr;
    engine::Animation* _ani = nullptr;

private:
    engine::Routine Wait(std::string clip);

    std::string _nickName;
    bool _isRetire = false;
    bool _isMe = false;
    bool _isClear = false;
};
