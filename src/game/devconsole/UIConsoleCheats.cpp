// The cheat commands: instance commands of the console's log view, so they run once on every active log view and
// only while the window is active. An unmet precondition logs its error and sends nothing.
#include "game/devconsole/CheatMessages.h"
#include "game/devconsole/UIConsoleDisplay.h"

#include "net/NetworkManager.h"
#include "state/ClientGlobalData.h"

#include "engine/Log.h"

#include <string>

namespace DC {
namespace {

using Handler = std::function<void(UIConsoleDisplay& view, const std::vector<Value>& arguments)>;

ParameterInfo Int(std::string name, std::optional<std::string> fallback = std::nullopt) {
    return ParameterInfo{std::move(name), ValueType::Int32, std::move(fallback), {}};
}
ParameterInfo Text(std::string name) {
    return ParameterInfo{std::move(name), ValueType::String, std::nullopt, {}};
}

Declaration Cheat(std::string command, std::optional<std::string> title, std::string member,
                  std::vector<ParameterInfo> parameters, Handler handler) {
    auto method = std::make_shared<const Member>(
        MethodMember{std::move(member), &UIConsoleDisplay::Type(), false, std::move(parameters),
                     [handler = std::move(handler)](void* object, const std::vector<Value>& arguments) {
                         handler(*static_cast<UIConsoleDisplay*>(object), arguments);
                         return std::optional<Value>();
                     }});
    return Declaration{std::move(command), std::move(title), {}, {}, std::move(method)};
}

std::int32_t IntAt(const std::vector<Value>& arguments, std::size_t index) {
    return std::get<std::int32_t>(arguments[index]);
}

template <class Body> void Send(std::string_view path, const Body& body) {
    if (NetworkManager* network = NetworkManager::Instance()) {
        network->Request(path, body);
    }
}

void SendItem(Define::ITEM_TYPE type, std::string id, std::int64_t amount, std::string_view path) {
    Qorvel::CheatAddItem body;
    body.ItemForm.itemType = type;
    body.ItemForm.itemId = std::move(id);
    body.ItemForm.itemValue = amount;
    Send(path, body);
}

Handler Currency(Define::ITEM_TYPE type) {
    return [type](UIConsoleDisplay&, const std::vector<Value>& arguments) {
        SendItem(type, "0", IntAt(arguments, 0), Qorvel::Paths::CheatAddItem);
    };
}

void ClearTutorials(std::string list) {
    Qorvel::CheatClearTutorial body;
    body.clearTutorial = std::move(list);
    Send(Qorvel::Paths::CheatClearTutorial, body);
}

bool HasRun() {
    ClientGlobalData* state = ClientGlobalData::Instance();
    return state && state->InGameInfo;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

std::vector<Declaration> UIConsoleDisplay::CheatCommands() {
    using Define::ITEM_TYPE;
    return {
        Cheat("clearchapter", "챕터를 클리어 한다 lobby에서 사용 가능", "ClearChapter", {Int("chapterId")},
              [](UIConsoleDisplay&, const std::vector<Value>&) {
                  // Nothing is sent in either case: the server has no such cheat.
                  if (HasRun()) {
                      engine::Log::Error("working situation - not ingame");
                  }
              }),
        Cheat("SetStamina", "스태미너 셋팅", "SetStamina", {Int("stamina"), Int("sec", "0")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  if (IntAt(arguments, 0) < 0) {
                      engine::Log::Error("0 보다 작음");
                      return;
                  }
                  Qorvel::CheatSetStamina body;
                  body.StaminaValue = IntAt(arguments, 0);
                  body.Sec = IntAt(arguments, 1);
                  Send(Qorvel::Paths::CheatSetStamina, body);
              }),
        Cheat("addgold", "골드 추가", "AddGold", {Int("gold")}, Currency(ITEM_TYPE::ITEM_TYPE_GOLD)),
        Cheat("addcash", "캐시 추가", "AddCash", {Int("cash")}, Currency(ITEM_TYPE::ITEM_TYPE_CASH)),
        Cheat("addpaidcash", "유료 캐시 추가", "AddPaidCash", {Int("paidCash")},
              Currency(ITEM_TYPE::ITEM_TYPE_PAID_CASH)),
        Cheat("addallgem", "장착 가능한 보석들을 추가한다", "AddAllGem", {Int("count", "1")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  Qorvel::CheatAddAllGem body;
                  body.Count = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddAllGem, body);
              }),
        Cheat("addallscroll", "강화 초월 스크롤들을 추가한다", "AddAllScroll", {Int("count", "1")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  Qorvel::CheatAddAllScroll body;
                  body.Count = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddAllScroll, body);
              }),
        Cheat("addcharacter", "캐릭터 추가", "AddCharacter", {Int("characterId")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  Qorvel::CheatAddCharacter body;
                  body.CharacterId = IntAt(arguments, 0);
                  Send(Qorvel::Paths::CheatAddCharacter, body);
              }),
        Cheat("mission-clear", "미션 클리어", "MissionClear", {Text("missionId")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  if (NetworkManager* network = NetworkManager::Instance()) {
                      network->Request(std::string(Qorvel::Paths::CheatMissionClear) +
                                       std::get<std::string>(arguments[0]));
                  }
              }),
        Cheat("addexp", "유저 경험치 치트", "AddExp", {Int("exp")}, Currency(ITEM_TYPE::ITEM_TYPE_USER_EXP)),
        Cheat("cleartutorial", "튜토리얼 클리어 치트키", "ClearTutorial", {Text("clearList")},
              [](UIConsoleDisplay&, const std::vector<Value>& arguments) {
                  ClearTutorials(Trimmed(std::get<std::string>(arguments[0])));
              }),
        Cheat("clearalltutorial", "튜토리얼 모두 클리어 치트키", "ClearAllTutorial", {},
              [](UIConsoleDisplay&, const std::vector<Value>&) {
                  // The first sixteen: the later ones are cleared by playing.
                  ClearTutorials("1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
              }),
    };
}

} // namespace DC
