#pragma once
// The rest place of a stage (template "Chapter_RestingPlace", on the page stack). One of four choices per visit:
// a heal ("ingame/shop-recovery"), enchanting a card, removing a card, or the card shop; beside them a heal paid
// by watching an advert. Once the server confirms a choice (the run's UseRestingPlace) the choices shut and the
// leave control (StationLeave) appears. The server decides every effect; the rest place computes the heal amount
// it shows. Main thread only.

#include "app/UIBasePopup.h"
#include "app/UIResourceKey.h"
#include "data/rows/AdData.h"
#include "data/rows/RewardProbData.h"
#include "net/messages/SignInMessages.h"
#include "net/messages/StationsMessages.h"
#include "state/records/ChapterInfo.h"
#include "state/records/InGameInfo.h"
#include "state/records/Skill_UserInfo.h"

#include "engine/assets/ViewBinding.h"
#include "engine/ui/Material.h"

#include <optional>
#include <vector>

namespace engine {
class Button;
class SceneObject;
class Text;
} // namespace engine

class Chapter_Root;
class StationLeave;

class RestPopup : public UIBasePopup {
public:
    static constexpr UIResourceKeyAttribute ResourceKey{"Chapter_RestingPlace"};

    RestPopup() = default;
    RestPopup(const RestPopup& other) : UIBasePopup(other) {}
    static void DescribeBindings(engine::ViewBindings<RestPopup>& b);

    // The heal amount of a visit from the run as it stands and the run's luck: the chapter's heal share of MaxHP
    // and the luck part in single precision, the chapter's cap, then the rest-place snacks (added after the cap).
    static int RecoveryValue(const Qorvel::InGameInfo& run, int luck);
    // The advert heal's amount shown on its buttons: the advert row's AddValue as a share of MaxHP.
    static int AdRecoveryValue(int addValue, int maxHp);

    // Starts the visit of the stage with the run deck: the chapter page hidden, the heal amount and marks, the
    // look (RefreshUI), the rest-place tutorial, the advert heal.
    void Setup(const Qorvel::UserStage& stage, const std::vector<Qorvel::Skill_UserInfo>& deck);
    // The deck the rest place lists (its card picks), replaced.
    void SetDeckList(const std::vector<Qorvel::Skill_UserInfo>& deck) { _userDeckList = deck; }
    // The used look when the run's UseRestingPlace is set (or no run is held), the available look otherwise; the
    // cached shop offer is dropped.
    void RefreshUI();
    // What the snack list calls when a rest-place removal ends: the rest place drawn again.
    void CloseRestPlace() { RefreshUI(); }

    void OnClickRecovery();
    void ProcessRecovery();
    void OnClickEnchantCard();
    void OnClickRemoveCard();
    void OnClickShop();
    void OnClickAd();
    void OnClickStageClear();
    // The advert's reward reply: only a granted reward counts and heals.
    void OnAdReward(const Qorvel::LocalResponse::AdReward& reply);

    // The shop's offer cached for this visit.
    void SetCards(std::vector<Qorvel::CardProbData> cards) { _cards = std::move(cards); }
    const std::optional<std::vector<Qorvel::CardProbData>>& Cards() const { return _cards; }
    // A card-shop list request waits for its reply (shop taps are ignored meanwhile).
    bool ShopListPending() const { return _shopListPending; }
    void EndShopListWait() { _shopListPending = false; }

    // The available look: every choice enabled and the leave controls hidden.
    bool ShowsAvailable() const;
    // The used look: every choice disabled and the leave controls shown.
    bool ShowsUsed() const;

    const Qorvel::UserStage& Stage() const { return _stage; }
    const std::vector<Qorvel::Skill_UserInfo>& DeckList() const { return _userDeckList; }
    int RecoveryValueShown() const { return _recoveryValue; }
    const std::optional<Qorvel::AdData>& AdData() const { return _adData; }

    StationLeave* _leave = nullptr;
    engine::Text* _descText = nullptr;
    engine::Text* _recoveryHP = nullptr;
    Chapter_Root* _chapterRoot = nullptr;
    std::vector<engine::Button*> _buttons; // heal, enchant, remove, shop
    engine::SceneObject* _goClose = nullptr;
    engine::SceneObject* _goEnd = nullptr;
    std::vector<engine::SceneObject*> _goContents; // one panel per choice, each with "On" and "Off"
    engine::SceneObject* _goRecoverySeasonMark = nullptr;
    engine::SceneObject* _goRemoveSeasonMark = nullptr;
    engine::SceneObject* _goReinforceSeasonMark = nullptr;
    std::vector<engine::Text*> _adBtnText;
    engine::SceneObject* _goAdBtns = nullptr;
    engine::Button* _adBtn = nullptr;
    engine::Button* _adFreeBtn = nullptr;
    engine::MaterialPtr _grayMaterial;

protected:
    void Awake() override;
    void OnTop() override;
    bool OnPreBack() override { return false; }

private:
    void SetAdHeal();
    void GreyAdButtons();

    Qorvel::UserStage _stage;
    std::vector<Qorvel::Skill_UserInfo> _userDeckList;
    int _recoveryValue = 0;
    std::optional<std::vector<Qorvel::CardProbData>> _cards;
    std::optional<Qorvel::AdData> _adData;
    bool _shopListPending = false;
};

namespace ReceivePacketHandler {
void ShopRecovery(Qorvel::LocalResponse::ShopRecovery& reply, Qorvel::ProtocolEnum::ResultCode code);
void UsingRestPlace(Qorvel::LocalResponse::UsingRestPlace& reply, Qorvel::ProtocolEnum::ResultCode code);
} // namespace ReceivePacketHandler
