/*
 * Runs the lobby home page: tappable rooms with their labels and lock covers, the alert marks, the
 * unlock tutorials, the race season check and the daily advert offer. Setup takes the player level
 * and lays the page out by it; OnTop then asks the server for missions and adverts again and
 * rewrites what depends on them. Pointer input goes through HandlePointer, where a first tap
 * selects a room and a second tap on it enters. The selected Lobby_Info id is shared by the taps,
 * the enter handler and the resets, with 0 for no selection. Server replies and routines can
 * outlast the page or a room, so they hold an engine::Ref and test it before use.
 */
#include "game/lobby/home/Lobby_Root.h"

#include "app/UIManager.h"
#include "app/Util.h"
#include "app/scenes/CommonLoadingPopup.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxToast.h"
#include "data/ItemForm.h"
#include "data/Table.h"
#include "data/tables/TableAd.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableCommonMultiPlayInfo.h"
#include "data/tables/TableContentsUnlockLevel.h"
#include "data/tables/TableDailyAdReward.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableLobbyInfo.h"
#include "game/characters/CharacterMain.h"
#include "game/characters/DictionaryRoot.h"
#include "game/equipment/CraftRoot.h"
#include "game/equipment/EquipmentRoot.h"
#include "game/equipment/WorkShopRoot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/LobbyLinks.h"
#include "game/lobby/home/LobbySelectGameModepopup.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "game/lobby/missions/SpecialMissionPopup.h"
#include "game/lobby/shop/ShopRoot.h"
#include "game/multi/MultiPlayManager.h"
#include "game/run/SingleMode_Root.h"
#include "game/tutorials/Tutorials.h"
#include "net/NetworkManager.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/SignInMessages.h"
#include "state/ClientGlobalData.h"
#include "ui/SoundManager.h"
#include "ui/StringHelper.h"
#include "ui/TimeManager.h"
#include "ui/TimeTracker.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Settings.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/assets/ComponentReaders.h"
#include "engine/input/Camera.h"
#include "engine/input/Collider2D.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>

namespace {

const engine::Logger LobbyLog{"lobby"};

ClientGlobalData* Data() {
    return ClientGlobalData::Instance();
}

// Null while there is no client data or no profile in it, so callers test the result before
// reading from it.
Qorvel::UserInfo* Profile() {
    ClientGlobalData* data = Data();
    return data ? data->UserInfo.get() : nullptr;
}

const Qorvel::LobbyInfoData* LobbyInfo(int id) {
    const auto* table = Table::Get<TableLobbyInfo>();
    return table ? table->GetLobbyInfo(id) : nullptr;
}

// A room without a Lobby_Info row never opens.
int RoomUnlockLevel(int id) {
    const Qorvel::LobbyInfoData* row = LobbyInfo(id);
    // INT_MAX lets callers write a plain level >= unlock test: a missing row fails it like a room
    // that is still locked, with no branch of its own.
    return row ? row->UnlockLevel : INT_MAX;
}

// The tutorial of each content of the lobby's unlock chain.
struct ChainTutorial {
    // Compared as a number with the Id of the unlock table's rows in CheckTutorial, so the enum
    // values and the table ids have to agree.
    Define::ContentsUnlockType Content;
    std::string_view Id;
    // Opens the tutorial; a null result means that nothing was opened, and CheckTutorial then
    // reports false.
    std::function<TutorialView*(UIManager&)> Push;
};

// The explicit return type turns each tutorial's own pointer into a TutorialView*, so that
// different classes fit one function type. The manager argument is not used.
template <class T> std::function<TutorialView*(UIManager&)> Pusher() {
    return [](UIManager&) -> TutorialView* { return PushTutorialOnce<T>(); };
}

// Built at the first call and kept. The order of the entries does not decide which tutorial comes
// first: CheckTutorial walks the unlock table's rows and only looks the entry up here.
const std::vector<ChainTutorial>& Chain() {
    using C = Define::ContentsUnlockType;
    static const std::vector<ChainTutorial> chain = {
        {C::Character, Tutorial_21_Character::Identifier, Pusher<Tutorial_21_Character>()},
        {C::NickName, Tutorial_06_NickName::Identifier, Pusher<Tutorial_06_NickName>()},
        {C::Workshop_Enchant, Tutorial_13_Workshop_Reinforce::Identifier, Pusher<Tutorial_13_Workshop_Reinforce>()},
        {C::Shop, Tutorial_10_Shop::Identifier, Pusher<Tutorial_10_Shop>()},
        {C::BattlePass, Tutorial_09_BattlePass::Identifier, Pusher<Tutorial_09_BattlePass>()},
        {C::MultiMode, Tutorial_12_Multi_Guide::Identifier, Pusher<Tutorial_12_Multi_Guide>()},
        {C::Workshop_Transcendence, Tutorial_14_Workshop_Transcendence::Identifier,
         Pusher<Tutorial_14_Workshop_Transcendence>()},
        {C::Workshop_Recycle, Tutorial_15_Workshop_Decomposition::Identifier,
         Pusher<Tutorial_15_Workshop_Decomposition>()},
        {C::Craft, Tutorial_11_Craft::Identifier, Pusher<Tutorial_11_Craft>()},
        {C::Workshop_GemSocket, Tutorial_16_Workshop_GemSocket::Identifier, Pusher<Tutorial_16_Workshop_GemSocket>()},
    };
    return chain;
}

// The user id is part of the key, so accounts that share a device keep separate values: user 42
// gets CURRENT_MULTIPLAY_SEASON_42. Without client data the id is 0.
std::string SeasonSettingKey() {
    const ClientGlobalData* data = Data();
    return fmt::format("CURRENT_MULTIPLAY_SEASON_{}", data ? data->UserId() : 0);
}

// The character missions have no level of their own here; they open with the Character room. If
// that room has no row, the level is INT_MAX and the mark stays dark.
int CharacterMissionUnlockLevel() {
    return RoomUnlockLevel(static_cast<int>(Define::LobbyState::Character));
}

} // namespace

