/*
 * Holds request paths as compile-time string views grouped by feature, with one helper that fills
 * in an account id. The paths are relative: none starts with a slash or names a host, so the base
 * address has to come from elsewhere. Paths with a placeholder go through WithAccountId before
 * sending, and the advert paths need a std::string to append to, since a view cannot grow. The
 * views point at string literals, so they stay valid for the whole run.
 */
#pragma once
// The request paths of the server's API, each spelled once. A path holding "{0}" takes the account id
// (WithAccountId); the advert paths end in "/" and take the advert id appended.

#include <cstdint>
#include <string>
#include <string_view>

namespace Qorvel::Paths {

// Sign-in, game start, lobby entry, account and adverts
inline constexpr std::string_view Authenticate = "auth/authenticate";
inline constexpr std::string_view LinkProvider = "auth/link-provider";
inline constexpr std::string_view Withdrawal = "auth/account/{0}/withdrawal";
// Needs the same WithAccountId step as Withdrawal: account 7 gives
// "auth/account/7/cancel-withdrawal". Used raw, the braces would stay in the path.
inline constexpr std::string_view CancelWithdrawal = "auth/account/{0}/cancel-withdrawal";
inline constexpr std::string_view GameStart = "outgame/start";
inline constexpr std::string_view LogLogin = "outgame/log-login";
inline constexpr std::string_view MoveLobby = "outgame/move-lobby";
inline constexpr std::string_view RequestIngameInfo = "outgame/request-ingameinfo";
inline constexpr std::string_view AdCallback = "ad/callback";
// The trailing slash belongs to the constant, so append the id alone: "ad/start/" plus "15" gives
// "ad/start/15". A second slash would add an empty segment.
inline constexpr std::string_view AdStart = "ad/start/";
inline constexpr std::string_view AdReward = "ad/reward/";

// Battle
inline constexpr std::string_view GetBattleData = "ingame/get-battle-data";
// The prefix changes to battle/ here, while GetBattleData sits under ingame/, so a prefix cannot
// be derived from the group heading.
inline constexpr std::string_view ReconnectBattle = "battle/reconnect-battle";
inline constexpr std::string_view GiveTurn = "battle/give-turn";
inline constexpr std::string_view UseSkillCard = "battle/use-skillcard";
inline constexpr std::string_view TurnEnd = "battle/turn-end";
inline constexpr std::string_view DiscardSelectCard = "battle/discard-select-card";
inline constexpr std::string_view EnchantSelectCard = "battle/enchant-select-card";

// Chapter run
inline constexpr std::string_view SingleplayStart = "outgame/singleplay-start";
inline constexpr std::string_view MoveChapter = "outgame/move-chapter";
// The run moves from outgame/ to ingame/ here, goes back to outgame/ for ClearStageOutgame and
// GameOver, and ends under ingame/ with RetryBattle.
inline constexpr std::string_view BattleStart = "ingame/battle-start";
inline constexpr std::string_view StageReroll = "ingame/stage-reroll";
inline constexpr std::string_view StartPointBuff = "ingame/start-point-buff";
inline constexpr std::string_view StartPointEquipmentCard = "ingame/start-point-equipment-card";
inline constexpr std::string_view RewardEquipmentCard = "ingame/reward-equipment-card";
inline constexpr std::string_view RewardSkillCard = "ingame/reward-skill-card";
inline constexpr std::string_view RewardBadge = "ingame/reward-badge";
inline constexpr std::string_view RewardInstanceBuff = "ingame/reward-instance-buff";
inline constexpr std::string_view RewardMedicalKit = "ingame/reward-medical-kit";
inline constexpr std::string_view RewardRemoveCard = "ingame/reward-remove-card";
inline constexpr std::string_view RewardCash = "ingame/reward-cash";
inline constexpr std::string_view ClearStageIngame = "ingame/clear-stage-ingame";
// Ends in "out-game" with a hyphen, although its prefix is "outgame" and ClearStageIngame ends in
// plain "ingame". Rebuilding it from that pattern would give a different path.
inline constexpr std::string_view ClearStageOutgame = "outgame/clear-stage-out-game";
inline constexpr std::string_view GameOver = "outgame/game-over";
inline constexpr std::string_view RetryBattle = "ingame/retry-battle";

// Stage stations
inline constexpr std::string_view EventButtonSelect = "ingame/event-button-select";
inline constexpr std::string_view EventGainCard = "ingame/event-gain-card";
inline constexpr std::string_view EventChangeCard = "ingame/event-change-card";
inline constexpr std::string_view EventReinforceCard = "ingame/event-reinforce-card";
inline constexpr std::string_view EventRemoveCard = "ingame/event-remove-card";
inline constexpr std::string_view EventGainCook = "ingame/event-gain-cook";
inline constexpr std::string_view EventChangeCook = "ingame/event-change-cook";
inline constexpr std::string_view EventUpgradeCook = "ingame/event-upgrade-cook";
inline constexpr std::string_view EventRemoveCook = "ingame/event-remove-cook";
// Differs from EventRemoveCook only by the missing "event-". Both constants have the same type, so
// the compiler cannot catch a mix-up.
inline constexpr std::string_view RemoveCook = "ingame/remove-cook";
inline constexpr std::string_view ShopRecovery = "ingame/shop-recovery";
inline constexpr std::string_view ShopEnchantCard = "ingame/shop-enchant-card";
inline constexpr std::string_view ShopRemoveCard = "ingame/shop-remove-card";
inline constexpr std::string_view CardShopList = "ingame/card-shop-list";
inline constexpr std::string_view CardShopRefresh = "ingame/card-shop-refresh";
inline constexpr std::string_view CardShopBuy = "ingame/card-shop-buy";
inline constexpr std::string_view GachaCook = "ingame/gacha-cook";
inline constexpr std::string_view GachaGetCook = "ingame/gacha-get-cook";

// Lobby features
inline constexpr std::string_view MailGet = "mail/get";
inline constexpr std::string_view MailRead = "mail/read";
inline constexpr std::string_view MailReward = "mail/reward";
// A complete path that is also the beginning of MissionComplete and CharacterMissionComplete. Code
// that recognises requests by path must compare the whole text, because a prefix test would match
// all three.
inline constexpr std::string_view Mission = "mission";
inline constexpr std::string_view MissionComplete = "mission/complete";
inline constexpr std::string_view BattlePassRefresh = "outgame/battle-pass-refresh";
inline constexpr std::string_view BattlePassBuy = "outgame/battle-pass-buy";
inline constexpr std::string_view BattlePassReward = "outgame/battle-pass-reward";
inline constexpr std::string_view BattlePassRewardAll = "outgame/battle-pass-reward-all";
inline constexpr std::string_view BattlePassSkip = "outgame/battle-pass-skip";
// Not interchangeable with CardShopBuy, which is "ingame/card-shop-buy"; likewise ShopGacha below
// is separate from GachaCook.
inline constexpr std::string_view ShopBuy = "shop/buy";
inline constexpr std::string_view ShopGacha = "shop/gacha";
inline constexpr std::string_view NicknameValidation = "outgame/nickname-validation";
inline constexpr std::string_view NicknameUpdate = "outgame/nickname-update";
inline constexpr std::string_view TutorialClear = "outgame/tutorial-clear";

// Equipment, crafting, items and characters
inline constexpr std::string_view EquipmentSet = "equipment/set";
inline constexpr std::string_view EquipmentCheckIsNew = "equipment/new-check";
inline constexpr std::string_view EquipmentReinforce = "equipment/reinforce";
inline constexpr std::string_view EquipmentTranscendence = "equipment/transcendence";
// "seton" and "setoff" are written as single words, so splitting the constant's name at its
// capitals does not yield the path.
inline constexpr std::string_view EquipmentSetOnGem = "equipment/seton-gem";
inline constexpr std::string_view EquipmentSetOffGem = "equipment/setoff-gem";
inline constexpr std::string_view EquipmentSocketIncrease = "equipment/socket-increase";
inline constexpr std::string_view EquipmentRecycle = "equipment/recycle";
inline constexpr std::string_view GetCraftList = "craft/get-craft-list";
inline constexpr std::string_view MakeCraft = "craft/make-craft";
inline constexpr std::string_view UseItem = "outgame/use-item";
inline constexpr std::string_view ChangeCharacter = "character/change-character";
// Filed under mission/ rather than character/, unlike ChangeCharacter above.
inline constexpr std::string_view CharacterMissionComplete = "mission/character/complete";

// Multiplayer and friendly play (three paths begin with a capital "M")
inline constexpr std::string_view MultiplaySeasonInfo = "multi/get-multiplay-season-info";
inline constexpr std::string_view MultiplaySeasonResult = "multi/multiplay-season-result";
// The capital matters: URL paths are case-sensitive by standard, so "Multi/" and the "multi/" of
// the season paths are different text. Keep the case when editing or comparing.
inline constexpr std::string_view MultiplayStart = "Multi/multiplay-start";
inline constexpr std::string_view MultiplayCancel = "Multi/multiplay-cancel";
inline constexpr std::string_view MultiplayRanking = "Multi/multiplay-ranking";
inline constexpr std::string_view SeasonEquipmentProvide = "outgame/provide-season-equipment";
inline constexpr std::string_view FriendlyGameCancel = "friendly/cancel";
inline constexpr std::string_view FriendlyGamePlay = "friendly/play";

// The developer requests' paths live with the console (game/devconsole/CheatPaths.h), outside the builds that ship.

// The path with its "{0}" replaced by the account id in decimal ("auth/account/42/withdrawal").
inline std::string WithAccountId(std::string_view path, std::int64_t accountId) {
    // Only the first placeholder is replaced, so a path may hold at most one. A path without any
    // comes back unchanged, which makes the call harmless on the other constants.
    constexpr std::string_view placeholder = "{0}";
    // Works on a copy, since the constants are read-only views.
    std::string out(path);
    if (std::size_t at = out.find(placeholder); at != std::string::npos) {
        // For Withdrawal and account 42, the placeholder is found at offset 13 and its three
        // characters become the two of "42", so 27 characters shrink to 26. The id is not
        // range-checked: zero is written as "0" and a negative id keeps its minus sign.
        out.replace(at, placeholder.size(), std::to_string(accountId));
    }
    return out;
}

} // namespace Qorvel::Paths
