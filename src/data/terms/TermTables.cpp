// The field tables of the records declared in this folder's headers: the wire keys, in order.

#include "data/terms/ChapterTerms.h"
#include "data/terms/EnemyBehaviour.h"
#include "data/terms/EventTerms.h"
#include "data/terms/SkillTerms.h"
#include "engine/record/Record.h"

namespace Qorvel {

// The last argument of an enum field chooses the form in which the enum travels: its description
// text here, the member name for skill terms and enemy conditions, the number for a button
// action's Type. The keys are the C++ field names as spelled, so renaming a member in its header
// also changes the message, and both ends have to change together. A field added to a struct needs
// an entry in its table before it can travel.
QORVEL_RECORD(ChapterOpenConditionParseData, QORVEL_ENUM_FIELD(chapterOpenConditionType, Description),
              QORVEL_FIELD(value))
QORVEL_RECORD(StageTypeRewardProbParseData, QORVEL_FIELD(Badge), QORVEL_FIELD(Card), QORVEL_FIELD(InstanceBuffProb),
              QORVEL_FIELD(RemoveCardRate), QORVEL_FIELD(EquipmentCardRate), QORVEL_FIELD(MedicalKitRate))
QORVEL_RECORD(StageRewardInfoParseData, QORVEL_FIELD(Normal), QORVEL_FIELD(Elite), QORVEL_FIELD(Boss),
              QORVEL_FIELD(Card), QORVEL_FIELD(EtcItem), QORVEL_FIELD(StartPointBuff), QORVEL_FIELD(StartPointProb),
              QORVEL_FIELD(VendingMachine), QORVEL_FIELD(StartPointAd), QORVEL_FIELD(VendingMachineAd),
              QORVEL_FIELD(EventSkipAd), QORVEL_FIELD(RestAreaAd))
QORVEL_RECORD(StageSettingOptionsParseData, QORVEL_FIELD(EliteProbInitNumber), QORVEL_FIELD(EliteProbAddNumber),
              QORVEL_FIELD(EventProbInitNumber), QORVEL_FIELD(EventProbAddNumber), QORVEL_FIELD(NormalProbInitNumber),
              QORVEL_FIELD(CookProbInitNumber), QORVEL_FIELD(CookProbAddNumber), QORVEL_FIELD(RandomBlockCount))
QORVEL_RECORD(StageSetProbParseData, QORVEL_FIELD(Stage), QORVEL_FIELD(Event), QORVEL_FIELD(AbnormalProb))
QORVEL_RECORD(ChapterRewardParseData, QORVEL_FIELD(FirstClear), QORVEL_FIELD(NormalClear), QORVEL_FIELD(GameOver))
QORVEL_RECORD(ChapterTypeRewardProbData, QORVEL_FIELD(ReinforeceScroll), QORVEL_FIELD(UpgradeScroll),
              QORVEL_FIELD(Equipment), QORVEL_FIELD(Badge), QORVEL_FIELD(Cash))

QORVEL_RECORD(EnemyBehaviourCondition, QORVEL_ENUM_FIELD(EnemyBehaviourConditionType, Name), QORVEL_FIELD(Conditions))
QORVEL_RECORD(Enemy_Behaviour, QORVEL_FIELD(index), QORVEL_FIELD(Conditions), QORVEL_FIELD(Effects),
              QORVEL_FIELD(Targets), QORVEL_FIELD(Intention), QORVEL_FIELD(FXResource))

QORVEL_RECORD(EventButtonAction, QORVEL_ENUM_FIELD(Type, Number), QORVEL_FIELD(Options))
QORVEL_RECORD(EventCondition, QORVEL_FIELD(Type), QORVEL_FIELD(Options))
QORVEL_RECORD(EventButtonSettingParseData, QORVEL_FIELD(TitleStringkey), QORVEL_FIELD(Stringkey), QORVEL_FIELD(Actions),
              QORVEL_FIELD(ChangeDescStringKey), QORVEL_FIELD(ChangeBtnTitleStringKey),
              QORVEL_FIELD(ChangeBtnStringKey), QORVEL_FIELD(EventConditions))

QORVEL_RECORD(SkillEffect, QORVEL_ENUM_FIELD(EffectType, Name), QORVEL_FIELD(Effects))
QORVEL_RECORD(SkillTarget, QORVEL_ENUM_FIELD(TargetType, Name), QORVEL_FIELD(Targets))
QORVEL_RECORD(SkillCondition, QORVEL_ENUM_FIELD(ConditionType, Name), QORVEL_FIELD(Conditions))
QORVEL_RECORD(SkillOption, QORVEL_ENUM_FIELD(SkillOptionType, Name), QORVEL_FIELD(Options))
QORVEL_RECORD(Skill_DetailInfo, QORVEL_FIELD(SkillId), QORVEL_FIELD(Effects), QORVEL_FIELD(Targets),
              QORVEL_FIELD(Conditions), QORVEL_FIELD(Options), QORVEL_FIELD(FXResource), QORVEL_FIELD(Typography))

} // namespace Qorvel
