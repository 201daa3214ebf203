/*
 * Drives the character page: it browses characters and their skins, totals their stats, prices
 * what is not owned, and runs the level mission that raises a level. Nearly every change takes the
 * same path: a handler changes the selected character id and skin id, then Setup redraws the page
 * from the profile and master data. A buy or switch goes out through RequestChange, and its result
 * enters the profile in ReceivePacketHandler::ChangeCharacter, which calls Setup again. A mission
 * completion is applied by the page itself, which then waits for the level-up clip, redraws and
 * pushes the result overlay. Profile data must be written before Setup runs, because Setup only
 * reads it.
 */
#include "game/characters/CharacterMain.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/UIManager.h"
#include "app/Util.h"
#include "app/views/MessageBoxConfirm.h"
#include "app/views/MessageBoxCurrency.h"
#include "app/views/MessageBoxToast.h"
#include "data/Table.h"
#include "data/dsl/CellText.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterLevelSetting.h"
#include "data/tables/TableCharacterMission.h"
#include "data/tables/TableCharacterSkinData.h"
#include "data/tables/TableCommonItemInfo.h"
#include "data/tables/TableSkill.h"
#include "game/battle/Battle2.h"
#include "game/cards/SkillCardInfo.h"
#include "game/characters/CharacterLevelUpPopup.h"
#include "game/characters/CharacterLevelUpResult.h"
#include "game/characters/CharacterStat.h"
#include "game/characters/CharacterThumbnail.h"
#include "game/characters/DictionaryCardPopup.h"
#include "game/equipment/CharacterStatDetail.h"
#include "game/items/ItemInfoPopup.h"
#include "game/items/ItemSlot.h"
#include "game/lobby/home/LobbyCommon.h"
#include "game/lobby/home/Lobby_Root.h"
#include "game/lobby/hud/Hud_Lobby.h"
#include "net/NetworkManager.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "state/rules/CharacterRules.h"
#include "state/rules/CurrencyRules.h"
#include "state/rules/ProfileRules.h"
#include "state/rules/RewardRules.h"
#include "state/rules/StatRules.h"
#include "ui/ButtonController.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/anim/Animation.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/Slider.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <string>

namespace {

const engine::Logger PageLog{"characters"};

// The index into this array is also the index into _statInfo, _skinStat and _statDetail, so a new
// order here must be matched in the view bindings. Maximum HP is not in it: it is the fifth
// _statInfo row, which SetupStats fills separately.
constexpr std::array<Qorvel::EquipmentBasicStatusType, 4> kStatTypes = {
    Qorvel::EquipmentBasicStatusType::Attack, Qorvel::EquipmentBasicStatusType::Defence,
    Qorvel::EquipmentBasicStatusType::Health, Qorvel::EquipmentBasicStatusType::Luck};

// Null when there is no global data or no user record yet. The callers in this file test for it
// and treat it as owning nothing.
Qorvel::UserInfo* Profile() {
    ClientGlobalData* data = ClientGlobalData::Instance();
    return data ? data->UserInfo.get() : nullptr;
}

// The pointer goes into the profile's own list, so it is good only until that list changes;
// ReceivePacketHandler::ChangeCharacter may append to it. Use it within one call, or copy the
// record as Setup does. Null means not owned, or no list loaded.
const Qorvel::UserCharacter* OwnedCharacter(int id) {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile || !profile->CharacterList) {
        return nullptr;
    }
    for (const Qorvel::UserCharacter& character : *profile->CharacterList) {
        if (character.Id == id) {
            return &character;
        }
    }
    return nullptr;
}

// Matches on the skin id alone, without the character. A list that has not arrived counts as
// owning no skin.
bool OwnsSkin(std::string_view skinId) {
    const Qorvel::UserInfo* profile = Profile();
    if (!profile || !profile->CharacterSkinList) {
        return false;
    }
    return std::any_of(profile->CharacterSkinList->begin(), profile->CharacterSkinList->end(),
                       [&](const Qorvel::UserCharacterSkin& skin) { return skin.SkinId == skinId; });
}

const CharacterSkinData* SkinRow(int characterId, std::string_view skinId) {
    const auto* table = Table::Get<TableCharacterSkinData>();
    return table ? table->GetCharacterSkinData(characterId, skinId) : nullptr;
}

// The character's default skin: its first row with LimitLevel -1. Thin data without one falls back to its first
// row, logged, so the character can still be drawn.
const CharacterSkinData* DefaultSkin(int characterId) {
    const auto* table = Table::Get<TableCharacterSkinData>();
    const std::vector<CharacterSkinData>* rows = table ? table->GetCharacterSkinDatas(characterId) : nullptr;
    if (!rows || rows->empty()) {
        PageLog.Warning(fmt::format("데이터 없음: CharacterSkin_{}", characterId));
        return nullptr;
    }
    for (const CharacterSkinData& row : *rows) {
        if (row.LimitLevel == -1) {
            return &row;
        }
    }
    PageLog.Warning(fmt::format("no default skin (LimitLevel -1) of character {}", characterId));
    return &rows->front();
}

// Card cells spell "none" in two ways, empty or "-1", and both must be tested before the cell is
// used as a skill id.
bool HasNoCard(const std::string& card) {
    return card.empty() || card == "-1";
}

// Used with HasNoCard to spot a skin that grants nothing: a sum of 0 together with an UnlockCard
// of "-1" makes both thumbnail handlers ignore the tap, while a sum of 0 with a real card id still
// passes.
int BonusSum(const CharacterSkinData& skin) {
    return skin.Attack + skin.Defence + skin.Health + skin.Luck;
}

// The first stack of a price cell; none for an empty cell or "-1" (nothing to pay with), logged.
std::optional<Qorvel::ItemForm> FirstPrice(const std::string& cell, std::string_view what) {
    if (cell.empty() || cell == "-1") {
        PageLog.Warning(fmt::format("no price of {}: \"{}\"", what, cell));
        return std::nullopt;
    }
    // A price may list several stacks, but the purchase flow shows, checks and names just the
    // first. Text that parses to no stack also gives no price, and callers treat that like an
    // empty cell.
    std::vector<Qorvel::ItemForm> forms = Qorvel::DslUtil::ParseItemForm(cell);
    if (forms.empty()) {
        return std::nullopt;
    }
    return forms.front();
}

const std::vector<Qorvel::CharacterLevelSettingData>* LevelRows(int group) {
    const auto* table = Table::Get<TableCharacterLevelSetting>();
    return table ? table->GetCharacterLevelSetting(group) : nullptr;
}

const Qorvel::CharacterData* CharacterRow(int id) {
    const auto* table = Table::Get<TableCharacterData>();
    return table ? table->GetCharacterData(id) : nullptr;
}

// The result is always usable for drawing: a null character skips the lookup and gives 1, and a
// lookup without a result also ends at 1.
int Grade(const std::string& skillId, const Qorvel::UserCharacter* character, int level) {
    // No grade (a card missing from the deck, no level row) draws grade 1.
    return character ? util::GetSkillGrade(skillId, *character, level).value_or(1) : 1;
}

void ShowToast(std::string_view key) {
    UIManager* ui = UIManager::Instance();
    if (MessageBoxToast* toast = ui ? ui->PushOverlay<MessageBoxToast>() : nullptr) {
        toast->Setup(key);
    }
}

void SetText(engine::Text* text, std::string value) {
    if (text) {
        text->SetText(std::move(value));
    }
}

} // namespace

