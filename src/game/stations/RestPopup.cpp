/*
 * Runs one visit to the rest place, from the first drawing to the server's confirmation of a
 * choice. Setup takes the stage and deck, computes the heal amount and draws the page; the click
 * handlers then open a box or list, or send a request. Replies come back through the free
 * functions in ReceivePacketHandler, which write to the run first and then call RefreshUI on the
 * page if it is still found. The run held by ClientGlobalData is the shared state, and its
 * UseRestingPlace decides which look is drawn. Callbacks handed to boxes, requests and adverts
 * hold an engine::Ref, because the page may be gone when they run.
 */
#include "game/stations/RestPopup.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/UtilLocks.h"
#include "app/views/MessageBoxConfirm.h"
#include "data/Table.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/terms/ChapterTerms.h"
#include "game/cards/Hud_Battle.h"
#include "game/cards/InstanceBuffViews.h"
#include "game/run/Chapter_Root.h"
#include "game/startup/platform/AD.h"
#include "game/stations/CardShopPopup.h"
#include "game/stations/EventCardListPopup.h"
#include "game/stations/StationLeave.h"
#include "game/stations/StationPicks.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/rules/CardRules.h"
#include "ui/PemruTween.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

const engine::Logger RestLog{"stations"};

constexpr float Percent = 0.01f;

// Gives a borrowed pointer that is null without a global state or a current run, so callers fetch
// it again for their own use and test it.
Qorvel::InGameInfo* Run() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state ? state->InGameInfo.get() : nullptr;
}

Hud_Battle* Bar() {
    UIManager* ui = UIManager::Instance();
    return ui ? ui->FindHud<Hud_Battle>() : nullptr;
}

// The leading integer of a table value ("5", "-10,0"); 0 when there is none.
int LeadingInt(std::string_view text) {
    // Without a comma find gives npos and substr keeps the whole text. "-10,0" is cut to "-10" and
    // yields -10.
    const std::size_t comma = text.find(',');
    std::string_view piece = text.substr(0, comma);
    // from_chars does not skip blanks, so a leading space would otherwise make the value fail to
    // parse.
    while (!piece.empty() && piece.front() == ' ') {
        piece.remove_prefix(1);
    }
    int value = 0;
    // Parsing stops at the first character that is no digit, so "5%" still gives 5. A leading plus
    // sign or a number too large for int is an error and ends as 0.
    const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
    if (error != std::errc()) {
        RestLog.Warning(fmt::format("rest place: snack value '{}' is no number", text));
        return 0;
    }
    (void)end;
    return value;
}

// The row of the run's first snack of that kind; null without one.
const Qorvel::InstanceBuffData* SnackRow(const Qorvel::InGameInfo& run, Qorvel::InstanceBuffType type) {
    const Qorvel::UserInstanceBuffInfo* snack = run.GetUserInstanceBuff(type);
    const TableInstanceBuff* table = Table::Get<TableInstanceBuff>();
    return snack && table ? table->GetInstanceBuff(snack->InstanceBuffId.value_or("")) : nullptr;
}

// Looks only at the run, not at the table: a season mark can show for a snack whose row is not
// found, while RecoveryValue adds nothing for it.
bool HasSnack(const Qorvel::InGameInfo* run, Qorvel::InstanceBuffType type) {
    return run && run->GetUserInstanceBuff(type) != nullptr;
}

void SetGrey(engine::Button* button, const engine::MaterialPtr& material, bool grey) {
    if (!button) {
        return;
    }
    // The image is optional, the lock is not: a button without one still has its interactable
    // state set below. Passing null takes the grey material off again.
    if (auto* image = button->Owner()->GetComponent<engine::Image>()) {
        image->SetMaterial(grey ? material : nullptr);
    }
    button->SetInteractable(!grey);
}

} // namespace

