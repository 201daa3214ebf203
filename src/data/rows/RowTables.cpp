// The field tables of the records declared in this folder's headers: the wire keys, in order.

#include "data/rows/AdData.h"
#include "data/rows/BattlePassData.h"
#include "data/rows/BuffData.h"
#include "data/rows/ChapterData.h"
#include "data/rows/CharacterData.h"
#include "data/rows/CommonItemData.h"
#include "data/rows/CommonMultiPlayInfoData.h"
#include "data/rows/CommonRandomboxSettingData.h"
#include "data/rows/CommonRiftInfo.h"
#include "data/rows/CraftGroupData.h"
#include "data/rows/CraftItemData.h"
#include "data/rows/EquipmentData.h"
#include "data/rows/EquipmentDisassembleProbData.h"
#include "data/rows/EquipmentGemData.h"
#include "data/rows/EquipmentOptionData.h"
#include "data/rows/EquipmentOptionProbData.h"
#include "data/rows/EquipmentProbData.h"
#include "data/rows/EquipmentReinforceLvSetData.h"
#include "data/rows/EquipmentSetLimitLevelSettingData.h"
#include "data/rows/EquipmentUnloadedRows.h"
#include "data/rows/EventData.h"
#include "data/rows/GemDisassembleData.h"
#include "data/rows/GlobalData.h"
#include "data/rows/InventoryOptionsData.h"
#include "data/rows/LobbyData.h"
#include "data/rows/MissionData.h"
#include "data/rows/MonsterData.h"
#include "data/rows/MultiPlayMatchingSetting.h"
#include "data/rows/MultiPlayRewardPoint.h"
#include "data/rows/MultiplaySeasonLevelData.h"
#include "data/rows/RandomboxProbData.h"
#include "data/rows/RewardProbData.h"
#include "data/rows/RiftRewardProb.h"
#include "data/rows/RunOptionData.h"
#include "data/rows/ShopData.h"
#include "data/rows/SkillData.h"
#include "data/rows/SocketPercentSettingData.h"
#include "data/rows/StringData.h"
#include "data/rows/TranscendenceLevelSettingData.h"
#include "data/rows/UpgradeMaterialInfoData.h"
#include "engine/record/Record.h"