// Bound lists are positional. _statInfo needs its first four paths in kStatTypes order and the
// maximum HP row last; _skinStat and _statDetail follow kStatTypes as well. "SkinInfo" and
// "SkinInfoObj" are two separate nodes: the first is the panel SetSkinInfo fills and moves, the
// second is only toggled by OnClickCharacterSkinInfo.
void CharacterMain::DescribeBindings(engine::ViewBindings<CharacterMain>& b) {
    b.Bind(&CharacterMain::_title, "Info/Title");
    b.Bind(&CharacterMain::_level, "Info/Level");
    b.Bind(&CharacterMain::_levelMax, "Info/LevelMax");
    b.Bind(&CharacterMain::_statInfo, {"Stats/Stat_0", "Stats/Stat_1", "Stats/Stat_2", "Stats/Stat_3", "Stats/Stat_4"});
    b.Bind(&CharacterMain::_statActiveAni, "Stats");
    b.Bind(&CharacterMain::_thumbnailContent, "CharacterStrip");
    b.Bind(&CharacterMain::_skinThumbnailContent, "SkinStrip");
    b.Bind(&CharacterMain::_textSkinName, "Skin/Name");
    b.Bind(&CharacterMain::_goSkinEquip, "Skin/Equip");
    b.Bind(&CharacterMain::_left, "Skin/Left");
    b.Bind(&CharacterMain::_right, "Skin/Right");
    b.Bind(&CharacterMain::_modelAnchor, "Model");
    b.Bind(&CharacterMain::_characterChangeBtn, "Buttons/Change");
    b.Bind(&CharacterMain::_characterAddBtn, "Buttons/Add");
    b.Bind(&CharacterMain::_lockCharacter, "Buttons/Lock");
    b.Bind(&CharacterMain::_lockText, "Buttons/Lock/Text");
    b.Bind(&CharacterMain::_characterPurcheaseMaterialObj, "Buttons/Material");
    b.Bind(&CharacterMain::_characterPurcheaseMaterial, "Buttons/Material/Icon");
    b.Bind(&CharacterMain::_goSkinInfo, "SkinInfo");
    b.Bind(&CharacterMain::_skinStat, {"SkinInfo/Stat_0", "SkinInfo/Stat_1", "SkinInfo/Stat_2", "SkinInfo/Stat_3"});
    b.Bind(&CharacterMain::_goSkillCardOn, "SkinInfo/CardOn");
    b.Bind(&CharacterMain::_goSkillCardOff, "SkinInfo/CardOff");
    b.Bind(&CharacterMain::_skinInfoObj, "SkinInfoObj");
    b.Bind(&CharacterMain::_statPopup, "StatPopup");
    b.Bind(&CharacterMain::_statDetail,
           {"StatPopup/Detail_0", "StatPopup/Detail_1", "StatPopup/Detail_2", "StatPopup/Detail_3"});
    b.Bind(&CharacterMain::_missionTitle, "Mission/Title");
    b.Bind(&CharacterMain::_missionObj, "Mission/Panel");
    b.Bind(&CharacterMain::_missionMax, "Mission/Max");
    b.Bind(&CharacterMain::_missionText, "Mission/Panel/Text");
    b.Bind(&CharacterMain::_missionProgressBar, "Mission/Panel/Progress");
    b.Bind(&CharacterMain::_missionProgressText, "Mission/Panel/ProgressText");
    b.Bind(&CharacterMain::_reward, "Mission/Panel/Reward");
    b.Bind(&CharacterMain::_clearBtn, "Mission/Clear");
    b.Bind(&CharacterMain::_skipBtn, "Mission/Skip");
    b.Bind(&CharacterMain::_levelupAniObjs, {"LevelUp"});
}

void CharacterMain::Awake() {
    UIBasePage::Awake();
    // Handlers are registered by string, so renaming a method leaves its registered name as it
    // was; anything that refers to the old string keeps working only while the string here is
    // unchanged.
    Handlers().Register("OnClickLeft", this, &CharacterMain::OnClickLeft);
    Handlers().Register("OnClickRight", this, &CharacterMain::OnClickRight);
    Handlers().Register("OnClickSelectCharacter", this, &CharacterMain::OnClickSelectCharacter);
    Handlers().Register("OnClickCharacterMaterialIcon", this, &CharacterMain::OnClickCharacterMaterialIcon);
    Handlers().Register("OnClickCharacterSkinInfo", this, &CharacterMain::OnClickCharacterSkinInfo);
    Handlers().Register("OnClickCardDictionary", this, &CharacterMain::OnClickCardDictionary);
    Handlers().Register("OnClickCharacterStatHelp", this, &CharacterMain::OnClickCharacterStatHelp);
    Handlers().Register("OnClickLevelUpInfo", this, &CharacterMain::OnClickLevelUpInfo);
    Handlers().Register("OnClickLevelMissionHelp", this, &CharacterMain::OnClickLevelMissionHelp);
    // This handler receives an int argument, so the lambda turns it into the bool the method
    // takes: 0 hides the skin panel, any other value shows it.
    Handlers().Register("SetOnOffSkinInfo",
                        engine::HandlerRegistry::Handler([this](int on) { SetOnOffSkinInfo(on != 0); }));
    Handlers().Register("OnClickSkipLevelupAni", this, &CharacterMain::OnClickSkipLevelupAni);
}

// Returns a copy of the rows of the browsed character, in table order, which is also the order the
// left and right buttons walk. Pointers into the copy die with it; code that needs lasting rows
// must fetch them through SkinRow.
std::vector<CharacterSkinData> CharacterMain::SkinDatas() const {
    const auto* table = Table::Get<TableCharacterSkinData>();
    const std::vector<CharacterSkinData>* rows = table ? table->GetCharacterSkinDatas(_selectCharacterId) : nullptr;
    return rows ? *rows : std::vector<CharacterSkinData>{};
}