// ---- LobbyRoom

engine::Collider2D* LobbyRoom::Collider() const {
    return Owner() ? Owner()->GetComponent<engine::Collider2D>() : nullptr;
}

engine::Animator* LobbyRoom::RoomAnimator() const {
    return Owner() ? Owner()->GetComponent<engine::Animator>() : nullptr;
}

// Starts the state from its beginning, on the given layer. A room without an animator is simply
// left as it is.
void LobbyRoom::Play(std::string_view state, int layer) {
    if (engine::Animator* animator = RoomAnimator()) {
        animator->Play(state, layer, 0.0f);
    }
}

// After a copy the three references still name the source's objects; the map swaps them for the
// copy's own. An object reference added to the room needs a line here as well as in the template
// reader, or a copied room would act on the source's object.
void LobbyRoom::RemapReferences(const engine::CloneMap& map) {
    _selectObj = map.Remap(_selectObj.Get());
    _goUnlock = map.Remap(_goUnlock.Get());
    _MenuNamePivot = map.Remap(_MenuNamePivot.Get());
}

void LobbyRoom::RegisterTemplateReader() {
    engine::ComponentReaders::Register<LobbyRoom>("LobbyRoom", [](LobbyRoom& room,
                                                                  engine::ComponentFields<LobbyRoom>& f) {
        f.Read("roomNumber", room.roomNumber);
        f.Read("_lobbyDataInfoID", room._lobbyDataInfoID);
        f.template Reference<engine::SceneObject>("_selectObj",
                                                  [](LobbyRoom& r, engine::SceneObject* o) { r._selectObj = o; });
        f.template Reference<engine::SceneObject>("_goUnlock",
                                                  [](LobbyRoom& r, engine::SceneObject* o) { r._goUnlock = o; });
        f.template Reference<engine::SceneObject>("_MenuNamePivot", [](LobbyRoom& r, engine::SceneObject* o) {
            r._MenuNamePivot = o;
        });
    });
}

// ---- Lobby_Root

void Lobby_Root::DescribeBindings(engine::ViewBindings<Lobby_Root>& b) {
    std::vector<std::string> rooms;
    std::vector<std::string> names;
    std::vector<std::string> nameTexts;
    // Paths count from 1 and the lists from 0, so Name3 ends up at index 2. MenuOn relies on this
    // when it turns a roomNumber into an index; the three lists must keep the same order and
    // length.
    for (int i = 1; i <= 14; ++i) {
        rooms.push_back(fmt::format("Room/Rooms/Room{}", i));
        names.push_back(fmt::format("Labels/Help/Name{}", i));
        nameTexts.push_back(fmt::format("Labels/Help/Name{}/Text", i));
    }
    b.Bind(&Lobby_Root::_goLobbyRoom, "Room");
    b.Bind(&Lobby_Root::_lobbyCameraScreen, "Room/CameraScreen");
    b.Bind(&Lobby_Root::_lobbyCamera, "Room/CameraScreen/Camera");
    b.Bind(&Lobby_Root::_rooms, rooms);
    b.Bind(&Lobby_Root::_sprite, "Room/Character");
    b.Bind(&Lobby_Root::_goLobbyMenuName, "Labels/MenuName");
    b.Bind(&Lobby_Root::_textLobbyMenuName, "Labels/MenuName/Text");
    b.Bind(&Lobby_Root::_goLobbyMenuNames, names);
    b.Bind(&Lobby_Root::_textLobbyMenuNames, nameTexts);
    b.Bind(&Lobby_Root::_characterMissionAlert, "Marks/CharacterMission");
    b.Bind(&Lobby_Root::_InventoryAlert, "Marks/Inventory");
    b.Bind(&Lobby_Root::_goBtnShop, "Bottom_Left/Bottom_Store");
    b.Bind(&Lobby_Root::_spotMissionBtnObj, "Buttons/SpotMission");
    b.Bind(&Lobby_Root::_spotMissionAlert, "Buttons/SpotMission/Alert");
    b.Bind(&Lobby_Root::_dailyRewardObj, "DailyAd/Available");
    b.Bind(&Lobby_Root::_dailyReward, "DailyAd/Available/Icon");
    b.Bind(&Lobby_Root::_dailyRewardEndObj, "DailyAd/Done");
    b.Bind(&Lobby_Root::_adEndAlert, "DailyAd/Done/Countdown");
    b.Bind(&Lobby_Root::_timeTracker, "DailyAd/Done/Countdown/Text");
    b.Bind(&Lobby_Root::_textNickName, "Profile/TextNickName");
    b.Bind(&Lobby_Root::_textUserLevel, "Profile/TextUserLevel");
}

void Lobby_Root::Awake() {
    UIBasePage::Awake();
    // The text is the key under which a handler is found, not the C++ name, so renaming a method
    // leaves the key as it is, while changing the text cuts the link to whatever asks for it.
    Handlers().Register("OnClickPlay", this, &Lobby_Root::OnClickPlay);
    Handlers().Register("OnClickShop", this, &Lobby_Root::OnClickShop);
    Handlers().Register("OnClickSpotMission", this, &Lobby_Root::OnClickSpotMission);
    Handlers().Register("OnClickHelp", this, &Lobby_Root::OnClickHelp);
    Handlers().Register("OnClickEnter", this, &Lobby_Root::OnClickEnter);
}

void Lobby_Root::SetLobbyRoomActive(bool active) {
    util::Show(_goLobbyRoom, active);
}

