/*
 * Fills the monster and player buff popups and their rows. Each popup's SetUp copies the buffs
 * without Defence into its own _BuffMap, releases the old rows to the pool and takes new ones
 * through NewRow. The monster popup also sends the first attack effect through CalcDamage to
 * DamagePreview and writes the result into the intention texts. The player popup builds the tab
 * that is on, and its toggles build a tab when they are turned on. Both popups use
 * Buff_Debuff_List to turn one buff into icon, name, count and description.
 */
#include "game/battle/views/BattlePopups.h"

#include "app/EnumUtil.h"
#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableEquipmentOption.h"
#include "data/tables/TableIntention.h"
#include "data/tables/TableSpecies.h"
#include "game/battle/Battle2.h"
#include "game/battle/views/BattleDropItem.h"
#include "game/battle/views/BattleEffect.h"
#include "game/battle/views/DamagePreview.h"
#include "game/battle/views/IcoBuff.h"
#include "game/battle/views/PlayerInfo.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/widgets/Toggle.h"

#include <fmt/format.h>

#include <charconv>

namespace {

// Accepts a bare whole number only: "12" gives 12, while "12a", " 12", "+12", an empty text and a
// number too large for int all give 0.
int Whole(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end && !text.empty() ? value : 0;
}

// Returns null when the pool gives no copy, so callers test the result before use. Active state,
// scale and position are set on each call, because a pooled copy can still carry those of its last
// use.
template <class Row> Row* NewRow(std::string_view group, engine::SceneObject* content) {
    engine::Ref<engine::SceneObject> copy = GlobalPoolManager::Get()->Acquire(group, content);
    if (!copy) {
        return nullptr;
    }
    copy->SetActive(true);
    if (auto* transform = copy->GetComponent<engine::Transform>()) {
        transform->SetLocalScale(engine::Vector3::One());
        transform->SetLocalPosition(engine::Vector3::Zero());
    }
    return copy->GetComponent<Row>();
}

std::string MonsterName(std::string_view id) {
    const Qorvel::MonsterData* row = util::GetMonster(id);
    // An id without a monster row is shown as it stands.
    return row ? StringHelper::GetString(row->Name) : std::string(id);
}

std::string Description(Qorvel::BuffId id) {
    // A value without a description gives an empty text, which leaves the caller's string key with
    // its bare prefix.
    return std::string(EnumUtil::GetDescription(id).value_or(""));
}

} // namespace

// ---- the monster popup

void Battle_Buff_Popup::DescribeBindings(engine::ViewBindings<Battle_Buff_Popup>& b) {
    b.Bind(&Battle_Buff_Popup::_frame, "Frame");
    b.Bind(&Battle_Buff_Popup::_monsterName, "Frame/Name");
    b.Bind(&Battle_Buff_Popup::_species, "Frame/Species");
    b.Bind(&Battle_Buff_Popup::_intentionName, "Frame/Intention/Value");
    b.Bind(&Battle_Buff_Popup::_intentionDesc, "Frame/Intention/Desc");
    b.Bind(&Battle_Buff_Popup::_intentionIcon, "Frame/Intention/Icon");
    b.Bind(&Battle_Buff_Popup::_intentionIconBack, "Frame/Intention/IconBack");
    b.Bind(&Battle_Buff_Popup::_goNoBuff, "Frame/NoBuff");
    b.Bind(&Battle_Buff_Popup::_goContent, "Frame/Content");
}

void Battle_Buff_Popup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnButton_Close", this, &Battle_Buff_Popup::OnButton_Close);
}

void Battle_Buff_Popup::OnButton_Close() {
    Close();
}

// Needs _triggerPlayer, which SetUp stores before its first call here. Text that Whole can't read
// counts as 0, and without a battle the preview gets a null target and leaves out the player's
// share.
int Battle_Buff_Popup::CalcDamage(std::string_view originDamage) const {
    Battle2* battle = Battle2::Instance();
    return DamagePreview::GetEnemyDamage(Whole(originDamage), _triggerPlayer.Get(),
                                         battle ? battle->Player() : nullptr);
}

