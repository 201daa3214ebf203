/*
 * Draws a skill card into a prebuilt node tree and tells whether it can be paid for. SetInfo_UI is
 * the full redraw from master data; the long SetInfo stores the owned run card, runs that redraw,
 * then lets SetDesc put live battle values over it. Both paths go through SetCost, which writes
 * the shown cost back into the owned card, where CheckMana and SetDesc read it. Glows, symbol
 * side, buy button and sold-out marks are separate switches for holders to set after a setup.
 * Clicks leave through two callbacks carrying _instanceId.
 */
#include "game/cards/SkillCardInfo.h"

#include "app/Util.h"
#include "data/Table.h"
#include "data/tables/TableCharacterData.h"
#include "data/tables/TableEquipment.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/assets/Assets.h"
#include "game/battle/Battle2.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/CardTextHelper.h"
#include "game/cards/CommonSkillCardSymbol.h"
#include "state/rules/CardRules.h"
#include "ui/StringHelper.h"

#include "app/EnumUtil.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "engine/anim/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

namespace {

const engine::Logger CardViewLog{"cards"};
constexpr const char* DefaultIllust = "Card_Default";

} // namespace

// The frame paths must stay in the numeric order of the skill type, because SetInfo_UI uses that
// value as the index into _skillCardFrame. The name, cost and category texts are not bound here;
// FindFrontTexts looks them up by node name.
void SkillCardInfo::DescribeBindings(engine::ViewBindings<SkillCardInfo>& b) {
    b.Bind(&SkillCardInfo::_goFront, "Front");
    b.Bind(&SkillCardInfo::_cardImage, "Front");
    b.Bind(&SkillCardInfo::_skillCardFrame,
           {"Front/Frame_0", "Front/Frame_1", "Front/Frame_2", "Front/Frame_3", "Front/Frame_4", "Front/Frame_5"});
    b.Bind(&SkillCardInfo::SkillIllust, "Front/Illust");
    b.Bind(&SkillCardInfo::EquipmentImg, "Front/EquipmentImg");
    b.Bind(&SkillCardInfo::_characterName, "Front/Owner");
    b.Bind(&SkillCardInfo::_skillDesc, "Front/Desc");
    b.Bind(&SkillCardInfo::_durability, "Front/Durability");
    b.Bind(&SkillCardInfo::_goCheck, "Check");
    b.Bind(&SkillCardInfo::_goEffUse, "EffUse");
    b.Bind(&SkillCardInfo::_goEffUse2, "EffUse2");
    b.Bind(&SkillCardInfo::_goEffActivation, "EffActivation");
    b.Bind(&SkillCardInfo::_goTrash, "Trash");
    b.Bind(&SkillCardInfo::_goGray, "Gray");
    b.Bind(&SkillCardInfo::_buyButton, "BuyButton");
    b.Bind(&SkillCardInfo::_buyText, "BuyButton/Text");
    b.Bind(&SkillCardInfo::_soldOut, {"SoldOut_0", "SoldOut_1"});
    b.Bind(&SkillCardInfo::_goSymbolR, "SymbolR");
    b.Bind(&SkillCardInfo::_goSymbolL, "SymbolL");
    b.Bind(&SkillCardInfo::_cardSymbol, {"SymbolR/List", "SymbolL/List"});
    b.Bind(&SkillCardInfo::_canvasGroup, "");
    b.Bind(&SkillCardInfo::_animator, "");
}

// The copy constructor copies raw pointers, so until this has run a cloned card still points at
// the nodes of its source. A new node or component field needs a line here, or the clone would
// draw into the source card. The texts found by name need it too, since FindFrontTexts does
// nothing once _textName is set.
void SkillCardInfo::RemapReferences(const engine::CloneMap& map) {
    ScrollItem::RemapReferences(map);
    _skillDesc = map.Remap(_skillDesc);
    _durability = map.Remap(_durability);
    _goSymbolR = map.Remap(_goSymbolR);
    _goSymbolL = map.Remap(_goSymbolL);
    _goCheck = map.Remap(_goCheck);
    SkillIllust = map.Remap(SkillIllust);
    EquipmentImg = map.Remap(EquipmentImg);
    _goFront = map.Remap(_goFront);
    _animator = map.Remap(_animator);
    _buyButton = map.Remap(_buyButton);
    _goEffUse = map.Remap(_goEffUse);
    _goEffUse2 = map.Remap(_goEffUse2);
    _goEffActivation = map.Remap(_goEffActivation);
    _goTrash = map.Remap(_goTrash);
    _canvasGroup = map.Remap(_canvasGroup);
    _goGray = map.Remap(_goGray);
    _characterName = map.Remap(_characterName);
    _cardImage = map.Remap(_cardImage);
    _buyText = map.Remap(_buyText);
    _textName = map.Remap(_textName);
    _textCost = map.Remap(_textCost);
    _textCategory = map.Remap(_textCategory);
    for (auto*& item : _soldOut) {
        item = map.Remap(item);
    }
    for (auto*& item : _skillCardFrame) {
        item = map.Remap(item);
    }
    for (auto*& item : _cardSymbol) {
        item = map.Remap(item);
    }
}

