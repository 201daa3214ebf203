// Golden JSON of request bodies as the client writes them, and replies as the server sends them, filled
// through the envelope and the class registry the way the dispatcher fills them.

#include "net/MessageJson.h"
#include "net/messages/BattleMessages.h"
#include "net/messages/ChapterRunMessages.h"
#include "net/messages/EquipmentMessages.h"
#include "net/messages/LobbyMessages.h"
#include "net/messages/MultiplayerMessages.h"
#include "net/messages/NoticesMessages.h"
#include "net/messages/SignInMessages.h"
#include "net/messages/StationsMessages.h"

#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace Qorvel;
namespace Reply = Qorvel::LocalResponse;

// ---- Bodies

struct BodyCase {
    // Becomes the GoogleTest parameter name, so it has to be unique in its list and made of
    // letters, digits and underscores only.
    std::string Name;
    // Kept as a function so that the body is built and encoded while its test runs, not while the
    // list of cases is put together.
    std::function<std::string()> Encode;
    // The complete text, compared character by character: key order, null against an empty string,
    // and the absence of spaces all count.
    std::string Expected;
};

// T cannot be deduced from a lambda passed to a std::function parameter, so each case names it, as
// in Body<GameStart>. The returned function holds its own copy of fill and can outlive the call.
template <class T> std::function<std::string()> Body(std::function<void(T&)> fill) {
    return [fill] {
        // Starts from a default object on each call, so whatever fill leaves alone appears in the
        // expected text with its default. That is how the cases pin the defaults too.
        T body;
        fill(body);
        return EncodeBody(body);
    };
}