void RestPopup::DescribeBindings(engine::ViewBindings<RestPopup>& b) {
    b.Bind(&RestPopup::_leave, "");
    b.Bind(&RestPopup::_descText, "Desc");
    b.Bind(&RestPopup::_recoveryHP, "Contents/Heal/On/Value");
    // The order of these paths fixes the index of each choice; keep it the same as the panel order
    // in _goContents.
    b.Bind(&RestPopup::_buttons,
           {"Contents/Heal/On/Btn", "Contents/Enchant/On/Btn", "Contents/Remove/On/Btn", "Contents/Shop/On/Btn"});
    b.Bind(&RestPopup::_goClose, "CloseInfo");
    b.Bind(&RestPopup::_goEnd, "BtnLeave");
    b.Bind(&RestPopup::_goContents, {"Contents/Heal", "Contents/Enchant", "Contents/Remove", "Contents/Shop"});
    b.Bind(&RestPopup::_goRecoverySeasonMark, "Contents/Heal/On/SeasonMark");
    b.Bind(&RestPopup::_goRemoveSeasonMark, "Contents/Remove/On/SeasonMark");
    b.Bind(&RestPopup::_goReinforceSeasonMark, "Contents/Enchant/On/SeasonMark");
    b.Bind(&RestPopup::_adBtnText, {"AdBtns/BtnAd/Label", "AdBtns/BtnAdFree/Label"});
    b.Bind(&RestPopup::_goAdBtns, "AdBtns");
    b.Bind(&RestPopup::_adBtn, "AdBtns/BtnAd");
    b.Bind(&RestPopup::_adFreeBtn, "AdBtns/BtnAdFree");
}

void RestPopup::Awake() {
    UIBasePopup::Awake();
    // One material is made here, before SetGrey needs it, and shared by both advert buttons.
    _grayMaterial = std::make_shared<engine::Material>("Grey", true);
    Handlers().Register("OnClickRecovery", this, &RestPopup::OnClickRecovery);
    Handlers().Register("OnClickEnchantCard", this, &RestPopup::OnClickEnchantCard);
    Handlers().Register("OnClickRemoveCard", this, &RestPopup::OnClickRemoveCard);
    Handlers().Register("OnClickShop", this, &RestPopup::OnClickShop);
    Handlers().Register("OnClickAd", this, &RestPopup::OnClickAd);
}

void RestPopup::OnTop() {
    UIBasePopup::OnTop();
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->StartRoutine("FadeOutBGM", music->FadeOutBGM());
    }
}

int RestPopup::RecoveryValue(const Qorvel::InGameInfo& run, int luck) {
    using Option = Qorvel::ChapterOptionInfoType;
    // Worked through with MaxHP 90, heal share 25, luck 7 and cap 25: the share gives 22.5, cut to
    // 22, luck adds floor(2.1) = 2, and the sum 24 is capped at 22. A share snack of "5" then adds
    // 4 and a flat snack of "10" adds 10, so the result is 36.
    const float maxHp = static_cast<float>(run.MaxHP);
    int value = 0;
    if (auto heal = run.ChapterOptionInfo.find(Option::RestAreaHeal); heal != run.ChapterOptionInfo.end()) {
        // The grouping matters, because the result is cut and not rounded. A share of 30 at MaxHP
        // 80 gives 23 here, since 30 * 0.01f lies just under 0.3, while 2400 * 0.01f would round
        // to 24 in single precision.
        value = static_cast<int>((static_cast<float>(heal->second) * Percent) * maxHp);
    }
    value += static_cast<int>(std::floor(static_cast<float>(luck) * 0.3f));
    // Without this entry there is no cap. The cap multiplies in int first and scales afterwards,
    // unlike the share above.
    if (auto limit = run.ChapterOptionInfo.find(Option::LimitRecoveryHpValue); limit != run.ChapterOptionInfo.end()) {
        const int cap = static_cast<int>(std::floor(static_cast<float>(run.MaxHP * limit->second) * Percent));
        value = std::min(value, cap);
    }
    // The rest-place snacks come after the cap and may take the amount past it.
    if (const Qorvel::InstanceBuffData* row =
            SnackRow(run, Qorvel::InstanceBuffType::SEASON_INSTANCE_BUFF_SHELTER_HEAL_DECREASE_MAXHP)) {
        value += static_cast<int>((static_cast<float>(LeadingInt(row->Value)) * Percent) * maxHp);
    }
    // This snack's value is added as plain hit points, while the one above is a percentage of
    // MaxHP.
    if (const Qorvel::InstanceBuffData* row = SnackRow(run, Qorvel::InstanceBuffType::INSTANCE_BUFF_SHELTER_HEAL_INCREASE)) {
        value += LeadingInt(row->Value);
    }
    return value;
}

int RestPopup::AdRecoveryValue(int addValue, int maxHp) {
    // Cut toward zero like the rest-place share: an AddValue of 15 at MaxHP 90 is 13.5 and shows
    // 13. It is for the label only; the heal itself uses the amount in the reply.
    return static_cast<int>((static_cast<float>(addValue) * Percent) * static_cast<float>(maxHp));
}

