/*
 * Keeps the console's messages in logList and shows them as rows of an InfiniteScroll. A written
 * message only marks needUpdate; RefreshScroll then grows the list to match logList, at once if
 * the view is awake and active, otherwise from a later Update. The list asks back for each row's
 * height and content through the two callbacks installed in Awake, so a row is just a view of one
 * logList index. Clearing drops the messages and advances a counter, by which a reused row can
 * tell that its text is stale.
 */
#include "game/devconsole/UIConsoleDisplay.h"

#include "game/devconsole/UIInitSceneObject.h"

#include "ui/InfiniteScroll.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/ViewTemplate.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace DC {
namespace {

// Clamping first keeps the result within 0 to 255, so ColorCode gets exactly two hex digits per
// channel.
int Byte(float component) {
    return static_cast<int>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

// A missing object or one without a Transform counts as unscaled, so callers need no null check of
// their own.
float HorizontalScale(const engine::SceneObject* object) {
    const auto* transform = object ? object->GetComponent<engine::Transform>() : nullptr;
    return transform ? transform->LocalScale().x : 1.0f;
}

} // namespace

void GameLogItem::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    textLog = map.Remap(textLog);
}

void GameLogItem::Setup(std::string_view message, int fontSize) {
    if (textLog) {
        textLog->SetFontSize(fontSize);
        textLog->SetText(std::string(message));
    }
}

// The callback lists the objects a command can act on: the active and enabled displays, or none
// when no engine is running. The pointers are stored as void* from UIConsoleDisplay*, which is the
// type the command lambdas cast back to.
const TypeInfo& UIConsoleDisplay::Type() {
    static const TypeInfo type{"UIConsoleDisplay", &ComponentType(), [] {
                                   std::vector<void*> found;
                                   engine::Engine* current = engine::Engine::CurrentOrNull();
                                   if (!current) {
                                       return found;
                                   }
                                   for (UIConsoleDisplay* view : current->FindObjectsOfType<UIConsoleDisplay>(false)) {
                                       if (view->IsActiveAndEnabled()) {
                                           found.push_back(view);
                                       }
                                   }
                                   return found;
                               }};
    return type;
}

// Builds the declarations for the two commands that act on a display. The text size lambda reads
// arguments[0] as a string without checking, so it relies on the caller passing the one declared
// parameter with that type.
std::vector<Declaration> UIConsoleDisplay::ConsoleCommands() {
    auto clear = std::make_shared<const Member>(
        MethodMember{"Clear", &Type(), false, {}, [](void* object, const std::vector<Value>&) -> std::optional<Value> {
                         static_cast<UIConsoleDisplay*>(object)->Clear();
                         return std::nullopt;
                     }});
    auto fontSize = std::make_shared<const Member>(
        MethodMember{"SetTextSize",
                     &Type(),
                     false,
                     {ParameterInfo{"strSize", ValueType::String, std::nullopt, {}}},
                     [](void* object, const std::vector<Value>& arguments) -> std::optional<Value> {
                         static_cast<UIConsoleDisplay*>(object)->SetTextSize(std::get<std::string>(arguments[0]));
                         return std::nullopt;
                     }});
    return {
        Declaration{"display.clear", "Clear console display", {"clear"}, {}, std::move(clear)},
        Declaration{"font.size", "Console text size", {}, {}, std::move(fontSize)},
    };
}

// Gives six upper case hex digits and leaves alpha out. For example, (1.0, 0.5, 0.0) becomes
// FF8000, since 127.5 rounds up to 128.
std::string UIConsoleDisplay::ColorCode(const engine::Color& color) {
    return fmt::format("{:02X}{:02X}{:02X}", Byte(color.r), Byte(color.g), Byte(color.b));
}

// The code is worked out on first use and then kept, with an empty string meaning not yet
// computed. A later change to colorDebug has no effect while the cached string is set. The warning
// and error codes work the same way.
const std::string& UIConsoleDisplay::CodeDebug() {
    if (strColorCodeDebug.empty()) {
        strColorCodeDebug = ColorCode(colorDebug);
    }
    return strColorCodeDebug;
}

const std::string& UIConsoleDisplay::CodeWarning() {
    if (strColorCodeWarning.empty()) {
        strColorCodeWarning = ColorCode(colorWarning);
    }
    return strColorCodeWarning;
}

const std::string& UIConsoleDisplay::CodeError() {
    if (strColorCodeError.empty()) {
        strColorCodeError = ColorCode(colorError);
    }
    return strColorCodeError;
}