std::vector<BodyCase> BodyCases() {
    return {
        {"GameStartCarriesItsIdAndTheClientFields", Body<GameStart>([](GameStart& b) {
             // Enums in a body are written as their numbers: GooglePlay and EN both come out as 1.
             // The case after this one shows Store::None going out as -1, a value that is sent and
             // not left out.
             b.MCC = 450;
             b.Store = Define::Store::GooglePlay;
             b.OS = 11;
             b.UDID = "device-1";
             b.LangType = Define::LangType::EN;
         }),
         R"({"Id":"Qorvel.GameStart","MCC":450,"Store":1,"OS":11,"UDID":"device-1","LangType":1})"},
        {"DeveloperGameStartSendsStoreMinusOne", Body<GameStart>([](GameStart& b) { b.Store = Define::Store::None; }),
         R"({"Id":"Qorvel.GameStart","MCC":0,"Store":-1,"OS":0,"UDID":"","LangType":0})"},
        {"GuestAuthenticateHasANullIdToken", Body<Authenticate>([](Authenticate& b) {
             // IdToken is left unset here and is written as null; the key does not disappear. MCC
             // and LangType are not touched either and show their default of 0.
             b.ProviderId = "guest";
             b.ProviderUid = "device-1";
             b.FcmToken = "fcm-1";
             b.Store = Define::Store::GooglePlay;
             b.OS = 11;
             b.UDID = "device-1";
         }),
         R"({"Id":"Qorvel.Authenticate","ProviderId":"guest","ProviderUid":"device-1","IdToken":null,)"
         R"("FcmToken":"fcm-1","MCC":0,"Store":1,"OS":11,"UDID":"device-1","LangType":0})"},
        {"EmptyIdTokenStaysEmpty", Body<LinkProvider>([](LinkProvider& b) {
             b.ProviderId = "firebase";
             // Set to an empty string, which must stay apart from unset: here the text says "", in
             // the guest case null. ProviderUid is not touched and comes out as "" because it is a
             // plain string.
             b.IdToken = "";
         }),
         R"({"Id":"Qorvel.LinkProvider","ProviderId":"firebase","ProviderUid":"","IdToken":""})"},
        {"RequestIngameInfoBodyIsAnEmptyBattleStart", Body<BattleStart>([](BattleStart&) {}),
         R"({"Id":"Qorvel.BattleStart","StageID":0,"ChapterID":0})"},
        {"UseSkillCardWithoutTargetHasPivotZero", Body<UseSkillCard>([](UseSkillCard& b) { b.skillCardIndex = 17; }),
         R"({"Id":"Qorvel.UseSkillCard","triggerIndex":0,"skillCardIndex":17,"targetPivot":0})"},
        {"DiscardSelectCardListsInstanceIds", Body<DiscardSelectCard>([](DiscardSelectCard& b) {
             // The selection travels as a plain array of numbers in the order given, and the -1
             // below is written unchanged.
             b.SelectIndex = {3, 9};
             b.UseSkillInstanceId = -1;
         }),
         R"({"Id":"Qorvel.DiscardSelectCard","SelectIndex":[3,9],"UseSkillInstanceId":-1})"},
        {"EventRemoveCardSendsItsTypeAsANumber", Body<EventRemoveCard>([](EventRemoveCard& b) {
             // The enum member is written as 5. The reply case for EventRemoveCard reads the same
             // 5 back, so both directions depend on that one number.
             b.StageEventType = StageEventType::RemoveCard_SelectType;
             b.selectInstanceID = 12;
         }),
         R"({"Id":"Qorvel.EventRemoveCard","StageEventType":5,"selectInstanceID":12})"},
        {"CardShopRefreshFromTheItemTab", Body<CardShopRefresh>([](CardShopRefresh& b) { b.Type = RefreshType::Item; }),
         R"({"Id":"Qorvel.CardShopRefresh","Type":1})"},
        {"ClearingTheSeasonSlot", Body<EquipmentSet>([](EquipmentSet& b) {
             // The slot goes out as 4. The index of -1 is what empties the slot, so it has to be
             // sent as it is and not be treated as unset.
             b.SlotType = EquipmentSlotType::Season;
             b.Index = -1;
         }),
         R"({"Id":"Qorvel.EquipmentSet","SlotType":4,"Index":-1})"},
        {"UseItemSendsItsTypeAsANumber", Body<UseItem>([](UseItem& b) {
             // The item kind is written as 4 and not by its member name.
             b.Type = Define::ITEM_TYPE::ITEM_TYPE_GEM;
             b.ItemId = "gem_01";
             b.Value = 3;
         }),
         R"({"Id":"Qorvel.UseItem","Type":4,"ItemId":"gem_01","Value":3})"},
        {"MailIdsAre64Bit", Body<MailIdList>([](MailIdList& b) {
             // The first id is 2^53 + 1. Passing through a double would turn it into
             // 9007199254740992, which is another mail. The ids are written as bare numbers, not
             // as quoted text.
             b.MailIds = {9007199254740993, 1};
         }),
         R"({"Id":"Qorvel.MailIdList","MailIds":[9007199254740993,1]})"},
        {"FriendlyRoomIdTravelsAsNull", Body<FriendlyGameCancel>([](FriendlyGameCancel&) {}),
         R"({"Id":"Qorvel.FriendlyGameCancel","RoomId":null})"},
        {"AddCookKeepsItsSpelling", Body<AddCook>([](AddCook& b) { b.instnaceBuffID = "cook_07"; }),
         R"({"Id":"Qorvel.AddCook","instnaceBuffID":"cook_07"})"},
        {"ChangetStageKeepsItsSpelling", Body<ChangetStage>([](ChangetStage& b) {
             // StageType::Event is written as 5, while Value is a string field and keeps its
             // quotes although it holds only digits.
             b.StageType = StageType::Event;
             b.Value = "9001";
         }),
         R"({"Id":"Qorvel.ChangetStage","StageType":5,"Value":"9001"})"},
        {"SetCognitionKeepsItsSpelling", Body<SetCognition>([](SetCognition& b) { b.Cogntion = 2; }),
         R"({"Id":"Qorvel.SetCognition","Cogntion":2})"},
        {"CrcTableHoldsUnsigned32BitValues", Body<MasterData>([](MasterData& b) {
             // 4294967295 is the largest unsigned 32-bit value; a signed field would show it as
             // -1. Skill is inserted first and also written first, so the map keeps insertion
             // order, where a sorted one would put Buff in front.
             b.CrcTable.insert_or_assign("Skill", 4294967295U);
             b.CrcTable.insert_or_assign("Buff", 0U);
         }),
         R"({"Id":"Qorvel.MasterData","CrcTable":{"Skill":4294967295,"Buff":0}})"},
        {"RequestNamespaceIsPartOfTheId", Body<Request::AuthCheck>([](Request::AuthCheck& b) { b.Token = "t"; }),
         R"({"Id":"Qorvel.Request.AuthCheck","Token":"t"})"},
        {"AdminNamespaceIsPartOfTheId",
         Body<Admin::Request::DisconnectUser>([](Admin::Request::DisconnectUser& b) { b.UserId = "42"; }),
         R"({"Id":"Qorvel.Admin.Request.DisconnectUser","UserId":"42"})"},
    };
}