// Tells two empty cases apart. No rows gives 0, and with a count of 0 Setup then hides both
// arrows. A selected skin that is not among the rows gives -1, so the left arrow is hidden while
// the right one, if there are rows, leads to row 0.
int CharacterMain::CurrentIndex() const {
    const std::vector<CharacterSkinData> rows = SkinDatas();
    if (rows.empty()) {
        return 0;
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Id == _selectSkinId) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// RequestMissionComplete switches the button off while its request is out. It comes back on
// through a refused reply, a failed request or the next Setup.
void CharacterMain::SetClearBtnInput(bool on) {
    if (_clearBtn) {
        if (engine::Button* button = _clearBtn->_btn.Get()) {
            button->SetInteractable(on);
        }
    }
}

// With setThumbnail true the selection jumps back to the character and skin in use and the strip
// is refreshed; the server-reply paths use this. With false the caller has already set the
// selection, and it is kept; the thumbnail tap and the arrows use this, since true would undo what
// the player just picked.
void CharacterMain::Setup(bool setThumbnail) {
    // A successful mission completion does not re-enable the button itself; it relies on the Setup
    // call at the end of the level-up animation reaching this line.
    SetClearBtnInput(true);
    _animation = Owner()->GetComponent<engine::Animation>();
    util::Show(_missionTitle, true);
    // The character table is copied once and kept, so the strip keeps the same length and its
    // slots can be reused between calls.
    if (_characterDatas.empty()) {
        if (const auto* table = Table::Get<TableCharacterData>()) {
            _characterDatas = table->GetRows();
        }
    }
    Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
    if (setThumbnail) {
        if (current) {
            _selectCharacterId = current->Id;
            _selectSkinId = current->CurrentSkinId;
            const Qorvel::CharacterData* row = CharacterRow(current->Id);
            _curCharacterData = row ? std::optional<Qorvel::CharacterData>(*row) : std::nullopt;
        }
        // Has to come before the selection loop, because it deselects every thumbnail it sets up.
        SetThumnails();
        for (Qorvel::CharacterThumbnail* thumbnail : _thumbnails) {
            if (thumbnail && thumbnail->CharacterId() == _selectCharacterId) {
                thumbnail->SetSelect(true);
            }
        }
    }
    if (!_curCharacterData) {
        // Nothing to browse: the strip shows what exists, the rest of the page stays as it was.
        PageLog.Error(fmt::format("데이터 없음: character {}", _selectCharacterId));
        util::Show(_goSkinInfo, false);
        return;
    }
    // The browsed character's level missions.
    std::vector<const Qorvel::UserMission*> missions;
    // Character missions of all groups share one list, so it is narrowed to the group of the
    // browsed character before the current mission is picked from it.
    if (ClientGlobalData* data = ClientGlobalData::Instance()) {
        auto found = data->Missions.find(Qorvel::MissionCategoryType::Character);
        if (found != data->Missions.end() && found->second) {
            for (const Qorvel::UserMission& mission : found->second->CommonMissions) {
                if (mission.GroupId == _curCharacterData->Group) {
                    missions.push_back(&mission);
                }
            }
        }
    }
    Qorvel::UserCharacter character;
    if (const Qorvel::UserCharacter* owned = OwnedCharacter(_selectCharacterId)) {
        character = *owned;
    } else {
        // A character that is not owned has no record in the profile. A local one built from the
        // browsed ids lets the mission and stat code below run the same way for owned and unowned
        // characters.
        character = {1, _selectCharacterId, _selectSkinId};
    }
    const Qorvel::UserMission* mission =
        util::GetCurrentCharacterMission(missions, _curCharacterData->Group, character.Level);
    // Copied, not pointed to, because the buttons use it long after this call, when the global
    // mission list may have changed. An empty value makes SetupMissionSection show the
    // maximum-level view.
    _characterMission = mission ? std::optional<Qorvel::UserMission>(*mission) : std::nullopt;
    const auto* missionTable = Table::Get<TableCharacterMission>();
    const std::vector<Qorvel::MissionData>* missionRows =
        missionTable ? missionTable->GetCharacterMission(_curCharacterData->Group) : nullptr;
    _missionData = missionRows ? *missionRows : std::vector<Qorvel::MissionData>{};

    SetText(_title, StringHelper::GetString(_curCharacterData->NameKey));
    const CharacterSkinData* skin = SkinRow(_selectCharacterId, _selectSkinId);
    if (skin) {
        // Each Setup starts a new model load, even while an earlier one is still running; the
        // counter inside ModelSet decides which model stays.
        _model = StartRoutine(ModelSet(skin->CharacterId, skin->Resources));
        SetText(_textSkinName, StringHelper::GetString(skin->Name));
    } else {
        PageLog.Warning(fmt::format("데이터 없음: skin {} of character {}", _selectSkinId, _selectCharacterId));
        SetText(_textSkinName, "");
    }
    // The equipped mark compares with the skin of the character in use, not with the skin last
    // worn by the browsed character.
    util::Show(_goSkinEquip, skin && current && skin->Id == current->CurrentSkinId);
    // Decides which arrows show. With three skins, index 0 shows only the right arrow, index 1
    // shows both, and index 2 shows only the left one, since 2 < 2 is false.
    const int index = CurrentIndex();
    const int count = static_cast<int>(SkinDatas().size());
    if (_left) {
        _left->SetInteractable(true);
        util::Show(_left->Owner(), index > 0);
    }
    if (_right) {
        _right->SetInteractable(true);
        util::Show(_right->Owner(), index < count - 1);
    }
    SetupStats(character, *_curCharacterData, skin);
    SetupMissionSection();
    SetSkinStrip();
    SetCharacterBtn();
    // The skin panel is closed on each redraw: it was placed beside a strip thumbnail, and
    // SetSkinStrip has just given those back to the pool.
    util::Show(_goSkinInfo, false);
}

// Refreshes one thumbnail per character row, reusing the nodes from earlier calls. The slot at
// index i, the thumbnail at index i and the row at index i belong together, so the two vectors are
// resized as a pair.
void CharacterMain::SetThumnails() {
    if (_thumbnails.size() != _characterDatas.size()) {
        _thumbnails.assign(_characterDatas.size(), nullptr);
        _thumbnailSlots.assign(_characterDatas.size(), {});
    }
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    // Gives a scaled, active node under the strip, or null when the pool or the strip is missing.
    // Both the character thumbnails and the empty fillers come from here, so both callers check
    // for null.
    auto make = [&]() -> engine::SceneObject* {
        engine::SceneObject* node =
            pools && _thumbnailContent ? pools->Acquire(ThumbnailGroup, _thumbnailContent).Get() : nullptr;
        if (node) {
            node->GetComponent<engine::Transform>()->SetLocalScale({0.8f, 0.8f, 1.0f});
            node->SetActive(true);
        }
        return node;
    };
    for (std::size_t i = 0; i < _characterDatas.size(); ++i) {
        const Qorvel::CharacterData& row = _characterDatas[i];
        // Only a slot without a node gets a new one. Without this test each Setup(true) would add
        // another full set of thumbnails to the strip.
        if (!_thumbnailSlots[i].Get()) {
            engine::SceneObject* node = make();
            _thumbnailSlots[i] = node;
            _thumbnails[i] = node ? node->GetComponent<Qorvel::CharacterThumbnail>() : nullptr;
        }
        Qorvel::CharacterThumbnail* thumbnail = _thumbnails[i];
        if (!thumbnail) {
            continue;
        }
        const Qorvel::UserCharacter* owned = OwnedCharacter(row.Id);
        // An owned character is drawn in the skin it wears, an unowned one in its default skin.
        // The callback keeps the thumbnail pointer so the click handler knows which one to
        // highlight.
        const CharacterSkinData* shown = owned ? SkinRow(row.Id, owned->CurrentSkinId) : DefaultSkin(row.Id);
        thumbnail->Setup(row.Id, shown, !owned, [this, thumbnail](int id, const std::string& skinId) {
            OnClickCharacterThumbnail(id, skinId, thumbnail);
        });
        thumbnail->SetSelect(false);
    }
    // Pads a short strip to five entries. With three characters the loop adds two fillers, for i =
    // 3 and 4; on the next call the strip has five children, so the test fails and no more are
    // added. Fillers have id -1 and no callback, so a tap on them never reaches the page.
    if (_thumbnailContent && _thumbnailContent->ChildCount() <= 4) {
        for (int i = static_cast<int>(_characterDatas.size()); i < 5; ++i) {
            if (engine::SceneObject* node = make()) {
                if (auto* empty = node->GetComponent<Qorvel::CharacterThumbnail>()) {
                    empty->Setup(-1, nullptr, false, nullptr);
                    empty->SetSelect(false);
                }
            }
        }
    }
}

// Moves the page to another character. All rows are looked up before any member is written, so a
// missing row leaves the page exactly as it was.
void CharacterMain::OnClickCharacterThumbnail(int characterId, const std::string& skinId,
                                              Qorvel::CharacterThumbnail* clicked) {
    if (characterId == _selectCharacterId) {
        return;
    }
    const CharacterSkinData* shown = SkinRow(characterId, skinId);
    if (!shown || (BonusSum(*shown) == 0 && HasNoCard(shown->UnlockCard))) {
        return;
    }
    // The page opens on the default skin, even when the thumbnail shows another one the player
    // wears. Later skins are reached with the arrows.
    const CharacterSkinData* defaultSkin = DefaultSkin(characterId);
    const Qorvel::CharacterData* row = CharacterRow(characterId);
    if (!defaultSkin || !row) {
        return;
    }
    _selectCharacterId = characterId;
    _selectSkinId = defaultSkin->Id;
    for (Qorvel::CharacterThumbnail* thumbnail : _thumbnails) {
        if (thumbnail) {
            thumbnail->SetSelect(false);
        }
    }
    if (clicked) {
        clicked->SetSelect(true);
    }
    // Must be set before Setup(false), which does not derive this row from the id and would
    // otherwise draw the new id with the previous character's name, missions and stats.
    _curCharacterData = *row;
    Setup(false);
    if (_statActiveAni) {
        _statActiveAni->Play(StatsInClip);
    }
}

// Rebuilds the strip of skins the player owns for the browsed character. It reads
// _curCharacterData without a test, so it may run only after Setup has passed its own check for
// that row.
void CharacterMain::SetSkinStrip() {
    SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
    if (!_skinThumbnailContent || !pools) {
        return;
    }
    // Given back, not destroyed, so the pool does not grow at every Setup.
    pools->ReleaseChildren(_skinThumbnailContent);
    std::vector<const CharacterSkinData*> kept;
    const Qorvel::UserInfo* profile = Profile();
    const auto* table = Table::Get<TableCharacterSkinData>();
    if (profile && profile->CharacterSkinList && table) {
        // The owned list mixes the skins of all characters, so each id is resolved to its row and
        // kept only when the character matches. The pointers kept are those the table returned.
        for (const Qorvel::UserCharacterSkin& owned : *profile->CharacterSkinList) {
            const CharacterSkinData* row = table->GetCharacterSkinData(owned.SkinId);
            if (row && row->CharacterId == _curCharacterData->Id) {
                kept.push_back(row);
            }
        }
    }
    auto make = [&](int id, const CharacterSkinData* skin) {
        engine::SceneObject* node = pools->Acquire(ThumbnailGroup, _skinThumbnailContent).Get();
        auto* thumbnail = node ? node->GetComponent<Qorvel::CharacterThumbnail>() : nullptr;
        if (!thumbnail) {
            return;
        }
        node->GetComponent<engine::Transform>()->SetLocalScale({0.64f, 0.64f, 1.0f});
        node->SetActive(true);
        // Stays empty for a filler, which therefore has nothing to call when tapped.
        Qorvel::CharacterThumbnail::ClickCallback click;
        if (skin) {
            click = [this, thumbnail](int characterId, const std::string& skinId) {
                OnClickSkinThumbnail(characterId, skinId, thumbnail);
            };
        }
        thumbnail->Setup(id, skin, false, std::move(click));
        thumbnail->SetSelect(false);
    };
    for (const CharacterSkinData* skin : kept) {
        make(_curCharacterData->Id, skin);
    }
    // Fills up to five places: two owned skins give three fillers, for i = 2, 3 and 4, while five
    // or more owned skins give none.
    for (std::size_t i = kept.size(); i < 5; ++i) {
        make(-1, nullptr);
    }
}

// A tap here only opens the information panel; the selected skin, the model and the purchase
// button stay as they are. The panel is filled before it is shown.
void CharacterMain::OnClickSkinThumbnail(int characterId, const std::string& skinId,
                                         Qorvel::CharacterThumbnail* clicked) {
    const CharacterSkinData* skin = SkinRow(characterId, skinId);
    if (!skin || !clicked || (BonusSum(*skin) == 0 && HasNoCard(skin->UnlockCard))) {
        return;
    }
    SetSkinInfo(skinId, *clicked);
    util::Show(_goSkinInfo, true);
}

// Fills the skin panel and lines it up with the tapped thumbnail. Position and content are
// independent: the panel moves first, even if the row is then not found.
void CharacterMain::SetSkinInfo(const std::string& skinId, const Qorvel::CharacterThumbnail& trigger) {
    if (_goSkinInfo) {
        auto* panel = _goSkinInfo->GetComponent<engine::Transform>();
        const engine::Vector3 own = panel->Position();
        const engine::Vector3 at = trigger.Owner()->GetComponent<engine::Transform>()->Position();
        // Only x follows the thumbnail, half a unit to its left: a thumbnail at x = 2.0 puts the
        // panel at 1.5, with its own y and z kept.
        panel->SetPosition({at.x - 0.5f, own.y, own.z});
    }
    const CharacterSkinData* skin = SkinRow(_selectCharacterId, skinId);
    if (!skin) {
        PageLog.Warning("데이터 없음: " + skinId);
        return;
    }
    for (std::size_t i = 0; i < _skinStat.size() && i < kStatTypes.size(); ++i) {
        if (Qorvel::CharacterStat* row = _skinStat[i]) {
            // The index picks both the row and the stat column. Rows without a bonus are hidden: a
            // skin with Attack 10 and the other three at 0 shows a single row.
            const int bonus = util::StatColumn(*skin, kStatTypes[i]);
            row->Setup(kStatTypes[i], bonus, -1);
            util::Show(row->Owner(), bonus > 0);
        }
    }
    const bool noCard = HasNoCard(skin->UnlockCard);
    util::Show(_goSkillCardOff, noCard);
    util::Show(_goSkillCardOn, !noCard);
    if (noCard) {
        return;
    }
    // The card view is made on the first skin that has a card and reused for later ones, so
    // opening the panel repeatedly takes one node from the pool.
    if (!_skinUnlockCard && _goSkillCardOn) {
        SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
        engine::SceneObject* node = pools ? pools->Acquire(CardGroup, _goSkillCardOn).Get() : nullptr;
        _skinUnlockCard = node ? node->GetComponent<SkillCardInfo>() : nullptr;
        if (node) {
            node->GetComponent<engine::Transform>()->SetLocalPosition({0, 0, 0});
            node->SetActive(true);
        }
    }
    const Qorvel::SkillData* card = util::GetSkill(skin->UnlockCard);
    if (_skinUnlockCard && card) {
        const Qorvel::UserInfo* profile = Profile();
        // The grade is worked out for the character in use, whichever character is being browsed.
        // Without one, Grade returns 1.
        _skinUnlockCard->SetInfo_UI(-1, card->Id, card->Cost,
                                    Grade(card->Id, profile ? profile->GetCurrentCharacter() : nullptr, -1));
    }
}

// A stat shown here is the level row's column plus that column of every owned skin of the
// character, worn or not. With 100 Attack from the level and owned skins giving 5 and 3, the row
// shows 108.
void CharacterMain::SetupStats(const Qorvel::UserCharacter& character, const Qorvel::CharacterData& characterData,
                               const CharacterSkinData* selectSkinData) {
    SetText(_level, StringFormat::Format("Lv.{0}", {FormatArg(character.Level)}).Text);
    const std::vector<Qorvel::CharacterLevelSettingData>* rows = LevelRows(characterData.Group);
    // Kept as a member because OnClickLevelUpInfo hands the same rows to the level-up popup. The
    // row pointer found below goes into this vector, so it must not be reassigned while that
    // pointer is in use.
    _levelUpSettings = rows ? *rows : std::vector<Qorvel::CharacterLevelSettingData>{};
    int maxLevel = 0;
    const Qorvel::CharacterLevelSettingData* row = nullptr;
    // One pass finds both the highest level of the group and the row of the current level. The
    // rows need not be sorted, and the first row with a matching level wins.
    for (const Qorvel::CharacterLevelSettingData& level : _levelUpSettings) {
        maxLevel = std::max(maxLevel, level.Level);
        if (!row && level.Level == character.Level) {
            row = &level;
        }
    }
    SetText(_levelMax, StringFormat::Format("(Max.{0})", {FormatArg(maxLevel)}).Text);
    if (!row) {
        PageLog.Warning(
            fmt::format("데이터 없음: CharacterLevelSetting_{} level {}", characterData.Group, character.Level));
    }
    const Qorvel::CharacterLevelSettingData empty;
    // A missing level row falls back to a default-built one, so the rest of the method needs no
    // further checks; the gap has already been logged.
    const Qorvel::CharacterLevelSettingData& stats = row ? *row : empty;
    std::vector<const CharacterSkinData*> ownedSkins;
    // SkinDatas returns a temporary that is gone after the loop, so each owned skin is fetched
    // again through SkinRow. Storing the address of the loop variable would leave dangling
    // pointers for the sum below.
    for (const CharacterSkinData& skin : SkinDatas()) {
        if (OwnsSkin(skin.Id)) {
            if (const CharacterSkinData* stored = SkinRow(_selectCharacterId, skin.Id)) {
                ownedSkins.push_back(stored);
            }
        }
    }
    for (std::size_t i = 0; i < kStatTypes.size() && i < _statInfo.size(); ++i) {
        int value = util::StatColumn(stats, kStatTypes[i]);
        for (const CharacterSkinData* skin : ownedSkins) {
            value += util::StatColumn(*skin, kStatTypes[i]);
        }
        if (_statInfo[i]) {
            _statInfo[i]->Setup(kStatTypes[i], value, -1);
        }
    }
    // Skins never add to the maximum HP.
    if (_statInfo.size() > 4 && _statInfo[4]) {
        _statInfo[4]->Setup("최대체력", stats.Hp, -1);
    }
    // Only a skin the player lacks is passed on as an upgrade. An owned one is already part of the
    // total, so showing it here would count it twice. In the example above, an unowned skin with 7
    // Attack leaves the total at 108 and passes 7.
    if (selectSkinData && !OwnsSkin(selectSkinData->Id)) {
        for (std::size_t i = 0; i < kStatTypes.size() && i < _statInfo.size(); ++i) {
            if (_statInfo[i]) {
                _statInfo[i]->Setup_UpgradeStat(util::StatColumn(*selectSkinData, kStatTypes[i]));
            }
        }
    }
}

// Collects the facts a purchase depends on, without touching the view. It reads _existCharacter,
// so SetCharacterBtn must have set that for the current selection. An owned character means the
// offer is for a skin, otherwise for the character itself.
CharacterMain::Purchase CharacterMain::ReadPurchase() const {
    Purchase purchase;
    const Qorvel::CharacterData* row = CharacterRow(_selectCharacterId);
    if (row) {
        // The condition is a list of chapter ids joined by ';', and all of them must be cleared:
        // "3;5" needs both 3 and 5. Empty and "-1" parts are skipped and demand nothing.
        for (std::string_view part : Qorvel::DslUtil::Split(row->UnlockCondition, ';')) {
            if (part.empty() || part == "-1") {
                continue;
            }
            int chapter = 0;
            const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), chapter);
            const Qorvel::UserInfo* profile = Profile();
            // The whole part must be a number. For "12a" the parse reads 12 but stops before the
            // end, so the part counts as not cleared and does not pass for chapter 12.
            const bool cleared = error == std::errc{} && end == part.data() + part.size() && profile &&
                                 profile->ClearChapterList &&
                                 std::any_of(profile->ClearChapterList->begin(), profile->ClearChapterList->end(),
                                             [&](const Qorvel::ChapterClearInfo& info) { return info.Id == chapter; });
            purchase.Unlocked = purchase.Unlocked && cleared;
        }
    }
    purchase.IsSkin = _existCharacter;
    if (purchase.IsSkin) {
        const CharacterSkinData* skin = SkinRow(_selectCharacterId, _selectSkinId);
        purchase.Price = skin ? FirstPrice(skin->Material, skin->Id) : std::nullopt;
        const Qorvel::UserInfo* profile = Profile();
        const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
        // The limit is held against the level of the character in use, not the browsed one. A
        // LimitLevel of -1 is below any real level and so asks for nothing.
        purchase.LevelReached = skin && current && current->Level >= skin->LimitLevel;
    } else {
        purchase.Price =
            row ? FirstPrice(row->Material, fmt::format("character {}", _selectCharacterId)) : std::nullopt;
    }
    // Without a price this is false as well, so callers test Price first to tell "no price" from
    // "too expensive".
    purchase.Affordable = purchase.Price && util::CheckCurrency(purchase.Price->itemType, purchase.Price->itemId,
                                                                purchase.Price->itemValue, false);
    return purchase;
}

