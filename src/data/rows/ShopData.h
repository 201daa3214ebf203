#pragma once
// Rows of the lobby shop: goods and stamina offers ("Shop[_0-9]*.json", "Stamina.json"), gacha draw
// offers ("ShopGacha[_0-9]*.json") and the paid battle pass price ("Shop_battlepass.json").
// Prices and rewards are item-form texts.

#include "data/enums/QorvelEnums.h"
#include "engine/record/RecordInfo.h"

#include <string>

namespace Qorvel {

struct ShopData {
    std::string Id; // goods id, sent as the shop id of "shop/buy"; stamina offers "스태미너_01" and "스태미너_02"
    std::string Name; // string-table key of the name
    std::string Desc;
    ShopCategory Category{}; // Package or Currency
    std::string Resource;
    std::string Currency; // item forms; the first is the price
    std::string StartTime;
    std::string EndTime; // end of sale as a date text, "-1" for none
    std::string Reward;  // item forms; the first is shown on the slot
    std::string AdId;    // the advert placement that pays for the offer
};
QORVEL_RECORD_DECLARE(ShopData)

struct ShopGachaData {
    std::string Id;
    ShopCategory Category{}; // EquipmentGacha or ConsumeGacha
    int Group = 0;           // shop slot: its first offer is the single draw, the second the multiple draw
    std::string Name;
    std::string Desc;
    std::string Currency; // price of one draw, "-1" when an advert pays for it
    std::string Resource; // icon sprite name
    std::string StartTime;
    std::string EndTime; // "-1" for none
    int Count = 0;       // items the draw gives
    std::string RewardProb;
    int Season = 0;   // 1 for a season offer
    std::string AdId; // placement allowing a free draw, or empty
};
QORVEL_RECORD_DECLARE(ShopGachaData)

struct ShopBattlePassData {
    std::string Currency; // item forms: the price of the paid battle pass
};
QORVEL_RECORD_DECLARE(ShopBattlePassData)

} // namespace Qorvel