class BodyGolden : public ::testing::TestWithParam<BodyCase> {};

TEST_P(BodyGolden, IsWrittenExactly) {
    // Compares text with text instead of parsed JSON, because parsing would hide a change in key
    // order or number format.
    EXPECT_EQ(GetParam().Encode(), GetParam().Expected);
}

// ValuesIn copies the cases, so the temporary list returned by BodyCases may go away afterwards.
INSTANTIATE_TEST_SUITE_P(Messages, BodyGolden, ::testing::ValuesIn(BodyCases()),
                         [](const ::testing::TestParamInfo<BodyCase>& info) { return info.param.Name; });

// ---- Replies

// The reply as the dispatcher sees it: the envelope, then the class it names filled from its payload keys.
template <class T> std::unique_ptr<T> Dispatched(std::string_view text) {
    // Runs the same two steps as the batch test does: the envelope is decoded first, then the
    // class named by its Id is filled.
    engine::Result<ResponseHeader> envelope = DecodeEnvelope(text);
    if (!envelope) {
        // The ASSERT macros need a function returning void, so the failure is recorded by hand and
        // null is returned. Recording does not stop the caller, which therefore asserts the
        // pointer before using it.
        ADD_FAILURE() << envelope.ErrorText();
        return nullptr;
    }
    std::unique_ptr<ResponseHeader> message = FillMessage(envelope.Value());
    // Gives null for an empty result as well as for an object of another class. The message keeps
    // its owner until the check has passed, so the early return still frees it.
    auto* typed = dynamic_cast<T*>(message.get());
    if (!typed) {
        ADD_FAILURE() << "not filled as " << T::ClassId;
        return nullptr;
    }
    // Ownership passes from the base pointer to the typed one. Without the release both would
    // delete the same object.
    message.release();
    return std::unique_ptr<T>(typed);
}

struct ReplyCase {
    std::string Name;
    // Returns void, so the ASSERT macros can be used inside. A failed ASSERT leaves only this
    // function, which is the whole test body here.
    std::function<void()> Check;
};