// Chooses between the change button and the purchase button, and sets the look and the action of
// the latter. Both optional parts are hidden first, so that the early returns below leave neither
// behind from the previous selection.
void CharacterMain::SetCharacterBtn() {
    util::Show(_lockCharacter, false);
    util::Show(_characterPurcheaseMaterialObj, false);
    // Both flags must be refreshed before ReadPurchase, which uses _existCharacter to decide
    // whether a skin or a character is priced.
    _existCharacter = OwnedCharacter(_selectCharacterId) != nullptr;
    _existSkin = OwnsSkin(_selectSkinId);
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
    engine::SceneObject* addObject = _characterAddBtn ? _characterAddBtn->Owner() : nullptr;
    // Owning both leaves nothing to buy. The change button then appears unless this exact pair of
    // character and skin is already in use; another owned skin of the same character still offers
    // it.
    if (_existCharacter && _existSkin) {
        util::Show(addObject, false);
        const bool inUse = current && current->Id == _selectCharacterId && current->CurrentSkinId == _selectSkinId;
        util::Show(_characterChangeBtn, !inUse);
        return;
    }
    util::Show(addObject, true);
    util::Show(_characterChangeBtn, false);
    const Purchase purchase = ReadPurchase();
    // The first matching reason wins. No price gives InActive; a price the player cannot pay gives
    // NotEnough, even when the condition is also unmet; a payable price behind an unmet condition
    // stays InActive. Only the last branch makes the button buy.
    ButtonState state = ButtonState::InActive;
    bool buy = false;
    if (!purchase.Price) {
        state = ButtonState::InActive;
    } else if (!purchase.Affordable) {
        state = ButtonState::NotEnough;
    } else if (purchase.Unlocked && purchase.LevelReached) {
        state = ButtonState::Normal;
        buy = true;
    }
    _purchaseState = state;
    if (_characterAddBtn) {
        if (purchase.Price) {
            _characterAddBtn->Setup(state, *purchase.Price, {}, false);
        } else {
            _characterAddBtn->Setup(false, state, std::nullopt, {}, false, false);
        }
        // In every state but Normal the button is given an action that explains the refusal with a
        // toast.
        if (buy) {
            _characterAddBtn->_btnAction = [this] { OnClickBuyCharacter(); };
        } else {
            _characterAddBtn->_btnAction = [this] { OnClickCanNotPurchease(); };
        }
    }
    // For a skin, the lock shows only an unmet level, so a shortage of currency alone leaves it
    // hidden. For a character, either a shortage or an uncleared chapter shows it.
    if (purchase.IsSkin) {
        util::Show(_lockCharacter, !purchase.LevelReached);
        const CharacterSkinData* skin = SkinRow(_selectCharacterId, _selectSkinId);
        if (_lockText && skin) {
            _lockText->SetText(StringHelper::GetStringFormat(
                "캐릭터씬_해금레벨미달", StringHelper::GetString(_curCharacterData->NameKey), skin->LimitLevel));
        }
    } else {
        util::Show(_lockCharacter, !(purchase.Affordable && purchase.Unlocked));
    }
    if (!purchase.Price) {
        return;
    }
    const auto* items = Table::Get<TableCommonItemInfo>();
    const auto type = static_cast<std::int32_t>(purchase.Price->itemType);
    // Tokens share one type and are told apart by their item id; every other type is looked up by
    // the type alone.
    const Qorvel::CommonItemData* item = !items ? nullptr
                                                : (purchase.Price->itemType == Define::ITEM_TYPE::ITEM_TYPE_TOKEN
                                                       ? items->Get(type, purchase.Price->itemId)
                                                       : items->Get(type));
    if (!item) {
        PageLog.Warning(fmt::format("데이터 없음: common item {} {}", type, purchase.Price->itemId));
        return;
    }
    // The separate material icon is hidden for item types 0, 1 and 2 and shown for the rest. Its
    // sprite name is the item's resource with "_Small" added, taken from the purchase button's own
    // icon atlas.
    util::Show(_characterPurcheaseMaterialObj, item->Type != 0 && item->Type != 1 && item->Type != 2);
    if (_characterPurcheaseMaterial && _characterAddBtn) {
        _characterPurcheaseMaterial->SetSprite(_characterAddBtn->_iconAtlas, item->Resource + "_Small");
    }
}