// The order of the steps matters: the buffs are sorted before the effects are read, since a shield
// attack needs the Defence count, and the damage is known before the intention texts are written.
// A null monster returns before anything on screen changes, but the stored intentions and monster
// have been replaced by then.
void Battle_Buff_Popup::SetUp(std::array<const Qorvel::IntentionData*, 2> intentions, PlayerInfo* monster) {
    _intention = intentions;
    _triggerPlayer = monster;
    if (!monster) {
        return;
    }
    if (engine::SceneObject* moved = _frame ? _frame : Owner()) {
        if (auto* transform = moved->GetComponent<engine::Transform>();
            transform && monster->_pivot >= 1 && monster->_pivot <= 3) {
            engine::Vector3 at = transform->LocalPosition();
            // _pivot counts from 1 and SlotX from 0, so pivot 2 takes SlotX[1] and moves the popup
            // to x = -92. A pivot outside 1 to 3 leaves it in place.
            at.x = SlotX[static_cast<std::size_t>(monster->_pivot - 1)];
            transform->SetLocalPosition(at);
        }
    }
    const Qorvel::MonsterData* row = util::GetMonster(monster->_monsterId);
    if (row) {
        if (_monsterName) {
            _monsterName->SetText(StringHelper::GetString(row->Name));
        }
        const TableSpecies* species = Table::Get<TableSpecies>();
        const Qorvel::SpeciesData* kind = species ? species->GetSpeciesData(row->Species) : nullptr;
        if (_species) {
            _species->SetText(kind ? StringHelper::GetString(kind->NameString) : std::string());
        }
    }

    _BuffMap.clear();
    int shield = 0;
    for (const auto& [id, info] : monster->_BuffMap) {
        // Defence gets no row; its turn count is kept aside as the base damage of a ShieldAttack.
        if (id == Qorvel::BuffId::Defence) {
            shield = info.TurnCount;
        } else {
            _BuffMap.insert_or_assign(id, info);
        }
    }
    GlobalPoolManager::Get()->ReleaseChildren(_goContent);
    for (const auto& [id, info] : _BuffMap) {
        if (auto* line = NewRow<Buff_Debuff_List>("Battle_Buff_Popup_Element", _goContent)) {
            line->SetUp(info, monster);
        }
    }
    util::Show(_goNoBuff, _BuffMap.empty());

    // d is the previewed damage of one hit, n the number of hits. n is set only by
    // NormalAttackCount and stays 0 for the other attacks.
    int d = 0;
    int n = 0;
    // The first attack effect in the list decides the numbers and ends the loop; effects of other
    // types are passed over.
    for (const Qorvel::SkillEffect& effect : monster->_effectList) {
        // An argument the effect lacks becomes an empty text, which Whole reads as 0.
        auto arg = [&effect](std::size_t i) { return i < effect.Effects.size() ? effect.Effects[i] : std::string(); };
        using Qorvel::EffectType;
        if (effect.EffectType == EffectType::NormalAttack || effect.EffectType == EffectType::SelfDestruction) {
            d = CalcDamage(arg(0));
        } else if (effect.EffectType == EffectType::NormalAttackCount) {
            d = CalcDamage(arg(0));
            n = Whole(arg(1));
        } else if (effect.EffectType == EffectType::SpecialStrikeAttack) {
            // The base is turn count times extra value: 3 turns with "5" give 15. Without the buff
            // a base of 0 still goes through the preview, where flat bonuses can raise it.
            auto it = monster->_BuffMap.find(Qorvel::BuffId::SpecialStrike);
            d = it != monster->_BuffMap.end()
                    ? CalcDamage(std::to_string(it->second.TurnCount * Whole(it->second.AdditionalValue)))
                    : CalcDamage("0");
        } else if (effect.EffectType == EffectType::ShieldAttack) {
            d = CalcDamage(std::to_string(shield));
        } else {
            continue;
        }
        break;
    }

    // Without a first intention the table's waiting entry is shown in its place, and a second
    // intention is not looked at. The number and the back icon are hidden, as they may still show
    // an earlier monster's attack.
    if (!_intention[0]) {
        const TableIntention* table = Table::Get<TableIntention>();
        const Qorvel::IntentionData* waiting = table ? table->GetIntention("의도대기") : nullptr;
        if (_intentionDesc) {
            _intentionDesc->SetText(waiting ? StringHelper::GetString("의도설명_" + waiting->Id) : std::string());
        }
        if (_intentionIcon && waiting) {
            _intentionIcon->SetSprite(IntentionAtlas, waiting->Sprite);
        }
        util::Show(_intentionIconBack ? _intentionIconBack->Owner() : nullptr, false);
        util::Show(_intentionName ? _intentionName->Owner() : nullptr, false);
        return;
    }
    util::Show(_intentionIconBack ? _intentionIconBack->Owner() : nullptr, _intention[1] != nullptr);
    // Multiplying in every case would turn a single attack, where n is 0, into 0. With d 6 and n 3
    // the total is 18, which picks the strength suffix, while the number on screen reads 6x3.
    const int total = n >= 2 ? d * n : d;
    Battle2* battle = Battle2::Instance();
    const int playerMax = battle && battle->Player() ? battle->Player()->_MaxHP : 0;
    const std::string suffix(PlayerInfo::StrengthSuffix(total, playerMax));
    std::string description;
    bool named = false;
    for (std::size_t i = 0; i < _intention.size(); ++i) {
        const Qorvel::IntentionData* intention = _intention[i];
        if (!intention) {
            continue;
        }
        std::string key = "의도설명_" + intention->Id;
        // With two intentions the first uses the _COMPLEX form of its text, and the second text is
        // appended straight after it.
        if (i == 0 && _intention[1]) {
            key += "_COMPLEX";
        }
        engine::Image* icon = i == 0 ? _intentionIcon : _intentionIconBack;
        std::string sprite = intention->Sprite;
        if (intention->Type == Qorvel::IntentionType::Attack) {
            // Only this id, and its counterpart in the AttackCount branch, has sprites graded by
            // strength here; attack intentions with other ids keep the sprite name from their row.
            if (intention->Id == "일반공격") {
                sprite += suffix;
            }
            if (_intentionName) {
                // There is one number field for both intentions, so when both are attacks the
                // second one's text replaces the first.
                _intentionName->SetText(std::to_string(total));
            }
            named = true;
            description += StringHelper::GetStringFormat(key, total);
        } else if (intention->Type == Qorvel::IntentionType::AttackCount) {
            if (intention->Id == "연속공격") {
                sprite += suffix;
            }
            if (_intentionName) {
                _intentionName->SetText(fmt::format("{}x{}", d, n));
            }
            named = true;
            description += StringHelper::GetStringFormat(key, d, n);
        } else {
            description += StringHelper::GetString(key);
        }
        if (icon) {
            icon->SetSprite(IntentionAtlas, sprite);
        }
    }
    if (_intentionDesc) {
        _intentionDesc->SetText(description);
    }
    // Hidden unless an attack wrote a number this time, so that a number from an earlier SetUp
    // does not show beside another kind of intention.
    util::Show(_intentionName ? _intentionName->Owner() : nullptr, named);
}