namespace Qorvel {

// Each table names the members of one struct, and the member name doubles as the key, so renaming
// a member means changing its entry here and the data that carries it. Enum members go through
// QORVEL_ENUM_FIELD with Description, the rest through QORVEL_FIELD; in CharacterDeckListData,
// UnlockConditionType is the only one of the first kind. Key spelling is not uniform and has to be
// kept as it stands: ChapterRewardData mixes ChapterID with firstclear_reward, and
// BattlePassScoreData has a lower-case exp beside BattlePassRewardData's Exp.
QORVEL_RECORD(AdData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(RewardType, Description), QORVEL_FIELD(Reset),
              QORVEL_FIELD(AdvertisePickCount), QORVEL_FIELD(RewardInfo), QORVEL_FIELD(IngameCount),
              QORVEL_FIELD(BattlePassExp), QORVEL_FIELD(MultiModeExp), QORVEL_FIELD(Prob), QORVEL_FIELD(AddValue))
QORVEL_RECORD(AdmobIdData, QORVEL_FIELD(AdmobTestId), QORVEL_FIELD(AdmobAndroidId), QORVEL_FIELD(AdmobiOSId),
              QORVEL_FIELD(AdmobAndroidUnitId), QORVEL_FIELD(AdmobiOSUnitId))
QORVEL_RECORD(DailyAdRewardData, QORVEL_FIELD(Id), QORVEL_FIELD(AdId))

QORVEL_RECORD(BattlePassSettingData, QORVEL_FIELD(Id), QORVEL_FIELD(BattlePassRewardId), QORVEL_FIELD(PassStartTime),
              QORVEL_FIELD(PassEndTime), QORVEL_FIELD(RepeatMax))
QORVEL_RECORD(BattlePassRewardData, QORVEL_FIELD(PassGroupId), QORVEL_FIELD(Level), QORVEL_FIELD(Exp),
              QORVEL_FIELD(PaidReward), QORVEL_FIELD(FreeReward), QORVEL_FIELD(Price))
QORVEL_RECORD(BattlePassScoreData, QORVEL_FIELD(Id), QORVEL_FIELD(exp))

QORVEL_RECORD(BuffData, QORVEL_ENUM_FIELD(Id, Description), QORVEL_ENUM_FIELD(Type, Description),
              QORVEL_ENUM_FIELD(TurnType, Description), QORVEL_FIELD(Icon), QORVEL_FIELD(FxResource),
              QORVEL_FIELD(QuestionMark), QORVEL_FIELD(Overlap), QORVEL_FIELD(isSpecial))
QORVEL_RECORD(InstanceBuffData, QORVEL_FIELD(Id), QORVEL_FIELD(InstanceBuffType),
              QORVEL_ENUM_FIELD(BuffType, Description), QORVEL_FIELD(Name), QORVEL_FIELD(Desc), QORVEL_FIELD(Value),
              QORVEL_FIELD(Count), QORVEL_FIELD(Grade), QORVEL_FIELD(Dictionary), QORVEL_ENUM_FIELD(Reset, Description),
              QORVEL_FIELD(StartEffect), QORVEL_FIELD(Symbol), QORVEL_FIELD(Resources))
QORVEL_RECORD(SymbolData, QORVEL_FIELD(Id), QORVEL_FIELD(Name), QORVEL_FIELD(Desc))
QORVEL_RECORD(IntentionData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Type, Description), QORVEL_FIELD(Sprite))
QORVEL_RECORD(DictionaryBuffStringData, QORVEL_FIELD(Id), QORVEL_FIELD(OutgameStringKey))
QORVEL_RECORD(DictionarySkillStringData, QORVEL_FIELD(Id), QORVEL_FIELD(OutgameStringKey))
QORVEL_RECORD(EffectTypeSettingData, QORVEL_FIELD(Id), QORVEL_FIELD(isAttack))

QORVEL_RECORD(ChapterCommonInfoData, QORVEL_FIELD(Id), QORVEL_FIELD(ChapterGroup), QORVEL_FIELD(NightmareGrade),
              QORVEL_ENUM_FIELD(ChapterState, Description), QORVEL_FIELD(Open_Condition), QORVEL_FIELD(Chapter_Name),
              QORVEL_FIELD(StageSet_Prob), QORVEL_FIELD(RewardInfo), QORVEL_FIELD(Stamina), QORVEL_FIELD(PlayCount),
              QORVEL_FIELD(Image), QORVEL_FIELD(StageSettingOptions), QORVEL_FIELD(ChapterOptionInfo),
              QORVEL_FIELD(NightmareInfoString))
QORVEL_RECORD(ChapterRewardData, QORVEL_FIELD(ChapterID), QORVEL_FIELD(Exp), QORVEL_FIELD(firstclear_reward_view),
              QORVEL_FIELD(clear_reward_view), QORVEL_FIELD(firstclear_reward), QORVEL_FIELD(clear_reward),
              QORVEL_FIELD(gameover_reward))
QORVEL_RECORD(ChapterClearAdRewardData, QORVEL_FIELD(Id), QORVEL_FIELD(AdId))
QORVEL_RECORD(RandomStageSettingData, QORVEL_FIELD(ID), QORVEL_FIELD(Use), QORVEL_FIELD(Rate))
QORVEL_RECORD(ChapterExpParseData, QORVEL_FIELD(ClearExp), QORVEL_FIELD(LoseExp))

QORVEL_RECORD(CharacterData, QORVEL_FIELD(Id), QORVEL_FIELD(Group), QORVEL_FIELD(NameKey), QORVEL_FIELD(DeckList),
              QORVEL_FIELD(UnlockCondition), QORVEL_FIELD(Material))