void RestPopup::Setup(const Qorvel::UserStage& stage, const std::vector<Qorvel::Skill_UserInfo>& deck) {
    if (_leave) {
        _leave->BeginShowing(); // clears the leave mark and lowers the input lock
    } else {
        util::HideLockPacketPopup();
    }
    // A wait left over from an earlier visit would make OnClickShop ignore taps in this one.
    _shopListPending = false;
    UIManager* ui = UIManager::Instance();
    _chapterRoot = ui ? ui->Find<Chapter_Root>() : nullptr;
    if (_chapterRoot) {
        _chapterRoot->Owner()->SetActive(false);
    }
    // Stage and deck are copied, so the page does not depend on how long the caller keeps its own.
    // The stage goes into the later requests.
    _stage = stage;
    _userDeckList = deck;

    const Qorvel::InGameInfo* run = Run();
    // Computed once per visit. OnClickRecovery quotes this stored number, so the label and the
    // question agree even if the run's luck or maximum changes in between.
    _recoveryValue = run ? RecoveryValue(*run, run->GetStatValue(Qorvel::EquipmentBasicStatusType::Luck)) : 0;
    util::Show(_goRecoverySeasonMark,
               HasSnack(run, Qorvel::InstanceBuffType::SEASON_INSTANCE_BUFF_SHELTER_HEAL_DECREASE_MAXHP));
    util::Show(_goRemoveSeasonMark, false);
    util::Show(_goReinforceSeasonMark,
               HasSnack(run, Qorvel::InstanceBuffType::SEASON_INSTANCE_BUFF_SHELTER_ENCHANT_ADD_CURSE));
    if (_recoveryHP) {
        _recoveryHP->SetText(StringHelper::GetStringFormat("쉼터_체력회복_정보", "+" + std::to_string(_recoveryValue)));
    }
    // Draws from the run's UseRestingPlace, so a visit set up again after its choice was confirmed
    // opens in the used look.
    RefreshUI();

    PushTutorialOnce<Tutorial_18_Rest_Stage>();
    SetAdHeal();
}

void RestPopup::SetAdHeal() {
    // Cleared first, so that OnClickAd finds nothing to show when this visit has no advert.
    _adData.reset();
    const Qorvel::InGameInfo* run = Run();
    const Qorvel::AdData* ad = stationpicks::FindChapterAdvert(run, &Qorvel::StageRewardInfoParseData::RestAreaAd).Row;
    if (!ad) {
        util::Show(_goAdBtns, false);
        util::Show(_adBtn, false);
        util::Show(_adFreeBtn, false);
        return;
    }
    _adData = *ad;
    util::Show(_goAdBtns, true);
    const std::string label =
        StringHelper::GetStringFormat("쉼터_광고_체력회복_버튼", AdRecoveryValue(ad->AddValue, run->MaxHP));
    for (engine::Text* text : _adBtnText) {
        if (text) {
            text->SetText(label);
        }
    }
    // Both buttons are set back to normal before the limit is tested, because an earlier visit may
    // have left them grey.
    SetGrey(_adBtn, _grayMaterial, false);
    SetGrey(_adFreeBtn, _grayMaterial, false);
    util::Show(_adFreeBtn, false);
    util::Show(_adBtn, true);
    // With an IngameCount of 1, a count of 0 leaves the buttons usable and the first granted heal,
    // which makes it 1, shuts them. ShowAd shuts them whatever the count.
    if (run->RestAreaRecoveryHpCount >= ad->IngameCount || run->ShowAd) {
        GreyAdButtons();
    }
}

void RestPopup::GreyAdButtons() {
    SetGrey(_adBtn, _grayMaterial, true);
    SetGrey(_adFreeBtn, _grayMaterial, true);
}

