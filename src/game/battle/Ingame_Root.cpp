/*
 * Connects the battle page's template to the battle controller. DescribeBindings resolves template
 * nodes into members, Awake registers the button handlers, and the turn, pile and tooltip clicks
 * are passed straight to Battle2; without a controller they do nothing. The page itself runs the
 * energy display, whose last value is read back from its own text, and applies the battle speed
 * while it is out of the pool. Leaving goes through Pause_Popup or the retire question.
 */
#include "game/battle/Ingame_Root.h"

#include "app/UIManager.h"
#include "app/views/MessageBoxConfirm.h"
#include "game/battle/Battle2.h"
#include "game/battle/BattleNotice.h"
#include "game/battle/BattleRootViews.h"
#include "game/battle/MultiPlayRankList.h"
#include "game/battle/hand/SkillCardScrollView.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"

#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/anim/Animation.h"
#include "engine/anim/Animator.h"
#include "engine/input/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <charconv>
#include <string>

namespace {

constexpr const char* Center = "Shaking_Group1/Zoom_Group/Center/";
constexpr const char* Bezier = "Shaking_Group2/BezierPivots/";

std::string Path(const char* prefix, const std::string& rest) {
    return std::string(prefix) + rest;
}

} // namespace

void Ingame_Root::DescribeBindings(engine::ViewBindings<Ingame_Root>& b) {
    b.Bind(&Ingame_Root::_textManaOn, "Shaking_Group2/Button_Energy/ON/Text");
    b.Bind(&Ingame_Root::_textManaOff, "Shaking_Group2/Button_Energy/OFF/Text");
    b.Bind(&Ingame_Root::_energyAnimator, "Shaking_Group2/Button_Energy");
    b.Bind(&Ingame_Root::_endTurnBtnAnimator, "Shaking_Group2/Button_EndTurn");
    b.Bind(&Ingame_Root::_cardDownBtnAnimator, "Shaking_Group2/Bottom/Button_CardDown");
    b.Bind(&Ingame_Root::_invisibleObj, {"Shaking_Group1", "Shaking_Group2", "Multi_Ranking"});

    b.Bind(&Ingame_Root::_characterPivot, Path(Center, "CharacterPivot"));
    b.Bind(&Ingame_Root::_characterAddCardPivot, Path(Center, "CharacterPivot/AddCardPivot"));
    // List order is index order: enemyPivot1 becomes element 0. The add-card pivots below follow
    // the same order, so an index means the same enemy place in both lists.
    b.Bind(&Ingame_Root::_enemyPivots,
           {Path(Center, "enemyPivot1"), Path(Center, "enemyPivot2"), Path(Center, "enemyPivot3")});
    b.Bind(&Ingame_Root::_enemyAddCardPivots,
           {Path(Center, "AddCardPivot1"), Path(Center, "AddCardPivot2"), Path(Center, "AddCardPivot3")});
    b.Bind(&Ingame_Root::_bgRight, "Shaking_Group1/Zoom_Group/BG/BG_R");
    b.Bind(&Ingame_Root::_bgLeft, "Shaking_Group1/Zoom_Group/BG/BG_L");
    b.Bind(&Ingame_Root::_bgClips, "Shaking_Group1/Zoom_Group/BG/BG_black");
    b.Bind(&Ingame_Root::_rankList, "Multi_Ranking/Pivot_main");
    b.Bind(&Ingame_Root::_deckButton, "Shaking_Group1/Bottom_Left/Button_CardToUse");
    b.Bind(&Ingame_Root::_deckText, "Shaking_Group1/Bottom_Left/Button_CardToUse/obj/Text");
    b.Bind(&Ingame_Root::_deckPress, "Shaking_Group1/Bottom_Left/Button_CardToUse/obj");
    b.Bind(&Ingame_Root::_graveButton, "Shaking_Group1/Bottom_Right/Button_DiscardedCards");
    b.Bind(&Ingame_Root::_graveText, "Shaking_Group1/Bottom_Right/Button_DiscardedCards/obj/Text");
    b.Bind(&Ingame_Root::_gravePress, "Shaking_Group1/Bottom_Right/Button_DiscardedCards/obj");
    b.Bind(&Ingame_Root::_vanishButton, "Shaking_Group1/Bottom_Right/Button_Delete");
    b.Bind(&Ingame_Root::_vanishText, "Shaking_Group1/Bottom_Right/Button_Delete/obj/Text");
    b.Bind(&Ingame_Root::_vanishPress, "Shaking_Group1/Bottom_Right/Button_Delete/obj");
    b.Bind(&Ingame_Root::_energyButton, "Shaking_Group2/Button_Energy");
    b.Bind(&Ingame_Root::_energyOn, "Shaking_Group2/Button_Energy/ON");
    b.Bind(&Ingame_Root::_energyOff, "Shaking_Group2/Button_Energy/OFF");
    b.Bind(&Ingame_Root::_energyToolTip, "Shaking_Group2/Button_Energy/ToolTipObj");
    b.Bind(&Ingame_Root::_hand, "Shaking_Group2/Bottom/skillpivot");
    b.Bind(&Ingame_Root::_endTurnButton, "Shaking_Group2/Button_EndTurn");
    b.Bind(&Ingame_Root::_endTurnOn, "Shaking_Group2/Button_EndTurn/ON");
    b.Bind(&Ingame_Root::_endTurnOff, "Shaking_Group2/Button_EndTurn/OFF");
    b.Bind(&Ingame_Root::_turnTextOn, "Shaking_Group2/Button_EndTurn/ON/ON/Text");
    b.Bind(&Ingame_Root::_turnTextOff, "Shaking_Group2/Button_EndTurn/OFF/OFF/Text");
    // Once bound, the elements carry no path, so position is the only key: Grave is 0, Deck is 1,
    // and so on up to HandCardsRight at 6. Inserting one in the middle would shift the later ones.
    b.Bind(&Ingame_Root::_bezierPivots,
           {Path(Bezier, "Grave"), Path(Bezier, "Deck"), Path(Bezier, "Vanish"), Path(Bezier, "FromMonsterToDeck"),
            Path(Bezier, "FromGraveToDeck"), Path(Bezier, "FromVanishToHand"), Path(Bezier, "HandCardsRight")});
    b.Bind(&Ingame_Root::_centerPivot, "centerPivot");
    b.Bind(&Ingame_Root::_vanishToUse, "Shaking_Group2/VanishCardToUseCard");
    b.Bind(&Ingame_Root::_battleNotice, "BattleNotice/Battle_TurnCount");
    // Names only the bottom parts of Shaking_Group1, so the combatant pivots and the background
    // under Zoom_Group are left out, while _invisibleObj holds that whole group. Cut_In lies under
    // Bottom_Left and disappears along with it.
    b.Bind(&Ingame_Root::_stageClearInactive,
           {"Shaking_Group2", "Shaking_Group1/Bottom_Left", "Shaking_Group1/Bottom_Right"});
    b.Bind(&Ingame_Root::_cutIn, "Shaking_Group1/Bottom_Left/Cut_In");
    b.Bind(&Ingame_Root::_rootClips, "FG_black");
    b.Bind(&Ingame_Root::_dangerBox, "Image_Box_Danger");
}