QORVEL_RECORD(CharacterDeckListData, QORVEL_FIELD(CardId), QORVEL_ENUM_FIELD(UnlockConditionType, Description),
              QORVEL_FIELD(Dictionary), QORVEL_FIELD(UnlockConditionTarget), QORVEL_FIELD(GradeChangeLevel))
QORVEL_RECORD(CharacterLevelSettingData, QORVEL_FIELD(Level), QORVEL_FIELD(Hp), QORVEL_FIELD(Attack),
              QORVEL_FIELD(Defence), QORVEL_FIELD(Health), QORVEL_FIELD(Luck), QORVEL_FIELD(LevelUpMissionId),
              QORVEL_FIELD(ClearPrice))

} // namespace Qorvel

// The namespace is closed around this table because CharacterSkinData is declared at global scope,
// with its QORVEL_RECORD_DECLARE beside it there; declaration and table belong in the same scope.
// The stat order also differs from CharacterLevelSettingData: here Luck comes before Health, there
// Health comes before Luck. Both tables follow the member order of their own struct, so an entry
// list copied from one to the other would no longer match.
QORVEL_RECORD(CharacterSkinData, QORVEL_FIELD(Id), QORVEL_FIELD(CharacterId), QORVEL_FIELD(Name),
              QORVEL_FIELD(Resources), QORVEL_FIELD(Attack), QORVEL_FIELD(Defence), QORVEL_FIELD(Luck),
              QORVEL_FIELD(Health), QORVEL_FIELD(LimitLevel), QORVEL_FIELD(UnlockCard), QORVEL_FIELD(Material))

namespace Qorvel {

// From here to RewardRankProbData the records are back in namespace Qorvel. Some members hold an
// enum's number in a plain integer and so use QORVEL_FIELD: Type here, OptionType in
// EquipmentOptionData and Grade in EquipmentSetLimitLevelSettingData. Grade in EquipmentData and
// EquipmentGemData is a real enum and uses QORVEL_ENUM_FIELD. The times here are the integers
// startTime and endTime, while CraftGroupData and MissionData have optional date values named
// StartTime and EndTime. EventInfo has no entry beside its base EventCommonSettingsData, and
// MultiPlayRewardSeason keeps its table in its own source file, next to its methods.
QORVEL_RECORD(CommonItemData, QORVEL_FIELD(Type), QORVEL_FIELD(ID), QORVEL_FIELD(NameKey), QORVEL_FIELD(DescKey),
              QORVEL_FIELD(Resource), QORVEL_FIELD(startTime), QORVEL_FIELD(endTime))

QORVEL_RECORD(CommonMultiPlayInfoData, QORVEL_FIELD(Id), QORVEL_FIELD(SeasonCook), QORVEL_FIELD(ChapterID),
              QORVEL_FIELD(MatchingTime), QORVEL_FIELD(PlayTime), QORVEL_FIELD(SeasonStartTime),
              QORVEL_FIELD(SeasonEndTime), QORVEL_FIELD(MatchingCount))

QORVEL_RECORD(CommonRandomboxSettingData, QORVEL_FIELD(ID), QORVEL_ENUM_FIELD(Type, Description),
              QORVEL_FIELD(NameString), QORVEL_FIELD(DescString), QORVEL_FIELD(Resources))

QORVEL_RECORD(CommonRiftInfo, QORVEL_FIELD(Grade), QORVEL_FIELD(Exp), QORVEL_FIELD(NextPoint), QORVEL_FIELD(ChapterID),
              QORVEL_FIELD(RewardView), QORVEL_FIELD(RewardProbNumber))

QORVEL_RECORD(CraftGroupData, QORVEL_FIELD(GroupId), QORVEL_FIELD(Order), QORVEL_FIELD(IsEvent), QORVEL_FIELD(Name),
              QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime))

QORVEL_RECORD(CraftItemData, QORVEL_FIELD(CraftId), QORVEL_FIELD(GroupId), QORVEL_FIELD(Order), QORVEL_FIELD(Count),
              QORVEL_FIELD(Reward), QORVEL_FIELD(Material))