// The order matters: userLevel is stored before the tutorial check, the marks and the room covers,
// which all read it. isLevelChange adds the unlock clip for rooms opened by exactly this level and
// a run of the tutorial chain at the end.
void Lobby_Root::Setup(int currentLevel, bool isLevelChange) {
    // S1: narrower than 16:9.
    const int width = engine::Screen::Width();
    const int height = engine::Screen::Height();
    // 1.7777778 is 16 / 9. A 1024 x 768 screen gives 1.33 and takes this branch; a wider screen
    // keeps the position the template gave. The height test keeps the division from a zero height.
    if (height > 0 && static_cast<float>(width) / static_cast<float>(height) < 1.7777778f && _lobbyCameraScreen) {
        const auto* rect = Owner()->GetComponent<engine::RectTransform>();
        const float uiHeight = rect ? rect->WorldRect().height : static_cast<float>(height);
        if (auto* transform = _lobbyCameraScreen->GetComponent<engine::Transform>(); transform && uiHeight > 0) {
            // Moves the room view along z by the UI height: at 720 the result is 11 - 11 = 0, at
            // 960 it is 8.25 - 11 = -2.75, so a taller UI gives a lower z.
            transform->SetLocalPosition({0, 0, 7920.0f / uiHeight - 11.0f});
        }
    }
    // S2
    StopRoutine("CoMailRefresh");
    StartRoutine("CoMailRefresh", CoMailRefresh());
    // S3
    UIManager* ui = UIManager::Instance();
    if (CommonLoadingPopup* curtain = ui ? ui->FindOverlay<CommonLoadingPopup>() : nullptr) {
        // The fade is started on the loading popup itself, so it does not hang on this page's
        // routines.
        curtain->StartRoutine("PlayFadeOut", curtain->PlayFadeOut());
    }
    // S4
    userLevel = currentLevel;
    if (const Qorvel::UserInfo* profile = Profile(); _textNickName) {
        _textNickName->SetText(profile && profile->NickName ? *profile->NickName : std::string());
    }
    if (_textUserLevel) {
        _textUserLevel->SetText(std::to_string(userLevel));
    }
    // S5
    ClientGlobalData* data = Data();
    if (data && data->isFirstConnect) {
        // Tells only of the unlock chain. Pushing Tutorial_01 leaves it false, and the season
        // check that follows then goes by its own test for the cleared race tutorial.
        bool opened = false;
        if (IsTutorialCleared(Tutorial_01::Identifier)) {
            opened = CheckTutorial();
        } else {
            PushTutorialOnce<Tutorial_01>();
        }
        data->isFirstConnect = false;
        SetCharacterSprite();
        if (!opened) {
            CheckMultiplaySeason();
        }
    } else {
        CheckMultiplaySeason();
    }
    // S6
    if (MultiPlayManager* race = MultiPlayManager::Instance()) {
        engine::Settings::Current().SetInt(SeasonSettingKey(), race->MultiplaySeasonId);
    }
    // S7
    if (data) {
        data->LobbyState = Define::LobbyState::Lobby;
    }
    // S8
    SetMarks();
    // S9
    for (LobbyRoom* room : _rooms) {
        util::Show(room->_selectObj.Get(), false);
        const int unlock = RoomUnlockLevel(room->_lobbyDataInfoID);
        if (userLevel >= unlock) {
            // Say level 5 has just been reached: a room with unlock level 5 plays the clip and
            // keeps its cover until CoUnlock removes it, one with level 3 loses the cover at once,
            // and one with level 8 keeps it. The match is exact, so after a jump from 4 to 6 a
            // room with level 5 opens without the clip.
            if (isLevelChange && unlock == userLevel && room->RoomAnimator()) {
                room->Play("Lobby_Unlock", 1);
                StartRoutine(CoUnlock(room));
            } else {
                util::Show(room->_goUnlock.Get(), false);
            }
        } else {
            util::Show(room->_goUnlock.Get(), true);
        }
    }
    // S10
    HideMenuNames();
    util::Show(_goLobbyMenuName, false);
    _selectLobbyInfoID = 0;
    // S11
    if (isLevelChange) {
        CheckTutorial();
    }
}

// Takes the lock cover away once the unlock clip has played. The room is held by a Ref across the
// waits because it may be destroyed meanwhile.
engine::Routine Lobby_Root::CoUnlock(LobbyRoom* room) {
    engine::Ref<LobbyRoom> target(room);
    // Reads layer 1, the one Setup plays the clip on. The empty result for a lost room or animator
    // ends both waits below; otherwise the routine would wait for good.
    auto unlockState = [target]() -> std::optional<engine::AnimatorStateInfo> {
        LobbyRoom* r = target.Get();
        engine::Animator* animator = r ? r->RoomAnimator() : nullptr;
        if (!animator) {
            return std::nullopt;
        }
        return animator->GetCurrentAnimatorStateInfo(1);
    };
    // The clip starts at the animator's next update; then it plays through.
    co_await engine::WaitUntil([&] {
        const auto state = unlockState();
        return !state || state->IsName("Lobby_Unlock");
    });
    // Ends when the clip has run once (normalized time 1) or the layer has moved to another state.
    // It needs the wait above: just after Play the layer can still report its old state, which
    // would pass for a finished clip and drop the cover too early.
    co_await engine::WaitUntil([&] {
        const auto state = unlockState();
        return !state || !state->IsName("Lobby_Unlock") || state->NormalizedTime >= 1.0f;
    });
    if (LobbyRoom* r = target.Get()) {
        util::Show(r->_goUnlock.Get(), false);
    }
}

// Has no end of its own: OnClear stops it by name and Setup replaces it. The wait comes first, so
// the first request leaves one interval after Setup.
engine::Routine Lobby_Root::CoMailRefresh() {
    while (true) {
        co_await engine::WaitSeconds(MailRefreshSeconds);
        RefreshMail();
    }
}