// ---- the player popup

void Battle_PlayerBuff_Popup::DescribeBindings(engine::ViewBindings<Battle_PlayerBuff_Popup>& b) {
    b.Bind(&Battle_PlayerBuff_Popup::_goNoBuff, "Frame/NoBuff");
    b.Bind(&Battle_PlayerBuff_Popup::_textNoBuff, "Frame/NoBuff/Text");
    b.Bind(&Battle_PlayerBuff_Popup::_goContent, "Frame/Contents0/Content");
    b.Bind(&Battle_PlayerBuff_Popup::_goContent2, "Frame/Contents1/Content");
    // The four lists are matched by index: entry 0 belongs to the buff tab and entry 1 to the
    // option tab. ShowTabs and OnToggle rely on this order.
    b.Bind(&Battle_PlayerBuff_Popup::_toggles, {"Frame/Tab0", "Frame/Tab1"});
    b.Bind(&Battle_PlayerBuff_Popup::_contents, {"Frame/Contents0", "Frame/Contents1"});
    b.Bind(&Battle_PlayerBuff_Popup::_on, {"Frame/Tab0/On", "Frame/Tab1/On"});
    b.Bind(&Battle_PlayerBuff_Popup::_off, {"Frame/Tab0/Off", "Frame/Tab1/Off"});
}

void Battle_PlayerBuff_Popup::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnButton_Close", this, &Battle_PlayerBuff_Popup::OnButton_Close);
}

void Battle_PlayerBuff_Popup::OnButton_Close() {
    Close();
}

// The marks follow each toggle, but the contents follow the first toggle alone. One of the two
// contents is therefore shown even while both toggles are on, or both off, in the middle of a
// switch.
void Battle_PlayerBuff_Popup::ShowTabs() {
    for (std::size_t i = 0; i < _toggles.size(); ++i) {
        const bool on = _toggles[i] && _toggles[i]->IsOn();
        util::Show(i < _on.size() ? _on[i] : nullptr, on);
        util::Show(i < _off.size() ? _off[i] : nullptr, !on);
    }
    const bool first = !_toggles.empty() && _toggles[0] && _toggles[0]->IsOn();
    util::Show(!_contents.empty() ? _contents[0] : nullptr, first);
    util::Show(_contents.size() > 1 ? _contents[1] : nullptr, !first);
}