void UIConsoleDisplay::Write(std::string_view message) {
    if (message.empty()) {
        return;
    }
    logList.emplace_back(message);
    // Must be set before the refresh below, which does nothing to the list without it. If the
    // refresh is skipped, the flag stays set for Update to find.
    needUpdate = true;
    // Before the view wakes its list has no row template yet; the first frame shows what waited.
    if (_awake && Owner()->ActiveInHierarchy()) {
        RefreshScroll();
    }
}

// The tags make the text passed to Write non-empty, so an empty message still takes up a row here,
// unlike in a direct call to Write.
void UIConsoleDisplay::WriteDebug(std::string_view message) {
    Write(fmt::format("<color=#{}>{}</color>", CodeDebug(), message));
}

void UIConsoleDisplay::WriteWarning(std::string_view message) {
    Write(fmt::format("<color=#{}>Warning : {}</color>", CodeWarning(), message));
}

void UIConsoleDisplay::WriteError(std::string_view message) {
    Write(fmt::format("<color=#{}>Error : {}</color>", CodeError(), message));
}

void UIConsoleDisplay::Clear() {
    logList.clear();
    // New messages reuse indexes from 0, so index alone can't show that a row is out of date.
    // Without this count, OnFillItem could leave an old message standing in a row that now belongs
    // to a new one.
    ++_clears;
    needUpdate = false;
    if (Scroll) {
        Scroll->RecycleAll();
    }
}

void UIConsoleDisplay::SetTextSize(std::string_view strSize) {
    int size = 0;
    auto [end, error] = std::from_chars(strSize.data(), strSize.data() + strSize.size(), size);
    // The whole string has to be a number: "18" is accepted, while "18px", " 18" and an empty
    // string are ignored and the rows keep their size.
    if (error != std::errc() || end != strSize.data() + strSize.size() || !Scroll) {
        return;
    }
    for (GameLogItem* row : Scroll->Owner()->GetComponentsInChildren<GameLogItem>(true)) {
        if (row->textLog) {
            row->textLog->SetFontSize(size);
        }
    }
}

// Above a parent scale of 1 the size follows the scale, cut to a whole number: 1.5 gives 21 and 2
// gives 29. At 1 or below it is fixed at 30. Until Awake has cached the parent's transform, the
// scale is looked up through _goParent.
int UIConsoleDisplay::FillFontSize() const {
    const engine::Transform* parent = _parentTransform.Get();
    const float scale = parent ? parent->LocalScale().x : HorizontalScale(_goParent);
    return scale > 1.0f ? static_cast<int>(scale * 14.5f) : 30;
}

// Starts from the height of a single row and adds one line pitch per newline in the message. Only
// '\n' is counted, so text that wraps adds nothing. An index outside logList, or a template
// without a usable text, falls back to the single height.
int UIConsoleDisplay::RowHeight(int index) const {
    const int single = Scroll ? static_cast<int>(Scroll->ContentsSize().y) : 0;
    if (index < 0 || index >= static_cast<int>(logList.size())) {
        return single;
    }
    const std::string& message = logList[static_cast<std::size_t>(index)];
    const auto feeds = std::count(message.begin(), message.end(), '\n');
    if (feeds == 0) {
        return single;
    }
    engine::SceneObject* rowTemplate = Scroll->ItemTemplate.Get();
    const GameLogItem* row = rowTemplate ? rowTemplate->GetComponent<GameLogItem>() : nullptr;
    if (!row || !row->textLog) {
        return single;
    }
    const engine::Text& text = *row->textLog;
    const bool bold =
        text.GetFontStyle() == engine::FontStyle::Bold || text.GetFontStyle() == engine::FontStyle::BoldAndItalic;
    const bool italic =
        text.GetFontStyle() == engine::FontStyle::Italic || text.GetFontStyle() == engine::FontStyle::BoldAndItalic;
    // Measured at the size OnFillItem will give the row, not the size set on the template, so that
    // height and text agree.
    const float pitch =
        engine::FontMetrics::Current().LineHeight(engine::FontQuery{text.Font(), FillFontSize(), bold, italic}) *
        text.LineSpacing();
    // Rounding up keeps the last line from being cut: with a single height of 30, two newlines and
    // a pitch of 20.4, the extra 40.8 becomes 41 and the row is 71 high.
    return single + static_cast<int>(std::ceil(static_cast<float>(feeds) * pitch));
}