// A tap on the pair already in use does nothing. The error at the end is reached only if the
// button was tapped without owning both parts, a case in which SetCharacterBtn hides it.
void CharacterMain::OnClickSelectCharacter() {
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
    if (current && current->Id == _selectCharacterId && current->CurrentSkinId == _selectSkinId) {
        return;
    }
    if (OwnsSkin(_selectSkinId) && OwnedCharacter(_selectCharacterId)) {
        RequestChange();
        return;
    }
    PageLog.Error("잘못된 로직 캐릭 변경 버튼 노출 불가 상황");
}

// Serves both switching and buying: the body carries the two selected ids and no price. The
// handlers here only clear the pending flag and log a failure; profile and page are updated in
// ReceivePacketHandler::ChangeCharacter.
void CharacterMain::RequestChange() {
    NetworkManager* network = NetworkManager::Instance();
    // One change at a time: a second tap before the reply (or the failure) would pay or switch twice.
    if (!network || _changePending) {
        return;
    }
    _changePending = true;
    Qorvel::ChangeCharacter body;
    body.CharacterId = _selectCharacterId;
    body.SkinId = _selectSkinId;
    // The page may be gone by the time the reply arrives, so the handlers hold a reference they
    // check instead of using this. Both outcomes must clear the flag, or no further change could
    // be sent from this page.
    engine::Ref<CharacterMain> self(this);
    network
        ->RequestPromise<Qorvel::ChangeCharacter, Qorvel::LocalResponse::ChangeCharacter>(
            Qorvel::Paths::ChangeCharacter, body)
        .Then([self](const Qorvel::LocalResponse::ChangeCharacter&) {
            if (CharacterMain* page = self.Get()) {
                page->_changePending = false;
            }
        })
        .Catch([self](std::exception_ptr failure) {
            if (CharacterMain* page = self.Get()) {
                page->_changePending = false;
            }
            lobby::LogRejected(Qorvel::Paths::ChangeCharacter, failure);
        });
}