// Called for a toggle going off as well as on. Both refresh the marks, but rows are rebuilt only
// for the one going on, so one switch does not build two tabs.
void Battle_PlayerBuff_Popup::OnToggle(int index, bool isOn) {
    ShowTabs();
    if (!isOn) {
        return;
    }
    if (index == 0) {
        BuildBuffTab();
    } else {
        BuildOptionTab();
    }
}

void Battle_PlayerBuff_Popup::SetUp(const engine::OrderedMap<Qorvel::BuffId, Qorvel::BuffInfo>& buffMap) {
    _BuffMap.clear();
    for (const auto& [id, info] : buffMap) {
        if (id != Qorvel::BuffId::Defence) {
            _BuffMap.insert_or_assign(id, info);
        }
    }
    // Listeners are added on the first SetUp only; adding them again would rebuild a tab several
    // times per switch.
    if (!_listening) {
        _listening = true;
        for (std::size_t i = 0; i < _toggles.size(); ++i) {
            if (_toggles[i]) {
                engine::Ref<Battle_PlayerBuff_Popup> self(this);
                const int index = static_cast<int>(i);
                // The listener reaches the popup through a Ref and tests it first, so a late
                // toggle event finds no popup instead of a dangling pointer.
                _toggles[i]->OnValueChanged.AddListener([self, index](bool on) {
                    if (self) {
                        self->OnToggle(index, on);
                    }
                });
            }
        }
    }
    ShowTabs();
    // Builds just the tab that is on; with no second toggle, or with it off, that is the buff tab.
    // The other tab's rows wait until its toggle is turned on.
    if (_toggles.size() > 1 && _toggles[1] && _toggles[1]->IsOn()) {
        BuildOptionTab();
    } else {
        BuildBuffTab();
    }
}

void Battle_PlayerBuff_Popup::BuildBuffTab() {
    GlobalPoolManager::Get()->ReleaseChildren(_goContent);
    Battle2* battle = Battle2::Instance();
    for (const auto& [id, info] : _BuffMap) {
        if (auto* line = NewRow<Buff_Debuff_List>("Battle_Buff_Popup_Element", _goContent)) {
            line->SetUp(info, battle ? battle->Player() : nullptr);
        }
    }
    // The empty notice and its text are shared with the option tab, so each build sets both, or
    // the notice of the other tab would remain.
    util::Show(_goNoBuff, _BuffMap.empty());
    if (_textNoBuff) {
        _textNoBuff->SetText(StringHelper::GetString("인게임팝업_배틀버프팝업_버프없음"));
    }
}

void Battle_PlayerBuff_Popup::BuildOptionTab() {
    GlobalPoolManager::Get()->ReleaseChildren(_goContent2);
    const ClientGlobalData* state = ClientGlobalData::Instance();
    const TableEquipmentOption* options = Table::Get<TableEquipmentOption>();
    // Stays empty when there is no user info, and the notice at the end is then shown.
    std::map<int, int> current;
    if (state && state->UserInfo) {
        current = state->UserInfo->GetCurrentOptions();
    }
    for (const auto& [id, value] : current) {
        auto* line = NewRow<ReinforceStatInfo>("Battle_MyBuff_Popup_Element", _goContent2);
        const Qorvel::EquipmentOptionData* row = options ? options->GetEquipmentOption(id) : nullptr;
        if (!line || !row) {
            continue;
        }
        // The species name is used twice: as the row's label and as the first argument of the
        // description, with the option's value as the second.
        const std::string species = StringHelper::GetString("STRING_KEY_" + row->Target);
        line->Setup(species, StringHelper::GetStringFormat(row->DescString + "_Basic", species, value));
    }
    util::Show(_goNoBuff, current.empty());
    if (_textNoBuff) {
        _textNoBuff->SetText(StringHelper::GetString("인게임팝업_내버프팝업_강화정보없음"));
    }
}

// ---- rows

void Buff_Debuff_List::DescribeBindings(engine::ViewBindings<Buff_Debuff_List>& b) {
    b.Bind(&Buff_Debuff_List::Icon, "Icon");
    b.Bind(&Buff_Debuff_List::NameText, "Name");
    b.Bind(&Buff_Debuff_List::DescText, "Desc");
    b.Bind(&Buff_Debuff_List::TurnText, "Turn");
}