void SkillCardInfo::Awake() {
    Handlers().Register("OnClickSkillCard", this, &SkillCardInfo::OnClickSkillCard);
    Handlers().Register("OnclickBuy", this, &SkillCardInfo::OnclickBuy);
    FindFrontTexts();
}

// Called from Awake, SetInfo_UI and SetCost, so a card filled before its Awake still has its
// labels. Once the name text is found later calls return at once; until then the search repeats.
void SkillCardInfo::FindFrontTexts() {
    if (_textName || !_goFront) {
        return;
    }
    auto find = [this](std::string_view name) -> engine::Text* {
        engine::SceneObject* node = _goFront->Find(name);
        return node ? node->GetComponent<engine::Text>() : nullptr;
    };
    _textName = find("Text_Card_Name");
    _textCost = find("Text_Level");
    _textCategory = find("Text_Category");
}

bool SkillCardInfo::HasSprite(const std::string& atlas, const std::string& name) const {
    if (atlas.empty() || name.empty()) {
        return false;
    }
    engine::AssetCatalog* catalog = engine::AssetCatalog::CurrentOrNull();
    const auto loaded = catalog ? catalog->LoadBuiltIn<engine::SpriteAtlas>(atlas) : nullptr;
    return loaded && loaded->Find(name) != nullptr;
}