QORVEL_RECORD(EquipmentData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Grade, Description),
              QORVEL_FIELD(ReinforceSettingNumber), QORVEL_FIELD(TranscendenceSettingNumber),
              QORVEL_ENUM_FIELD(Type, Description), QORVEL_FIELD(Sprite), QORVEL_FIELD(SkillCardId),
              QORVEL_FIELD(Transcendence_1), QORVEL_FIELD(Transcendence_2), QORVEL_FIELD(Transcendence_3),
              QORVEL_FIELD(Transcendence_4), QORVEL_FIELD(Transcendence_5), QORVEL_FIELD(DefaultStat),
              QORVEL_FIELD(Socket), QORVEL_FIELD(DisassembleProb), QORVEL_FIELD(Dictionary), QORVEL_FIELD(Season),
              QORVEL_FIELD(Name), QORVEL_FIELD(Desc))

QORVEL_RECORD(EquipmentDisassembleProbData, QORVEL_FIELD(Id), QORVEL_FIELD(RewardStr))

QORVEL_RECORD(EquipmentGemData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Grade, Description), QORVEL_FIELD(NameString),
              QORVEL_FIELD(DescString), QORVEL_FIELD(Resource), QORVEL_FIELD(CommonDisassembleId),
              QORVEL_FIELD(OriginAbility), QORVEL_FIELD(SpecialAbility), QORVEL_FIELD(ActiveTime))

QORVEL_RECORD(EquipmentOptionData, QORVEL_FIELD(Id), QORVEL_FIELD(OptionType), QORVEL_FIELD(Target),
              QORVEL_FIELD(DefaultValue), QORVEL_FIELD(IncreaseValue), QORVEL_FIELD(NameString),
              QORVEL_FIELD(DescString))

QORVEL_RECORD(EquipmentOptionProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Prob))

QORVEL_RECORD(EquipmentProbData, QORVEL_FIELD(Id), QORVEL_FIELD(EquipmentID), QORVEL_FIELD(Price), QORVEL_FIELD(Prob))

QORVEL_RECORD(EquipmentReinforceLvSetData, QORVEL_FIELD(EnchantLevel), QORVEL_FIELD(AtkStat), QORVEL_FIELD(DefStat),
              QORVEL_FIELD(HpStat), QORVEL_FIELD(LckStat), QORVEL_FIELD(NeedExp), QORVEL_FIELD(AddExp),
              QORVEL_FIELD(Materials))

QORVEL_RECORD(EquipmentSetLimitLevelSettingData, QORVEL_FIELD(Id), QORVEL_FIELD(Grade),
              QORVEL_FIELD(LimitCharacterLevel), QORVEL_FIELD(StatPenalty))

QORVEL_RECORD(EquipmentStatProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Stat), QORVEL_FIELD(Prob))
QORVEL_RECORD(Equipment_Grade_Enchant_Setting, QORVEL_FIELD(Id), QORVEL_FIELD(GradeString),
              QORVEL_FIELD(GradeLimitCount), QORVEL_FIELD(GradeScrollCount), QORVEL_FIELD(GradeGoldCount),
              QORVEL_FIELD(Resource))
QORVEL_RECORD(DefaultEquipmentData, QORVEL_FIELD(CharacterID), QORVEL_FIELD(Weapon), QORVEL_FIELD(Armor),
              QORVEL_FIELD(BookMark), QORVEL_FIELD(Accessory))
QORVEL_RECORD(TranscendenceProbData, QORVEL_FIELD(TranscendenceLevel), QORVEL_FIELD(IsSafe), QORVEL_FIELD(BasicPercent))

QORVEL_RECORD(EventCommonSettingsData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Positive, Description),
              QORVEL_ENUM_FIELD(EventType, Description), QORVEL_FIELD(DialogSettingButton1),
              QORVEL_FIELD(DialogSettingButton2), QORVEL_FIELD(DialogSettingButton3), QORVEL_FIELD(EventTitle),
              QORVEL_FIELD(EventDesc), QORVEL_FIELD(Image))
