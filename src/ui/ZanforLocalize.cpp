/*
 * Puts string-table text or text given by code into the widget that Initialize looks up. The
 * setters first pass through MarkSet, which makes sure the widget was looked up, and then write
 * through Show, which does nothing without a widget.
 */
#include "ui/ZanforLocalize.h"

#include "app/Util.h"
#include "engine/assets/ComponentReaders.h"
#include "ui/StringHelper.h"

void ZanforLocalize::Awake() {
    if (!_initialized) {
        Initialize();
    }
}

void ZanforLocalize::OnEnable() {
    if (_initialized) {
        OnLocalize(false);
    }
}

void ZanforLocalize::Initialize() {
    _text = util::GetComponent<engine::Text>(Owner());
    _initialized = true;
    OnLocalize(false);
}

void ZanforLocalize::MarkSet() {
    // Must be set before Initialize, whose OnLocalize(false) then returns early; otherwise the
    // text of `key` would be shown first and replaced at once.
    _setted = true;
    if (!_initialized) {
        Initialize();
    }
}

void ZanforLocalize::Show(const std::string& value) {
    if (engine::Text* widget = _text.Get()) {
        widget->SetText(value);
    }
}

void ZanforLocalize::Set(std::span<const FormatArg> args) {
    MarkSet();
    Show(StringHelper::GetStringFormat(key, args));
}

void ZanforLocalize::SetText(std::string_view text) {
    MarkSet();
    Show(std::string(text));
}

void ZanforLocalize::SetTextKey(std::string_view textKey) {
    MarkSet();
    Show(StringHelper::GetString(textKey));
}

void ZanforLocalize::OnLocalize(bool force) {
    if ((_setted && !force) || key.empty() || !_text) {
        return;
    }
    Show(StringHelper::GetString(key));
}

void ZanforLocalize::OnKey() {
    if (key.empty()) {
        return;
    }
    // Looks the widget up afresh, so this works before Initialize has filled _text.
    if (engine::Text* widget = GetComponent<engine::Text>()) {
        widget->SetText(key);
    }
}

void ZanforLocalize::RemapReferences(const engine::CloneMap& map) {
    _text = map.Remap(_text.Get());
}

void ZanforLocalize::RegisterTemplateReader() {
    engine::ComponentReaders::Register<ZanforLocalize>(
        "ZanforLocalize", [](ZanforLocalize& z, engine::ComponentFields<ZanforLocalize>& f) {
            f.Read("key", z.key);
            f.Read("keyValue", z.keyValue);
        });
}