void Ingame_Root::Awake() {
    Handlers().Register("OnClickTurnEnd", this, &Ingame_Root::OnClickTurnEnd);
    Handlers().Register("OnClickDeckCard", this, &Ingame_Root::OnClickDeckCard);
    Handlers().Register("OnClickUsedCard", this, &Ingame_Root::OnClickUsedCard);
    Handlers().Register("OnClickVanishCard", this, &Ingame_Root::OnClickVanishCard);
    Handlers().Register("Click_Exit", this, &Ingame_Root::Click_Exit);
    // The lowering button of the hand.
    Handlers().Register("BtnDown", std::function<void()>([this] {
                            // _hand is read at click time rather than at registration, so Awake
                            // does not depend on it being bound yet.
                            if (_hand) {
                                _hand->BtnDown();
                            }
                        }));
    Handlers().Register("BtnUp", std::function<void()>([this] {
                            if (_hand) {
                                _hand->BtnUp();
                            }
                        }));
    Handlers().Register("OnClickToolTipClose", std::function<void()>([] {
                            if (Battle2* battle = Battle2::Instance()) {
                                battle->OnClickToolTipClose();
                            }
                        }));
}

void Ingame_Root::InitComponent() {
    SetActiveObj(true);
}

void Ingame_Root::SetActiveObj(bool active) {
    for (engine::SceneObject* node : _invisibleObj) {
        if (node) {
            node->SetActive(active);
        }
    }
}

