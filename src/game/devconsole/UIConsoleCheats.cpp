// The cheat commands: instance commands of the console's log view, so they run once on every active log view and
// only while the window is active. An unmet precondition logs its error and sends nothing.
#include "game/devconsole/CheatMessages.h"
#include "game/devconsole/DebugOverlays.h"
#include "game/devconsole/UIConsoleDisplay.h"

#include "app/EnumUtil.h"
#include "app/UIManager.h"
#include "data/Table.h"
#include "data/TypesUtil.h"
#include "data/tables/TableEquipment.h"
#include "data/tables/TableEquipmentGem.h"
#include "data/tables/TableEquipmentReinforceLvSet.h"
#include "data/tables/TableInstanceBuff.h"
#include "data/tables/TableRandomboxSetting.h"
#include "data/tables/TableSkill.h"
#include "data/tables/TableTranscendenceLevelSetting.h"
#include "game/battle/Battle2.h"
#include "game/battle/views/PlayerInfo.h"
#include "game/cards/Hud_Battle.h"
#include "game/startup/platform/AD.h"
#include "game/startup/platform/AuthService.h"
#include "net/NetworkManager.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/NoticesMessages.h"
#include "net/messages/Paths.h"
#include "state/ClientGlobalData.h"
#include "state/records/UserInfo.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <charconv>
#include <string>

namespace DC {
namespace {

using Handler = std::function<void(UIConsoleDisplay& view, const std::vector<Value>& arguments)>;

// The fallback is held as text, as in Int("sec", "0"); a parameter declared without one has no
// default.
ParameterInfo Int(std::string name, std::optional<std::string> fallback = std::nullopt) {
    return ParameterInfo{std::move(name), ValueType::Int32, std::move(fallback), {}};
}
ParameterInfo Text(std::string name) {
    return ParameterInfo{std::move(name), ValueType::String, std::nullopt, {}};
}

// Wraps a handler into the declaration of an instance command on the log view, so the entries in
// CheatCommands need to give just names, parameters and body.
Declaration Cheat(std::string command, std::optional<std::string> title, std::string member,
                  std::vector<ParameterInfo> parameters, Handler handler) {
    auto method = std::make_shared<const Member>(
        MethodMember{std::move(member), &UIConsoleDisplay::Type(), false, std::move(parameters),
                     [handler = std::move(handler)](void* object, const std::vector<Value>& arguments) {
                         // The object arrives as an untyped pointer. The cast holds because the
                         // member is declared above with UIConsoleDisplay's own Type(), so the two
                         // have to change together.
                         handler(*static_cast<UIConsoleDisplay*>(object), arguments);
                         // Cheats return nothing to the console; whatever they have to say goes
                         // through view.Write or the log.
                         return std::optional<Value>();
                     }});
    return Declaration{std::move(command), std::move(title), {}, {}, std::move(method)};
}

std::int32_t IntAt(const std::vector<Value>& arguments, std::size_t index) {
    // The index is not checked, and std::get throws when the value holds another type. The
    // positions a handler reads must therefore match the order and types of the parameters in its
    // declaration.
    return std::get<std::int32_t>(arguments[index]);
}

template <class Body> void Send(std::string_view path, const Body& body) {
    // Without a network manager the request is dropped without an error line.
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(path, body);
    }
}

// The path is the caller's choice because additem uses a different one from the currency cheats,
// with the same message body.
void SendItem(Define::ITEM_TYPE type, std::string id, std::int64_t amount, std::string_view path) {
    Qorvel::CheatAddItem body;
    body.ItemForm.itemType = type;
    body.ItemForm.itemId = std::move(id);
    body.ItemForm.itemValue = amount;
    Send(path, body);
}

Handler Currency(Define::ITEM_TYPE type) {
    return [type](UIConsoleDisplay&, const std::vector<Value>& arguments) {
        // The type alone tells which currency is meant, so the id is a fixed "0". For example,
        // "addgold 500" sends the gold type, id "0" and value 500.
        SendItem(type, "0", IntAt(arguments, 0), Qorvel::Paths::CheatAddItem);
    };
}

void ClearTutorials(std::string list) {
    Qorvel::CheatClearTutorial body;
    // The whole list travels as one text with commas between the numbers, the form
    // clearalltutorial passes.
    body.clearTutorial = std::move(list);
    Send(Qorvel::Paths::CheatClearTutorial, body);
}

bool HasRun() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    // A missing client state counts as having no run, so a caller that got true may use
    // ClientGlobalData::Instance() without its own check.
    return state && state->InGameInfo;
}

