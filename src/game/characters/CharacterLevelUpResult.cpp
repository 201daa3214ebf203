/*
 * Presents a level-up as a run of pages: the stats, one page for unlocked cards if there are some,
 * then one page per upgraded card. Setup stores the two level rows, looks up the character and its
 * deck, queues the pages and shows the first; OnClickNext takes the next from the queue and closes
 * the popup once it is empty. On the stats page a routine is started for every changed row, and
 * _countUps with isComplete tracks them until they end or SkipProduction writes the final values.
 */
#include "game/characters/CharacterLevelUpResult.h"

#include "app/GlobalPoolManager.h"
#include "app/SceneObjectPoolContainer.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableCharacterDeckList.h"
#include "game/cards/CardSlot.h"
#include "game/characters/CharacterStat.h"
#include "state/ClientGlobalData.h"
#include "state/records/MissionCategory.h"
#include "state/records/UserInfo.h"
#include "state/rules/CardRules.h"
#include "state/rules/CharacterRules.h"
#include "state/rules/StatRules.h"
#include "ui/StringFormat.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <array>

namespace {

const engine::Logger ResultLog{"characters"};

constexpr std::array<Qorvel::EquipmentBasicStatusType, 4> kStatTypes = {
    Qorvel::EquipmentBasicStatusType::Attack, Qorvel::EquipmentBasicStatusType::Defence,
    Qorvel::EquipmentBasicStatusType::Health, Qorvel::EquipmentBasicStatusType::Luck};
constexpr const char* kHpTitle = "최대체력";

} // namespace

void CharacterLevelUpResult::DescribeBindings(engine::ViewBindings<CharacterLevelUpResult>& b) {
    b.Bind(&CharacterLevelUpResult::_level, "Frame/Level");
    b.Bind(&CharacterLevelUpResult::_stats, {"Frame/Stats/Stat_0", "Frame/Stats/Stat_1", "Frame/Stats/Stat_2",
                                             "Frame/Stats/Stat_3", "Frame/Stats/Stat_4"});
    // SetContent uses the ResultKind value as an index into this list, so the order has to match
    // the enumerators.
    b.Bind(&CharacterLevelUpResult::_contents, {"Frame/Stats", "Frame/Unlock", "Frame/Upgrade"});
    b.Bind(&CharacterLevelUpResult::_btnText, "Frame/Next/Label");
    b.Bind(&CharacterLevelUpResult::_unlockCards,
           {"Frame/Unlock/Slot_0", "Frame/Unlock/Slot_1", "Frame/Unlock/Slot_2"});
    // After comes first: SetUpgradeCards gives slot 0 the new grade and slot 1 the old one.
    b.Bind(&CharacterLevelUpResult::_upgradeCards, {"Frame/Upgrade/After", "Frame/Upgrade/Before"});
    b.Bind(&CharacterLevelUpResult::_effect, "Frame/Effect");
    b.Bind(&CharacterLevelUpResult::_characterImg, "Frame/Character");
}

void CharacterLevelUpResult::Awake() {
    UIBasePopup::Awake();
    Handlers().Register("OnClickNext", this, &CharacterLevelUpResult::OnClickNext);
    Handlers().Register("SkipProduction", this, &CharacterLevelUpResult::SkipProduction);
}