void RestPopup::RefreshUI() {
    const Qorvel::InGameInfo* run = Run();
    // Without a run there is nothing to spend a choice on, so the choices shut and the leave
    // controls appear instead of leaving the player stuck.
    const bool used = !run || run->UseRestingPlace;
    for (engine::Button* button : _buttons) {
        if (button) {
            button->SetInteractable(!used);
        }
    }
    for (engine::SceneObject* panel : _goContents) {
        if (!panel) {
            continue;
        }
        engine::SceneObject* on = panel->Find("On");
        engine::SceneObject* off = panel->Find("Off");
        Pemru::Tween::PemruTween* tween = off ? off->GetComponent<Pemru::Tween::PemruTween>() : nullptr;
        util::Show(on, !used);
        util::Show(off, used);
        if (used) {
            if (tween) {
                tween->SetEnabled(true);
                tween->Invoke(true, 0.0f, {});
            }
            if (SoundManager* sound = SoundManager::Instance()) {
                sound->PlayFx("FX_Shelter_Out.wav");
            }
        } else if (tween) {
            tween->InvokeStop();
            tween->Invoke(true, 0.0f, {});
            tween->InvokeStop();
        }
    }
    util::Show(_goClose, used);
    util::Show(_goEnd, used);
    if (_descText) {
        if (used) {
            _descText->SetText(StringHelper::GetString("쉼터_상단스트링_after"));
            util::Show(_descText, false);
        } else {
            util::Show(_descText, true);
            _descText->SetText(StringHelper::GetString("쉼터_상단스트링_before"));
        }
    }
    // After this the next shop tap asks the server for a list again instead of reopening the
    // stored offer.
    _cards.reset();
}

bool RestPopup::ShowsAvailable() const {
    // A null button fails this test, while an empty list would pass it. ActiveSelf below reads the
    // object's own flag, not that of its parents.
    const bool open = std::all_of(_buttons.begin(), _buttons.end(),
                                  [](const engine::Button* button) { return button && button->Interactable(); });
    return open && _goEnd && !_goEnd->ActiveSelf() && _goClose && !_goClose->ActiveSelf();
}

bool RestPopup::ShowsUsed() const {
    // Here a null button counts as shut, so this is not the plain opposite of ShowsAvailable; a
    // half-changed page satisfies neither.
    const bool shut = std::none_of(_buttons.begin(), _buttons.end(),
                                   [](const engine::Button* button) { return button && button->Interactable(); });
    return shut && _goEnd && _goEnd->ActiveSelf() && _goClose && _goClose->ActiveSelf();
}

void RestPopup::OnClickRecovery() {
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    // The box keeps this callback until OK is tapped, so it holds a Ref and not the bare pointer.
    // Nothing is sent before then.
    engine::Ref<RestPopup> self(this);
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel,
               StringHelper::GetStringFormat("쉼터_최력회복_안내", _recoveryValue), [self] {
                   if (RestPopup* rest = self.Get()) {
                       rest->ProcessRecovery();
                   }
               });
}

void RestPopup::ProcessRecovery() {
    Qorvel::ShopRecovery body;
    // Only the stage is sent, not the amount shown. Hit points and the used mark change later, in
    // the ShopRecovery handler.
    body.Stage = _stage;
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(Qorvel::Paths::ShopRecovery, body);
    }
    if (const Qorvel::InGameInfo* run = Run()) {
        _userDeckList = run->UserDeckList;
    }
}

void RestPopup::OnClickEnchantCard() {
    std::vector<Qorvel::Skill_UserInfo> cards;
    for (const Qorvel::Skill_UserInfo& card : _userDeckList) {
        const Qorvel::SkillData* row = util::GetSkill(card.SkillId.value_or(""));
        // Keeps only cards whose skill row names an enchanted form; a card with an unknown skill
        // id is left out as well. The list opens even when no card qualifies.
        if (row && !row->EnchantID.empty()) {
            cards.push_back(card);
        }
    }
    UIManager* ui = UIManager::Instance();
    if (EventCardListPopup* list = ui ? ui->PushPopup<EventCardListPopup>() : nullptr) {
        list->Setup(EventCardPopupType::ReinforceCard, cards, 1);
    }
}