// Reads the number back from the text, so no separate field can disagree with the display. The
// result is 0 if the text does not start with a number, and SetMana then treats it as empty
// energy.
int Ingame_Root::ShownMana() const {
    if (!_textManaOn) {
        return 0;
    }
    const std::string& text = _textManaOn->GetText();
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Going from 3 to 0 starts the delayed emphasize and plays Energe_up; going from 0 to 3 stops a
// pending emphasize, plays return and then Energe_up. Repeating 3 only rewrites the texts.
void Ingame_Root::SetMana(int mana) {
    // Has to be read before the texts are overwritten below, since it tells whether the energy
    // changed and whether it comes back from 0.
    const int shown = ShownMana();
    if (mana == 0) {
        // Another call with 0 restarts the delay instead of leaving two routines waiting.
        StopRoutine("Emphasize");
        StartRoutine("Emphasize", CoEmphasize());
    } else if (shown == 0 && _endTurnBtnAnimator) {
        // A refill within the delay has to cancel the pending clip, or the button would be
        // emphasized with energy left.
        StopRoutine("Emphasize");
        _endTurnBtnAnimator->Play("return", 0, 0);
    }
    if (mana != shown && _energyAnimator) {
        _energyAnimator->Play("Energe_up", 0, 0);
    }
    // Both variants are kept equal, so switching between ON and OFF does not bring up an old
    // number.
    for (engine::Text* text : {_textManaOn, _textManaOff}) {
        if (text) {
            text->SetText(std::to_string(mana));
        }
    }
}

engine::Routine Ingame_Root::CoEmphasize() {
    co_await engine::WaitSeconds(EmphasizeDelay);
    if (_endTurnBtnAnimator) {
        _endTurnBtnAnimator->Play("emphasize", 0, 0);
    }
}

void Ingame_Root::OnClickTurnEnd() {
    if (Battle2* battle = Battle2::Instance()) {
        battle->EndPlayerTurn();
    }
}

void Ingame_Root::OnClickDeckCard() {
    if (Battle2* battle = Battle2::Instance()) {
        battle->ViewDeckCardList();
    }
}

void Ingame_Root::OnClickUsedCard() {
    if (Battle2* battle = Battle2::Instance()) {
        battle->ViewUsedCardList();
    }
}

void Ingame_Root::OnClickVanishCard() {
    if (Battle2* battle = Battle2::Instance()) {
        battle->ViewVanishCardList();
    }
}

void Ingame_Root::Click_Exit() {
    UIManager* ui = UIManager::Instance();
    // The check keeps a single pause popup when the button and an application pause both ask for
    // one.
    if (ui && !ui->FindPopup<Pause_Popup>()) {
        ui->PushPopup<Pause_Popup>();
    }
}

bool Ingame_Root::OnPreBack() {
    if (UIManager* ui = UIManager::Instance()) {
        if (auto* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, RetireKey, [] {
                // The callback captures nothing and looks the network up when it runs, so it does
                // not depend on this page still existing.
                if (NetworkManager* network = NetworkManager::Instance()) {
                    Qorvel::GameOver body;
                    body.GiveUp = true;
                    network->Request(Qorvel::Paths::GameOver, body);
                }
            });
        }
    }
    return false;
}

void Ingame_Root::AcquireFromPool() {
    UIBasePage::AcquireFromPool();
    const ClientGlobalData* state = ClientGlobalData::Instance();
    // The saved speed is applied on each use of a pooled page, because ReleaseToPool put the
    // global scale back to 1.
    engine::Time::SetTimeScale(state ? state->CurrentTimeScale : 1.0f);
}

void Ingame_Root::ReleaseToPool() {
    UIBasePage::ReleaseToPool();
    // The time scale is global, so a battle speed left here would also drive whatever is shown
    // next.
    engine::Time::SetTimeScale(1.0f);
}

void Ingame_Root::OnApplicationPause(bool pauseStatus) {
    // The resume call does nothing, so the battle stays paused until the popup is closed.
    if (pauseStatus) {
        Click_Exit();
    }
}