const std::string& TextAt(const std::vector<Value>& arguments, std::size_t index) {
    // Refers into the argument list, so the result is for use during the command; keep a copy for
    // anything longer, as setcustomcard does.
    return std::get<std::string>(arguments[index]);
}

bool InBattle() {
    // A battle counts as running exactly while a Battle2 instance exists.
    return Battle2::Instance() != nullptr;
}

// Every precondition error goes to the client log, which the console copies as an error line.
bool Require(bool holds, std::string_view error) {
    // Hands the condition back unchanged, so a caller can test and report in one if. The message
    // is put together by the caller even when the condition holds.
    if (!holds) {
        engine::Log::Error(error);
    }
    return holds;
}

void SendCardDraw(UIConsoleDisplay& view, const std::string& id) {
    // Written before the request goes out, so the line shows which card was asked for, not that
    // the server granted it.
    view.Write(fmt::format("받을 스킬카드 ID : {0}", id));
    Qorvel::CheatAddCardDraw body;
    body.skillcardID = id;
    Send(Qorvel::Paths::CheatAddCardDraw, body);
}

// The shared last step of addcook, addcook2 and addallcook. It checks nothing, so the id has to
// come from a snack row or be looked up first.
void SendCook(const std::string& id) {
    Qorvel::AddCook body;
    body.instnaceBuffID = id;
    Send(Qorvel::Paths::AddCook, body);
}

const Qorvel::EquipmentData* EquipmentRow(std::string_view id) {
    const auto* table = Table::Get<TableEquipment>();
    // Null stands for an unknown id and for a missing table alike, so a caller's error message
    // covers both cases.
    return table ? table->GetEquipment(id) : nullptr;
}

// Declared ahead because SendEquipment needs it before its definition further down.
std::string Trimmed(const std::string& text);

// The argument as a whole must name an equipment row; then one request goes for each comma-separated id.
void SendEquipment(UIConsoleDisplay& view, const std::string& argument, bool full) {
    if (!Require(EquipmentRow(argument) != nullptr, "not exist equipment")) {
        return;
    }
    std::size_t from = 0;
    while (from <= argument.size()) {
        // After the last comma find gives npos, which min turns into the end of the text. from
        // then becomes size() + 1, and that ends the loop.
        const std::size_t comma = std::min(argument.find(',', from), argument.size());
        const std::string id = Trimmed(argument.substr(from, comma - from));
        from = comma + 1;
        view.Write(fmt::format("받을 장비 ID : {0}", id));
        Qorvel::CheatAddItem body;
        body.ItemForm.itemType = Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT;
        body.ItemForm.itemId = id;
        body.ItemForm.itemValue = 1;
        // The full variant also asks for the top reinforcement level and transcendence step. Both
        // are found through setting numbers in the equipment row, so they can differ from one
        // equipment to another.
        if (full) {
            const Qorvel::EquipmentData* row = EquipmentRow(id);
            const auto* reinforce = Table::Get<TableEquipmentReinforceLvSet>();
            const auto* transcendence = Table::Get<TableTranscendenceLevelSetting>();
            // A missing row, table or setting reaches MaxLevel as a null pointer, so that function
            // has to accept null; the same goes for HighestStep below.
            body.ItemForm.ReinforceValue = TableEquipmentReinforceLvSet::MaxLevel(
                row && reinforce ? reinforce->GetReinforceLvSetting(row->ReinforceSettingNumber) : nullptr);
            body.ItemForm.TranscendenceValue = TableTranscendenceLevelSetting::HighestStep(
                row && transcendence ? transcendence->GetTranscendenceLevelSetting(row->TranscendenceSettingNumber)
                                     : nullptr);
        }
        Send(Qorvel::Paths::CheatAddItem, body);
    }
}

std::string ItemTypeText(int value) {
    // A number without a description gives an empty text, so the listings can run over a plain
    // range of numbers.
    return std::string(EnumUtil::GetDescription(static_cast<Define::ITEM_TYPE>(value)).value_or(""));
}

// A whole number, or a type's description text ("2" and "골드" both give GOLD).
std::optional<int> ItemTypeOf(const std::string& text) {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must have been consumed: "14" gives 14, while "2x" stops at the x and goes on
    // to the description lookup. A number too large for int sets the error and takes that same
    // way.
    if (error == std::errc() && end == text.data() + text.size()) {
        return number;
    }
    if (auto type = Qorvel::TypesUtil::FromDescription<Define::ITEM_TYPE>(text)) {
        return static_cast<int>(*type);
    }
    return std::nullopt;
}