void SkillCardInfo::SetInfo_UI(int instanceId, const std::string& skillcardID, int cost, int grade,
                               const std::optional<std::string>& compareSkillCardId) {
    FindFrontTexts();
    util::Show(_goFront, true);
    util::Show(_goSymbolR, false);
    util::Show(_goSymbolL, false);
    util::Show(_goCheck, false);
    util::Show(_goEffUse, false);
    util::Show(_goEffUse2, false);
    util::Show(_goEffActivation, false);

    // An id without a row still gets a card: a blank SkillData carrying only the id, which the
    // text keys and lookups below use. This has to precede SetCost, which compares against
    // _Skillcard.Cost.
    const Qorvel::SkillData* row = util::GetSkill(skillcardID);
    _Skillcard = row ? *row : Qorvel::SkillData{};
    if (!row) {
        _Skillcard.Id = skillcardID;
    }
    _instanceId = instanceId;

    std::string owner;
    if (_Skillcard.CharacterId > 0) {
        const auto* characters = Table::Get<TableCharacterData>();
        if (const Qorvel::CharacterData* character =
                characters ? characters->GetCharacterData(_Skillcard.CharacterId) : nullptr) {
            owner = StringHelper::GetString(character->NameKey);
        }
    }
    if (!_Skillcard.EquipmentID.empty()) {
        owner = "Equipment";
    }
    if (_characterName) {
        _characterName->SetText(owner);
    }

    SetCost(cost, false, compareSkillCardId);

    if (EquipmentImg) {
        if (_Skillcard.EquipmentID.empty()) {
            EquipmentImg->Owner()->SetActive(false);
        } else {
            // Equipment cards are drawn at one grade: a caller passing 3 still gets the detail and
            // effect of grade 1. The else branch below keeps the same rule for a view without an
            // equipment picture.
            grade = 1;
            const auto* equipment = Table::Get<TableEquipment>();
            const Qorvel::EquipmentData* piece = equipment ? equipment->GetEquipment(_Skillcard.EquipmentID) : nullptr;
            if (piece) {
                EquipmentImg->Owner()->SetActive(true);
                EquipmentImg->SetSprite(equipmentAtlas, piece->Sprite);
            } else {
                CardViewLog.Error("문제가되는 카드 " + _Skillcard.Id);
                EquipmentImg->Owner()->SetActive(false);
            }
        }
    } else if (!_Skillcard.EquipmentID.empty()) {
        grade = 1;
    }

    util::Show(_goTrash, false);
    if (SkillIllust) {
        // A BG name that the atlas does not hold falls back to the default picture. The native
        // size comes after the sprite because it is taken from the sprite just set.
        const bool has = HasSprite(spriteAtlas, _Skillcard.BG);
        SkillIllust->SetSprite(spriteAtlas, has ? _Skillcard.BG : DefaultIllust);
        SkillIllust->SetNativeSize();
    }

    const int type = static_cast<int>(_Skillcard.skillType);
    // All frames are hidden first because a reused view may still show the one of its previous
    // card. A type outside the list leaves the card without a frame.
    for (int i = 0; i < static_cast<int>(_skillCardFrame.size()); ++i) {
        util::Show(_skillCardFrame[i], false);
    }
    if (type >= 0 && type < static_cast<int>(_skillCardFrame.size())) {
        util::Show(_skillCardFrame[type], true);
    }

    if (_textCategory) {
        const auto description = EnumUtil::GetDescription(_Skillcard.skillType);
        _textCategory->SetText(StringHelper::GetString(fmt::format("카드타입_{}", description.value_or(""))));
    }

    // Looked up only after the equipment rule has settled the grade. The result replaces any
    // earlier _detailInfo, including the one SetInfo stored just before, so CheckMana and SetDesc
    // read the options of the grade drawn here.
    const Qorvel::Skill_DetailInfo* detail = util::GetDetailSkill(_Skillcard.Id, grade);
    _detailInfo = detail ? std::optional<Qorvel::Skill_DetailInfo>(*detail) : std::nullopt;
    const std::optional<std::string> expression = util::GetSkillEffect(_Skillcard.Id, grade);

    if (_durability) {
        // The detail row has a single durability value, so it fills both numbers: 3 is passed as 3
        // and 3. SetDesc later replaces the text with the owned card's current and maximum values
        // but leaves the visibility decided here.
        const std::optional<int> durability = util::GetDurability(_detailInfo ? &*_detailInfo : nullptr);
        _durability->SetText(durability ? StringHelper::GetStringFormat("ingame_Card_Option_Durability", *durability,
                                                                        *durability)
                                        : std::string());
        _durability->Owner()->SetActive(!_durability->GetText().empty());
    }

    if (_skillDesc) {
        _skillDesc->SetText(
            CardTextHelper::GetSkillDescOnly("스킬설명_" + _Skillcard.Id, expression, compareSkillCardId, true));
    }
    if (_textName) {
        _textName->SetText(StringHelper::GetString("스킬이름_" + _Skillcard.Id));
    }
    SetSymbol();
}

// The owned data goes in before SetInfo_UI, because SetCost inside it updates _userInfo. A run
// must be held, as its character decides the grade. SetDesc comes after the redraw so that in
// battle the live texts overwrite the master-data ones.
void SkillCardInfo::SetInfo(int index, const Qorvel::SkillData& skillcard, const Qorvel::Skill_UserInfo& userInfo,
                            const Qorvel::Skill_DetailInfo* detailInfo, bool isDeckList) {
    util::Show(_goFront, true);
    _instanceId = index;
    _Skillcard = skillcard;
    _userInfo = userInfo;
    _detailInfo = detailInfo ? std::optional<Qorvel::Skill_DetailInfo>(*detailInfo) : std::nullopt;
    const std::shared_ptr<const Qorvel::InGameInfo> run = CardTextHelper::GetIngameInfo();
    // A character's card missing from its deck list has no grade: it is drawn at grade 1.
    const int grade = util::GetSkillGrade(skillcard.Id, run->Character, -1).value_or(1);
    SetInfo_UI(index, skillcard.Id, userInfo.Cost, grade);
    if (_skillDesc) {
        _skillDesc->SetRaycastTarget(true);
    }
    if (SkillIllust) {
        SkillIllust->SetRaycastTarget(true);
    }
    _sibling = Owner()->SiblingIndex();
    SetDesc(nullptr, false);
    engine::SceneObject* face = _goFront ? _goFront : Owner();
    // GetOrAddComponent keeps a reused hand card at one drag component, which is then handed this
    // view again. A view that moves from a hand into a deck list has to lose it.
    if (!isDeckList) {
        SkillCardDrag* drag = face->GetOrAddComponent<SkillCardDrag>();
        drag->SetInfo(this);
    } else if (SkillCardDrag* drag = Drag()) {
        engine::Object::Destroy(drag);
    }
}

