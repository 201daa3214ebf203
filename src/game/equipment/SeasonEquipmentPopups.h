#pragma once
// The popups of the piece in the season slot after a chapter clear: its chance to be reinforced, then the piece
// afterwards; both leave the run for the lobby, and the back action closes neither. Nothing is sent to the server.
// Also the plain equipment reset popup. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "net/messages/ChapterRunMessages.h"

#include "engine/Task.h"
#include "engine/assets/ViewBinding.h"

namespace engine {
class SceneObject;
class Text;
} // namespace engine

class ItemSlot;

class SeasonEquipmentReinforcePopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_SeasonEquipment_Reinforce_Popup"};

    SeasonEquipmentReinforcePopup() = default;
    SeasonEquipmentReinforcePopup(const SeasonEquipmentReinforcePopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SeasonEquipmentReinforcePopup>& b);

    // Draws the season piece with its reinforce chance; without one logs "Not Exist SeasonEquip!!" and draws
    // nothing.
    void Setup(const Qorvel::LocalResponse::ClearChapter& clearChapter);
    // Once per Setup: opens the result popup.
    void OnClickEquipmentReinforce();
    // Closes the chapter page, clears the run and moves to the lobby; a failed move is the task's.
    engine::Task<void> MoveLobby();
    bool OnPreBack() override { return false; }

    // The chance in percent for rift grade less reinforce level d: 0 below -1, 10 at -1, 50 + 10 d up to 4, then 100.
    static int ReinforceChance(int riftGrade, int reinforceLevel);

    bool isMove = false;
    ItemSlot* _itemSlot = nullptr;
    engine::Text* _textName = nullptr;
    engine::Text* _textStatName = nullptr;
    engine::Text* _textStatValue = nullptr;
    engine::Text* _textStatIncrease = nullptr;
    engine::Text* _textReinforceRate = nullptr;

protected:
    void Awake() override;

private:
    Qorvel::LocalResponse::ClearChapter _responseClearChapter;
};

class SeasonEquipReinforceResultPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Common_SeasonEquipReinforce_Result_Popup"};

    SeasonEquipReinforceResultPopup() = default;
    SeasonEquipReinforceResultPopup(const SeasonEquipReinforceResultPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<SeasonEquipReinforceResultPopup>& b);

    // The season piece's kind at its base look and the piece's stat value; the response is not read.
    void Setup(const Qorvel::LocalResponse::ClearChapter& response);
    void OnClickExitDungeon();
    // As SeasonEquipmentReinforcePopup::MoveLobby.
    engine::Task<void> MoveLobby();
    bool OnPreBack() override { return false; }

    ItemSlot* _itemSlot = nullptr;
    engine::Text* _textPrevGrade = nullptr;
    engine::Text* _textNextGrade = nullptr;
    engine::Text* _textStatValue = nullptr;
    engine::Text* _textStatIncrease = nullptr;
    engine::Text* _textTitle = nullptr;
    engine::SceneObject* _goSuccess = nullptr;
    engine::SceneObject* _goFail = nullptr;

protected:
    void Awake() override;
};

// A popup with no behaviour of its own (view template "EquipmentResetPopup").
class EquipmentResetPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"EquipmentResetPopup"};
    EquipmentResetPopup() = default;
    EquipmentResetPopup(const EquipmentResetPopup& other) : UIBasePopup(other) {}
};

// Registers the three popups (idempotent).
void RegisterSeasonEquipmentPopupViews();