bool AddItemIdExists(int type, const std::string& id) {
    // Equipment, gems and random boxes have their ids looked up in the tables; for other types the
    // id is passed on as typed. A false result has already been logged by Require, so the caller
    // just stops.
    switch (static_cast<Define::ITEM_TYPE>(type)) {
    case Define::ITEM_TYPE::ITEM_TYPE_EQUIPMENT:
        return Require(EquipmentRow(id) != nullptr, "not found equpment - " + id);
    case Define::ITEM_TYPE::ITEM_TYPE_GEM: {
        const auto* gems = Table::Get<TableEquipmentGem>();
        return Require(gems && gems->GetEquipmentGem(id), "not found gem - " + id);
    }
    case Define::ITEM_TYPE::ITEM_TYPE_RANDOMBOX: {
        const auto* boxes = Table::Get<TableRandomboxSetting>();
        return Require(boxes && boxes->GetRandomboxSettingData(id), "not found randombox - " + id);
    }
    default:
        return true;
    }
}

// The snack rows in table order.
std::vector<const Qorvel::InstanceBuffData*> SnackRows() {
    // Holds pointers to rows, not copies, and is meant for use within one command. A position in
    // this list is the index that addallcook and addcook2 take; a missing table gives an empty
    // list.
    std::vector<const Qorvel::InstanceBuffData*> rows;
    if (const auto* snacks = Table::Get<TableInstanceBuff>()) {
        for (const Qorvel::InstanceBuffData& row : snacks->GetRows()) {
            rows.push_back(&row);
        }
    }
    return rows;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // Handled first because a blank or empty text has no first character to start from, and substr
    // throws when given npos as its start.
    if (first == std::string::npos) {
        return {};
    }
    // For "  ab " the first character is at 2 and the last at 3, so the length is 3 - 2 + 1 = 2.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

// Builds the declarations and runs nothing itself. An entry gives the command as typed, its title,
// the member name, the parameters and the handler. The handlers read arguments by position, so a
// parameter that is added or moved needs its handler's indices changed too.
std::vector<Declaration> UIConsoleDisplay::CheatCommands() {
    using Define::ITEM_TYPE;
    return {
        Cheat("addcard", "스킬카드를 내손에 즉시 추가한다", "AddCard", {Text("skillcardID")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  if (Require(InBattle(), "can't access battle")) {
                      // The id is sent as typed, without the skill table lookup that setcustomcard
                      // makes.
                      SendCardDraw(view, TextAt(arguments, 0));
                  }
              }),
        Cheat("setcustomcard", "반복 추가할 카드를 설정한다", "SetCustomCard", {Text("skillCardId")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  if (!Require(InBattle(), "can't access battle")) {
                      return;
                  }
                  const auto* skills = Table::Get<TableSkill>();
                  // The lookup happens when the card is set, so addcustomcard can send the stored
                  // ids without checking them again.
                  if (Require(skills && skills->GetSkill(TextAt(arguments, 0)), "wrong skillCardId")) {
                      // The list grows with each call and keeps duplicates: setting the same id
                      // twice makes addcustomcard ask for that card twice. It belongs to this log
                      // view, so another view has a list of its own.
                      view._customAddCard.push_back(TextAt(arguments, 0));
                  }
              }),
        Cheat("addcustomcard", "설정한 스킬카드들을 내손에 즉시 추가한다", "AddCustomCard", {},
              [](UIConsoleDisplay& view, const std::vector<Value>&) {
                  if (!Require(InBattle(), "can't access battle")) {
                      return;
                  }
                  // One request goes out for each stored id, in the order they were set. The list
                  // is kept for the next call, and an empty list sends nothing.
                  for (const std::string& id : view._customAddCard) {
                      SendCardDraw(view, id);
                  }
              }),
        Cheat("adddeck", "스킬카드를 내덱에 즉시 추가한다", "AddDeck", {Text("skillcardID")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  if (!Require(InBattle(), "can't access battle")) {
                      return;
                  }
                  view.Write(fmt::format("받을 스킬카드 ID : {0}", TextAt(arguments, 0)));
                  // The deck has its own message and path, so this cannot share SendCardDraw,
                  // which puts the card into the hand.
                  Qorvel::CheatAddCardDeck body;
                  body.skillcardID = TextAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddCardDeck, body);
              }),
        Cheat("clearstage", "현재 스테이지를 즉시 클리어", "ClearStage", {},
              [](UIConsoleDisplay& view, const std::vector<Value>&) {
                  if (!Require(HasRun(), "not exist ingameData")) {
                      return;
                  }
                  view.Write("현재 스테이지를 클리어합니다!");
                  // Used below without a null check, which holds because HasRun gives true only
                  // when the instance exists.
                  ClientGlobalData* state = ClientGlobalData::Instance();
                  NetworkManager* network = NetworkManager::Instance();
                  if (!network) {
                      return;
                  }
                  // The user's recorded state picks the request: in battle the clear-stage cheat
                  // is sent, otherwise the out-of-battle request, which carries a play time. The
                  // return keeps the two from both being sent.
                  if (state->UserInfo && state->UserInfo->State == Define::UserState::IsBattle) {
                      network->Request(Qorvel::Paths::CheatClearStage, {}, {}, true);
                      return;
                  }
                  Qorvel::ClearStageOutgame body;
                  UIManager* ui = UIManager::Instance();
                  Hud_Battle* bar = ui ? ui->FindHud<Hud_Battle>() : nullptr;
                  // The time comes from the battle bar; with no UI manager or no bar it is sent as
                  // 0.
                  body.PlayTime = bar ? bar->singleTime : 0;
                  network->Request(Qorvel::Paths::ClearStageOutgame, body);
              }),
        Cheat("clearchapter", "챕터를 클리어 한다 lobby에서 사용 가능", "ClearChapter", {Int("chapterId")},
              [](UIConsoleDisplay&, const std::vector<Value>&) {
                  // Nothing is sent in either case: the server has no such cheat.
                  if (HasRun()) {
                      engine::Log::Error("working situation - not ingame");
                  }
              }),
        Cheat("addequip", "장비를 추가한다", "AddEquip", {Text("equipmentID")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  SendEquipment(view, TextAt(arguments, 0), false);
              }),
        Cheat("addfullequip", "장비를 추가한다", "AddFullEquip", {Text("equipmentID")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  SendEquipment(view, TextAt(arguments, 0), true);
              }),
        Cheat("SetStamina", "스태미너 셋팅", "SetStamina", {Int("stamina"), Int("sec", "0")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  // Zero is allowed, so stamina can be emptied. The seconds have "0" as their
                  // default and are passed on unchecked.
                  if (!Require(IntAt(arguments, 0) >= 0, "0 보다 작음")) {
                      return;
                  }
                  Qorvel::CheatSetStamina body;
                  body.StaminaValue = IntAt(arguments, 0);
                  body.Sec = IntAt(arguments, 1);
                  Send(Qorvel::Paths::CheatSetStamina, body);
              }),
        Cheat("addhp", "해당 캐릭터 체력을 조절한다 (0 유저 1~3 몬스터, 바꿀 HP)", "AddHp", {Int("index"), Int("Hp")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  const int index = IntAt(arguments, 0);
                  Battle2* battle = Battle2::Instance();
                  // The battle comes first because its enemies are read below. The || stops at the
                  // first failure, so one bad call logs one error.
                  if (!Require(battle != nullptr, "not exist battle scene") ||
                      !Require(index >= 0 && index <= 3, "0~3까지의 숫자를 입력하세요")) {
                      return;
                  }
                  // Index 0 is the user, who is not looked for among the enemies, so it counts as
                  // found from the start.
                  bool found = index == 0;
                  for (const engine::Ref<PlayerInfo>& monster : battle->Enemies()) {
                      // Empty references are skipped. With monsters at indexes 1 and 3, "addhp 2
                      // 50" passes the range check but finds nobody and is refused.
                      found = found || (monster && monster->_index == index);
                  }
                  if (!Require(found, "해당 인덱스 플레이어가 존재하지 않음")) {
                      return;
                  }
                  Qorvel::CheatSetHp body;
                  body.Index = index;
                  // The new value is sent as given, without a lower or upper limit here.
                  body.Hp = IntAt(arguments, 1);
                  Send(Qorvel::Paths::CheatSetHp, body);
              }),
        Cheat("addgold", "골드 추가", "AddGold", {Int("gold")}, Currency(ITEM_TYPE::ITEM_TYPE_GOLD)),
        Cheat("addcash", "캐시 추가", "AddCash", {Int("cash")}, Currency(ITEM_TYPE::ITEM_TYPE_CASH)),
        Cheat("addpaidcash", "유료 캐시 추가", "AddPaidCash", {Int("paidCash")},
              Currency(ITEM_TYPE::ITEM_TYPE_PAID_CASH)),
        Cheat("addbadge", "인게임 재화 추가", "AddBadge", {Int("badge")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  // The in-run currency has its own message, so this entry does not go through
                  // Currency and SendItem.
                  Qorvel::CheatAddBadge body;
                  body.AddValue = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddBadge, body);
              }),
        Cheat("addallcook", "음식을 추가한다", "AddAllCook", {Int("index")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  const std::vector<const Qorvel::InstanceBuffData*> rows = SnackRows();
                  const int from = IntAt(arguments, 0);
                  // Sends each row from the given index to the end, one request per row: with ten
                  // rows, "addallcook 7" sends rows 7, 8 and 9. A negative index fails the loop
                  // condition at once, and one past the end leaves nothing to send; neither logs
                  // an error.
                  for (int i = std::max(from, 0); from >= 0 && i < static_cast<int>(rows.size()); ++i) {
                      SendCook(rows[static_cast<std::size_t>(i)]->Id);
                  }
              }),
        Cheat("addcook2", "음식을 추가한다", "AddCook2", {Int("index")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  const std::vector<const Qorvel::InstanceBuffData*> rows = SnackRows();
                  const int index = IntAt(arguments, 0);
                  // The index is a position in the table, not a cook id. It must be checked before
                  // the row is read, and an empty list refuses any index.
                  if (!Require(index >= 0 && index < static_cast<int>(rows.size()), "not found buff id")) {
                      return;
                  }
                  const std::string& id = rows[static_cast<std::size_t>(index)]->Id;
                  view.Write(fmt::format("받을 요리 ID : {0}", id));
                  SendCook(id);
              }),
        Cheat("addcook", "음식을 추가한다", "AddCook", {Text("cookID")},
              [](UIConsoleDisplay& view, const std::vector<Value>& arguments) {
                  const auto* snacks = Table::Get<TableInstanceBuff>();
                  const std::string& id = TextAt(arguments, 0);
                  // Takes the id itself, where addcook2 takes a position, so the check is a table
                  // lookup instead of a range.
                  if (!Require(snacks && snacks->GetInstanceBuff(id), "not found buff id")) {
                      return;
                  }
                  view.Write(fmt::format("받을 요리 ID : {0}", id));
                  SendCook(id);
              }),
        Cheat("addallgem", "장착 가능한 보석들을 추가한다", "AddAllGem", {Int("count", "1")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  Qorvel::CheatAddAllGem body;
                  // A bare "addallgem" uses the declared default of 1.
                  body.Count = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddAllGem, body);
              }),
        Cheat("addallscroll", "강화 초월 스크롤들을 추가한다", "AddAllScroll", {Int("count", "1")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  Qorvel::CheatAddAllScroll body;
                  body.Count = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddAllScroll, body);
              }),
        Cheat("additem", "아이템을을 추가한다", "AddItem", {Text("itemType"), Text("id"), Int("count")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  const std::optional<int> type = ItemTypeOf(TextAt(arguments, 0));
                  // The NONE type is refused like a text that names no type, since there would be
                  // nothing to add.
                  if (!type || *type == static_cast<int>(ITEM_TYPE::ITEM_TYPE_NONE)) {
                      engine::Log::Error("Check Type - Possible Type Names...");
                      // Prints the type descriptions as error lines to help correct the input.
                      // itemlist runs over the same 0 to 14, so a change of the range belongs in
                      // both places.
                      for (int value = 0; value <= 14; ++value) {
                          engine::Log::Error(ItemTypeText(value));
                      }
                      return;
                  }
                  if (!AddItemIdExists(*type, TextAt(arguments, 1))) {
                      return;
                  }
                  // Type and id have passed the checks by now; the count is sent as typed. This is
                  // the one caller that uses the typed item path.
                  SendItem(static_cast<ITEM_TYPE>(*type), TextAt(arguments, 1), IntAt(arguments, 2),
                           Qorvel::Paths::CheatAddItemTyped);
              }),
        Cheat("itemlist", "모든 아이템 타입 보기", "ItemList", {},
              [](UIConsoleDisplay& view, const std::vector<Value>&) {
                  for (int value = 0; value <= 14; ++value) {
                      // Shows the number beside its description, because additem takes either of
                      // them as its first argument.
                      view.Write(fmt::format("num - desc : {0} - {1}", value, ItemTypeText(value)));
                  }
              }),
        Cheat("addcharacter", "캐릭터 추가", "AddCharacter", {Int("characterId")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  Qorvel::CheatAddCharacter body;
                  body.CharacterId = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddCharacter, body);
              }),
        // This client has no on-device log viewer besides the console itself.
        Cheat("mc", "모바일 콘솔 팝업", "MobileConsole", {}, [](UIConsoleDisplay&, const std::vector<Value>&) {}),
        Cheat("mission-clear", "미션 클리어", "MissionClear", {Text("missionId")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  if (NetworkManager* network = NetworkManager::Instance()) {
                      // The mission id is appended to the path itself and no body is sent, which
                      // is why this does not go through Send.
                      network->Request(std::string(Qorvel::Paths::CheatMissionClear) + TextAt(arguments, 0));
                  }
              }),
        Cheat("reward-ad", "보상형 광고", "RewardAd", {Text("adId")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  if (NetworkManager* network = NetworkManager::Instance()) {
                      // As with mission-clear, the id is part of the path and there is no body.
                      network->Request("ad/start/" + TextAt(arguments, 0));
                  }
              }),
        Cheat("showad", "보상형 광고", "ShowAd", {},
              [](UIConsoleDisplay&, const std::vector<Value>&) {
                  // The callbacks only write to the log, so the order of loading, reward and
                  // closing can be followed there; the reward is not credited by this code.
                  AD::Show([] { engine::Log::Info("Callback Loaded"); }, [] { engine::Log::Info("Callback Closed"); },
                           [](const platform::VideoReward& reward) {
                               engine::Log::Info(fmt::format("Reward {0}, {1}", reward.Type, reward.Amount));
                           },
                           {});
              }),
        Cheat("changestage", "현재스테이지 수정", "ChangeStage", {Text("stageType"), Text("Id")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  // Works between battles of a run. The battle is tested first, so during a battle
                  // that error is logged and the run is not looked at.
                  if (!Require(!InBattle(), "not working in battle") || !Require(HasRun(), "not working in lobby")) {
                      return;
                  }
                  // The stage type is given by its description text; unlike additem, a number is
                  // not tried as an alternative.
                  const auto type = Qorvel::TypesUtil::FromDescription<Qorvel::StageType>(TextAt(arguments, 0));
                  if (!Require(type.has_value(), "check stageType - " + TextAt(arguments, 0))) {
                      return;
                  }
                  Qorvel::ChangetStage body;
                  body.StageType = *type;
                  // The second argument goes out as typed, with no lookup here.
                  body.Value = TextAt(arguments, 1);
                  Send(Qorvel::Paths::ChangeStage, body);
              }),
        Cheat("addexp", "유저 경험치 치트", "AddExp", {Int("exp")}, Currency(ITEM_TYPE::ITEM_TYPE_USER_EXP)),
        Cheat("cleartutorial", "튜토리얼 클리어 치트키", "ClearTutorial", {Text("clearList")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  // Trims the ends and leaves the inside alone: " 1, 2 " becomes "1, 2".
                  ClearTutorials(Trimmed(TextAt(arguments, 0)));
              }),
        Cheat("clearalltutorial", "튜토리얼 모두 클리어 치트키", "ClearAllTutorial", {},
              [](UIConsoleDisplay&, const std::vector<Value>&) {
                  // The first sixteen: the later ones are cleared by playing.
                  ClearTutorials("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
              }),
        Cheat("logout", std::nullopt, "Logout", {},
              [](UIConsoleDisplay&, const std::vector<Value>&) {
                  // Does nothing when there is no auth service.
                  if (Platform::AuthService* auth = Platform::AuthService::Instance()) {
                      auth->Logout();
                  }
              }),
        Cheat("ts", "광고 테스트", "TestSuite", {},
              [](UIConsoleDisplay&, const std::vector<Value>&) { GoogleMobileAdTestSuite().ShowMediationTestSuite(); }),
        Cheat("directboss", "보스전까지 스테이지 클리어", "DirectBoss", {},
              [](UIConsoleDisplay& view, const std::vector<Value>&) {
                  if (!Require(HasRun(), "not exist ingameData")) {
                      return;
                  }
                  view.Write("보스전까지 스테이지 클리어");
                  // The message has no fields to fill, so an empty one is sent; the run itself was
                  // checked above.
                  Send(Qorvel::Paths::CheatDirectBoss, Qorvel::CheatDirectBoss{});
              }),
    };
}

} // namespace DC
