/*
 * Draws a single skill card from its master data row. Setup copies the row, then fills the bound
 * texts, images and frame one after another, looking up names, equipment and effects by the ids in
 * the row. Because a card can be set up again for another row, each step must also undo what an
 * earlier row may have left visible. A tap goes through OnClickSkillcard to the callback that the
 * list installs.
 */
#include "game/characters/DictionaryCard.h"

#include "app/EnumUtil.h"
#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableEquipment.h"
#include "game/cards/CardTextHelper.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <optional>

namespace {

const engine::Logger DictionaryLog{"dictionary"};

// An empty name, no current catalog, an atlas that fails to load and a missing sprite all give
// false, so the caller needs just one fallback.
bool AtlasHas(const std::string& atlas, const std::string& name) {
    if (atlas.empty() || name.empty()) {
        return false;
    }
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    const auto loaded = catalog ? catalog->LoadBuiltIn<engine::SpriteAtlas>(atlas) : nullptr;
    return loaded && loaded->Find(name) != nullptr;
}

} // namespace

void DictionaryCard::DescribeBindings(engine::ViewBindings<DictionaryCard>& b) {
    b.Bind(&DictionaryCard::_canvasGroup, "");
    // The order matters: Setup uses the skill type's number as the index into this list, so type 2
    // shows "Frame_2".
    b.Bind(&DictionaryCard::_skillCardFrame, {"Frame_0", "Frame_1", "Frame_2", "Frame_3", "Frame_4", "Frame_5"});
    b.Bind(&DictionaryCard::SkillIllust, "Illust");
    b.Bind(&DictionaryCard::EquipmentImg, "EquipmentImg");
    b.Bind(&DictionaryCard::_textCost, "Cost");
    b.Bind(&DictionaryCard::_textCategory, "Category");
    b.Bind(&DictionaryCard::_durability, "Durability");
    b.Bind(&DictionaryCard::_textDesc, "Desc");
    b.Bind(&DictionaryCard::_textName, "Name");
    b.Bind(&DictionaryCard::_characterName, "Owner");
}

void DictionaryCard::Awake() {
    ScrollItem::Awake();
    Handlers().Register("OnClickSkillcard", this, &DictionaryCard::OnClickSkillcard);
}

void DictionaryCard::Setup(int index, const Qorvel::SkillData& skillData, int cardGrade, bool isStat) {
    _Index = index;
    _skillData = skillData;

    std::string owner;
    if (_skillData.CharacterId > 0) {
        const auto* characters = Table::Get<TableCharacterData>();
        if (const Qorvel::CharacterData* character =
                characters ? characters->GetCharacterData(_skillData.CharacterId) : nullptr) {
            owner = StringHelper::GetString(character->NameKey);
        }
    }
    // Checked after the character lookup so that an equipment card shows this label even when its
    // row also names a character.
    if (!_skillData.EquipmentID.empty()) {
        owner = "Equipment";
    }
    util::SetText(_characterName, owner);

    SetCost(_skillData.Cost);

    if (_skillData.EquipmentID.empty()) {
        util::Show(EquipmentImg, false);
    } else {
        // The grade is overridden before the durability, the description and the stored grade are
        // worked out, so all three use grade 1.
        cardGrade = 1;
        const auto* equipment = Table::Get<TableEquipment>();
        const Qorvel::EquipmentData* piece = equipment ? equipment->GetEquipment(_skillData.EquipmentID) : nullptr;
        if (piece && EquipmentImg) {
            util::Show(EquipmentImg, true);
            EquipmentImg->SetSprite(equipmentAtlas, piece->Sprite);
        } else if (!piece) {
            DictionaryLog.Error("문제가되는 카드 " + _skillData.Id);
            util::Show(EquipmentImg, false);
        }
    }
    _drawnGrade = cardGrade;

    if (SkillIllust) {
        SkillIllust->SetSprite(spriteAtlas, AtlasHas(spriteAtlas, _skillData.BG) ? _skillData.BG : DefaultIllust);
        SkillIllust->SetNativeSize();
    }

    const int type = static_cast<int>(_skillData.skillType);
    // All frames are hidden first, since a reused card may still show the frame of its former
    // type. A type outside the list, such as 6 with six frames, leaves the card without a frame.
    for (engine::SceneObject* frame : _skillCardFrame) {
        util::Show(frame, false);
    }
    if (type >= 0 && type < static_cast<int>(_skillCardFrame.size())) {
        util::Show(_skillCardFrame[static_cast<std::size_t>(type)], true);
    }

    const std::optional<std::string_view> description = EnumUtil::GetDescription(_skillData.skillType);
    util::SetText(_textCategory, StringHelper::GetString(fmt::format("카드타입_{}", description.value_or(""))));

    if (_durability) {
        // Both placeholders get the same number, so 3 uses fill in 3 and 3. A skill without
        // durability yields an empty text, which hides the label below.
        const std::optional<int> uses = util::GetDurability(util::GetDetailSkill(_skillData.Id, cardGrade));
        _durability->SetText(uses ? StringHelper::GetStringFormat("ingame_Card_Option_Durability", *uses, *uses)
                                  : std::string());
        util::Show(_durability, !_durability->GetText().empty());
    }

    util::SetText(_textDesc, CardTextHelper::GetSkillDescOnly("스킬설명_" + _skillData.Id,
                                                              util::GetSkillEffect(_skillData.Id, cardGrade),
                                                              std::nullopt, isStat));
    util::SetText(_textName, StringHelper::GetString("스킬이름_" + _skillData.Id));
}

void DictionaryCard::SetCost(int cost) {
    if (!_textCost) {
        return;
    }
    if (cost < 0) {
        _textCost->SetText("");
        util::Show(_textCost, false);
        return;
    }
    // Needed on a reused card, whose label may have been hidden by an earlier negative cost. Zero
    // is a normal cost and is shown as "0".
    util::Show(_textCost, true);
    _textCost->SetText(cost == XCost ? std::string("X") : std::to_string(cost));
}

void DictionaryCard::OnClickSkillcard() {
    // The index comes from the last Setup and is -1 before the first one.
    if (_cbSelect) {
        _cbSelect(_Index);
    }
}