void Lobby_Root::RefreshMail() {
    LobbyLog.Info("refresh mail");
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->RequestGet("mail/get");
    }
}

// Works from the client data already held and from userLevel, without asking the server. OnTop
// corrects the character mark later, when the mission reply is in.
void Lobby_Root::SetMarks() {
    const ClientGlobalData* data = Data();
    const bool characterMissions =
        data && !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Character).empty();
    util::Show(_characterMissionAlert, userLevel >= CharacterMissionUnlockLevel() && characterMissions);
    util::Show(_goBtnShop, userLevel >= lobby::UnlockLevel(Define::ContentsUnlockType::Shop));
    if (userLevel < lobby::UnlockLevel(Define::ContentsUnlockType::EventMission)) {
        util::Show(_spotMissionAlert, false);
        util::Show(_spotMissionBtnObj, false);
    } else {
        // The two Spot lists differ on purpose of display: the button shows when there is a Spot
        // mission at all, the alert only when GetUncompleteMissions returns one.
        util::Show(_spotMissionAlert, data && !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Spot).empty());
        util::Show(_spotMissionBtnObj, data && !data->GeteMissions(Qorvel::MissionCategoryType::Spot).empty());
    }
}

void Lobby_Root::HideMenuNames() {
    for (engine::SceneObject* label : _goLobbyMenuNames) {
        util::Show(label, false);
    }
}

void Lobby_Root::SetCharacterSprite() {
    const Qorvel::UserInfo* profile = Profile();
    const CharacterSkinData* skin = profile ? profile->GetCurrentSkinData() : nullptr;
    if (_sprite && skin) {
        // A skin whose Resources is "Hero" gives the sprite C_Hero_FullSD. Without a profile or
        // skin the sprite shown before stays.
        _sprite->SetSprite("Character", "C_" + skin->Resources + "_FullSD");
    }
}

// Fills the HUD's gold and cash from the profile. Without a profile the old numbers stay, but the
// stamina is still brought up to date.
void Lobby_Root::OnPush() {
    Hud_Lobby* hud = lobby::FindOrPushHud();
    if (!hud) {
        return;
    }
    if (const Qorvel::UserInfo* profile = Profile()) {
        if (hud->GoldText()) {
            hud->GoldText()->SetText(std::to_string(profile->Gold));
        }
        if (hud->CashText()) {
            hud->CashText()->SetText(std::to_string(profile->GetTotalCash()));
        }
    }
    hud->StaminaProcess(false);
}

void Lobby_Root::OnTop() {
    // Done once in the page's life; the flag keeps later returns to the page from setting the
    // camera again.
    if (!_cameraPlaced && _lobbyCamera) {
        if (auto* transform = _lobbyCamera->Owner()->GetComponent<engine::Transform>()) {
            transform->SetLocalPosition({0, 0, -10});
        }
        _cameraPlaced = true;
    }
    // Hidden until it is known that no advert is left: CoActiveTimeObj, started at the end of this
    // method, shows it again after its one-second wait if so.
    util::Show(_adEndAlert, false);
    ClientGlobalData* data = Data();
    if (data) {
        data->LobbyState = Define::LobbyState::Lobby;
    }
    if (Hud_Lobby* hud = lobby::FindOrPushHud()) {
        hud->OnRefreshLobbyState();
    }
    HideMenuNames();
    util::Show(_goLobbyMenuName, false);
    _selectLobbyInfoID = 0;
    if (BackgroundMusic* music = BackgroundMusic::Instance()) {
        music->Play("BGM_OUTGAME_LOBBY");
    }
    NetworkManager* network = NetworkManager::Instance();
    // The replies below may come after the page is gone; Get() then returns null and the callbacks
    // leave the page alone.
    engine::Ref<Lobby_Root> self(this);
    // The mission list decides the character mission alert.
    if (network) {
        // The callback does not read the reply but the client data, so it depends on the missions
        // having been stored there before it runs.
        network->RequestGetPromise<Qorvel::LocalResponse::Missions>("mission")
            .Then([self](const Qorvel::LocalResponse::Missions&) {
                Lobby_Root* page = self.Get();
                const Qorvel::UserInfo* profile = Profile();
                const ClientGlobalData* state = Data();
                if (!page || !profile || !state) {
                    return;
                }
                // Uses the level in the profile as it stands when the reply arrives, not
                // userLevel, which dates from the last Setup. Below the unlock level the mark is
                // left as it was.
                if (profile->GetUserLevel() >= CharacterMissionUnlockLevel()) {
                    util::Show(page->_characterMissionAlert,
                               !state->GetUncompleteMissions(Qorvel::MissionCategoryType::Character).empty());
                }
            })
            .Catch([](std::exception_ptr failure) { lobby::LogRejected("mission", failure); });
    }
    // New equipment lights the inventory alert.
    const Qorvel::UserInfo* profile = Profile();
    util::Show(_InventoryAlert,
               profile && std::any_of(profile->UserEquipmentList.begin(), profile->UserEquipmentList.end(),
                                      [](const Qorvel::UserEquipment& piece) { return piece.IsNew; }));
    SetCharacterSprite();
    // A tutorial that opens now puts the season check off.
    if (!CheckTutorial() && userLevel >= 1) {
        CheckMultiplaySeason();
    }
    // The advert list decides the daily advert offer.
    if (network) {
        network->RequestGetPromise<Qorvel::LocalResponse::GetAdList>("ad/callback")
            .Then([self](const Qorvel::LocalResponse::GetAdList& reply) {
                // On a refusal the old advert list stays, and with it the offer now on the page.
                if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                    LobbyLog.Error(reply.ErrorMessage.value_or(""));
                    return;
                }
                LobbyLog.Info(fmt::format("adlistCount : {}", reply.AdList.size()));
                if (ClientGlobalData* state = Data()) {
                    // Has to come before SetDailyAdObj, which picks the offer from this list. The
                    // list is stored even if the page is gone, since it belongs to the client
                    // data.
                    state->RefreshAdList(reply.AdList);
                }
                if (Lobby_Root* page = self.Get()) {
                    page->SetDailyAdObj();
                }
            })
            .Catch([](std::exception_ptr failure) { lobby::LogRejected("ad/callback", failure); });
    }
    // Stopping first starts the one-second wait anew and leaves a single pending check. The advert
    // reply restarts it once more through SetDailyAdObj.
    StopRoutine("CoActiveTimeObj");
    StartRoutine("CoActiveTimeObj", CoActiveTimeObj());
}

