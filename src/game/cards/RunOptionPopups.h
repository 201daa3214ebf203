#pragma once
// The in-run popups the top bar opens: the options popup (template "Common_Option_Popup": the two sound switches,
// the user id, the run's loadout, giving up and, in a battle, the retry), the battle-retry popup (template
// "Battle_OptionRestart_Popup": a retry for a ticket, for cash or for a rewarded video; the server decides and its
// reply reloads the battle) and the read-only chapter overview at a moment (template "Chapter_Info_Popup").
// Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/ItemForm.h"
#include "data/rows/AdData.h"
#include "game/run/ChapterInfoPopup.h"
#include "state/records/ChapterInfo.h"

#include "engine/Routine.h"
#include "engine/assets/ViewBinding.h"
#include "engine/record/DateTime.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine

class ButtonController;

class CommonOptionPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_Option_Popup"};
    CommonOptionPopup() = default;
    CommonOptionPopup(const CommonOptionPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CommonOptionPopup>& b);

    // Fills the popup from the player's state, the held run and the stored sound switches.
    void Setup();

    // Each switch flips its stored value ("SetBGM_"/"SetFX_" + user id) and the channel's mute.
    void OnClickBGM();
    void OnClickFX();
    // Nothing while the chapter clear result is open; otherwise asks, then sends the give-up game over.
    void OnClickGiveUp();
    // The retry popup on the player's turn of a battle, else a toast.
    void OnClickRetry();
    // The run's loadout.
    void OnClickInven();
    void OnClickBack() { Close(); }
    void OnClickClose() { Close(); }

    engine::SceneObject* _goButtonContinue = nullptr;
    engine::SceneObject* _goButtonGiveup = nullptr;
    engine::SceneObject* _goButtonRetry = nullptr;
    std::vector<engine::SceneObject*> _goSoundButton; // music, effects
    engine::Text* _textUserId = nullptr;

protected:
    void Awake() override;

private:
    void ShowSwitch(int index, bool on);
};

class CommonOptionRestartPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Battle_OptionRestart_Popup"};
    CommonOptionRestartPopup() = default;
    CommonOptionRestartPopup(const CommonOptionRestartPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<CommonOptionRestartPopup>& b);

    // The retries left, the player's cash and tickets, the cash price and the video retries of the held run.
    void Setup();

    // Ticket (type 1) and cash (type 2) retries: refused without retries left or when short; a cash retry also
    // after the battle was won. Asks first, then sends and closes.
    void OnClickRetry_UseTicket();
    void OnClickRetry_UseCash();
    // The video retry (type 3): sent only when the video's reward arrived.
    void OnClickAd();
    void OnClickBack() { Close(); }
    void OnClickClose() { Close(); }

    const std::optional<Qorvel::AdData>& AdRow() const { return _adData; }

    engine::Text* _textRemainRestartCount = nullptr;
    engine::Text* _textRemainCash = nullptr;
    engine::Text* _textRemainTicket = nullptr;
    engine::Button* _adBtn = nullptr;
    engine::Button* _adFreeBtn = nullptr;
    std::vector<engine::Text*> _adBtnText;
    ButtonController* _cashBtn = nullptr;

protected:
    void Awake() override;

private:
    void SetVideoButtons(bool enabled);
    void Retry(int type);

    std::optional<Qorvel::AdData> _adData;
    std::optional<Qorvel::ItemForm> _ticketCost;
    std::optional<Qorvel::ItemForm> _cashCost;
};

// Registers the three popups with the template readers (idempotent).
void RegisterRunOptionPopups();
