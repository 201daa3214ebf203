#pragma once
// Shows the string-table text of `key` (set in the screen's design data) in the text widget of its own scene
// object. The text is looked up when the object is first active and again each time the component is
// enabled, so a shown screen always carries the current table text; once code has set the text (Set,
// SetText, SetTextKey) enabling no longer overwrites it.

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/StringFormat.h"

#include <array>
#include <span>
#include <string>
#include <string_view>

class ZanforLocalize : public engine::Component {
public:
    std::string key;      // string-table key
    std::string keyValue; // design data only

    ZanforLocalize() = default;
    ZanforLocalize(const ZanforLocalize&) = default;

    // The text widget (null until looked up, or when the object has none).
    engine::Text* text() const { return _text.Get(); }
    // Code has set the text; enabling no longer refreshes it from `key`.
    bool IsSetted() const { return _setted; }

    // Shows the text of `key` formatted with args.
    void Set(std::span<const FormatArg> args);
    template <class... Args> void Set(const Args&... args) {
        const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
        Set(std::span<const FormatArg>(list.data(), list.size()));
    }
    // Shows text unchanged.
    void SetText(std::string_view text);
    // Shows the text of textKey; `key` stays as it is.
    void SetTextKey(std::string_view textKey);
    // Shows the text of `key`, unless code has set the text (and force is false), `key` is empty or there
    // is no widget.
    void OnLocalize(bool force);
    // Shows the raw key (a design aid); nothing when `key` is empty or there is no widget.
    void OnKey();
    // Looks the widget up (an error "GetComponent return null." when there is none) and shows the text.
    void Initialize();

    void RemapReferences(const engine::CloneMap& map) override;

    // Lets view templates hold the component: "ZanforLocalize" with "key" and "keyValue".
    static void RegisterTemplateReader();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    void MarkSet();
    void Show(const std::string& value);

    bool _initialized = false;
    bool _setted = false;
    engine::Ref<engine::Text> _text;
};