void CharacterMain::OnClickBuyCharacter() {
    if (OwnsSkin(_selectSkinId) && OwnedCharacter(_selectCharacterId)) {
        PageLog.Error("잘못된 로직 - 구매 불가");
        return;
    }
    std::optional<Qorvel::ItemForm> price;
    std::string key;
    // An owned character means the missing part is the skin, so the skin's price and text are
    // used; otherwise the character's own. This mirrors the choice ReadPurchase makes.
    if (OwnedCharacter(_selectCharacterId)) {
        const CharacterSkinData* skin = SkinRow(_selectCharacterId, _selectSkinId);
        price = skin ? FirstPrice(skin->Material, skin->Id) : std::nullopt;
        key = "캐릭터씬_스킨구매안내";
    } else {
        const Qorvel::CharacterData* row = CharacterRow(_selectCharacterId);
        price = row ? FirstPrice(row->Material, fmt::format("character {}", _selectCharacterId)) : std::nullopt;
        key = "캐릭터씬_캐릭터구매안내";
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxCurrency* box = price && ui ? ui->PushPopup<MessageBoxCurrency>() : nullptr;
    if (!box) {
        return;
    }
    // Nothing is sent until the player confirms. The box can outlive the page, hence the checked
    // reference.
    engine::Ref<CharacterMain> self(this);
    box->Setup(MessageBoxCurrency::MessageBoxType::OkCancel, StringHelper::GetString(key), price->itemType,
               MessageBoxCurrency::MessageBoxPurpose::Buy, price->itemId, price->itemValue, [self] {
                   if (CharacterMain* page = self.Get()) {
                       page->RequestChange();
                   }
               });
}

void CharacterMain::OnClickCanNotPurchease() {
    // Read afresh, so the toast fits the player's currency and progress at the tap and not at the
    // last redraw. The condition is the level for a skin and the cleared chapters for a character.
    const Purchase purchase = ReadPurchase();
    const bool condition = purchase.IsSkin ? purchase.LevelReached : purchase.Unlocked;
    // A shortage is named only when the condition holds; every other refusal (an owned character's unmet chapter
    // condition, no price at all) shows the unlock-condition toast rather than the bare prefix.
    ShowToast(condition && purchase.Price && !purchase.Affordable ? "토스트_구매재화부족_공용"
                                                                  : "토스트_캐릭터씬_해금조건");
}

void CharacterMain::OnClickCharacterMaterialIcon() {
    std::optional<Qorvel::ItemForm> price;
    if (_existCharacter) {
        const CharacterSkinData* skin = SkinRow(_selectCharacterId, _selectSkinId);
        price = skin ? FirstPrice(skin->Material, skin->Id) : std::nullopt;
    } else {
        const Qorvel::CharacterData* row = CharacterRow(_selectCharacterId);
        price = row ? FirstPrice(row->Material, fmt::format("character {}", _selectCharacterId)) : std::nullopt;
    }
    UIManager* ui = UIManager::Instance();
    if (!price || !ui) {
        return;
    }
    // An item popup that is already open is refilled, so repeated taps do not stack several of
    // them.
    ItemInfoPopup* popup = ui->FindPopup<ItemInfoPopup>();
    if (!popup) {
        popup = ui->PushPopup<ItemInfoPopup>();
    }
    if (popup) {
        popup->SetTargetItem(util::ToItemInfo(*price));
        popup->Setup(ItemInfoState::Etc, true, nullptr);
    }
}

// Steps to the previous skin row. At index 0 the target is -1 and nothing happens; an unknown
// skin, index -1, gives -2 and is refused too.
void CharacterMain::OnClickLeft() {
    const std::vector<CharacterSkinData> rows = SkinDatas();
    const int index = CurrentIndex();
    if (index - 1 < 0 || index - 1 >= static_cast<int>(rows.size())) {
        return;
    }
    _selectSkinId = rows[static_cast<std::size_t>(index - 1)].Id;
    Setup(false);
}

// Steps to the next skin row. With three rows, index 2 asks for 3 and is refused; an unknown skin,
// index -1, moves to row 0 and so returns to a listed skin.
void CharacterMain::OnClickRight() {
    const std::vector<CharacterSkinData> rows = SkinDatas();
    const int index = CurrentIndex();
    if (index + 1 < 0 || index + 1 >= static_cast<int>(rows.size())) {
        return;
    }
    _selectSkinId = rows[static_cast<std::size_t>(index + 1)].Id;
    Setup(false);
}

void CharacterMain::OnClickCharacterSkinInfo() {
    if (_skinInfoObj) {
        _skinInfoObj->SetActive(!_skinInfoObj->ActiveSelf());
    }
}

void CharacterMain::SetOnOffSkinInfo(bool isOn) {
    util::Show(_goSkinInfo, isOn);
}

void CharacterMain::OnClickCardDictionary() {
    // The model is hidden while the card dictionary is open; OnTop shows it again when this page
    // is back on top.
    util::Show(_modelAnchor, false);
    UIManager* ui = UIManager::Instance();
    if (DictionaryCardPopup* book = ui ? ui->Push<DictionaryCardPopup>() : nullptr) {
        book->Setup();
    }
}

void CharacterMain::OnClickCharacterStatHelp() {
    if (!_statPopup) {
        return;
    }
    _statPopup->SetActive(!_statPopup->ActiveSelf());
    // Checked after the toggle, so the detail rows are filled only when the popup has just been
    // opened, not when it closes.
    if (!_statPopup->ActiveSelf()) {
        return;
    }
    for (std::size_t i = 0; i < _statDetail.size() && i < kStatTypes.size(); ++i) {
        if (_statDetail[i]) {
            _statDetail[i]->Setup(kStatTypes[i], "");
        }
    }
}

// Needs an earlier Setup that got past its row check, because the level rows passed on are the
// ones SetupStats stored.
void CharacterMain::OnClickLevelUpInfo() {
    UIManager* ui = UIManager::Instance();
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
    if (!ui || !current || !_curCharacterData) {
        return;
    }
    if (CharacterLevelUpPopup* popup = ui->PushPopup<CharacterLevelUpPopup>()) {
        popup->Setup(_levelUpSettings, *_curCharacterData, *current);
    }
}

void CharacterMain::OnTop() {
    util::Show(_modelAnchor, true);
    lobby::EnterLobbyState(Define::LobbyState::Character);
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
}

// Replaces the model under the anchor and waits for the load frame by frame. The resource name is
// taken by value because a coroutine outlives the call that started it, and a reference could
// dangle after the first wait.
engine::Routine CharacterMain::ModelSet(int characterId, std::string resources) {
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    if (!_modelAnchor || !catalog) {
        co_return;
    }
    // Each load takes its number before its first wait. If load 2 starts while load 1 is running,
    // load 1 ends with 1 != 2 and destroys its own model, whichever finishes first.
    const int load = ++_modelLoad;
    // The old model goes before the new one is requested, so the anchor is empty while loading and
    // stays empty if the load fails.
    if (_modelAnchor->ChildCount() > 0) {
        engine::Object::Destroy(_modelAnchor->Child(0));
    }
    const std::string address = Battle2::CharacterModelAddress(characterId, resources);
    auto task = catalog->InstantiateAsync(address, _modelAnchor);
    while (!task.IsDone()) {
        co_await engine::EndOfFrame();
    }
    if (!task.Succeeded() || !task.Result()) {
        PageLog.Warning("no model " + address);
        co_return;
    }
    // A later load started while this one ran: only the latest model stays.
    if (load != _modelLoad) {
        engine::Object::Destroy(task.Result().Get());
    }
}

// ---- The level mission

void CharacterMain::SetupMissionSection() {
    // No current mission for this level switches the section to its maximum view. Each branch sets
    // the same nodes both ways, since the previous character may have left the opposite state.
    if (!_characterMission) {
        util::Show(_missionTitle, false);
        util::Show(_missionMax, true);
        util::Show(_clearBtn ? _clearBtn->Owner() : nullptr, false);
        util::Show(_skipBtn ? _skipBtn->Owner() : nullptr, false);
        util::Show(_missionObj, false);
        return;
    }
    util::Show(_missionMax, false);
    util::Show(_missionObj, true);
    const Qorvel::MissionData* row = nullptr;
    // The mission's Case is the id of its master data row, which holds the text, goal and reward;
    // the user record has only state and progress.
    for (const Qorvel::MissionData& mission : _missionData) {
        if (mission.Id == _characterMission->Case) {
            row = &mission;
            break;
        }
    }
    if (!row) {
        PageLog.Warning("데이터 없음: " + _characterMission->Case);
        // Without the row there is no text or goal to draw, but the buttons are still set from the
        // mission state. Passing no price means the skip button is not offered.
        SetupMissionBtn(std::nullopt);
        return;
    }
    const std::vector<Qorvel::ItemForm> reward = Qorvel::DslUtil::ParseItemForm(row->Reward);
    if (_reward && !reward.empty()) {
        _reward->SetItem(util::ToItemInfo(reward.front()), nullptr, true, 0, 0);
    }
    SetText(_missionText, StringHelper::GetStringFormat(row->Desc, row->GoalCount));
    float fill = 0;
    // A row with C_value set is drawn as done or not done, "1/1" or "0/1", whatever its progress.
    // Other rows show the count: progress 3 of a goal of 12 gives "3/12" and a fill of 0.25. A
    // goal of 0 gives an empty bar and avoids the division.
    if (row->C_value) {
        const bool done = _characterMission->State != Qorvel::MissionStateType::InProgress;
        SetText(_missionProgressText, done ? "1/1" : "0/1");
        fill = done ? 1.0f : 0.0f;
    } else {
        SetText(
            _missionProgressText,
            StringFormat::Format("{0}/{1}", {FormatArg(_characterMission->Progress), FormatArg(row->GoalCount)}).Text);
        fill = row->GoalCount > 0 ? static_cast<float>(_characterMission->Progress) / static_cast<float>(row->GoalCount)
                                  : 0.0f;
    }
    if (_missionProgressBar) {
        // Set without notifying, so drawing the bar is not taken for the player moving the slider.
        _missionProgressBar->SetValueWithoutNotify(fill);
    }
    // The gem price is the level row of the character in use.
    std::optional<std::vector<Qorvel::ItemForm>> currency;
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::CharacterLevelSettingData* level = profile ? profile->GetCurrentCharacterLevelSetting() : nullptr;
    if (level && !level->ClearPrice.empty() && level->ClearPrice != "-1") {
        std::vector<Qorvel::ItemForm> price = Qorvel::DslUtil::ParseItemForm(level->ClearPrice);
        // Only a list with at least one stack is passed on. SetupMissionBtn relies on this when it
        // takes the front element.
        if (!price.empty()) {
            currency = std::move(price);
        }
    }
    SetupMissionBtn(currency);
}

// Shows at most one of the two buttons. A mission in progress gets the skip button if there is a
// price, else an inactive clear button; a mission ready to complete gets the active clear button
// in both cases. Both are hidden first, so the previous state never shows through.
void CharacterMain::SetupMissionBtn(const std::optional<std::vector<Qorvel::ItemForm>>& currency) {
    engine::SceneObject* clear = _clearBtn ? _clearBtn->Owner() : nullptr;
    engine::SceneObject* skip = _skipBtn ? _skipBtn->Owner() : nullptr;
    util::Show(clear, false);
    util::Show(skip, false);
    if (!_characterMission) {
        return;
    }
    const Qorvel::MissionStateType state = _characterMission->State;
    // The action is set for every look, including InActive: OnClickMissionComplete checks the
    // state itself and answers an unfinished mission with a toast.
    auto clearAs = [&](ButtonState look, bool levelUp) {
        util::Show(clear, true);
        if (_clearBtn) {
            _clearBtn->Setup(false, look, std::nullopt, {}, levelUp, false);
            _clearBtn->_btnAction = [this] { OnClickMissionComplete(); };
        }
    };
    if (state == Qorvel::MissionStateType::Completed) {
        PageLog.Error("있어서는 안되는 상황");
        if (!currency) {
            util::Show(clear, true);
        }
        return;
    }
    if (currency) {
        if (state == Qorvel::MissionStateType::InProgress) {
            util::Show(skip, true);
            if (_skipBtn) {
                // All stacks of the price must be covered for the normal look, though the button
                // displays only the first. The NotEnough look keeps the same action, and
                // OnClickSkipMission then names the shortage.
                const ButtonState look = util::EnoughItems(std::span<const Qorvel::ItemForm>(*currency))
                                             ? ButtonState::Normal
                                             : ButtonState::NotEnough;
                _skipBtn->Setup(look, currency->front(), {}, false);
                _skipBtn->_btnAction = [this] { OnClickSkipMission(); };
            }
        } else {
            clearAs(ButtonState::Normal, true);
        }
        return;
    }
    if (state == Qorvel::MissionStateType::InProgress) {
        clearAs(ButtonState::InActive, false);
    } else {
        clearAs(ButtonState::Normal, true);
    }
}

// Sends a normal completion, but only from the Completeable state; everything else gets the toast
// that the mission has to be finished first.
void CharacterMain::OnClickMissionComplete() {
    if (!_characterMission) {
        return;
    }
    if (_characterMission->State != Qorvel::MissionStateType::Completeable) {
        ShowToast("토스트_레벨업미션달성필요");
        return;
    }
    RequestMissionComplete(false);
}

// Pays to finish the mission early. State, price and funds are checked again here, because they
// may have changed since the button was drawn. A mission that is already completeable is refused,
// so the player does not pay for what is free.
void CharacterMain::OnClickSkipMission() {
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::CharacterLevelSettingData* level = profile ? profile->GetCurrentCharacterLevelSetting() : nullptr;
    if (!_characterMission || !level || level->ClearPrice.empty() || level->ClearPrice == "-1") {
        return;
    }
    if (_characterMission->State == Qorvel::MissionStateType::Completeable) {
        ShowToast("토스트_캐릭터레벨업_돌파불가");
        return;
    }
    const std::vector<Qorvel::ItemForm> price = Qorvel::DslUtil::ParseItemForm(level->ClearPrice);
    if (price.empty() || !util::EnoughItems(std::span<const Qorvel::ItemForm>(price))) {
        ShowToast("토스트_캐시부족");
        return;
    }
    UIManager* ui = UIManager::Instance();
    MessageBoxConfirm* box = ui ? ui->PushPopup<MessageBoxConfirm>() : nullptr;
    if (!box) {
        return;
    }
    engine::Ref<CharacterMain> self(this);
    box->Setup(MessageBoxConfirm::MessageBoxType::OkCancel,
               StringHelper::GetStringFormat("아웃게임_캐릭터레벨업_보석돌파확인", price.front().itemValue), [self] {
                   // The page and its character row are looked up again at confirmation, since
                   // either may be gone while the box was open.
                   CharacterMain* page = self.Get();
                   if (page && page->_curCharacterData) {
                       page->RequestMissionComplete(true);
                   }
               });
}

void CharacterMain::RequestMissionComplete(bool forced) {
    NetworkManager* network = NetworkManager::Instance();
    if (!network || !_characterMission || !_curCharacterData) {
        return;
    }
    // Switched off before sending, so a second tap on the clear button cannot send the completion
    // again while the first is out. The checks above come earlier because a return after this line
    // would leave the button dead.
    SetClearBtnInput(false);
    Qorvel::CharacterMissionComplete body;
    body.MissionId = _characterMission->Case;
    // The browsed character is sent, and Case serves as the mission id. The forced flag is what
    // separates a paid skip from a normal completion.
    body.CharacterId = _curCharacterData->Id;
    body.ForcedComplete = forced;
    engine::Ref<CharacterMain> self(this);
    network
        ->RequestPromise<Qorvel::CharacterMissionComplete, Qorvel::LocalResponse::CharacterMissionComplete>(
            Qorvel::Paths::CharacterMissionComplete, body)
        .Then([self](const Qorvel::LocalResponse::CharacterMissionComplete& reply) {
            CharacterMain* page = self.Get();
            if (!page) {
                return;
            }
            // A refusal applies nothing; the button takes input again so the player can retry.
            if (reply.ResultCode != Qorvel::ProtocolEnum::ResultCode::Success) {
                page->SetClearBtnInput(true);
                return;
            }
            page->ApplyMissionReply(reply);
        })
        .Catch([self](std::exception_ptr failure) {
            if (CharacterMain* page = self.Get()) {
                page->SetClearBtnInput(true);
            }
            lobby::LogRejected(Qorvel::Paths::CharacterMissionComplete, failure);
        });
}

// Writes the reply into the global data first, then refreshes what reads it: the HUD, the home
// marks and, after the animation, the page itself. Refreshing earlier would draw the old level and
// currency.
void CharacterMain::ApplyMissionReply(const Qorvel::LocalResponse::CharacterMissionComplete& reply) {
    ClientGlobalData* data = ClientGlobalData::Instance();
    Qorvel::UserInfo* profile = Profile();
    if (!data || !profile) {
        return;
    }
    data->AddMissions(reply.Data);
    util::UpdateReward(reply.Rewards);
    if (profile->CharacterList) {
        for (Qorvel::UserCharacter& character : *profile->CharacterList) {
            // Replaces the stored record in place by id. A character not in the list is not added
            // here; only ReceivePacketHandler::ChangeCharacter appends one.
            if (character.Id == reply.Character.Id) {
                character = reply.Character;
                break;
            }
        }
    }
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->SetAlert();
        hud->UpdateCurrency();
    }
    lobby::RefreshHomeMissionMarks();
    if (!_animation || !_animation->GetClip(LevelUpClip)) {
        // Without the clip the wait would never call back: the result shows at once.
        OnLevelUpAnimationEnd();
        return;
    }
    engine::Ref<CharacterMain> self(this);
    _levelupAni = StartRoutine(util::WaitAnimation(_animation, LevelUpClip, [self] {
        if (CharacterMain* page = self.Get()) {
            page->OnLevelUpAnimationEnd();
        }
    }));
}