void UIConsoleDisplay::Awake() {
    _awake = true;
    if (_goParent) {
        _parentTransform = _goParent->GetComponent<engine::Transform>();
    }
    const float scale = HorizontalScale(_goParent);
    // HorizontalScale exceeds 1 only if _goParent exists and has a Transform, which is why both
    // are used below without a check.
    if (scale > 1.0f && _goContents) {
        if (auto* contents = _goContents->GetComponent<engine::Transform>()) {
            contents->SetLocalScale(_goParent->GetComponent<engine::Transform>()->LocalScale());
        }
    }
    if (buttonBottom) {
        buttonBottom->OnClick.AddListener([this] { MoveToBottom(); });
    }
    if (!Scroll) {
        return;
    }
    Scroll->SetAdditionalItemCount(10);
    Scroll->OnFill = [this](int index, ScrollItem* item) { OnFillItem(index, item); };
    // A message of several lines gets a row as high as its lines.
    Scroll->ItemSize = [this](int index) { return RowHeight(index); };
    // A template that is already assigned is kept; the built-in one is loaded only when there is
    // none.
    if (Scroll->ItemTemplate.Get()) {
        return;
    }
    // The row has a template of its own, kept hidden under the list as the copy the list makes its rows from.
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    auto rowTemplate = catalog ? catalog->LoadBuiltIn<engine::ViewTemplate>(GameLogItem::TemplateKey) : nullptr;
    if (!rowTemplate) {
        engine::Log::Error("[Console] the log row's template did not load");
        return;
    }
    engine::SceneObject* row = rowTemplate->Instantiate(Scroll->Owner());
    row->SetActive(false);
    Scroll->ItemTemplate = row;
}

void UIConsoleDisplay::Update() {
    if (LogScrollRect && LogScrollRect->IsDragging()) {
        OnScroll();
    }
    if (autoScroll && LogScrollRect) {
        // One step of a critical damping whose smoothing time is the frame itself, from rest.
        float velocity = 0;
        const float dt = engine::Time::DeltaTime();
        // With no time elapsed the smoothing time would be zero as well, so the position is left
        // alone for that frame.
        if (dt > 0) {
            const float position = LogScrollRect->VerticalNormalizedPosition();
            LogScrollRect->SetVerticalNormalizedPosition(engine::Mathf::SmoothDamp(position, 0, velocity, dt, dt));
        }
    }
    RefreshScroll();
    // The list refills one row a frame as it moves; following the newest lines moves it by many.
    if (Scroll && Scroll->ItemCount() > Scroll->ViewCount()) {
        // Limits the start to the last full page: with 100 items and 20 in view, it is at most 80.
        // The check above keeps this limit positive.
        const int from = std::min(Scroll->FirstShownIndex(), Scroll->ItemCount() - Scroll->ViewCount());
        // A difference of one row is left to the list's own refill; only a larger jump is redrawn
        // from the new start.
        if (std::abs(from - Scroll->PreviousPosition()) > 1) {
            Scroll->ShowFrom(from);
        }
    }
}

void UIConsoleDisplay::RefreshScroll() {
    // A line the list logs while it grows comes back here through the console: it waits for the next frame.
    if (_refreshing) {
        return;
    }
    _refreshing = true;
    if (needUpdate && Scroll) {
        const int count = static_cast<int>(logList.size());
        // The list is only ever grown here, by the missing rows: with 12 messages and 10 items, it
        // is told the new total of 12 and that 2 were added at the bottom.
        if (count > Scroll->ItemCount()) {
            Scroll->ApplyDataTo(count, count - Scroll->ItemCount(),
                                static_cast<int>(InfiniteScroll::Direction::Bottom));
        }
    }
    // Lines written while the list grew are still to show.
    needUpdate = Scroll && static_cast<int>(logList.size()) > Scroll->ItemCount();
    _refreshing = false;
}

// Called by the list to put message index into a row. The row remembers the index and clear count
// it was filled for, and is skipped only if both still match and its font size is current, so a
// change of parent scale also forces a refill.
void UIConsoleDisplay::OnFillItem(int index, ScrollItem* item) {
    auto* row = dynamic_cast<GameLogItem*>(item);
    if (!row || index < 0 || index >= static_cast<int>(logList.size())) {
        return;
    }
    const int fontSize = FillFontSize();
    // The list refills every shown row for each line written; most rows still show their message.
    if (row->FilledIndex == index && row->FilledClears == _clears && row->textLog &&
        row->textLog->FontSize() == fontSize) {
        return;
    }
    row->Setup(logList[static_cast<std::size_t>(index)], fontSize);
    row->FilledIndex = index;
    row->FilledClears = _clears;
}

// Has the console drop its pointer to this display before the object is gone.
void UIConsoleDisplay::OnDestroy() {
    DevConsole::Instance().ForgetDisplay(this);
}

} // namespace DC