SkillCardDrag* SkillCardInfo::Drag() const {
    return Owner()->GetComponentInChildren<SkillCardDrag>(true);
}

void SkillCardInfo::SetInfo() {
    util::Show(_goFront, false);
    PlayAnimation("skillcard_reset");
}

// The first colour compares with the card's own row: for a row cost of 2, a cost of 1 gets
// HigherColor, 3 gets LowerColor and 2 stays plain. A comparison then has the last word: the same
// 2 against a card whose row cost is 3 turns to HigherColor. SetDesc passes no comparison, so its
// refresh drops that second step.
void SkillCardInfo::SetCost(int cost, bool isCheckMyinfo, const std::optional<std::string>& compareSkillId) {
    (void)isCheckMyinfo;
    FindFrontTexts();
    // Handled before the colour steps, since 9999 would otherwise be printed as a number. It is
    // still stored in the owned card, so CheckMana recognises it later.
    if (cost == XCost) {
        if (_textCost) {
            _textCost->SetText("X");
        }
        if (_userInfo) {
            _userInfo->Cost = XCost;
        }
        return;
    }
    std::string text = std::to_string(cost);
    if (cost < _Skillcard.Cost) {
        text = StringFormat::Format(CardTextHelper::HigherColor, {cost}).Text;
    } else if (cost > _Skillcard.Cost) {
        text = StringFormat::Format(CardTextHelper::LowerColor, {cost}).Text;
    }
    if (compareSkillId) {
        const Qorvel::SkillData* compared = util::GetSkill(*compareSkillId);
        if (compared && compared->Cost != cost) {
            text = StringFormat::Format(CardTextHelper::HigherColor, {cost}).Text;
        }
    }
    if (_userInfo) {
        _userInfo->Cost = cost;
    }
    if (_textCost) {
        _textCost->SetText(text);
        _textCost->Owner()->SetActive(cost >= 0);
    }
}

// Without an owned card nothing changes. The cost is refreshed before the blank check, so a card
// with an emptied description still shows its cost.
void SkillCardInfo::SetDesc(const PlayerInfo* targetInfo, bool isblank) {
    if (!_userInfo) {
        return;
    }
    SetCost(_userInfo->Cost);
    if (isblank) {
        if (_skillDesc) {
            _skillDesc->SetText("");
        }
        return;
    }
    const std::shared_ptr<const Qorvel::InGameInfo> run = CardTextHelper::GetIngameInfo();
    const int grade = util::GetSkillGrade(_Skillcard.Id, run->Character, -1).value_or(1);
    const std::optional<std::string> expression = util::GetSkillEffect(_Skillcard.Id, grade);
    Battle2* battle = Battle2::Instance();
    if (!battle || !battle->Player()) {
        return;
    }
    if (_durability) {
        _durability->SetText(util::GetDurability(_detailInfo ? &*_detailInfo : nullptr)
                                 ? StringHelper::GetStringFormat("ingame_Card_Option_Durability", _userInfo->Durability,
                                                                 _userInfo->MaxDurability)
                                 : std::string());
    }
    if (_skillDesc) {
        _skillDesc->SetText(CardTextHelper::GetSkillDesc("스킬설명_" + _Skillcard.Id, expression, battle->Player(),
                                                         targetInfo, _Skillcard.Id, _userInfo->Cost,
                                                         _userInfo->C_AtkValue, _userInfo->Stack));
    }
}

// AbsoluteOff is tested first and so wins over possibleUse. The drag is switched on up front and
// switched off again only for possibleUse false outside battle, so a disabled state from an
// earlier call does not linger.
void SkillCardInfo::SetActivateEffect(bool possibleUse, bool AbsoluteOff) {
    SkillCardDrag* drag = Drag();
    if (drag) {
        drag->SetEnabled(true);
    }
    Battle2* battle = Battle2::Instance();
    if (AbsoluteOff) {
        util::Show(_goEffUse, false);
        util::Show(_goEffUse2, false);
    } else if (!possibleUse) {
        util::Show(_goEffUse, false);
        util::Show(_goEffUse2, false);
        if (battle) {
            util::Show(_goEffActivation, battle->AvaliableUseSkill(this, false, false, 0, 0));
            // Leaves before the last line of the method, which would turn the activation glow off
            // again.
            return;
        }
        util::Show(_goEffActivation, false);
        if (drag) {
            drag->SetEnabled(false);
        }
    } else {
        const bool usable = battle && battle->AvaliableUseSkill(this, false, false, 0, 0);
        util::Show(_goEffUse, usable);
        util::Show(_goEffUse2, usable);
    }
    util::Show(_goEffActivation, false);
}

