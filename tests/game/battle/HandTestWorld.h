#pragma once
// The battle world with the card hand in play: a battle started directly and its event loop running, hand cards
// made from records (as the hand synchronisation makes them) or brought in by a GetSkillCondition, pointer input
// injected through the event system, and answers for the card-play requests.

#include "BattleTestWorld.h"

#include "app/views/MessageBoxToast.h"
#include "game/battle/hand/SkillCardDrag.h"
#include "game/cards/SkillCardInfo.h"

#include "engine/input/EventSystem.h"
#include "engine/ui/RectTransform.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace battletest {

template <class T> std::string Named(const testing::TestParamInfo<T>& info) {
    return std::string(info.param.Name);
}

// A card dealt to the hand: its instance id, its skill row, its cost and its durability (-1 for none).
struct HandCard {
    int Id;
    std::string Skill;
    int Cost = 1;
    int Durability = -1;
};

inline json Record(const HandCard& card) {
    json record = {{"InstanceId", card.Id}, {"Cost", card.Cost}, {"SkillId", card.Skill}};
    if (card.Durability >= 0) {
        record["Durability"] = card.Durability;
        record["MaxDurability"] = 3;
    }
    return record;
}

inline json Records(const std::vector<HandCard>& cards) {
    json list = json::array();
    for (const HandCard& card : cards) {
        list.push_back(Record(card));
    }
    return list;
}

// A GetSkillCondition with every hand card usable at its own cost.
inline json Condition(const std::vector<HandCard>& hand, const std::vector<HandCard>& deck = {},
                      const std::vector<HandCard>& grave = {}, const std::vector<HandCard>& vanish = {},
                      int discardMin = 0, int discardMax = 0) {
    json costs = json::object();
    json usable = json::object();
    for (const HandCard& card : hand) {
        costs[std::to_string(card.Id)] = card.Cost;
        usable[std::to_string(card.Id)] = true;
    }
    return Envelope("GetSkillCondition", {{"skillConditionMap", usable},
                                          {"skillCostMap", costs},
                                          {"HandCardList", Records(hand)},
                                          {"GraveCardList", Records(grave)},
                                          {"DeckCardList", Records(deck)},
                                          {"VanishCardList", Records(vanish)},
                                          {"DiscardMinCount", discardMin},
                                          {"DiscardMaxCount", discardMax}});
}

inline json Ok() {
    return json::parse(R"({"Id":"Qorvel.ResponseHeader","ResultCode":"Success"})");
}

class HandWorld : public BattleWorld {
protected:
    void SetUp() override {
        BattleWorld::SetUp();
        if (std::find(groups.begin(), groups.end(), "Common_System_Popup") == groups.end()) {
            PreloadFile("Common_System_Popup");
        }
        server.Answer("battle/use-skillcard", FakeGameServer::Json(Ok().dump()));
        server.Answer("battle/enchant-select-card", FakeGameServer::Json(Ok().dump()));
        server.Answer("battle/discard-select-card",
                      FakeGameServer::Json(Envelope("DiscardSelectCard", {{"SelectDiscardIndex", json::array()},
                                                                          {"UseSkillId", ""}})
                                               .dump()));
    }

    void TearDown() override {
        // The repository carries no sound files: the cards' sounds are logged as missing.
        log.CountErrors("audio clip 'FX_sound/");
        BattleWorld::TearDown();
    }

    // A fresh battle whose event loop runs, with energy 3.
    void Begin() {
        StartDirect(BattleData());
        ASSERT_TRUE(RunUntilLoop());
        hand = battle->Hand();
        ASSERT_NE(hand, nullptr);
        battle->SetMana(3);
    }

    // Hand views made from records, resting in the hand and usable.
    void Deal(const std::vector<HandCard>& cards) {
        for (const HandCard& card : cards) {
            Qorvel::Skill_UserInfo record;
            ASSERT_TRUE(engine::ReadJson(Record(card).dump(), record));
            SkillCardInfo* view = battle->NewCardView(hand->HandAnchor(), record, card.Id);
            ASSERT_NE(view, nullptr) << card.Skill;
            view->_isAvailableUse = true;
            Battle2TestAccess::AddToHand(*battle, view);
            view->Drag()->_cardState = CardState::Hand;
        }
        hand->RefreshCard(false);
        Run(12);
    }

    // Plays one server event through the loop and lets every flight it started end.
    void Play(const json& envelope, float seconds = 2.0f) {
        Dispatch(envelope);
        Settle(seconds);
    }
    void Settle(float seconds) { Run(static_cast<int>(seconds * 64) + 1); }

    SkillCardInfo* View(int id) const { return battle->GetSkillCardInfo(id); }
    SkillCardDrag* DragOf(int id) const {
        SkillCardInfo* view = View(id);
        return view ? view->Drag() : nullptr;
    }
    std::vector<int> HandIds() const {
        std::vector<int> ids;
        for (const auto& card : battle->HandCards()) {
            ids.push_back(card ? card->_instanceId : 0);
        }
        return ids;
    }
    std::string Toast() const {
        auto* toast = UIManager::Instance()->FindOverlay<MessageBoxToast>();
        return toast && toast->textMessage ? toast->textMessage->GetText() : std::string();
    }
    std::vector<json> Bodies(const std::string& path) const {
        std::vector<json> bodies;
        for (const auto& request : server.Requests(path)) {
            json body = json::parse(request.Body);
            body.erase("Id");
            bodies.push_back(body);
        }
        return bodies;
    }

    static engine::Vector2 Centre(const SkillCardInfo* view) {
        return view->Owner()->GetComponent<engine::RectTransform>()->WorldRect().Center();
    }
    engine::Vector3 World(const engine::SceneObject* node) const {
        return node->GetComponent<engine::Transform>()->Position();
    }
    float LineY() const { return World(hand->_useZone).y; }

    // Presses a card, moves the pointer through the points (two frames each) and lifts it at the last.
    void DragCard(int id, const std::vector<engine::Vector2>& path, bool release = true) {
        SkillCardInfo* view = View(id);
        ASSERT_NE(view, nullptr);
        events.PointerDown(Centre(view));
        Run(2);
        for (const engine::Vector2& point : path) {
            events.PointerMove(point);
            Run(2);
        }
        if (release) {
            events.PointerUp(path.empty() ? Centre(view) : path.back());
            Run(2);
        }
    }

    engine::EventSystem events;
    SkillCardScrollView* hand = nullptr;
};

} // namespace battletest