// Ends the mail loop and sets the level to 0, so that OnTop skips the season check until the next
// Setup.
void Lobby_Root::OnClear() {
    StopRoutine("CoMailRefresh");
    _selectLobbyInfoID = -1;
    userLevel = 0;
}

// Back asks whether to quit instead of leaving the page. The result is false whether or not the
// box could be opened.
bool Lobby_Root::OnPreBack() {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr) {
        box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel, "게임을 종료하시겠습니까?", [] {
            if (engine::Engine* engine = engine::Engine::CurrentOrNull()) {
                engine->Quit();
            }
        });
    }
    return false;
}

bool Lobby_Root::TutorialUp() const {
    UIManager* ui = UIManager::Instance();
    return ui && ui->GetTutorialCount() > 0;
}

// Opens at most one tutorial. True means that one is up, whether it was open before or has just
// been pushed, and callers then put the season check off. The HUD is set up again first, even if
// the tables are missing.
bool Lobby_Root::CheckTutorial() {
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->Setup();
    }
    const auto* contents = Table::Get<TableContentsUnlockLevel>();
    if (!ui || !contents) {
        return false;
    }
    // One tutorial at a time: a level-up over an open one waits for a later run of the chain.
    if (TutorialUp()) {
        return true;
    }
    // The first row in table order wins that is unlocked, has a chain entry and is not cleared. At
    // level 10 with rows at 3 (cleared), 5 and 8 (both open), the one at 5 is pushed and the one
    // at 8 waits for a later call.
    for (const Qorvel::ContentsUnlockData& row : contents->GetRows()) {
        if (row.UnlockLevel > userLevel) {
            continue;
        }
        const auto entry = std::find_if(Chain().begin(), Chain().end(), [&](const ChainTutorial& tutorial) {
            return static_cast<int>(tutorial.Content) == row.Id;
        });
        if (entry == Chain().end() || IsTutorialCleared(entry->Id)) {
            continue;
        }
        // Ends the walk even if the push gave null; later rows are not tried in its place.
        return entry->Push(*ui) != nullptr;
    }
    return false;
}

void Lobby_Root::CheckMultiplaySeason() {
    const Qorvel::UserInfo* profile = Profile();
    MultiPlayManager* race = MultiPlayManager::Instance();
    NetworkManager* network = NetworkManager::Instance();
    if (!profile || !race || !network) {
        return;
    }
    // The level alone is not enough: until the race tutorial is cleared the method returns here,
    // without touching the stored setting or the server.
    if (profile->GetUserLevel() < lobby::UnlockLevel(Define::ContentsUnlockType::MultiMode) ||
        !IsTutorialCleared(Tutorial_12_Multi_Guide::Identifier)) {
        return;
    }
    engine::Settings& settings = engine::Settings::Current();
    const std::string key = SeasonSettingKey();
    settings.SetInt(key, -1);
    const int stored = settings.GetInt(key, -1);
    const auto* seasons = Table::Get<TableCommonMultiPlayInfo>();
    const Qorvel::CommonMultiPlayInfoData* season = seasons ? seasons->GetCommonMultiPlay() : nullptr;
    const int currentSeason = race->MultiplaySeasonId;
    if (stored != currentSeason && season) {
        if (race->ProvideSeasonEquipment) {
            return;
        }
        Qorvel::SeasonEquipmentProvide body;
        body.SeasonId = currentSeason;
        network->Request("outgame/provide-season-equipment", body);
        return;
    }
    const auto slots = profile->GetUserSlotEquipment();
    const Qorvel::UserEquipment* piece = slots[static_cast<std::size_t>(EquipmentSlotType::Season)];
    if (!piece) {
        return;
    }
    const Qorvel::EquipmentData* row = piece->GetEquipmentData();
    // A piece of the running season stays on. One whose equipment row is missing is treated like a
    // piece of another season, and the request goes out.
    if (row && row->Season == currentSeason) {
        return;
    }
    Qorvel::EquipmentSet body;
    body.SlotType = EquipmentSlotType::Season;
    body.Index = -1;
    network->Request("equipment/set", body);
}

// ---- daily ad

