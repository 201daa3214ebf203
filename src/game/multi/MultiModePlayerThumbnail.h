#pragma once
// A racer's face marker on a stage node: the face sprite "C_" + skin resource + "_Face", grey for a racer who
// retired, with the cleared mark and the player's own mark. Its members bind to the nodes "Face", "Clear", "Me"
// and "Nickname" under its object.

#include "engine/Component.h"
#include "engine/assets/ViewBinding.h"

#include <string>
#include <string_view>

namespace engine {
class Image;
class SceneObject;
class Text;
} // namespace engine

class MultiModePlayerThumbnail : public engine::Component {
public:
    static constexpr std::string_view FaceAtlas = "Assets/Bundles/Atlas/Face.spriteatlas";

    MultiModePlayerThumbnail() = default;
    MultiModePlayerThumbnail(const MultiModePlayerThumbnail&) = default;
    static void DescribeBindings(engine::ViewBindings<MultiModePlayerThumbnail>& b);
    static void Register();

    void Setup(std::string_view nickname, std::string_view skinResource, bool isRetire, bool isMe, bool isClear);

    const std::string& Nickname() const { return _nickname; }
    bool IsRetire() const { return _isRetire; }
    bool IsMe() const { return _isMe; }
    bool IsClear() const { return _isClear; }

    engine::Image* _imgFace = nullptr;
    engine::SceneObject* _goClear = nullptr;
    engine::SceneObject* _goMe = nullptr;
    engine::Text* _textNickname = nullptr;

private:
    std::string _nickname;
    bool _isRetire = false;
    bool _isMe = false;
    bool _isClear = false;
};