// Every case holds its own JSON text and checks, and none shares state with another, so they can
// run alone and in any order.
std::vector<ReplyCase> ReplyCases() {
    return {
        {"GetSkillConditionWithoutEquipmentListHasFiveZeros",
         [] {
             // EquipmentList is not in the text, so the five zeros come from the class itself. The
             // cost keys are JSON strings turned into integers. "12" stands before "3" in the text
             // and stays first, whereas a map sorted by number would begin with 3.
             auto m = Dispatched<Reply::GetSkillCondition>(
                 R"({"Id":"Qorvel.LocalResponse.GetSkillCondition","skillCostMap":{"12":1,"3":0},"DiscardMinCount":0})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->EquipmentList, (std::vector<std::int64_t>{0, 0, 0, 0, 0}));
             ASSERT_EQ(m->skillCostMap.size(), 2U);
             EXPECT_EQ(m->skillCostMap.begin()->first, 12); // server order
             EXPECT_TRUE(m->HandCardList.empty());
         }},
        {"GivenEquipmentListReplacesTheZeros",
         [] {
             // Three values are given and the result has three. Reading replaces the default list;
             // had it only overwritten the leading elements, two of the five zeros would be left
             // at the end.
             auto m = Dispatched<Reply::GetSkillCondition>(
                 R"({"Id":"Qorvel.LocalResponse.GetSkillCondition","EquipmentList":[9007199254740993,0,5]})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->EquipmentList, (std::vector<std::int64_t>{9007199254740993, 0, 5}));
         }},
        {"ClearChapterWithoutScoreInfoHasElevenZeros",
         [] {
             auto m =
                 Dispatched<Reply::ClearChapter>(R"({"Id":"Qorvel.LocalResponse.ClearChapter","isHighScore":true})");
             ASSERT_TRUE(m);
             // The parentheses matter: this is eleven zeros, while braces would make a list of the
             // two numbers 11 and 0.
             EXPECT_EQ(m->ScoreInfo, std::vector<int>(11, 0));
             EXPECT_TRUE(m->isHighScore);
             // Records that are not in the text stay empty optionals, so a reader can tell "not
             // sent" from a record full of defaults.
             EXPECT_FALSE(m->Reward.has_value());
             EXPECT_FALSE(m->ItemList.has_value());
         }},
        {"GameOverWithoutScoreInfoHasElevenZeros",
         [] {
             auto m = Dispatched<Reply::GameOver>(R"({"Id":"Qorvel.LocalResponse.GameOver","GiveUp":true})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->ScoreInfo, std::vector<int>(11, 0));
             EXPECT_TRUE(m->GiveUp);
         }},
        {"RefreshBuffKeysByMemberNameInServerOrder",
         [] {
             // Map keys are the names of enum members, unlike the numbers used for enum fields in
             // bodies. Weak comes first in the text, and the checks walk the map from begin() to
             // see that this order is kept.
             auto m = Dispatched<Reply::RefreshBuff>(
                 R"({"Id":"Qorvel.LocalResponse.RefreshBuff","buffMap":{"Weak":{"BuffId":"Weak","TurnCount":2},)"
                 R"("Power":{"BuffId":"Power","TurnCount":1}},"targetPlayer":{"_Index":2},"triggerPlayerIndex":0})");
             ASSERT_TRUE(m);
             ASSERT_TRUE(m->buffMap.has_value());
             ASSERT_EQ(m->buffMap->size(), 2U);
             auto it = m->buffMap->begin();
             EXPECT_EQ(it->first, BuffId::Weak);
             EXPECT_EQ(it->second.TurnCount, 2);
             EXPECT_EQ((++it)->first, BuffId::Power);
             ASSERT_TRUE(m->targetPlayer.has_value());
             EXPECT_EQ(m->targetPlayer->_Index, 2);
             const nlohmann::ordered_json written = engine::ToJson(*m);
             // Writing turns the key back into its member name and keeps the order, so a round
             // trip does not rearrange the buffs.
             EXPECT_EQ(written["buffMap"].begin().key(), "Weak");
         }},
        {"RefreshBuffWithoutMapHasNone",
         [] {
             auto m = Dispatched<Reply::RefreshBuff>(R"({"Id":"Qorvel.LocalResponse.RefreshBuff"})");
             ASSERT_TRUE(m);
             // No map at all is different from an empty one, so code using buffMap has to test the
             // optional before it looks inside.
             EXPECT_FALSE(m->buffMap.has_value());
             EXPECT_FALSE(m->targetPlayer.has_value());
         }},
        {"ClearStageIngameRewardListKeyedByKindWithRawValues",
         [] {
             // Keys are read by member name, while State is read from the number 20. The lists
             // keep their raw JSON values, text for Card and a number for MedicalKit, so whoever
             // uses them must know what each kind holds.
             auto m = Dispatched<Reply::ClearStageIngame>(
                 R"({"Id":"Qorvel.LocalResponse.ClearStageIngame","RewardList":{"Card":["skill_1","skill_2"],)"
                 R"("MedicalKit":[30]},"State":20,"NextStageId":104,"ReceiveRewBadge":false})");
             ASSERT_TRUE(m);
             ASSERT_EQ(m->RewardList.size(), 2U);
             auto it = m->RewardList.begin();
             EXPECT_EQ(it->first, RewardTypes::Card);
             EXPECT_EQ(it->second, (Qorvel::Messages::EventParamList{"skill_1", "skill_2"}));
             ++it;
             EXPECT_EQ(it->first, RewardTypes::MedicalKit);
             EXPECT_EQ(it->second, (Qorvel::Messages::EventParamList{30}));
             EXPECT_EQ(m->State, Define::UserState::IsChapter);
             EXPECT_EQ(m->NextStageId, 104);
             EXPECT_FALSE(m->instanceBuffList.has_value());
             EXPECT_FALSE(m->StageClearSecs.has_value());
         }},
        {"AllLowerCasePayloadKeyStillFills",
         [] {
             // Keys are matched without regard to case: completeable fills Completeable, MANA
             // fills mana and turncount fills turnCount. Two fields of one class must therefore
             // not differ in case alone.
             auto m = Dispatched<Reply::NtfMission>(R"({"Id":"Qorvel.LocalResponse.NtfMission","completeable":true})");
             ASSERT_TRUE(m);
             EXPECT_TRUE(m->Completeable);
             auto turn =
                 Dispatched<Reply::GiveTurn>(R"({"Id":"Qorvel.LocalResponse.GiveTurn","MANA":3,"turncount":5})");
             ASSERT_TRUE(turn);
             EXPECT_EQ(turn->mana, 3);
             EXPECT_EQ(turn->turnCount, 5);
         }},
        {"GiveTurnIndexKeyBeginsWithAnUnderscore",
         [] {
             // The underscore is part of the key, so _index is not the same as index even though
             // case is ignored.
             auto m = Dispatched<Reply::GiveTurn>(
                 R"({"Id":"Qorvel.LocalResponse.GiveTurn","mana":3,"_index":2,"turnCount":4})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->_index, 2);
             // Writing a reply adds the envelope fields in front of the payload although the text
             // had neither. ResultCode is written by name, ErrorMessage as null.
             EXPECT_EQ(engine::ToJsonText(*m), R"({"Id":"Qorvel.LocalResponse.GiveTurn","ResultCode":"Success",)"
                                               R"("ErrorMessage":null,"mana":3,"_index":2,"turnCount":4})");
         }},
        {"OddlySpelledNamesAndKeysAreKept",
         [] {
             // A non-null result is all that is needed: the odd id was found in the registry and
             // its class was filled.
             EXPECT_TRUE(
                 Dispatched<Reply::ActivceEnemyBehaviour>(R"({"Id":"Qorvel.LocalResponse.ActivceEnemyBehaviour"})"));
             auto season = Dispatched<Reply::MultiplaySeasonInfo>(
                 R"({"Id":"Qorvel.LocalResponse.MultiplaySeasonInfo","MultplayGameInfoList":[{},{}],"SeasonId":3})");
             // Two empty objects still make two elements, each filled with defaults.
             ASSERT_TRUE(season);
             EXPECT_EQ(season->MultplayGameInfoList.size(), 2U);
             auto vanish = Dispatched<Reply::RefreshVanishList>(
                 R"({"Id":"Qorvel.LocalResponse.RefreshVanishList","VanishList":[{"InstanceId":4}]})");
             ASSERT_TRUE(vanish);
             ASSERT_EQ(vanish->VanishList.size(), 1U);
             EXPECT_EQ(vanish->VanishList[0].InstanceId, 4);
             auto cook = Dispatched<Reply::AddCook>(
                 R"({"Id":"Qorvel.LocalResponse.AddCook","userInstanceBuff":{"index":3,"InstanceBuffId":"cook_07"}})");
             ASSERT_TRUE(cook);
             EXPECT_EQ(cook->userInstanceBuff.InstanceBuffId, "cook_07");
             // The nested userStage has an Id of its own; the message is still looked up by the
             // outer one.
             auto reroll = Dispatched<Reply::StageReroll>(
                 R"({"Id":"Qorvel.LocalResponse.StageReroll","userStage":{"Id":7},"RemainBadge":12})");
             ASSERT_TRUE(reroll);
             EXPECT_EQ(reroll->RemainBadge, 12);
         }},
        {"GetBattleDataKeepsANullMonsterAsNone",
         [] {
             // A null in the list keeps its place as an empty optional. The third entry therefore
             // stays at index 2 with _Pivot 3, and positions can still be used to tell the
             // monsters apart. Code walking this list has to test each element.
             auto m = Dispatched<Reply::GetBattleData>(
                 R"({"Id":"Qorvel.LocalResponse.GetBattleData","ChapterId":2,"EnemyPlayerInfo":[{"_Index":1,"_Pivot":1},)"
                 R"(null,{"_Index":3,"_Pivot":3}],"OptionInfo":{"EOT_HP_INCREASE_SPECIES":{"Beast":10}},"IngameBadge":40})");
             ASSERT_TRUE(m);
             ASSERT_TRUE(m->EnemyPlayerInfo.has_value());
             ASSERT_EQ(m->EnemyPlayerInfo->size(), 3U);
             EXPECT_TRUE((*m->EnemyPlayerInfo)[0].has_value());
             EXPECT_FALSE((*m->EnemyPlayerInfo)[1].has_value());
             EXPECT_EQ((*m->EnemyPlayerInfo)[2]->_Pivot, 3);
             EXPECT_FALSE(m->Stage.has_value());
             EXPECT_FALSE(m->MyPlayerInfo.has_value());
             ASSERT_EQ(m->OptionInfo.size(), 1U);
             // Option kinds are again read by their member name.
             EXPECT_EQ(m->OptionInfo.begin()->first, EquipmentOptionType::EOT_HP_INCREASE_SPECIES);
             EXPECT_TRUE(m->GraveCardList.empty());
         }},
        {"DrawnCardsAreUsableUnlessTheServerSaysNot",
         [] {
             // The first card has no available_Skill key and ends up true; only an explicit false
             // turns it off. A default of false would make all such cards unusable.
             auto m = Dispatched<Reply::DrawCard>(R"({"Id":"Qorvel.LocalResponse.DrawCard","drawCardList":[)"
                                                  R"({"skillUserInfo":{"InstanceId":8}},{"available_Skill":false}]})");
             ASSERT_TRUE(m);
             ASSERT_TRUE(m->drawCardList.has_value());
             ASSERT_EQ(m->drawCardList->size(), 2U);
             EXPECT_EQ((*m->drawCardList)[0].skillUserInfo.InstanceId, 8);
             EXPECT_TRUE((*m->drawCardList)[0].available_Skill);
             EXPECT_FALSE((*m->drawCardList)[1].available_Skill);
             EXPECT_FALSE(
                 Dispatched<Reply::DrawCard>(R"({"Id":"Qorvel.LocalResponse.DrawCard"})")->drawCardList.has_value());
         }},
        {"EventParamsKeyedByEventTypeName",
         [] {
             // One list may mix kinds, as GainCard does with a number followed by two texts. The
             // lists are keyed by the event name and keep the order of the text, so RecoveryHp
             // comes first.
             auto m = Dispatched<Reply::EventButtonSelect>(
                 R"({"Id":"Qorvel.LocalResponse.EventButtonSelect","eventParams":{"RecoveryHp":[55],)"
                 R"("GainCard":[1,"skill_9","skill_3"]},"SelectIndex":1,"finishEvent":[true,false]})");
             ASSERT_TRUE(m);
             ASSERT_EQ(m->eventParams.size(), 2U);
             EXPECT_EQ(m->eventParams.begin()->first, StageEventType::RecoveryHp);
             EXPECT_EQ(m->eventParams.begin()->second, (Qorvel::Messages::EventParamList{55}));
             EXPECT_EQ(m->finishEvent, (std::vector<bool>{true, false}));
         }},
        {"EventRemoveCardReplyReadsItsTypeFromANumber",
         [] {
             // Here the event type is a plain field and arrives as the number 5, while in
             // EventButtonSelect it is a map key and arrives as a name.
             auto m = Dispatched<Reply::EventRemoveCard>(
                 R"({"Id":"Qorvel.LocalResponse.EventRemoveCard","StageEventType":5,)"
                 R"("removeInstanceId":12,"eventParam":[1,"공격"]})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->StageEventType, StageEventType::RemoveCard_SelectType);
             EXPECT_EQ(m->eventParam, (Qorvel::Messages::EventParamList{1, "공격"}));
         }},
        {"NullableRecordsAreNoneWhenNullOrAbsent",
         [] {
             // Covers three forms of the same kind of field: a key that is absent and one that is
             // null both give an empty optional, while an empty object gives a record that is
             // present and holds defaults.
             auto absent =
                 Dispatched<Reply::NicknameUpdate>(R"({"Id":"Qorvel.LocalResponse.NicknameUpdate","Nickname":"a"})");
             ASSERT_TRUE(absent);
             EXPECT_FALSE(absent->ItemResult.has_value());
             auto null = Dispatched<Reply::ChangeCharacter>(
                 R"({"Id":"Qorvel.LocalResponse.ChangeCharacter","ItemResult":null})");
             ASSERT_TRUE(null);
             EXPECT_FALSE(null->ItemResult.has_value());
             auto room = Dispatched<Reply::FriendlyGame>(
                 R"({"Id":"Qorvel.LocalResponse.FriendlyGame","FriendlyGameRoom":null})");
             ASSERT_TRUE(room);
             EXPECT_FALSE(room->FriendlyGameRoom.has_value());
             auto present = Dispatched<Reply::NicknameUpdate>(
                 R"({"Id":"Qorvel.LocalResponse.NicknameUpdate","ItemResult":{},"NicknameChangeCount":2})");
             ASSERT_TRUE(present);
             EXPECT_TRUE(present->ItemResult.has_value());
             EXPECT_EQ(present->NicknameChangeCount, 2);
         }},
        {"AuthenticateExpiresIsNullableAndTheTokenIsRead",
         [] {
             // A null Expires is a valid value and leaves the optional empty.
             auto m = Dispatched<Reply::Authenticate>(
                 R"({"Id":"Qorvel.LocalResponse.Authenticate","AccessToken":"jwt-1","Expires":null,"AccountInfo":{}})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->AccessToken, "jwt-1");
             EXPECT_FALSE(m->Expires.has_value());
             auto dated = Dispatched<Reply::Authenticate>(
                 R"({"Id":"Qorvel.LocalResponse.Authenticate","Expires":"2026-12-28T10:00:00+09:00"})");
             ASSERT_TRUE(dated);
             // Checks only that a time with a zone offset is accepted, not which moment it stands
             // for.
             EXPECT_TRUE(dated->Expires.has_value());
         }},
        {"AuthRefreshTokensAreNeitherReadNorWritten",
         [] {
             // Both tokens are in the text, yet only UserId is taken over. The written form leaves
             // out the two keys entirely.
             auto m = Dispatched<Reply::AuthRefresh>(R"({"Id":"Qorvel.LocalResponse.AuthRefresh","UserId":"77",)"
                                                     R"("AccessToken":{"Token":"a"},"RefreshToken":{"Token":"r"}})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->UserId, "77");
             EXPECT_EQ(
                 engine::ToJsonText(*m),
                 R"({"Id":"Qorvel.LocalResponse.AuthRefresh","ResultCode":"Success","ErrorMessage":null,"UserId":"77"})");
             // The token is compared with a fresh UserToken through their JSON text, which shows
             // that nothing from the reply reached the member.
             EXPECT_EQ(engine::ToJsonText(m->AccessToken), engine::ToJsonText(UserToken{}));
             EXPECT_EQ(engine::ToJsonText(m->RefreshToken), engine::ToJsonText(UserToken{}));
         }},
        {"MasterDataBytesTravelAsBase64AndCrcsAsUnsigned32Bit",
         [] {
             // Each table arrives as Base64 text and is kept as bytes. The empty text is a valid
             // entry with no bytes, so the map has two entries and not one.
             auto m = Dispatched<Reply::MasterData>(
                 R"({"Id":"Qorvel.LocalResponse.MasterData","Compressed":{"Skill":"AAEC/w==",)"
                 R"("Buff":""},"TableCrc":4294967295})");
             ASSERT_TRUE(m);
             ASSERT_EQ(m->Compressed.size(), 2U);
             EXPECT_EQ(m->Compressed.begin()->second, (Qorvel::Messages::Bytes{0x00, 0x01, 0x02, 0xFF}));
             EXPECT_EQ(m->TableCrc, 4294967295U);
             const nlohmann::ordered_json written = engine::ToJson(*m);
             // Writing encodes the bytes again and has to give the very text that was received,
             // padding included.
             EXPECT_EQ(written["Compressed"], (nlohmann::ordered_json{{"Skill", "AAEC/w=="}, {"Buff", ""}}));
             EXPECT_TRUE(
                 Dispatched<Reply::MasterData>(R"({"Id":"Qorvel.LocalResponse.MasterData"})")->Compressed.empty());
         }},
        {"AValueOfTheWrongKindKeepsTheDefaultAndIsReported",
         [] {
             // Has to be in place before the first Dispatched call to catch its warnings.
             testsupport::LogCapture log;
             auto m = Dispatched<Reply::ChangeHP>(
                 R"({"Id":"Qorvel.LocalResponse.ChangeHP","curHP":"abc","maxHP":50,"isLast":{"x":1}})");
             ASSERT_TRUE(m);
             // A value that does not fit is skipped on its own: curHP keeps 0, maxHP after it is
             // still read as 50, and the message is delivered.
             EXPECT_EQ(m->curHP, 0);
             EXPECT_EQ(m->maxHP, 50);
             EXPECT_FALSE(m->isLast);
             // Counts warnings that mention the key. The check is a lower bound, so it does not
             // depend on how many lines one misfit produces.
             EXPECT_GE(log.Count(engine::LogLevel::Warning, "curHP"), 1);
             auto crc = Dispatched<Reply::MasterData>(
                 R"({"Id":"Qorvel.LocalResponse.MasterData","TableCrc":-1,"Compressed":{"Skill":"not base64!"}})");
             ASSERT_TRUE(crc);
             // -1 is refused and the default of 0 stays. Letting it wrap round would give
             // 4294967295, which looks like a proper checksum.
             EXPECT_EQ(crc->TableCrc, 0U);
             // Text that is not Base64 adds no entry, not even an empty one, so it cannot be
             // mistaken for a table without bytes.
             EXPECT_TRUE(crc->Compressed.empty());
             EXPECT_GE(log.Count(engine::LogLevel::Warning, "TableCrc"), 1);
         }},
        {"FilledMessageKeepsItsOwnEnvelope",
         [] {
             auto m =
                 Dispatched<Reply::MoveLobby>(R"({"Id":"Qorvel.LocalResponse.MoveLobby","ResultCode":"NotEnoughGold",)"
                                              R"("ErrorMessage":"poor","UserInfo":{}})");
             ASSERT_TRUE(m);
             EXPECT_EQ(m->Id, "Qorvel.LocalResponse.MoveLobby");
             // The envelope said NotEnoughGold, but the filled message still shows Success and no
             // error text, because only payload keys are copied. Code that needs the outcome must
             // read it from the envelope, as the batch test does with item.ResultCode.
             EXPECT_EQ(m->ResultCode, ProtocolEnum::ResultCode::Success);
             EXPECT_FALSE(m->ErrorMessage.has_value());
         }},
    };
}

class ReplyGolden : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ReplyGolden, FillsAsTheServerMeantIt) {
    // Checks that fail inside the function are recorded against the test now running, so the case
    // name in the output points to the reply concerned.
    GetParam().Check();
}

INSTANTIATE_TEST_SUITE_P(Messages, ReplyGolden, ::testing::ValuesIn(ReplyCases()),
                         [](const ::testing::TestParamInfo<ReplyCase>& info) { return info.param.Name; });

} // namespace