// The result follows the order of the placeholders in the buff's description text, so the number
// and order of the entries differ by buff. Shares of the hit points use whole-number division:
// HolyNeckklaces with turn count 5 and maxHp 90 gives 450 / 100, which is 4.
std::vector<std::string> Buff_Debuff_List::DescriptionArgs(const Qorvel::BuffInfo& info, int maxHp) {
    using Qorvel::BuffId;
    const std::string turns = std::to_string(info.TurnCount);
    // Buffs without an extra value leave here, so the cases below can count on a text that isn't
    // empty.
    if (info.AdditionalValue.empty()) {
        if (info.BuffId == BuffId::HolyNeckklaces) {
            return {turns, std::to_string(info.TurnCount * maxHp / 100)};
        }
        return {turns};
    }
    const std::string& extra = info.AdditionalValue;
    switch (info.BuffId) {
    case BuffId::SpecialStrike:
        // Turn count 3 with extra "5" gives "15" and "5"; the product is the same base that the
        // monster popup sends through its damage preview.
        return {std::to_string(info.TurnCount * Whole(extra)), extra};
    case BuffId::Minion:
    case BuffId::Endure:
        return {turns, MonsterName(extra)};
    case BuffId::Split1:
        return {turns, MonsterName(extra), info.AdditionalValue2};
    case BuffId::BloodyBless:
        return {turns, std::to_string(Whole(extra) * maxHp / 100)};
    case BuffId::HardMarch:
        // Hit points come first and turns second, the reverse of BloodyBless; swapping them would
        // put each number in the other's place in the text.
        return {std::to_string(Whole(extra) * maxHp / 100), turns};
    case BuffId::RideOff:
        // The extra value may be a monster id or a plain text; it is replaced by a name only when
        // a monster row has that id.
        return {turns, util::GetMonster(extra) ? MonsterName(extra) : extra};
    case BuffId::Frenzy:
        return {turns, StringHelper::GetString("카드타입_" + extra)};
    default:
        return {turns, extra};
    }
}

void Buff_Debuff_List::SetUp(const Qorvel::BuffInfo& info, const PlayerInfo* owner) {
    const Qorvel::BuffData* row = BuffRow(info.BuffId);
    if (Icon) {
        Icon->SetSprite(spriteAtlas, BuffIconSprite(spriteAtlas, row));
    }
    if (NameText) {
        NameText->SetText(StringHelper::GetString(BuffNameKey(info.BuffId)));
    }
    if (TurnText) {
        // An Immortal buff has its count labelled as a value, not as turns. A buff without a table
        // row gets the turn label.
        const bool value = row && row->TurnType == Qorvel::BuffTurnType::Immortal;
        TurnText->SetText(StringHelper::GetStringFormat(
            value ? "인게임팝업_내버프팝업_버프수치" : "인게임팝업_내버프팝업_턴카운트", info.TurnCount));
    }
    if (DescText) {
        // Without an owner the maximum hit points count as 0, so arguments that are a share of
        // them come out as "0".
        const std::vector<std::string> args = DescriptionArgs(info, owner ? owner->_MaxHP : 0);
        std::vector<FormatArg> list(args.begin(), args.end());
        DescText->SetText(StringHelper::GetStringFormat("버프설명_" + Description(info.BuffId),
                                                        std::span<const FormatArg>(list.data(), list.size())));
    }
}

void ReinforceStatInfo::DescribeBindings(engine::ViewBindings<ReinforceStatInfo>& b) {
    b.Bind(&ReinforceStatInfo::_text, "Text");
}

void ReinforceStatInfo::Setup(std::string_view species, std::string_view desc) {
    if (_text) {
        _text->SetText(fmt::format("[{}] {}", species, desc));
    }
}

// Views are registered under their class names, which need not equal the template key in
// ResourceKey: Battle_Buff_Popup has the key "Battle_MonsterBuff_Popup".
void RegisterBattleBuffViews() {
    RegisterViewClass<IcoBuff>("IcoBuff");
    RegisterViewClass<BuffLargeIcon>("BuffLargeIcon");
    RegisterViewClass<BattleEffect>("BattleEffect");
    RegisterViewClass<BattleDropItem>("BattleDropItem");
    RegisterViewClass<Battle_Buff_Popup>("Battle_Buff_Popup");
    RegisterViewClass<Battle_PlayerBuff_Popup>("Battle_PlayerBuff_Popup");
    RegisterViewClass<Buff_Debuff_List>("Buff_Debuff_List");
    RegisterViewClass<ReinforceStatInfo>("ReinforceStatInfo");
}