QORVEL_RECORD(EventFunctionSettingsData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Setting, Description))
QORVEL_RECORD(EventLevelInfoData, QORVEL_FIELD(Id), QORVEL_FIELD(EventLevel), QORVEL_FIELD(Prob))

QORVEL_RECORD(GemDisassembleData, QORVEL_FIELD(Id), QORVEL_FIELD(Reward))

QORVEL_RECORD(GlobalData, QORVEL_FIELD(Id), QORVEL_FIELD(Value))

QORVEL_RECORD(InventoryOptionsData, QORVEL_FIELD(InventoryMaxSlotCount), QORVEL_FIELD(InventoryDefaultSlotCount),
              QORVEL_FIELD(SlotIncreaseCount), QORVEL_FIELD(UpgradeMaterial))

QORVEL_RECORD(UserLevelData, QORVEL_FIELD(Level), QORVEL_FIELD(Exp))
QORVEL_RECORD(ContentsUnlockData, QORVEL_FIELD(Id), QORVEL_FIELD(UnlockLevel))
QORVEL_RECORD(LobbyInfoData, QORVEL_FIELD(Id), QORVEL_FIELD(NameString), QORVEL_FIELD(UnlockString),
              QORVEL_FIELD(UnlockLevel))
QORVEL_RECORD(TutorialData, QORVEL_FIELD(Id), QORVEL_FIELD(Prefab))
QORVEL_RECORD(NotchMarginData, QORVEL_FIELD(width), QORVEL_FIELD(height), QORVEL_FIELD(margin1), QORVEL_FIELD(margin2))

QORVEL_RECORD(MissionData, QORVEL_FIELD(Id), QORVEL_FIELD(Name), QORVEL_FIELD(Desc),
              QORVEL_ENUM_FIELD(Goal, Description), QORVEL_ENUM_FIELD(Category, Description), QORVEL_FIELD(Reset),
              QORVEL_FIELD(GoalCount), QORVEL_FIELD(Identity), QORVEL_FIELD(Precedence), QORVEL_FIELD(Reward),
              QORVEL_FIELD(CompletePoint), QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime), QORVEL_FIELD(GroupId),
              QORVEL_FIELD(UnlockUserLevel), QORVEL_FIELD(C_value))
QORVEL_RECORD(MissionCategoryData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Type, Description), QORVEL_FIELD(Reset))
QORVEL_RECORD(CategoryMissionData, QORVEL_FIELD(Id), QORVEL_FIELD(Name), QORVEL_FIELD(Desc),
              QORVEL_ENUM_FIELD(Category, Description), QORVEL_FIELD(Percent), QORVEL_FIELD(Reward))

QORVEL_RECORD(MonsterData, QORVEL_FIELD(Id), QORVEL_FIELD(MinHp), QORVEL_FIELD(MaxHp), QORVEL_FIELD(Cognition),
              QORVEL_FIELD(Name), QORVEL_FIELD(Desc), QORVEL_FIELD(Sprite), QORVEL_FIELD(Prepare),
              QORVEL_FIELD(Behavior), QORVEL_FIELD(Special), QORVEL_FIELD(Group), QORVEL_FIELD(Species),
              QORVEL_ENUM_FIELD(Type, Description))
QORVEL_RECORD(MonsterDetailData, QORVEL_FIELD(Id), QORVEL_FIELD(Level), QORVEL_FIELD(Pivot1), QORVEL_FIELD(Pivot2),
              QORVEL_FIELD(Pivot3))
QORVEL_RECORD(SpeciesData, QORVEL_FIELD(Id), QORVEL_FIELD(Type), QORVEL_FIELD(NameString))

QORVEL_RECORD(MultiPlayMatchingSetting, QORVEL_FIELD(DefaultScore), QORVEL_FIELD(ResetValue), QORVEL_FIELD(Up),
              QORVEL_FIELD(Down))

QORVEL_RECORD(MultiPlayRewardPoint, QORVEL_FIELD(Ranking), QORVEL_FIELD(Point))