std::optional<Qorvel::UserAdInfo> Lobby_Root::GetTargetDailyAd(Qorvel::AdData& adData) const {
    const auto* daily = Table::Get<TableDailyAdReward>();
    const auto* ads = Table::Get<TableAd>();
    const ClientGlobalData* data = Data();
    if (!daily || !ads) {
        return std::nullopt;
    }
    // Pointers into the table, so that sorting by Id moves no rows and leaves the table's own
    // order alone.
    std::vector<const Qorvel::DailyAdRewardData*> rows;
    for (const Qorvel::DailyAdRewardData& row : daily->GetRows()) {
        rows.push_back(&row);
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Qorvel::DailyAdRewardData* a, const Qorvel::DailyAdRewardData* b) { return a->Id < b->Id; });
    for (const Qorvel::DailyAdRewardData* row : rows) {
        const Qorvel::AdData* ad = ads->Get(row->AdId);
        if (!ad) {
            continue; // a step without its advert cannot be offered
        }
        // Written for each step that is looked at, so after an empty result it can hold the last
        // step's advert. Callers go by the return value, not by adData.
        adData = *ad;
        // Without a watch record the step counts as unwatched: the server decides when the ad starts.
        Qorvel::UserAdInfo record;
        record.AdId = row->AdId;
        if (data && data->AdList) {
            const auto found = std::find_if(data->AdList->begin(), data->AdList->end(),
                                            [&](const Qorvel::UserAdInfo& info) { return info.AdId == row->AdId; });
            if (found != data->AdList->end()) {
                record = *found;
            }
        }
        // The first step with watches left is the offer. With a pick count of 2, a record of 0 or
        // 1 returns this step, and a record of 2 moves on to the next.
        if (record.Count < ad->AdvertisePickCount) {
            return record;
        }
    }
    return std::nullopt;
}

void Lobby_Root::SetDailyAdObj() {
    // Passes the member itself, so that the chosen advert is at hand for the reward icon below.
    const std::optional<Qorvel::UserAdInfo> target = GetTargetDailyAd(_adData);
    StopRoutine("CoActiveTimeObj");
    StartRoutine("CoActiveTimeObj", CoActiveTimeObj());
    // Of the available and done objects exactly one is to be shown, so both are set in either
    // branch.
    if (!target) {
        util::Show(_dailyRewardObj, false);
        util::Show(_dailyRewardEndObj, true);
        return;
    }
    util::Show(_dailyRewardObj, true);
    util::Show(_dailyRewardEndObj, false);
    const std::vector<Qorvel::ItemForm> rewards = Qorvel::DslUtil::ParseItemForm(_adData.RewardInfo);
    const auto* items = Table::Get<TableCommonItemInfo>();
    // Only the first reward of the list gives the icon. An empty list, a missing table or an
    // unknown item leaves null, which hides it.
    const Qorvel::CommonItemData* item =
        rewards.empty() || !items ? nullptr
                                  : items->Get(static_cast<std::int32_t>(rewards.front().itemType), rewards.front().itemId);
    // No icon without a reward item.
    if (_dailyReward) {
        _dailyReward->Owner()->SetActive(item != nullptr);
        if (item) {
            _dailyReward->SetSprite("Item", item->Resource);
        }
    }
}

engine::Routine Lobby_Root::CoActiveTimeObj() {
    co_await engine::WaitSeconds(1.0);
    ActiveTimeObj();
}

// Shows the countdown when GetTargetDailyAd has nothing to offer. It asks again at this moment, so
// a list that arrived during the one-second wait counts.
void Lobby_Root::ActiveTimeObj() {
    Qorvel::AdData last;
    if (GetTargetDailyAd(last)) {
        return;
    }
    util::Show(_adEndAlert, true);
    if (_timeTracker) {
        const std::int64_t now = TimeManager::GetCurrntUTCTime();
        // The next UTC midnight. With a day of 86400 seconds, a time of 100000 divides to 1 and
        // gives 2 * 86400 = 172800. Exactly on midnight the result is a full day ahead, not the
        // present moment.
        const std::int64_t nextDay = (now / TimeManager::DAY_SEC + 1) * TimeManager::DAY_SEC;
        _timeTracker->SetTargetTimeUtc(TimeManager::ToDateValue(nextDay));
    }
}

void Lobby_Root::WatchDailyAd() {
    Qorvel::AdData ad;
    // Picks the advert afresh rather than trusting _adData, which may date from before the last
    // watch. A local takes the pick, so _adData stays as it was if nothing is left.
    if (!GetTargetDailyAd(ad)) {
        UIManager* ui = UIManager::Instance();
        if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
            toast->Setup("토스트_일일광고횟수없음");
        }
        return;
    }
    _adData = ad;
    LobbyLog.Info("showAd :" + _adData.Id);
    // ShowAd is a link that may not be set; calling it empty would fail, so the tap ends here with
    // a warning.
    if (!LobbyLinks::ShowAd) {
        LobbyLog.Warning("no advert service to show the daily ad");
        return;
    }
    engine::Ref<Lobby_Root> self(this);
    LobbyLinks::ShowAd(
        _adData,
        [self](const Qorvel::LocalResponse::AdReward& reply) {
            Lobby_Root* page = self.Get();
            if (!page) {
                return;
            }
            // A refused reward has no bundle to show.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success || !LobbyLinks::ShowReward) {
                page->SetDailyAdObj();
                return;
            }
            // The inner callback copies the Ref, not the page pointer: the page may go away while
            // the reward is on show. The offer is refreshed only when that callback runs.
            LobbyLinks::ShowReward(reply.Reward, [self] {
                if (Lobby_Root* home = self.Get()) {
                    home->SetDailyAdObj();
                }
            });
        },
        false);
}

// ---- taps

void Lobby_Root::Update() {
    HandlePointer(engine::Input::PointerPressedThisFrame(), engine::Input::PointerReleasedThisFrame(),
                  engine::Input::PointerPosition());
}

void Lobby_Root::PlayOff(int lobbyInfoId) {
    for (LobbyRoom* room : _rooms) {
        if (room->_lobbyDataInfoID == lobbyInfoId) {
            room->Play("off");
        }
    }
}

LobbyRoom* Lobby_Root::RoomOf(const engine::Collider2D* collider) const {
    for (LobbyRoom* room : _rooms) {
        if (room->Collider() == collider) {
            return room;
        }
    }
    return nullptr;
}