void RestPopup::OnClickRemoveCard() {
    const ClientGlobalData* state = ClientGlobalData::Instance();
    std::vector<Qorvel::Skill_UserInfo> cards;
    if (state) {
        for (const Qorvel::Skill_UserInfo* card : state->GetRemoveCardList(Qorvel::SkillType::None)) {
            // Copied by value, so the popup does not hold pointers into the global state's deck.
            cards.push_back(*card);
        }
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    if (cards.empty()) {
        if (MessageBoxConfirm* box = ui->PushPopup<MessageBoxConfirm>()) {
            box->Setup(MessageBoxConfirm::MessageBoxType::Ok, "쉼터_카드제거_제거불가");
        }
        return;
    }
    // A list that is already open is set up again instead of a second one being stacked on it.
    EventCardListPopup* list = ui->FindPopup<EventCardListPopup>();
    if (!list) {
        list = ui->PushPopup<EventCardListPopup>();
    }
    if (list) {
        list->Setup(EventCardPopupType::RestRemoveCard, cards, 1);
    }
}

void RestPopup::OnClickShop() {
    if (_cards) {
        UIManager* ui = UIManager::Instance();
        if (CardShopPopup* shop = ui ? ui->PushPopup<CardShopPopup>() : nullptr) {
            // The shop's Setup returns the offer to keep, which replaces the stored one, so the
            // next tap reopens it without a request.
            _cards = shop->Setup(*_cards);
        }
        return;
    }
    // The list request is not locked: a second tap while it waits would fetch and stack a second shop.
    if (_shopListPending) {
        return;
    }
    NetworkManager* network = NetworkManager::Instance();
    if (!network) {
        return;
    }
    // Set before the request goes out, so that a failure reported during the call still clears it.
    // The mark stays until EndShopListWait or the next Setup.
    _shopListPending = true;
    Qorvel::CardShopList body;
    body.StageID = _stage.Id;
    engine::Ref<RestPopup> self(this);
    network->Request(Qorvel::Paths::CardShopList, body, NetworkManager::ShowFailureThen([self] {
                         if (RestPopup* rest = self.Get()) {
                             rest->EndShopListWait();
                         }
                     }));
}

void RestPopup::OnClickAd() {
    if (!_adData) {
        return;
    }
    RestLog.Info("showAd :" + _adData->Id);
    engine::Ref<RestPopup> self(this);
    AD::Show(
        &*_adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            if (RestPopup* rest = self.Get()) {
                rest->OnAdReward(reply);
            }
        },
        true);
}

void RestPopup::OnAdReward(const Qorvel::LocalResponse::AdReward& reply) {
    // A refused reward counts nothing and heals nothing.
    if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    run->RestAreaRecoveryHpCount += 1;
    // Healing stops at the maximum: 70 plus 18 at MaxHP 80 gives 80. The inner max keeps the upper
    // bound from falling below 0, which std::clamp does not allow. UseRestingPlace is untouched,
    // so this heal does not spend the visit's choice.
    run->CurHP = std::clamp(run->CurHP + reply.AddValue, 0, std::max(run->MaxHP, 0));
    if (Hud_Battle* bar = Bar()) {
        bar->SetHP(run->CurHP, run->MaxHP, true);
        bar->SetOnEffHeal();
        if (UIManager* ui = UIManager::Instance()) {
            ui->PushPopup<CommonHealEffPopup>();
        }
        GreyAdButtons();
    }
}

void RestPopup::OnClickStageClear() {
    if (_leave) {
        _leave->OnClickStageClear();
    }
}

namespace ReceivePacketHandler {

void ShopRecovery(Qorvel::LocalResponse::ShopRecovery& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    Qorvel::InGameInfo* run = Run();
    if (!run) {
        return;
    }
    run->SetIngameBadge(reply.Badge);
    // Must be set before RefreshUI below, which reads it to shut the choices.
    run->UseRestingPlace = true;
    Hud_Battle* bar = Bar();
    if (bar) {
        bar->SetHP(run->CurHP, run->MaxHP, true);
        bar->SetBadge(run->IngameBadge, true);
        bar->RefreshInstanceBuff(false, {});
        bar->SetOnEffHeal();
    }
    // The new maximum first: clamping the new hit points by the old one would cut a heal that raises it short and
    // leave them above a lowered one.
    run->SetMaxHp(reply.MaxHP);
    // For example, a run at 60 of 80 with a reply of 95 out of 100 ends at 95; against the old
    // maximum it would stop at 80.
    run->SetHp(reply.SetHp);
    if (bar) {
        // The bar was drawn above with the old hit points, so it is set again now that the run
        // holds the new ones.
        bar->SetHP(run->CurHP, run->MaxHP, true);
    }
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    ui->PushPopup<CommonHealEffPopup>();
    // The page may have been closed while the reply was under way; the run is already up to date
    // by then.
    if (RestPopup* rest = ui->Find<RestPopup>()) {
        rest->RefreshUI();
    }
}

void UsingRestPlace(Qorvel::LocalResponse::UsingRestPlace& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    if (Qorvel::InGameInfo* run = Run()) {
        // The flag is taken from the reply and not assumed true, so the server can also leave the
        // place open.
        run->UseRestingPlace = reply.UseRestingPlace;
    }
    UIManager* ui = UIManager::Instance();
    if (RestPopup* rest = ui ? ui->Find<RestPopup>() : nullptr) {
        rest->RefreshUI();
    }
}

} // namespace ReceivePacketHandler