QORVEL_RECORD(MultiplaySeasonLevelData, QORVEL_FIELD(Level), QORVEL_FIELD(Exp), QORVEL_FIELD(Attack),
              QORVEL_FIELD(Defence), QORVEL_FIELD(Health), QORVEL_FIELD(Luck))

QORVEL_RECORD(RandomboxProbData, QORVEL_FIELD(ID), QORVEL_FIELD(Reward), QORVEL_FIELD(Prob))

QORVEL_RECORD(Reward, QORVEL_FIELD(Id), QORVEL_FIELD(SkillCardId))
QORVEL_RECORD(BadgeRewardProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Min), QORVEL_FIELD(Max), QORVEL_FIELD(Prob))
QORVEL_RECORD(ItemRewardProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Prob))
QORVEL_RECORD(EquipmentCardProbData, QORVEL_FIELD(Id), QORVEL_FIELD(SkillCardID), QORVEL_FIELD(Prob),
              QORVEL_FIELD(ActiveCondition))
QORVEL_RECORD(CardProbData, QORVEL_FIELD(Id), QORVEL_FIELD(CardId), QORVEL_FIELD(Price), QORVEL_FIELD(Default_Prob),
              QORVEL_FIELD(Max_Prob), QORVEL_FIELD(stage_value))
QORVEL_RECORD(InstanceBuffProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Prob))
QORVEL_RECORD(RewardProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Reward), QORVEL_FIELD(Prob))
QORVEL_RECORD(CardRemoveRateData, QORVEL_FIELD(Id), QORVEL_FIELD(Prob_Default), QORVEL_FIELD(Prob_Max),
              QORVEL_FIELD(LuckValue))
QORVEL_RECORD(CardRewardProbData, QORVEL_FIELD(Id), QORVEL_FIELD(CardId), QORVEL_FIELD(Prob))
QORVEL_RECORD(InstanceBuffGradeProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Connected_prob), QORVEL_FIELD(Prob_default),
              QORVEL_FIELD(Prob_max), QORVEL_FIELD(LuckValue))
QORVEL_RECORD(MedicalKitRateData, QORVEL_FIELD(Id), QORVEL_FIELD(Kit_Id), QORVEL_FIELD(Prob_Default),
              QORVEL_FIELD(Prob_Max), QORVEL_FIELD(LuckValue))

} // namespace Qorvel

// This is the second record declared at global scope, so the namespace is closed again around its
// table. Every finishing place is a column of its own: First to Twelfth make twelve entries, and
// Retire follows as a thirteenth value that stands for no place. Supporting another place would
// take a new member in the struct as well as a new entry here. Reward is the row's string member,
// not the struct Qorvel::Reward, which has its own table above.
QORVEL_RECORD(RewardRankProbData, QORVEL_FIELD(Id), QORVEL_FIELD(Reward), QORVEL_FIELD(First), QORVEL_FIELD(Second),
              QORVEL_FIELD(Third), QORVEL_FIELD(Fourth), QORVEL_FIELD(Fifth), QORVEL_FIELD(Sixth),
              QORVEL_FIELD(Seventh), QORVEL_FIELD(Eighth), QORVEL_FIELD(Ninth), QORVEL_FIELD(Tenth),
              QORVEL_FIELD(Eleventh), QORVEL_FIELD(Twelfth), QORVEL_FIELD(Retire))

