#pragma once
// The developer tools' language choice and its text components. The manager picks the language (the stored
// "Language", by default the device's, limited to the supported list), fills TextLocalize from the JSON files of
// the language's folder under the asset root and tells every localized component below it to refresh.

#include "engine/Component.h"
#include "engine/Result.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

// The set-up of supported languages: names of the system-language enumeration ("Korean", "English", ...).
struct LanguageOption {
    std::string DefaultLanguage = "English";
    std::vector<std::string> Languages;

    // Exact, case-sensitive, against Languages in order.
    bool Contains(std::string_view language) const;
    const std::vector<std::string>& GetLanguages() const { return Languages; }
    // The language when supported, else DefaultLanguage.
    std::string ClipLanguage(std::string_view language) const;

    // The system languages in the order of their enumeration (values 0 to 41), then "Unknown" (42). Names are those
    // of the language table ("Serbo-Croatian", "Chinese Simplified").
    static const std::vector<std::string_view>& SystemLanguageNames();
    // The two-letter code of a system language by name or by value; empty for "Unknown", a value past 41 or a name
    // that is no system language.
    static std::string Get2LetterCode(std::string_view language);
    static std::string Get2LetterCode(int language);
};

class ILocalizeHandler {
public:
    virtual ~ILocalizeHandler() = default;
    virtual void OnLocalize() = 0;
};

class UILocalizeManager : public engine::Component {
public:
    static constexpr std::string_view LanguageKey = "Language";

    // The manager whose scene object lives (the last one woken); null otherwise.
    static UILocalizeManager* Instance();

    std::optional<LanguageOption> languageOption;
    // The folder of the language files, relative to the asset root; each language has a folder named by its code.
    std::string resourcesPath;

    // The stored language (the device's when none is stored), clipped to the supported list.
    std::string GetLanguage() const;
    // Stores the clipped language and writes the settings out at once; `reload` loads it after.
    void SetLanguage(std::string_view language, bool reload = false);
    std::vector<std::string> GetLanguages() const;
    // Loads the current language and calls OnLocalize on every handler below this object, inactive ones included;
    // false (and no refresh) when the load fails.
    bool LoadLanguage();
    // Empties the text map and fills it from every JSON file of the language's folder; false without a language
    // option or resources path, for a missing folder or a file that does not parse.
    bool LoadLanguage_Internal();
    // The texts of the JSON files under `path` of the asset root, in path order; an error "file not found: " + path
    // when there are none.
    static engine::Result<std::vector<std::string>> LoadJsonAll(std::string_view path);

    // The device's system language by its enumeration name ("Unknown" for one the table lacks).
    static std::string DeviceLanguageName();

protected:
    void Awake() override;
    void OnDestroy() override;
};

// A text widget bound to one key of TextLocalize: set when it starts and on every OnLocalize, unless the key is
// empty.
class UILocalizeText : public engine::Component, public ILocalizeHandler {
public:
    std::string key;

    // The text widget of its own scene object, taken when it wakes.
    engine::Text* text = nullptr;

    void OnLocalize() override;

protected:
    void Awake() override;
    void Start() override;
};

// Registers "UILocalizeText" (field "key") as a template component. Safe to call again.
void RegisterLocalizeComponents();