void CharacterLevelUpResult::Setup(int level, const Qorvel::CharacterLevelSettingData& setting,
                                   const Qorvel::CharacterLevelSettingData& beforeSetting) {
    util::Show(_effect, true);
    if (_btnText) {
        _btnText->SetText(StringHelper::GetString("공용스트링_확인"));
    }
    _upgradeCardShowCount = 1;
    if (_level) {
        _level->SetText(StringFormat::Format("Level {0}", {FormatArg(level)}).Text);
    }
    isComplete = false;
    _setting = setting;
    _beforeSetting = beforeSetting;
    ClientGlobalData* data = ClientGlobalData::Instance();
    const Qorvel::UserInfo* profile = data ? data->UserInfo.get() : nullptr;
    const Qorvel::UserCharacter* current = profile ? profile->GetCurrentCharacter() : nullptr;
    // A snapshot; card pages opened later take their grades from it. Without a current character
    // it is a blank record, and its Id goes through the table lookup like any other.
    _character = current ? *current : Qorvel::UserCharacter{};
    const auto* characters = Table::Get<TableCharacterData>();
    const Qorvel::CharacterData* row = characters ? characters->GetCharacterData(_character.Id) : nullptr;
    _chracterData = row ? std::optional<Qorvel::CharacterData>(*row) : std::nullopt;
    const auto* decks = Table::Get<TableCharacterDeckList>();
    const std::vector<Qorvel::CharacterDeckListData>* deck =
        decks && row ? decks->GetCharacterDeckList(row->Group) : nullptr;
    _deckList = deck ? *deck : std::vector<Qorvel::CharacterDeckListData>{};
    _unlockCardIds = util::GetUnLockSkills(level, _deckList);
    _upgradeCardIds = util::GetUpgradeSkills(level, _deckList);
    if (const CharacterSkinData* skin = profile ? profile->GetCurrentSkinData() : nullptr; skin && _characterImg) {
        _characterImg->SetSprite(_characterAtlas, "C_" + skin->Resources + "_Stand");
    }
    _resultQueue.clear();
    // The stats page is queued unconditionally, which is what makes front() valid below. Unlocked
    // cards share one page while upgrades get one each, so 2 unlocks and 3 upgrades make 1 + 1 + 3
    // = 5 pages.
    _resultQueue.push_back(ResultKind::CharacterStat);
    if (!_unlockCardIds.empty()) {
        _resultQueue.push_back(ResultKind::Unlock);
    }
    for (std::size_t i = 0; i < _upgradeCardIds.size(); ++i) {
        _resultQueue.push_back(ResultKind::Upgrade);
    }
    ResultLog.Info(fmt::format("queue count - {}", _resultQueue.size()));
    const ResultKind first = _resultQueue.front();
    // Taken off before the page is shown, so the queue holds just the pages still to come and
    // OnClickNext can read empty as the end.
    _resultQueue.pop_front();
    SetContent(first);
}

void CharacterLevelUpResult::SetContent(ResultKind kind) {
    for (engine::SceneObject* content : _contents) {
        util::Show(content, false);
    }
    ResultLog.Info(fmt::format("queue count - {}", _resultQueue.size()));
    const auto index = static_cast<std::size_t>(kind);
    util::Show(index < _contents.size() ? _contents[index] : nullptr, true);
    switch (kind) {
    case ResultKind::CharacterStat:
        SetCharacterResult();
        break;
    case ResultKind::Unlock:
        SetUnlockCards();
        break;
    case ResultKind::Upgrade:
        SetUpgradeCards();
        break;
    }
}

void CharacterLevelUpResult::OnClickNext() {
    if (_resultQueue.empty()) {
        Close();
        return;
    }
    const ResultKind next = _resultQueue.front();
    _resultQueue.pop_front();
    SetContent(next);
}

void CharacterLevelUpResult::SetCharacterResult() {
    _countUps = 0;
    auto row = [&](std::size_t i, auto name, int newValue, int oldValue) {
        Qorvel::CharacterStat* stat = i < _stats.size() ? _stats[i] : nullptr;
        if (!stat) {
            return;
        }
        if (newValue == oldValue) {
            stat->Setup(name, newValue, oldValue);
            return;
        }
        // The row starts at its old value and the routine counts on from there. The count goes up
        // before the routine starts, so its closing decrement finds this row already counted.
        stat->SetupInit(name, oldValue);
        stat->ShowArrow(true);
        ++_countUps;
        StartRoutine(StartTextProduction(oldValue, newValue, stat->_value));
    };
    for (std::size_t i = 0; i < kStatTypes.size(); ++i) {
        row(i, kStatTypes[i], util::StatColumn(_setting, kStatTypes[i]),
            util::StatColumn(_beforeSetting, kStatTypes[i]));
    }
    row(4, std::string_view(kHpTitle), _setting.Hp, _beforeSetting.Hp);
    // With no changed row there is no routine to set isComplete, so it is set here.
    if (_countUps == 0) {
        isComplete = true;
    }
}

engine::Routine CharacterLevelUpResult::StartTextProduction(int beforeValue, int newValue, engine::Text* text) {
    co_await engine::WaitSeconds(CountUpDelay);
    const int gain = newValue - beforeValue;
    // Both ends are included: from 110 to 113 the gain is 3 and the row shows 110, 111, 112 and
    // 113, one per frame. The gain passed to the format stays 3 throughout.
    for (int a = 0; a <= gain; ++a) {
        if (text) {
            text->SetText(StringFormat::Format(format, {FormatArg(beforeValue + a), FormatArg(gain)}).Text);
        }
        if (a < gain) {
            co_await engine::NextFrame();
        }
    }
    // Complete once every changed row shows its final value.
    if (--_countUps <= 0) {
        // The routines run side by side and larger gains take longer. With three changed rows the
        // count goes 3, 2, 1, 0, and the last to finish sets the flag.
        isComplete = true;
    }
}