namespace Qorvel {

// The remaining records are in namespace Qorvel again. SkillData has both Type and skillType, two
// separate keys: Type is a plain field, while skillType is an enum written with QORVEL_ENUM_FIELD.
// Numbered columns are listed one by one, SkillExprGrade_1 to SkillExprGrade_3 and Equipment1 to
// Equipment10, so a further column needs its own entry. TranscendenceLevelSettingData shares
// TranscendenceLevel and BasicPercent with TranscendenceProbData above, but they are different
// records: only the latter has IsSafe, and only the former has Materials, AddExp and AddMaterials.
QORVEL_RECORD(RiftRewardProb, QORVEL_FIELD(Id), QORVEL_FIELD(Reward), QORVEL_FIELD(Prob))

QORVEL_RECORD(MedicalKitSettingData, QORVEL_FIELD(Id), QORVEL_FIELD(Value))
QORVEL_RECORD(BattleRestartData, QORVEL_FIELD(Id), QORVEL_FIELD(SingleCount), QORVEL_FIELD(MultiCount),
              QORVEL_FIELD(NeedItem1), QORVEL_FIELD(NeedItem2), QORVEL_FIELD(AdId))
QORVEL_RECORD(ScoreInfoData, QORVEL_FIELD(Id), QORVEL_FIELD(StringKey), QORVEL_FIELD(Value))
QORVEL_RECORD(StatisticData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Type, Description),
              QORVEL_ENUM_FIELD(RecordType, Description), QORVEL_ENUM_FIELD(UpdateType, Description))

QORVEL_RECORD(ShopData, QORVEL_FIELD(Id), QORVEL_FIELD(Name), QORVEL_FIELD(Desc),
              QORVEL_ENUM_FIELD(Category, Description), QORVEL_FIELD(Resource), QORVEL_FIELD(Currency),
              QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime), QORVEL_FIELD(Reward), QORVEL_FIELD(AdId))
QORVEL_RECORD(ShopGachaData, QORVEL_FIELD(Id), QORVEL_ENUM_FIELD(Category, Description), QORVEL_FIELD(Group),
              QORVEL_FIELD(Name), QORVEL_FIELD(Desc), QORVEL_FIELD(Currency), QORVEL_FIELD(Resource),
              QORVEL_FIELD(StartTime), QORVEL_FIELD(EndTime), QORVEL_FIELD(Count), QORVEL_FIELD(RewardProb),
              QORVEL_FIELD(Season), QORVEL_FIELD(AdId))
QORVEL_RECORD(ShopBattlePassData, QORVEL_FIELD(Currency))

QORVEL_RECORD(SkillData, QORVEL_FIELD(Id), QORVEL_FIELD(Type), QORVEL_FIELD(BG), QORVEL_FIELD(CharacterId),
              QORVEL_ENUM_FIELD(Command, Description), QORVEL_ENUM_FIELD(skillType, Description),
              QORVEL_FIELD(EquipmentID), QORVEL_FIELD(Grade), QORVEL_FIELD(EnchantID), QORVEL_FIELD(Cost),
              QORVEL_FIELD(SkillExprGrade_1), QORVEL_FIELD(SkillExprGrade_2), QORVEL_FIELD(SkillExprGrade_3),
              QORVEL_FIELD(Symbol))

QORVEL_RECORD(SocketPercentSettingData, QORVEL_FIELD(Id), QORVEL_FIELD(Equipment1), QORVEL_FIELD(Equipment2),
              QORVEL_FIELD(Equipment3), QORVEL_FIELD(Equipment4), QORVEL_FIELD(Equipment5), QORVEL_FIELD(Equipment6),
              QORVEL_FIELD(Equipment7), QORVEL_FIELD(Equipment8), QORVEL_FIELD(Equipment9), QORVEL_FIELD(Equipment10))

QORVEL_RECORD(StringData, QORVEL_FIELD(Id), QORVEL_FIELD(Value))

QORVEL_RECORD(TranscendenceLevelSettingData, QORVEL_FIELD(TranscendenceLevel), QORVEL_FIELD(BasicPercent),
              QORVEL_FIELD(Materials), QORVEL_FIELD(AddExp), QORVEL_FIELD(AddMaterials))

QORVEL_RECORD(UpgradeMaterialInfoData, QORVEL_FIELD(Id), QORVEL_FIELD(GemSettingMaterial),
              QORVEL_FIELD(GemReleaseMaterial), QORVEL_FIELD(SocketAddMaterial), QORVEL_FIELD(DisassembleMaterial))

} // namespace Qorvel