// Common end of a level-up, reached from the finished clip, from a skip, or directly when there is
// no clip. The routine handle is dropped first, then the page is redrawn so that the result
// overlay opens above the new level.
void CharacterMain::OnLevelUpAnimationEnd() {
    _levelupAni = {};
    Setup(true);
    UIManager* ui = UIManager::Instance();
    const Qorvel::UserInfo* profile = Profile();
    const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
    if (!ui || !current) {
        return;
    }
    const Qorvel::CharacterLevelSettingData* setting = profile->GetCurrentCharacterLevelSetting();
    // The overlay shows gains, so it needs two rows: reaching level 5 compares rows 5 and 4. If
    // either is missing the overlay is left out, but the page has already been redrawn.
    const Qorvel::CharacterLevelSettingData* before = profile->GetCharacterLevelSetting(current->Level - 1);
    if (!setting || !before) {
        PageLog.Warning(fmt::format("데이터 없음: level rows {} and {}", current->Level, current->Level - 1));
        return;
    }
    if (CharacterLevelUpResult* result = ui->PushOverlay<CharacterLevelUpResult>()) {
        result->Setup(current->Level, *setting, *before);
    }
}

void CharacterMain::OnClickSkipLevelupAni() {
    if (!_levelupAni.IsRunning()) {
        return;
    }
    // Stopping comes first so the waiting routine does not also reach its callback, which would
    // open the result twice. The clip is cut short, so the nodes of the effect are hidden by hand
    // before the normal ending runs.
    _levelupAni.Stop();
    for (engine::SceneObject* node : _levelupAniObjs) {
        util::Show(node, false);
    }
    OnLevelUpAnimationEnd();
}

