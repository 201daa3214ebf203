/*
 * Draws one row of the language list and turns a tap into a stored language and a client restart.
 * Setup gives the row its language and compares it with the one in the client state; the tap
 * handler later reads that same language, so Setup has to run before a tap means anything.
 */
#include "game/lobby/options/LobbyLanguageElement.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/lobby/options/ClientRestart.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/ui/Text.h"

#include <string>

void LobbyLanguageElement::DescribeBindings(engine::ViewBindings<LobbyLanguageElement>& b) {
    b.Bind(&LobbyLanguageElement::_goConnected, "Connected");
    b.Bind(&LobbyLanguageElement::_goDefault, "Default");
    b.Bind(&LobbyLanguageElement::_textConnect, "Connected/Text");
    b.Bind(&LobbyLanguageElement::_textDefault, "Default/Text");
}

void LobbyLanguageElement::Awake() {
    ScrollItem::Awake();
    Handlers().Register("OnClickLangSelect", this, &LobbyLanguageElement::OnClickLangSelect);
}

void LobbyLanguageElement::Setup(Define::LangType langType) {
    _langType = langType;
    const ClientGlobalData* data = ClientGlobalData::Instance();
    // Without client state no row counts as in use, so each shows its default look.
    const bool inUse = data && data->_langType == langType;
    if (_goConnected) {
        _goConnected->SetActive(inUse);
    }
    if (_goDefault) {
        _goDefault->SetActive(!inUse);
    }
    // Each language is named in itself, not through the string table.
    const std::string name = langType == Define::LangType::EN ? "English" : "한국어";
    if (_textConnect) {
        _textConnect->SetText(name);
    }
    if (_textDefault) {
        _textDefault->SetText(name);
    }
}

void LobbyLanguageElement::OnClickLangSelect() {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    // Copied out because the box is answered later; the callback then needs nothing from this row.
    const Define::LangType chosen = _langType;
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "언어선택_확인팝업", [chosen] {
        // Only the setting is written, before the restart; the language in the client state is
        // left as it is.
        engine::Settings::Current().SetInt(LanguageKey, static_cast<int>(chosen));
        lobby::RestartClient();
    });
}
