#include "game/multi/MultiModePlayerThumbnail.h"

#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void MultiModePlayerThumbnail::DescribeBindings(engine::ViewBindings<MultiModePlayerThumbnail>& b) {
    b.Bind(&MultiModePlayerThumbnail::_imgFace, "Face");
    b.Bind(&MultiModePlayerThumbnail::_goClear, "Clear");
    b.Bind(&MultiModePlayerThumbnail::_goMe, "Me");
    b.Bind(&MultiModePlayerThumbnail::_textNickname, "Nickname");
}

void MultiModePlayerThumbnail::Register() {
    engine::ViewClasses::Register<MultiModePlayerThumbnail>("MultiModePlayerThumbnail", "");
}

void MultiModePlayerThumbnail::Setup(std::string_view nickname, std::string_view skinResource, bool isRetire, bool isMe,
                                     bool isClear) {
    _nickname = std::string(nickname);
    _isRetire = isRetire;
    _isMe = isMe;
    _isClear = isClear;
    if (_imgFace) {
        _imgFace->SetSprite(std::string(FaceAtlas), "C_" + std::string(skinResource) + "_Face");
        _imgFace->SetColor(isRetire ? engine::Color{0.5f, 0.5f, 0.5f, 1.0f} : engine::Color::White());
    }
    if (_goClear) {
        _goClear->SetActive(isClear);
    }
    if (_goMe) {
        _goMe->SetActive(isMe);
    }
    if (_textNickname) {
        _textNickname->SetText(_nickname);
    }
}
