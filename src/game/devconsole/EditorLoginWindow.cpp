/*
 * Implements two developer sign-in views and a text hash. In both views the bindings fill the
 * widget pointers, Awake registers the click handlers by name, and OnPush or Start fills the
 * fields. Every widget pointer is tested before use, so a view lacking a part still runs. The
 * window's results outlive it in the settings store and in the User singleton.
 */
#include "game/devconsole/EditorLoginWindow.h"

#include "game/devconsole/User.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/Utf8.h"
#include "engine/anim/Animation.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Dropdown.h"
#include "engine/ui/widgets/InputField.h"

#include <openssl/sha.h>

#include <charconv>
#include <cstring>

User& User::Instance() {
    static User user;
    return user;
}

void MasterLogin_Popup::DescribeBindings(engine::ViewBindings<MasterLogin_Popup>& b) {
    b.Bind(&MasterLogin_Popup::MasterLoginRoot, "MasterLoginRoot");
    b.Bind(&MasterLogin_Popup::MasterId, "MasterLoginRoot/MasterId");
    // Same path as the first binding: the frame's object supplies both its RectTransform and its
    // Animation.
    b.Bind(&MasterLogin_Popup::_uiAnimation, "MasterLoginRoot");
}

void MasterLogin_Popup::Awake() {
    Handlers().Register("OnClickConfirm", this, &MasterLogin_Popup::OnClickConfirm);
    Handlers().Register("OnClickInput", this, &MasterLogin_Popup::OnClickInput);
}

void MasterLogin_Popup::OnPush() {
    UIBasePopup::OnPush();
    if (MasterLoginRoot) {
        MasterLoginRoot->SetAnchoredPosition({0, 0});
    }
    const ClientGlobalData* state = ClientGlobalData::Instance();
    if (MasterId) {
        // Without client state the field shows "0", which still counts as text when Confirm is
        // clicked.
        MasterId->SetText(std::to_string(state ? state->UserId() : 0));
    }
}

void MasterLogin_Popup::OnClickConfirm() {
    if (MasterId && !MasterId->GetText().empty()) {
        Close();
    }
}

void MasterLogin_Popup::OnClickInput() {
    if (_uiAnimation) {
        _uiAnimation->Play(loginUpAnimationName);
    }
}

void EditorLoginWindow::DescribeBindings(engine::ViewBindings<EditorLoginWindow>& b) {
    b.Bind(&EditorLoginWindow::_area, "Area");
    b.Bind(&EditorLoginWindow::_account, "Area/AccountSeq/Field");
    b.Bind(&EditorLoginWindow::_server, "Area/Server/Choice");
}

void EditorLoginWindow::Awake() {
    _handlers.Register("OnClickConnect", this, &EditorLoginWindow::OnClickConnect);
}

void EditorLoginWindow::Start() {
    engine::Settings& settings = engine::Settings::Current();
    if (_area) {
        _area->SetSizeDelta(windowSize);
    }
    if (_account) {
        // Restored without notifying and before the listener is added, so loading the saved text
        // does not write it back.
        _account->SetTextWithoutNotify(settings.GetString(AccountNameKey));
        // The listener captures nothing and looks the settings up on each change, so it does not
        // depend on this window's lifetime.
        _account->OnValueChanged.AddListener(
            [](const std::string& text) { engine::Settings::Current().SetString(AccountNameKey, text); });
    }
    if (_server) {
        // Options are replaced before the value is set, because the stored value is an index into
        // them. With nothing stored, index 0 picks the first host.
        _server->ClearOptions();
        _server->AddOptions(serverHostList);
        _server->SetValueWithoutNotify(settings.GetInt(SelectedServerKey, 0));
        // The chosen server is only stored: nothing here connects to it.
        _server->OnValueChanged.AddListener(
            [](int index) { engine::Settings::Current().SetInt(SelectedServerKey, index); });
    }
}

void EditorLoginWindow::OnClickConnect() {
    const std::string text = _account ? _account->GetText() : std::string();
    std::int64_t sequence = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), sequence);
    // The number must fill the whole field: "12a" parses as 12 but stops at the "a", and
    // 9223372036854775808 is out of range, so both are refused. "-5" passes; a leading space or
    // "+" does not.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        engine::Log::Warning("AccountSeq 에 long타입 숫자만 입력하세요.");
        return;
    }
    User::Instance().AccountSeq = sequence;
    engine::Log::Info("AccountName: " + text + " | SequenceID: " + std::to_string(sequence));
    if (engine::SceneObject* owner = Owner()) {
        owner->SetActive(false);
    }
}

std::int64_t EditorLoginWindow::GetInt64HashCode(std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    std::string bytes;
    for (char32_t c : engine::utf8::Decode(text)) {
        auto unit = [&bytes](std::uint32_t u) {
            bytes.push_back(static_cast<char>(u & 0xFF));
            bytes.push_back(static_cast<char>((u >> 8) & 0xFF));
        };
        // Characters above U+FFFF become a surrogate pair: U+1F600 leaves v = 0xF600, giving units
        // D83D and DE00, stored as bytes 3D D8 00 DE.
        if (c >= 0x10000) {
            const std::uint32_t v = static_cast<std::uint32_t>(c) - 0x10000;
            unit(0xD800 + (v >> 10));
            unit(0xDC00 + (v & 0x3FF));
        } else {
            unit(static_cast<std::uint32_t>(c));
        }
    }
    const std::array<std::uint8_t, 32> digest = Sha256(bytes);
    // Reads from the highest byte down, so the byte at `offset` ends up lowest whatever the
    // machine's own byte order. The largest offset used, 24, ends at the digest's last byte, 31.
    auto word = [&digest](int offset) {
        std::uint64_t value = 0;
        for (int i = 7; i >= 0; --i) {
            value = (value << 8) | digest[offset + i];
        }
        return value;
    };
    // The top bit becomes the sign, so a hash can be negative.
    return static_cast<std::int64_t>(word(0) ^ word(8) ^ word(24));
}

std::array<std::uint8_t, 32> EditorLoginWindow::Sha256(std::string_view bytes) {
    // SHA256 writes its full digest length into the array, so the array's size must match it.
    static_assert(SHA256_DIGEST_LENGTH == 32);
    std::array<std::uint8_t, 32> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest.data());
    return digest;
}

void RegisterDeveloperSignInViews() {
    RegisterViewClass<MasterLogin_Popup>(
        "MasterLogin_Popup", [](MasterLogin_Popup& view, engine::ComponentFields<MasterLogin_Popup>& fields) {
            // Lets the view's data supply another clip name in place of the default that
            // OnClickInput plays.
            fields.Read("loginUpAnimationName", view.loginUpAnimationName);
        });
    engine::ViewClasses::Register<EditorLoginWindow>("EditorLoginWindow", "EditorLoginWindow");
}