void SkillCardInfo::SetUseEffect() {
    Battle2* battle = Battle2::Instance();
    util::Show(_goEffActivation, battle && battle->AvaliableUseSkill(this, false, false, 0, 0));
}

// _isAvailableUse starts false and no setup here raises it, so the holder has to set it before a
// card can pass. The owned cost goes before the row's cost, as the two can differ. With cost 2,
// mana 2 passes and 1 does not; an X card passes even with mana 0.
bool SkillCardInfo::CheckMana(int mana) const {
    if (_detailInfo) {
        for (const Qorvel::SkillOption& option : _detailInfo->Options) {
            if (option.SkillOptionType == Qorvel::SkillOptionType::NoUse) {
                return false;
            }
        }
    }
    if (!_isAvailableUse) {
        return false;
    }
    const int cost = _userInfo ? _userInfo->Cost : _Skillcard.Cost;
    return cost == XCost || mana >= cost;
}

// At most one side is visible: isOn with isRight shows the right list and hides the left. A card
// without symbols keeps both hidden whatever is asked.
void SkillCardInfo::SetActiveSymbol(bool isOn, bool isRight) {
    if (_Skillcard.Symbol.empty()) {
        util::Show(_goSymbolR, false);
        util::Show(_goSymbolL, false);
        return;
    }
    util::Show(_goSymbolR, isOn && isRight);
    util::Show(_goSymbolL, isOn && !isRight);
}

// Fills the lists on both sides but shows neither. SetInfo_UI has hidden them, and SetActiveSymbol
// can then switch sides without filling them again.
void SkillCardInfo::SetSymbol() {
    if (_Skillcard.Symbol.empty()) {
        util::Show(_goSymbolR, false);
        util::Show(_goSymbolL, false);
        return;
    }
    for (CommonSkillCardSymbol* symbol : _cardSymbol) {
        if (symbol) {
            symbol->Setup(_Skillcard, false, nullptr, true);
        }
    }
}

// Shows the button whatever the sold-out marks say, so for a sold card SoldOut(true) has to come
// after this call.
void SkillCardInfo::SetBuyButton(const std::string& buttonText) {
    util::Show(_buyButton, true);
    if (_buyText) {
        _buyText->SetText(buttonText);
    }
}

void SkillCardInfo::SoldOut(bool soldout) {
    util::Show(_buyButton, !soldout);
    for (engine::SceneObject* mark : _soldOut) {
        util::Show(mark, soldout);
    }
}

void SkillCardInfo::OnclickBuy() {
    if (_cbBuy) {
        _cbBuy(_instanceId);
    }
}

void SkillCardInfo::OnClickSkillCard() {
    if (_cbSelect) {
        _cbSelect(_instanceId);
    }
}

void SkillCardInfo::SetCheckObj(bool isOn) {
    util::Show(_goCheck, isOn);
}

// A request on a card that is not active in the hierarchy is dropped, not kept for later, so the
// card must be activated first.
void SkillCardInfo::PlayAnimation(const std::string& stateName) {
    if (_animator && _animator->Owner()->ActiveInHierarchy()) {
        _animator->Play(stateName);
    }
}

// SetInfo makes the description and illustration touch targets again, so a card that should ignore
// touches needs this call after it.
void SkillCardInfo::SetRayCast(bool isOn) {
    for (engine::Graphic* graphic : {static_cast<engine::Graphic*>(_cardImage), static_cast<engine::Graphic*>(_skillDesc),
                                     static_cast<engine::Graphic*>(SkillIllust)}) {
        if (graphic) {
            graphic->SetRaycastTarget(isOn);
        }
    }
    for (engine::SceneObject* frame : _skillCardFrame) {
        if (engine::Image* image = frame ? frame->GetComponent<engine::Image>() : nullptr) {
            image->SetRaycastTarget(isOn);
        }
    }
}
