#pragma once
// The in-run popups the top bar opens, as far as the bar needs them: the options popup (template
// "Common_Option_Popup"), the battle-retry popup (template "Common_Option_Restart_Popup"; found and closed only)
// and the read-only chapter overview at a moment (template "Chapter_Info_Popup"). Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "game/run/ChapterInfoPopup.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/DateTime.h"

#include <optional>

namespace engine {
class Text;
} // namespace engine

class CommonOptionPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Option_Popup"};
    CommonOptionPopup() = default;
    CommonOptionPopup(const CommonOptionPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CommonOptionPopup>& b);

    // Nothing of its own yet: the run's options are the chapter run's to fill.
    void Setup();
    void OnClickClose() { Close(); }

    engine::Text* _title = nullptr;

protected:
    void Awake() override;
};

class CommonOptionRestartPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Option_Restart_Popup"};
    CommonOptionRestartPopup() = default;
    CommonOptionRestartPopup(const CommonOptionRestartPopup& other) : UIBasePopup(other) {}
    void OnClickClose() { Close(); }

protected:
    void Awake() override;
};

// Registers the three popups with the template readers (idempotent).
void RegisterRunOptionPopups();
