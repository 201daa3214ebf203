#pragma once
// One language row of the options popup: the look of the language in use or of the other one, each with the
// language's own name ("한국어", "English"). A tap asks to confirm, then stores the language and restarts the
// client, also for the language already in use. Main thread only.

#include "app/ScrollItem.h"
#include "data/enums/DefineEnums.h"

#include "engine/assets/ViewBinding.h"

#include <string_view>

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class LobbyLanguageElement : public ScrollItem {
public:
    static constexpr std::string_view LanguageKey = "LOCAL_LANGUAGE";

    LobbyLanguageElement() = default;
    LobbyLanguageElement(const LobbyLanguageElement& other) : ScrollItem(other) {}
    static void DescribeBindings(engine::ViewBindings<LobbyLanguageElement>& b);

    void Setup(Define::LangType langType);
    void OnClickLangSelect();

    Define::LangType LangType() const { return _langType; }
    engine::SceneObject* GoConnected() const { return _goConnected; }
    engine::SceneObject* GoDefault() const { return _goDefault; }
    engine::Text* TextConnect() const { return _textConnect; }

protected:
    void Awake() override;

private:
    engine::SceneObject* _goConnected = nullptr;
    engine::SceneObject* _goDefault = nullptr;
    engine::Text* _textConnect = nullptr;
    engine::Text* _textDefault = nullptr;
    Define::LangType _langType = Define::LangType::KR;
};
