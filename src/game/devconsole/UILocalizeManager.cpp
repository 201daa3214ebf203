/*
 * Works out which language the developer tools use and pushes its texts into their widgets. A load
 * goes from the stored setting through clipping to a folder code, reads the JSON files under that
 * folder into the shared TextLocalize map, and then has the handlers below the manager look their
 * keys up again. Widgets take their words from that map alone, so they need a refresh after a
 * load. The language table ties names, numbers and codes together by position.
 */
#include "game/devconsole/UILocalizeManager.h"

#include "game/devconsole/TextLocalize.h"
#include "platform/DeviceServices.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Settings.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

UILocalizeManager* g_instance = nullptr;

// A row's position in kLanguages is its enumeration value, so the order of the rows is data:
// Korean stands at index 23, and Get2LetterCode(23) gives "ko". Moving or inserting a row shifts
// the values after it.
struct LanguageCode {
    std::string_view Name;
    std::string_view Code;
};

// The system-language enumeration, values 0 to 41, with the codes the platform reports for them.
constexpr std::array<LanguageCode, 42> kLanguages = {{
    {"Afrikaans", "af"},
    {"Arabic", "ar"},
    {"Basque", "eu"},
    {"Belarusian", "by"},
    {"Bulgarian", "bg"},
    {"Catalan", "ca"},
    {"Chinese", "zh"},
    {"Czech", "cs"},
    {"Danish", "da"},
    {"Dutch", "nl"},
    {"English", "en"},
    {"Estonian", "et"},
    {"Faroese", "fo"},
    {"Finnish", "fi"},
    {"French", "fr"},
    {"German", "de"},
    {"Greek", "el"},
    {"Hebrew", "iw"},
    {"Hungarian", "hu"},
    {"Icelandic", "is"},
    {"Indonesian", "in"},
    {"Italian", "it"},
    {"Japanese", "ja"},
    {"Korean", "ko"},
    {"Latvian", "lv"},
    {"Lithuanian", "lt"},
    {"Norwegian", "no"},
    {"Polish", "pl"},
    {"Portuguese", "pt"},
    {"Romanian", "ro"},
    {"Russian", "ru"},
    {"Serbo-Croatian", "sh"},
    {"Slovak", "sk"},
    {"Slovenian", "sl"},
    {"Spanish", "es"},
    {"Swedish", "sv"},
    {"Thai", "th"},
    {"Turkish", "tr"},
    {"Ukrainian", "uk"},
    {"Vietnamese", "vi"},
    {"Chinese Simplified", "zh-CN"},
    {"Chinese Traditional", "zh-TW"},
}};

// Has no row in kLanguages, so it has a name and a position (42) but no code.
constexpr std::string_view kUnknown = "Unknown";

} // namespace

bool LanguageOption::Contains(std::string_view language) const {
    return std::find(Languages.begin(), Languages.end(), language) != Languages.end();
}

std::string LanguageOption::ClipLanguage(std::string_view language) const {
    // DefaultLanguage is returned without a look at whether Languages holds it. With an empty list
    // every language becomes the default.
    return Contains(language) ? std::string(language) : DefaultLanguage;
}

const std::vector<std::string_view>& LanguageOption::SystemLanguageNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> all;
        for (const LanguageCode& language : kLanguages) {
            all.push_back(language.Name);
        }
        all.push_back(kUnknown);
        return all;
    }();
    return names;
}

std::string LanguageOption::Get2LetterCode(std::string_view language) {
    const auto& names = SystemLanguageNames();
    auto it = std::find(names.begin(), names.end(), language);
    if (it == names.end()) {
        return {};
    }
    // The position in the name list doubles as the enumeration value. "Unknown" is found at 42,
    // and the range check of the other overload turns that into an empty code.
    return Get2LetterCode(static_cast<int>(it - names.begin()));
}

std::string LanguageOption::Get2LetterCode(int language) {
    if (language < 0 || language >= static_cast<int>(kLanguages.size())) {
        return {};
    }
    return std::string(kLanguages[static_cast<std::size_t>(language)].Code);
}

UILocalizeManager* UILocalizeManager::Instance() {
    return g_instance;
}

void UILocalizeManager::Awake() {
    g_instance = this;
}