namespace ReceivePacketHandler {

// Applies a switch or a purchase to the profile and then redraws the page if it is open. A refused
// reply changes nothing. The character and skin lists must be complete before Setup(true), which
// reads them to choose the selection and the buttons.
void ChangeCharacter(Qorvel::LocalResponse::ChangeCharacter& reply, Qorvel::ProtocolEnum::ResultCode code) {
    if (code != Qorvel::ProtocolEnum::ResultCode::Success) {
        return;
    }
    Qorvel::UserInfo* profile = Profile();
    if (!profile) {
        return;
    }
    profile->CurrentCharacterId = reply.Character.Id;
    if (reply.ItemResult) {
        util::UpdateReward(*reply.ItemResult);
    }
    UIManager* ui = UIManager::Instance();
    if (Hud_Lobby* hud = ui ? ui->FindHud<Hud_Lobby>() : nullptr) {
        hud->UpdateCurrency();
    }
    if (!profile->CharacterList) {
        // The list is optional and may not have been loaded; it is created so that the new
        // character has somewhere to go.
        profile->CharacterList.emplace();
    }
    auto owned = std::find_if(profile->CharacterList->begin(), profile->CharacterList->end(),
                              [&](const Qorvel::UserCharacter& c) { return c.Id == reply.Character.Id; });
    // A switch finds the character and overwrites its record, which also updates the skin it
    // wears; a purchase finds none and appends it.
    if (owned != profile->CharacterList->end()) {
        *owned = reply.Character;
    } else {
        profile->CharacterList->push_back(reply.Character);
    }
    // The skin worn after the change is owned by definition. It is recorded here whether it came
    // alone or with a new character, and the check keeps a plain switch from adding it twice.
    if (!OwnsSkin(reply.Character.CurrentSkinId)) {
        if (!profile->CharacterSkinList) {
            profile->CharacterSkinList.emplace();
        }
        profile->CharacterSkinList->push_back({reply.Character.CurrentSkinId});
    }
    if (CharacterMain* page = ui ? ui->Find<CharacterMain>() : nullptr) {
        page->Setup(true);
        if (NetworkManager* network = NetworkManager::Instance()) {
            // Missions are requested again after a change only when the page exists. Setup has by
            // then drawn the mission section from the list held so far.
            network->RequestGet(Qorvel::Paths::Mission);
        }
    }
}

} // namespace ReceivePacketHandler