// Three cases: no row gives the coming-soon text, too low a level the unlock text with the needed
// level filled in, otherwise the room's name. With unlock level 8, level 5 reads the unlock text
// with 8 and level 8 reads the name.
std::string Lobby_Root::RoomLabel(int lobbyInfoId, int level) const {
    const Qorvel::LobbyInfoData* row = LobbyInfo(lobbyInfoId);
    if (!row) {
        return StringHelper::GetString("오픈 예정");
    }
    if (level < row->UnlockLevel) {
        return StringHelper::GetStringFormat(row->UnlockString, row->UnlockLevel);
    }
    return StringHelper::GetString(row->NameString);
}

void Lobby_Root::PlaceLabel(engine::SceneObject* label, const LobbyRoom& room) const {
    const engine::SceneObject* pivot = room._MenuNamePivot.Get();
    const auto* pivotTransform = pivot ? pivot->GetComponent<engine::Transform>() : nullptr;
    auto* labelTransform = label ? label->GetComponent<engine::Transform>() : nullptr;
    const auto* rect = Owner()->GetComponent<engine::RectTransform>();
    if (!pivotTransform || !labelTransform || !rect) {
        return;
    }
    // Under the overlay canvas the world is the screen in pixels.
    const engine::Vector3 s = pivotTransform->Position();
    const engine::Rect ui = rect->WorldRect();
    const float W = ui.width;
    const float H = ui.height;
    const float w = static_cast<float>(engine::Screen::Width());
    const float h = static_cast<float>(engine::Screen::Height());
    // Both sizes are divisors below.
    if (w <= 0 || h <= 0) {
        return;
    }
    // Scales screen pixels to UI units, then moves the origin from the corner to the centre. With
    // a 1280 x 720 UI on a 2560 x 1440 screen, a pivot at (1920, 720) becomes (960 - 640, 360 -
    // 360) = (320, 0), which is then divided by LabelUnit.
    labelTransform->SetLocalPosition(
        {(s.x * W / w - W * 0.5f) / LabelUnit, (s.y * H / h - H * 0.5f) / LabelUnit, 0.0f});
}

// A press clears the name label and the help labels; a release selects or enters a room. If both
// fall in one frame, both parts run, the press first.
void Lobby_Root::HandlePointer(bool pressed, bool released, engine::Vector2 screen) {
    if (!pressed && !released) {
        return;
    }
    UIManager* ui = UIManager::Instance();
    // Input is polled each frame whatever lies on top, so taps meant for another view have to be
    // dropped here.
    if (!ui || ui->GetTop() != this) {
        return;
    }
    if (pressed && !TutorialUp()) {
        util::Show(_goLobbyMenuName, false);
        if (clickHelp) {
            for (LobbyRoom* room : _rooms) {
                if (room->_lobbyDataInfoID > 0) {
                    room->Play("off");
                }
            }
            HideMenuNames();
            clickHelp = false;
        }
    }
    if (!released || TutorialUp()) {
        return;
    }
    // Kept because the field is overwritten below, while the room selected before must still be
    // switched off.
    const int previous = _selectLobbyInfoID;
    // The screen point serves as a world point without conversion, for the same reason as in
    // PlaceLabel.
    LobbyRoom* hit = RoomOf(engine::Physics2D::OverlapPoint(screen));
    if (!hit) {
        util::Show(_goLobbyMenuName, false);
        _selectLobbyInfoID = 0;
        PlayOff(previous);
        return;
    }
    for (LobbyRoom* room : _rooms) {
        // The tapped room is passed over so that a second tap on it does not play "off" or lose
        // its marker before it is entered.
        if (room == hit) {
            continue;
        }
        if (room->_lobbyDataInfoID == previous) {
            room->Play("off");
        }
        util::Show(room->_selectObj.Get(), false);
    }
    // The second tap on the same room. With room 3 selected, tapping it again enters if the level
    // allows; a locked room stays selected and nothing opens.
    if (_selectLobbyInfoID != 0 && _selectLobbyInfoID == hit->_lobbyDataInfoID) {
        if (userLevel >= RoomUnlockLevel(hit->_lobbyDataInfoID)) {
            OnClickEnter();
        }
        return;
    }
    util::Show(_goLobbyMenuName, true);
    util::Show(hit->_selectObj.Get(), true);
    PlaceLabel(_goLobbyMenuName, *hit);
    // A room without a Lobby_Info id gets the marker and the coming-soon text but does not become
    // the selection, so a second tap does not enter it.
    if (hit->_lobbyDataInfoID <= 0) {
        if (_textLobbyMenuName) {
            _textLobbyMenuName->SetText(StringHelper::GetString("오픈 예정"));
        }
        return;
    }
    // Locked rooms are selected too; their label then tells the level they need. The level is
    // tested at the second tap.
    _selectLobbyInfoID = hit->_lobbyDataInfoID;
    if (_textLobbyMenuName) {
        _textLobbyMenuName->SetText(RoomLabel(hit->_lobbyDataInfoID, userLevel));
    }
    hit->Play("on");
}

void Lobby_Root::OnClickHelp() {
    clickHelp = true;
    MenuOn();
}

void Lobby_Root::MenuOn() {
    const Qorvel::UserInfo* profile = Profile();
    const int level = profile ? profile->GetUserLevel() : 0;
    for (LobbyRoom* room : _rooms) {
        // Rooms without an id or a row get no help label, unlike a tap, which shows the
        // coming-soon text for them.
        if (room->_lobbyDataInfoID <= 0 || !LobbyInfo(room->_lobbyDataInfoID)) {
            continue;
        }
        // Room 3 uses index 2. A roomNumber of 0 would wrap to a huge index; the next test skips
        // it before the index is used.
        const std::size_t index = static_cast<std::size_t>(room->roomNumber - 1);
        if (room->roomNumber < 1 || index >= _goLobbyMenuNames.size()) {
            continue;
        }
        util::Show(_goLobbyMenuNames[index], true);
        PlaceLabel(_goLobbyMenuNames[index], *room);
        if (index < _textLobbyMenuNames.size() && _textLobbyMenuNames[index]) {
            _textLobbyMenuNames[index]->SetText(RoomLabel(room->_lobbyDataInfoID, level));
        }
        room->Play("on");
    }
}