void UILocalizeManager::OnDestroy() {
    // A newer manager may have taken the pointer over in its Awake; destroying the older one must
    // then leave it alone.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

std::string UILocalizeManager::DeviceLanguageName() {
    switch (platform::DeviceServices::Language()) {
    case platform::SystemLanguage::Korean:
        return "Korean";
    case platform::SystemLanguage::English:
        return "English";
    case platform::SystemLanguage::Japanese:
        return "Japanese";
    // Any other device language becomes "Unknown", which GetLanguage then clips to the default
    // unless the supported list names it.
    default:
        return std::string(kUnknown);
    }
}

std::string UILocalizeManager::GetLanguage() const {
    // The device's language is only a fallback for the read and is not stored here. Clipping on
    // the way out also covers a value stored while a different list was in force.
    const std::string stored = engine::Settings::Current().GetString(LanguageKey, DeviceLanguageName());
    return languageOption ? languageOption->ClipLanguage(stored) : stored;
}

void UILocalizeManager::SetLanguage(std::string_view language, bool reload) {
    engine::Settings& settings = engine::Settings::Current();
    // Clipping comes before storing: with Korean and English supported and English the default,
    // asking for "French" stores "English".
    settings.SetString(LanguageKey, languageOption ? languageOption->ClipLanguage(language) : std::string(language));
    settings.Save();
    if (reload) {
        LoadLanguage();
    }
}

std::vector<std::string> UILocalizeManager::GetLanguages() const {
    return languageOption ? languageOption->GetLanguages() : std::vector<std::string>{};
}

bool UILocalizeManager::LoadLanguage() {
    if (!LoadLanguage_Internal()) {
        return false;
    }
    if (engine::SceneObject* owner = Owner()) {
        for (ILocalizeHandler* handler : owner->GetComponentsInChildren<ILocalizeHandler>(true)) {
            handler->OnLocalize();
        }
    }
    return true;
}

bool UILocalizeManager::LoadLanguage_Internal() {
    if (!languageOption || resourcesPath.empty()) {
        return false;
    }
    // The slash is added to the member itself, so it is appended once and later loads find it in
    // place. "Texts" with code "ko" gives "Texts/ko/".
    if (!resourcesPath.ends_with('/')) {
        resourcesPath += '/';
    }
    const std::string language = GetLanguage();
    const std::string code = LanguageOption::Get2LetterCode(language);
    engine::Log::Info("LoadLanguage: " + language + " : " + code);
    // The checks above return before this point, so a manager that is not set up leaves the map
    // untouched. From here on the earlier language's texts are gone, even if the load then fails.
    TextLocalize::Clear();
    // One folder per language, named by its code; its files load in path order, a later key replacing an earlier.
    auto texts = LoadJsonAll(resourcesPath + code + "/");
    if (!texts.Ok()) {
        engine::Log::Error(texts.ErrorText());
        return false;
    }
    if (!TextLocalize::Load(texts.Value())) {
        engine::Log::Error("LoadLanguage: a file of " + resourcesPath + code + "/ is not JSON");
        return false;
    }
    return true;
}

engine::Result<std::vector<std::string>> UILocalizeManager::LoadJsonAll(std::string_view path) {
    namespace fs = std::filesystem;
    engine::Log::Info("LoadJsonAll: " + std::string(path));
    std::vector<std::string> texts;
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    std::error_code ec;
    const fs::path folder = catalog ? catalog->AssetRoot() / fs::path(path) : fs::path();
    // The error-code form reports a missing folder as false instead of throwing, so it ends in the
    // "file not found" result below.
    if (catalog && fs::is_directory(folder, ec)) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
            if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
                files.push_back(entry.path());
            }
        }
        // Directory iteration has no fixed order. Sorting decides which file wins a shared key:
        // with a.json and b.json, the text of b.json stays.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) {
            std::ifstream in(file, std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            texts.push_back(text.str());
        }
    }
    // A missing catalog, a missing folder and a folder without .json files all end here with the
    // same error.
    if (texts.empty()) {
        return engine::MakeError("file not found: " + std::string(path));
    }
    return texts;
}

void UILocalizeText::Awake() {
    text = GetComponent<engine::Text>();
}

void UILocalizeText::Start() {
    // Covers a widget that starts after the language was loaded and so missed that round of
    // OnLocalize calls.
    OnLocalize();
}

void UILocalizeText::OnLocalize() {
    if (!key.empty() && text) {
        text->SetText(TextLocalize::Get(key));
    }
}

void RegisterLocalizeComponents() {
    engine::ComponentReaders::Register<UILocalizeText>(
        "UILocalizeText", [](UILocalizeText& component, engine::ComponentFields<UILocalizeText>& fields) {
            fields.Read("key", component.key);
        });
}