void CharacterLevelUpResult::SkipProduction() {
    if (isComplete) {
        return;
    }
    // Stopping comes first; a routine still counting would otherwise overwrite the final values on
    // a later frame. It also leaves no routine to lower _countUps, hence the reset by hand below.
    StopAllRoutines();
    for (std::size_t i = 0; i < kStatTypes.size() && i < _stats.size(); ++i) {
        if (_stats[i]) {
            _stats[i]->Setup(kStatTypes[i], util::StatColumn(_setting, kStatTypes[i]),
                             util::StatColumn(_beforeSetting, kStatTypes[i]));
        }
    }
    if (_stats.size() > 4 && _stats[4]) {
        _stats[4]->Setup(kHpTitle, _setting.Hp, _beforeSetting.Hp);
    }
    _countUps = 0;
    isComplete = true;
}

CardSlot* CharacterLevelUpResult::SlotIn(engine::SceneObject* holder, std::vector<CardSlot*>& made, std::size_t i) {
    if (made.size() <= i) {
        made.resize(i + 1, nullptr);
    }
    // Filled once per index and reused on later calls, which matters for upgrades since their
    // pages all draw into the same two slots. On a missing holder or node the entry stays null and
    // is tried again next time.
    if (!made[i] && holder) {
        SceneObjectPoolContainer* pools = GlobalPoolManager::Get();
        engine::SceneObject* node = pools ? pools->Acquire(SlotGroup, holder).Get() : nullptr;
        if (node) {
            node->GetComponent<engine::Transform>()->SetLocalPosition({0, 0, 0});
            node->SetActive(true);
            made[i] = node->GetComponent<CardSlot>();
        }
    }
    return made[i];
}

void CharacterLevelUpResult::SetUnlockCards() {
    if (_unlockCardIds.size() > 3) {
        ResultLog.Error("언락카드가 3장이 넘음");
    }
    util::Show(_effect, false);
    for (std::size_t i = 0; i < _unlockCards.size(); ++i) {
        const bool shown = i < _unlockCardIds.size();
        util::Show(_unlockCards[i], shown);
        if (!shown) {
            continue;
        }
        const Qorvel::SkillData* skill = util::GetSkill(_unlockCardIds[i]);
        CardSlot* slot = SlotIn(_unlockCards[i], _unlockSlots, i);
        if (skill && slot) {
            const int grade = util::GetSkillGrade(skill->Id, _character, -1).value_or(1);
            slot->Setup(-1, *skill, grade, nullptr, nullptr, true, nullptr);
        }
    }
}

void CharacterLevelUpResult::SetUpgradeCards() {
    // The counter starts at 1 because it is also passed to the button label; the first upgrade
    // page reads index 0.
    const auto at = static_cast<std::size_t>(_upgradeCardShowCount - 1);
    util::Show(_effect, false);
    if (at >= _upgradeCardIds.size()) {
        return;
    }
    const std::string& id = _upgradeCardIds[at];
    const int after = util::GetSkillGrade(id, _character, -1).value_or(1);
    // The old grade is asked for one level below the character's recorded level: a record at level
    // 6 asks for level 5. The record therefore has to carry the new level already when Setup
    // copies it.
    const int before = util::GetSkillGrade(id, _character, _character.Level - 1).value_or(1);
    if (const Qorvel::SkillData* skill = util::GetSkill(id)) {
        for (std::size_t i = 0; i < 2 && i < _upgradeCards.size(); ++i) {
            if (CardSlot* slot = SlotIn(_upgradeCards[i], _upgradeSlots, i)) {
                slot->Setup(-1, *skill, i == 0 ? after : before, nullptr, nullptr, true, nullptr);
            }
        }
    }
    if (_btnText) {
        _btnText->SetText(StringHelper::GetString("공용스트링_확인") + " " +
                          StringFormat::Format(_btnFormat, {FormatArg(_upgradeCardShowCount),
                                                            FormatArg(static_cast<int>(_upgradeCardIds.size()))})
                              .Text);
    }
    // Raised after the label is written: the second of three pages passes 2 and 3 to the format,
    // then leaves 3 for the next page. Setup queues one Upgrade page per id, so the counter and
    // the ids run out together.
    ++_upgradeCardShowCount;
}