// Reached from the second tap and from the handler of the same name. It does not test the level
// itself; HandlePointer does so before calling.
void Lobby_Root::OnClickEnter() {
    LobbyLog.Info(fmt::format("OnClickEnter : {}", _selectLobbyInfoID));
    UIManager* ui = UIManager::Instance();
    const Qorvel::LobbyInfoData* row = LobbyInfo(_selectLobbyInfoID);
    if (!ui || !row) {
        _selectLobbyInfoID = 0;
        return;
    }
    // The row ids double as LobbyState values, so a room's id in the template decides which page
    // opens. An id without a case just clears the selection.
    switch (static_cast<Define::LobbyState>(row->Id)) {
    case Define::LobbyState::Inventory:
        if (EquipmentRoot* page = ui->Push<EquipmentRoot>()) {
            page->Setup();
        }
        break;
    case Define::LobbyState::WorkShop:
        if (WorkShopRoot* page = ui->Push<WorkShopRoot>()) {
            page->Setup(false, WorkShopRoot::LeftTabState::Reinforce);
        }
        break;
    case Define::LobbyState::Dictionary:
        ui->Push<DictionaryRoot>();
        break;
    case Define::LobbyState::Character:
        if (CharacterMain* page = ui->Push<CharacterMain>()) {
            page->Setup(true);
        }
        break;
    case Define::LobbyState::SinglePlay:
        if (SingleMode_Root* page = ui->Push<SingleMode_Root>()) {
            page->Setup();
        }
        break;
    case Define::LobbyState::Ranking:
        // No page is pushed in this case, only the request is sent; the home page stays in view,
        // so the room is switched off here.
        if (NetworkManager* network = NetworkManager::Instance()) {
            network->Request("Multi/multiplay-ranking", {}, {}, true);
        }
        PlayOff(_selectLobbyInfoID);
        break;
    case Define::LobbyState::Craft:
        if (CraftRoot* page = ui->Push<CraftRoot>()) {
            page->Setup();
        }
        break;
    case Define::LobbyState::DailyAd: {
        Qorvel::AdData ad;
        // Asked here as well because WatchDailyAd returns nothing, and the answer decides whether
        // the selection is kept or cleared.
        if (!GetTargetDailyAd(ad)) {
            WatchDailyAd(); // the toast; the selection stays
            return;
        }
        WatchDailyAd();
        break;
    }
    default:
        break;
    }
    _selectLobbyInfoID = 0;
}

void Lobby_Root::OnClickPlay() {
    const Qorvel::UserInfo* profile = Profile();
    UIManager* ui = UIManager::Instance();
    if (!ui) {
        return;
    }
    // Without a profile the tap ends in the same toast as with missing equipment.
    if (profile && profile->GameStartEquipmentState()) {
        if (LobbySelectGameModepopup* popup = ui->PushPopup<LobbySelectGameModepopup>()) {
            StartRoutine(popup->Setup());
        }
        return;
    }
    if (MessageBoxToast* toast = ui->PushOverlay<MessageBoxToast>()) {
        toast->Setup("토스트_장비미장착");
    }
}

void Lobby_Root::OnClickShop() {
    UIManager* ui = UIManager::Instance();
    if (ShopRoot* shop = ui ? ui->Push<ShopRoot>() : nullptr) {
        shop->Setup(static_cast<int>(Qorvel::ShopCategory::EquipmentGacha));
    }
}

void Lobby_Root::OnClickSpotMission() {
    UIManager* ui = UIManager::Instance();
    SpecialMissionPopup* popup = ui ? ui->PushPopup<SpecialMissionPopup>() : nullptr;
    if (!popup) {
        return;
    }
    const ClientGlobalData* data = Data();
    NetworkManager* network = NetworkManager::Instance();
    // The popup is set up at once when the missions held are current or there is no way to ask for
    // new ones; otherwise it waits for the reply.
    if (!data || !data->NeedMissionUpdate || !network) {
        popup->Setup();
        return;
    }
    engine::Ref<SpecialMissionPopup> target(popup);
    network->RequestGetPromise<Qorvel::LocalResponse::Missions>("mission")
        .Then([target](const Qorvel::LocalResponse::Missions&) {
            // The popup may have been closed while the request was out: the Ref covers one that is
            // gone, WillBeHide one that still exists but is on its way out.
            if (SpecialMissionPopup* open = target.Get(); open && !open->WillBeHide) {
                open->Setup();
            }
        })
        .Catch([](std::exception_ptr failure) { lobby::LogRejected("mission", failure); });
}

namespace lobby {

// Lets code outside the page refresh both mission alerts; it does nothing unless the home page
// exists. It takes the level from the profile and, unlike SetMarks, leaves the shop and Spot
// mission buttons alone.
void RefreshHomeMissionMarks() {
    UIManager* ui = UIManager::Instance();
    Lobby_Root* home = ui ? ui->Find<Lobby_Root>() : nullptr;
    const ClientGlobalData* data = Data();
    const Qorvel::UserInfo* profile = Profile();
    if (!home || !data || !profile) {
        return;
    }
    const int level = profile->GetUserLevel();
    util::Show(home->CharacterMissionAlert(),
               level >= CharacterMissionUnlockLevel() &&
                   !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Character).empty());
    if (level >= UnlockLevel(Define::ContentsUnlockType::EventMission)) {
        util::Show(home->SpotMissionAlert(), !data->GetUncompleteMissions(Qorvel::MissionCategoryType::Spot).empty());
    }
}

} // namespace lobby
