#pragma once
// The battle page's popups: the pause popup (the battle stands still while it is open) and the loading popup with
// its weighted loading steps.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "ui/UIProperty.h"

#include "engine/assets/ViewBinding.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Animation;
} // namespace engine

class Pause_Popup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Pause_Popup"};
    static constexpr std::string_view OpenClip = "Pause_Popup_Open";

    Pause_Popup() = default;
    Pause_Popup(const Pause_Popup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<Pause_Popup>& b);

    // Time scale 0 and the open clip in unscaled time.
    void OnPush() override;
    // Back to the battle speed (ClientGlobalData::CurrentTimeScale).
    void OnPop() override;
    void OnClickPlay();
    // Time scale 1, then the lobby scene; no request is sent.
    void OnClickQuit();

    engine::Animation* _uiAnimation = nullptr;

protected:
    void Awake() override;
};

class LoadingBattle : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"LoadingBattle"};

    class Progressor {
    public:
        enum class SubType { SceneUnload = 0, MainSceneLoad = 1, AdditiveSceneLoad = 2, ResourcePreLoad = 3 };
        struct Sub {
            float progress = 0;
            float ratio = 0;
        };

        // Adds a step at progress 0 unless it is there.
        void Register(SubType step, float ratio);
        // Ignores an unknown step and a value not above the step's progress; clamps to 0..1; then reports the
        // weighted sum.
        void SetProgress(SubType step, float prog01);
        float Total() const;

        std::map<SubType, Sub> subProgress;
        std::function<void(float)> notifyCallback;
    };

    LoadingBattle() = default;
    LoadingBattle(const LoadingBattle& other) : UIBasePopup(other), loadingPercent(other.loadingPercent) {}
    static void DescribeBindings(engine::ViewBindings<LoadingBattle>&) {}

    void OnPush() override;
    bool OnPreBack() override { return false; }
    // "{0:F0}%" of prog x 100.
    void NotifyProgress(float prog);

    UIProperty<std::string> loadingPercent;
    Progressor LoadingProgressor;
};

// Registers the battle's view classes and template components. Idempotent.
void RegisterBattleViews();
