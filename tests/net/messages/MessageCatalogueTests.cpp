// The catalogue against a table transcribed by hand from the message tables: every class with its wire
// name, kind, lock mark and declared-only mark, both ways, and each one in the class registry; the secret
// marks and what the dispatch dump and the log make of them; the request paths.

#include "net/MessageDump.h"
#include "net/MessageRegistry.h"
#include "net/messages/MessageCatalogue.h"
#include "net/messages/NoticesMessages.h"
#include "net/messages/Paths.h"
#include "net/messages/SignInMessages.h"

#include "engine/record/RecordJson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

using Qorvel::MessageKind;
using Qorvel::Messages::CatalogueEntry;

// One row of the hand-made table. The string_view members point at string literals, which live as
// long as the program, so rows can be copied freely.
struct ExpectedClass {
    std::string_view Id;
    MessageKind Kind;
    bool Lock;
    bool Declared;
};

// Body / reply, "L" carries the lock mark, "D" only declared.
constexpr ExpectedClass B(std::string_view id) {
    // The factories fill the row by position: id, kind, lock, declared. The two trailing bools
    // have the same type, so swapping them still compiles: BL is true, false and BD is false,
    // true.
    return {id, MessageKind::Request, false, false};
}
constexpr ExpectedClass BL(std::string_view id) {
    return {id, MessageKind::Request, true, false};
}
constexpr ExpectedClass BD(std::string_view id) {
    return {id, MessageKind::Request, false, true};
}
constexpr ExpectedClass BLD(std::string_view id) {
    // The two marks are independent of each other, so a class can carry both, as
    // Qorvel.ClearChapter does.
    return {id, MessageKind::Request, true, true};
}
constexpr ExpectedClass R(std::string_view id) {
    // The R factories differ from the B ones only in the kind. The kind also decides what the
    // registry test expects of Create, so a row made with the wrong letter fails there as well as
    // in the table test.
    return {id, MessageKind::Response, false, false};
}
constexpr ExpectedClass RL(std::string_view id) {
    return {id, MessageKind::Response, true, false};
}
constexpr ExpectedClass RD(std::string_view id) {
    return {id, MessageKind::Response, false, true};
}

// The local static is built on the first call and then shared by the table test and the
// parameterised suite, so it does not matter which asks first. Returning a reference avoids
// copying the table, and the string_view keys collected from it stay valid.
const std::vector<ExpectedClass>& ExpectedClasses() {
    // Ids are matched character by character, so odd spellings stand as they are:
    // Qorvel.LocalResponse.ActivceEnemyBehaviour, and Qorvel.ChangetStage, whose reply is spelled
    // Qorvel.LocalResponse.ChangeStage. A request and its reply are separate rows, and their marks
    // need not agree: Qorvel.SingleplayStart has the lock mark while its reply has none. Adding a
    // row also means raising one of the two totals checked in HoldsExactlyTheTranscribedClasses.
    static const std::vector<ExpectedClass> classes{
        // Sign-in, game start, lobby entry, account, adverts
        B("Qorvel.Authenticate"),
        B("Qorvel.LinkProvider"),
        BL("Qorvel.GameStart"),
        B("Qorvel.LogLogin"),
        BL("Qorvel.BattleStart"),
        BD("Qorvel.AuthRefresh"),
        R("Qorvel.LocalResponse.Authenticate"),
        R("Qorvel.LocalResponse.LinkProvider"),
        R("Qorvel.LocalResponse.AuthRefresh"),
        R("Qorvel.LocalResponse.Withdrawal"),
        R("Qorvel.LocalResponse.CancelWithdrawal"),
        RL("Qorvel.LocalResponse.GameStart"),
        RL("Qorvel.LocalResponse.MoveLobby"),
        R("Qorvel.LocalResponse.RequestIngameInfo"),
        R("Qorvel.LocalResponse.LogLogin"),
        R("Qorvel.LocalResponse.GetAdList"),
        R("Qorvel.LocalResponse.StartAd"),
        R("Qorvel.LocalResponse.AdReward"),
        // Battle
        B("Qorvel.UseSkillCard"),
        B("Qorvel.DiscardSelectCard"),
        B("Qorvel.EnchantSelectCard"),
        RL("Qorvel.LocalResponse.GetBattleData"),
        RL("Qorvel.LocalResponse.ReconnectBattle"),
        R("Qorvel.LocalResponse.GiveTurn"),
        R("Qorvel.LocalResponse.UseSkillCard"),
        R("Qorvel.LocalResponse.TurnEnd"),
        R("Qorvel.LocalResponse.EndEnemyTurn"),
        R("Qorvel.LocalResponse.GetSkillCondition"),
        R("Qorvel.LocalResponse.SetMana"),
        R("Qorvel.LocalResponse.DrawCard"),
        R("Qorvel.LocalResponse.AddCardDeck"),
        R("Qorvel.LocalResponse.AddCardGrave"),
        R("Qorvel.LocalResponse.AddCardDraw"),
        R("Qorvel.LocalResponse.HandCardChange"),
        R("Qorvel.LocalResponse.CancelUseSkillCard"),
        R("Qorvel.LocalResponse.RefreshDeckList"),
        R("Qorvel.LocalResponse.RefreshGraveList"),
        R("Qorvel.LocalResponse.RefreshVanishList"),
        R("Qorvel.LocalResponse.EnchantSelectCardCount"),
        R("Qorvel.LocalResponse.EnchantSelectCard"),
        R("Qorvel.LocalResponse.DiscardSelectCard"),
        R("Qorvel.LocalResponse.NormalAttack"),
        R("Qorvel.LocalResponse.ChangeHP"),
        R("Qorvel.LocalResponse.SetUnitHP"),
        R("Qorvel.LocalResponse.SetUserAttackValue"),
        R("Qorvel.LocalResponse.RefreshBuff"),
        R("Qorvel.LocalResponse.NoticeBuffEffect"),
        R("Qorvel.LocalResponse.NoticeInstanceBuffActive"),
        R("Qorvel.LocalResponse.NoticeEnemyBehaviour"),
        R("Qorvel.LocalResponse.ActivceEnemyBehaviour"),
        R("Qorvel.LocalResponse.ChangeBadge"),
        R("Qorvel.LocalResponse.MusterMonster"),
        R("Qorvel.LocalResponse.ReplaceMonster"),
        R("Qorvel.LocalResponse.RunAwayMonster"),
        R("Qorvel.LocalResponse.MonsterDead"),
        RL("Qorvel.LocalResponse.ClearStageIngame"),
        // Chapter run
        BL("Qorvel.SingleplayStart"),
        BL("Qorvel.StageReroll"),
        BL("Qorvel.StartPointEquipmentCard"),
        BL("Qorvel.RewardEquipmentCard"),
        B("Qorvel.RewardSkillCard"),
        BL("Qorvel.RewardBadge"),
        BL("Qorvel.RewardInstanceBuff"),
        BL("Qorvel.RewardMedicalKit"),
        B("Qorvel.RewardRemoveCard"),
        B("Qorvel.ClearStageIngame"),
        BL("Qorvel.ClearStageOutgame"),
        BL("Qorvel.GameOver"),
        BL("Qorvel.RetryBattle"),
        BLD("Qorvel.ClearChapter"),
        BLD("Qorvel.ClearChapterComplete"),
        BLD("Qorvel.RewardEquipment"),
        BLD("Qorvel.RecoveryHP"),
        R("Qorvel.LocalResponse.SingleplayStart"),
        RL("Qorvel.LocalResponse.MoveChapter"),
        RL("Qorvel.LocalResponse.BattleStart"),
        RL("Qorvel.LocalResponse.StageReroll"),
        RL("Qorvel.LocalResponse.StartPointBuff"),
        RL("Qorvel.LocalResponse.StartPointEquipmentCard"),
        RL("Qorvel.LocalResponse.RewardEquipmentCard"),
        R("Qorvel.LocalResponse.RewardSkillCard"),
        RL("Qorvel.LocalResponse.RewardBadge"),
        RL("Qorvel.LocalResponse.RewardInstanceBuff"),
        RL("Qorvel.LocalResponse.RewardMedicalKit"),
        R("Qorvel.LocalResponse.RewardRemoveCard"),
        RL("Qorvel.LocalResponse.RewardEquipment"),
        RL("Qorvel.LocalResponse.ClearStageComplete"),
        RL("Qorvel.LocalResponse.ClearStageOutgame"),
        RL("Qorvel.LocalResponse.ClearChapter"),
        RL("Qorvel.LocalResponse.ClearChapterComplete"),
        RL("Qorvel.LocalResponse.GameOver"),
        RL("Qorvel.LocalResponse.RetryBattle"),
        RL("Qorvel.LocalResponse.RecoveryHP"),
        // Stage stations
        BL("Qorvel.EventButtonSelect"),
        BL("Qorvel.EventGainCard"),
        BL("Qorvel.EventChangeCard"),
        BL("Qorvel.EventReinforceCard"),
        BL("Qorvel.EventRemoveCard"),
        BL("Qorvel.EventGainCook"),
        BL("Qorvel.EventChangeCook"),
        BL("Qorvel.EventUpgradeCook"),
        BL("Qorvel.EventRemoveCook"),
        B("Qorvel.RemoveCook"),
        BL("Qorvel.ShopRecovery"),
        BL("Qorvel.ShopEnchantCard"),
        BL("Qorvel.ShopRemoveCard"),
        B("Qorvel.CardShopList"),
        B("Qorvel.CardShopRefresh"),
        B("Qorvel.CardShopBuy"),
        BL("Qorvel.GachaCook"),
        BLD("Qorvel.AddCardInstance"),
        BLD("Qorvel.AddCookInstance"),
        RL("Qorvel.LocalResponse.EventButtonSelect"),
        RL("Qorvel.LocalResponse.EventGainCard"),
        RL("Qorvel.LocalResponse.EventGainCard_Random"),
        RL("Qorvel.LocalResponse.EventReinforceCard"),
        RL("Qorvel.LocalResponse.EventReinforceCard_Random"),
        RL("Qorvel.LocalResponse.EventCardChangeRandom"),
        RL("Qorvel.LocalResponse.EventRemoveCard"),
        RL("Qorvel.LocalResponse.EventRemoveCard_Random"),
        RL("Qorvel.LocalResponse.EventGainCook"),
        RL("Qorvel.LocalResponse.EventGainCook_Random"),
        RL("Qorvel.LocalResponse.EventChangeCook"),
        RL("Qorvel.LocalResponse.EventUpgradeCook"),
        RL("Qorvel.LocalResponse.EventRemoveCook"),
        RL("Qorvel.LocalResponse.EventRemoveCook_Random"),
        RL("Qorvel.LocalResponse.AddCardInstance"),
        RL("Qorvel.LocalResponse.AddCookInstance"),
        R("Qorvel.LocalResponse.AddCurseCard"),
        R("Qorvel.LocalResponse.RemoveCook"),
        RL("Qorvel.LocalResponse.ShopRecovery"),
        RL("Qorvel.LocalResponse.ShopEnchantCard"),
        RL("Qorvel.LocalResponse.ShopRemoveCard"),
        R("Qorvel.LocalResponse.UsingRestPlace"),
        R("Qorvel.LocalResponse.CardShopList"),
        R("Qorvel.LocalResponse.CardShopRefresh"),
        R("Qorvel.LocalResponse.CardShopBuy"),
        RL("Qorvel.LocalResponse.GachaCook"),
        RL("Qorvel.LocalResponse.GachaGetCook"),
        // Lobby features
        B("Qorvel.MailIdList"),
        BL("Qorvel.MissionComplete"),
        BL("Qorvel.BattlePassBuy"),
        BL("Qorvel.BattlePassReward"),
        BL("Qorvel.BattlePassRewardAll"),
        BL("Qorvel.BattlePassSkip"),
        BL("Qorvel.ShopBuy"),
        BL("Qorvel.ShopGacha"),
        BL("Qorvel.NicknameValidation"),
        BL("Qorvel.NicknameUpdate"),
        BL("Qorvel.TutorialClear"),
        BLD("Qorvel.BattlePassRefresh"),
        R("Qorvel.LocalResponse.UserMailList"),
        R("Qorvel.LocalResponse.MailReward"),
        R("Qorvel.LocalResponse.Missions"),
        RL("Qorvel.LocalResponse.MissionComplete"),
        RL("Qorvel.LocalResponse.BattlePassRefresh"),
        RL("Qorvel.LocalResponse.BattlePassBuy"),
        RL("Qorvel.LocalResponse.BattlePassReward"),
        RL("Qorvel.LocalResponse.BattlePassRewardAll"),
        RL("Qorvel.LocalResponse.BattlePassSkip"),
        RL("Qorvel.LocalResponse.ShopBuy"),
        RL("Qorvel.LocalResponse.ShopGacha"),
        RL("Qorvel.LocalResponse.NicknameValidation"),
        RL("Qorvel.LocalResponse.NicknameUpdate"),
        RL("Qorvel.LocalResponse.TutorialClear"),
        // Equipment, crafting, items, characters
        BL("Qorvel.EquipmentSet"),
        B("Qorvel.EquipmentCheckIsNew"),
        BL("Qorvel.EquipmentReinforce"),
        BL("Qorvel.EquipmentTranscendence"),
        BL("Qorvel.EquipmentSetOnGem"),
        BL("Qorvel.EquipmentSetOffGem"),
        BL("Qorvel.EquipmentSocketIncrease"),
        BL("Qorvel.EquipmentRecycle"),
        BL("Qorvel.MakeCraft"),
        BL("Qorvel.UseItem"),
        B("Qorvel.ChangeCharacter"),
        BL("Qorvel.CharacterMissionComplete"),
        BLD("Qorvel.SeasonEquipReinforce"),
        RL("Qorvel.LocalResponse.EquipmentSet"),
        R("Qorvel.LocalResponse.EquipmentCheckIsNew"),
        RL("Qorvel.LocalResponse.EquipmentReinforce"),
        RL("Qorvel.LocalResponse.EquipmentTranscendence"),
        RL("Qorvel.LocalResponse.EquipmentSetOnGem"),
        RL("Qorvel.LocalResponse.EquipmentSetOffGem"),
        RL("Qorvel.LocalResponse.EquipmentSocketIncrease"),
        RL("Qorvel.LocalResponse.EquipmentRecycle"),
        R("Qorvel.LocalResponse.GetCraftList"),
        RL("Qorvel.LocalResponse.MakeCraft"),
        RL("Qorvel.LocalResponse.UseItem"),
        R("Qorvel.LocalResponse.ChangeCharacter"),
        RL("Qorvel.LocalResponse.CharacterMissionComplete"),
        RL("Qorvel.LocalResponse.SeasonEquipReinforce"),
        // Multiplayer and friendly play
        BL("Qorvel.MultiplayStart"),
        BL("Qorvel.MultiplayCancel"),
        BL("Qorvel.SeasonEquipmentProvide"),
        B("Qorvel.FriendlyGameCancel"),
        B("Qorvel.FriendlyGamePlay"),
        BLD("Qorvel.MultiplayResult"),
        BLD("Qorvel.MultiplaySeasonResult"),
        BD("Qorvel.FriendlyGameCreate"),
        BD("Qorvel.FriendlyGameJoin"),
        BD("Qorvel.FriendlyGameStart"),
        RL("Qorvel.LocalResponse.MultiplaySeasonInfo"),
        RL("Qorvel.LocalResponse.GetMultiplayInfo"),
        RL("Qorvel.LocalResponse.MultiplayStart"),
        RL("Qorvel.LocalResponse.MultiplayCancel"),
        RL("Qorvel.LocalResponse.MultiplayResult"),
        RL("Qorvel.LocalResponse.MultiplaySeasonResult"),
        RL("Qorvel.LocalResponse.MultiplayRanking"),
        RL("Qorvel.LocalResponse.SeasonEquipmentProvide"),
        R("Qorvel.LocalResponse.FriendlyGame"),
        R("Qorvel.LocalResponse.FriendlyGameCreate"),
        R("Qorvel.LocalResponse.FriendlyGameJoin"),
        R("Qorvel.LocalResponse.FriendlyGamePlay"),
        R("Qorvel.LocalResponse.FriendlyGameStart"),
        R("Qorvel.LocalResponse.FriendlyGameCancel"),
        // Pushed notices, developer requests of the run, declared-only classes
        R("Qorvel.LocalResponse.NtfMail"),
        R("Qorvel.LocalResponse.NtfMission"),
        R("Qorvel.LocalResponse.NtfGameStart"),
        R("Qorvel.LocalResponse.NtfGameCancel"),
        R("Qorvel.LocalResponse.NtfUserJoin"),
        R("Qorvel.LocalResponse.NtfUserState"),
        R("Qorvel.LocalResponse.NtfUserLeave"),
        BD("Qorvel.NtfMail"),
        B("Qorvel.AddCook"),
        B("Qorvel.ChangetStage"),
        R("Qorvel.LocalResponse.AddCook"),
        R("Qorvel.LocalResponse.ChangeStage"),
        BD("Qorvel.SetUnitHP"),
        BD("Qorvel.SetUserAttackValue"),
        BD("Qorvel.SetCognition"),
        BD("Qorvel.ChannelJoin"),
        RD("Qorvel.LocalResponse.ChannelJoin"),
        BD("Qorvel.MasterData"),
        BD("Qorvel.MasterDataModified"),
        BD("Qorvel.MasterDataUpdate"),
        RD("Qorvel.LocalResponse.MasterData"),
        RD("Qorvel.LocalResponse.MasterDataModified"),
        RD("Qorvel.LocalResponse.MasterDataUpdate"),
        RD("Qorvel.LocalResponse.AuthCheck"),
        RD("Qorvel.LocalResponse.WebSocketAuth"),
        BD("Qorvel.Request.AuthCheck"),
        BD("Qorvel.Request.WebSocketAuth"),
        BD("Qorvel.Request.BlockAccount"),
        RD("Qorvel.Response.Account"),
        RD("Qorvel.Response.BlockAccount"),
        BD("Qorvel.Admin.Request.DisconnectUser"),
    };
    return classes;
}

// GoogleTest accepts only letters, digits and underscores in a parameter name, so the dots have to
// go: "Qorvel.Request.AuthCheck" becomes "Qorvel_Request_AuthCheck". Some ids hold an underscore
// already, such as those ending in "_Random". Two ids that differed only in a dot against an
// underscore would give the same name, which GoogleTest refuses.
std::string TestName(std::string_view id) {
    std::string name(id);
    std::replace(name.begin(), name.end(), '.', '_');
    return name;
}

// Compares in both directions: the first loop looks up each transcribed row in the catalogue, the
// second looks up each catalogue entry among the rows. A class present on one side only is
// therefore named in the failure text.
TEST(MessageCatalogue, HoldsExactlyTheTranscribedClasses) {
    std::set<std::string_view> expected;
    for (const ExpectedClass& row : ExpectedClasses()) {
        // insert reports false in second when the id is already there, so a row pasted twice is
        // caught here and does not shrink the set unnoticed.
        EXPECT_TRUE(expected.insert(row.Id).second) << "transcribed twice: " << row.Id;
        const CatalogueEntry* entry = Qorvel::Messages::FindEntry(row.Id);
        // This one has to stop the test, because the entry is dereferenced right below. The mark
        // checks after it only record a failure, so one run can show several wrong marks.
        ASSERT_NE(entry, nullptr) << "not in the catalogue: " << row.Id;
        EXPECT_EQ(entry->Kind, row.Kind) << row.Id;
        EXPECT_EQ(entry->LockPacket, row.Lock) << row.Id;
        EXPECT_EQ(entry->DeclaredOnly, row.Declared) << row.Id;
    }
    std::size_t bodies = 0;
    for (const CatalogueEntry& entry : Qorvel::Messages::Catalogue()) {
        // A new catalogue class without a row in the table fails here with its id.
        EXPECT_TRUE(expected.contains(entry.Id)) << "catalogued but not transcribed: " << entry.Id;
        bodies += entry.Kind == MessageKind::Request ? 1 : 0;
    }
    // The two loops test membership only and would not notice a class catalogued twice. Comparing
    // the sizes does, because the set holds an id once.
    EXPECT_EQ(Qorvel::Messages::Catalogue().size(), expected.size());
    // Fixed totals guard against the table and the catalogue losing the same class together, which
    // the comparisons above cannot see. They add up to 247 classes, 94 requests and 153 replies.
    // Whoever adds or removes a class has to change the matching total by hand.
    EXPECT_EQ(bodies, 94U);
    EXPECT_EQ(Qorvel::Messages::Catalogue().size() - bodies, 153U);
}

// Needs no members of its own; it only carries the row. With one test instance per row, a failure
// names the class and leaves the checks of the others running.
class RegisteredClass : public ::testing::TestWithParam<ExpectedClass> {};

TEST_P(RegisteredClass, IsFoundByItsIdWithItsKindAndMark) {
    const ExpectedClass& row = GetParam();
    // Find asks the class registry, whereas FindEntry below asks the catalogue. The test holds
    // both against the same row, so the two lookups cannot drift apart.
    const Qorvel::MessageClass* found = Qorvel::MessageRegistry::Find(row.Id);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Id, row.Id);
    EXPECT_EQ(found->Kind, row.Kind);
    EXPECT_EQ(found->LockPacket, row.Lock);
    // The lookup by id must give the same answer as the field of the class found, because callers
    // such as the batch test ask with nothing but an id.
    EXPECT_EQ(Qorvel::MessageRegistry::IsLockPacket(row.Id), row.Lock);
    const CatalogueEntry* entry = Qorvel::Messages::FindEntry(row.Id);
    ASSERT_NE(entry, nullptr);
    // Both sides are dereferenced, so the types themselves are compared and not the addresses at
    // which the two tables keep them.
    EXPECT_EQ(*found->Type, *entry->Type);
    // A fresh object names its own class.
    std::shared_ptr<void> made = entry->Make();
    // Make hands the object out as a shared_ptr<void>, which still destroys it as its real type.
    // Write gets a bare void pointer that carries no type, so it must be given an object made by
    // the same entry. The Id in the written JSON shows that the entry's maker and writer belong to
    // this class.
    EXPECT_EQ(entry->Write(made.get())["Id"], row.Id);
    // Only replies are built from an id found in received text, so only they have a Create
    // function. For a request it is null, and code that looks up an arbitrary id has to check
    // before calling it.
    if (row.Kind == MessageKind::Response) {
        ASSERT_NE(found->Create, nullptr);
        std::unique_ptr<Qorvel::ResponseHeader> created = found->Create();
        EXPECT_EQ(created->Id, row.Id);
        // A newly created reply already counts as successful and has no error text. FillMessage
        // results show these same values when the payload is filled, whatever the envelope said.
        EXPECT_EQ(created->ResultCode, Qorvel::ProtocolEnum::ResultCode::Success);
        EXPECT_FALSE(created->ErrorMessage.has_value());
    } else {
        EXPECT_EQ(found->Create, nullptr);
    }
}

// Each row gives one test whose name ends in the converted id, for example
// Catalogue/RegisteredClass.IsFoundByItsIdWithItsKindAndMark/Qorvel_GameStart. That makes it
// possible to run a single class with a filter.
INSTANTIATE_TEST_SUITE_P(Catalogue, RegisteredClass, ::testing::ValuesIn(ExpectedClasses()),
                         [](const ::testing::TestParamInfo<ExpectedClass>& info) { return TestName(info.param.Id); });

// The keys that hold credentials, transcribed from the message tables.
struct SecretKey {
    // The full message id, compared with the Id of a catalogue entry.
    std::string_view Class;
    // The key as it appears in the JSON. It counts together with Class, so the same key in another
    // class needs a row of its own.
    std::string_view Key;
};

// Shared by the test of the marks and by the redaction suite, so a row added here is checked for
// its mark and for its absence from the dump and the log text.
const std::vector<SecretKey>& ExpectedSecrets() {
    // Qorvel.LocalResponse.AuthRefresh has no row although it has token members:
    // MessageGoldenTests checks that those are neither read nor written, so they do not appear in
    // its JSON.
    static const std::vector<SecretKey> secrets{
        {"Qorvel.Authenticate", "IdToken"},
        {"Qorvel.Authenticate", "FcmToken"},
        {"Qorvel.LinkProvider", "IdToken"},
        {"Qorvel.AuthRefresh", "RefreshToken"},
        {"Qorvel.LocalResponse.Authenticate", "AccessToken"},
        {"Qorvel.Request.AuthCheck", "Token"},
        {"Qorvel.Request.WebSocketAuth", "Token"},
    };
    return secrets;
}

TEST(MessageCatalogue, MarksExactlyTheCredentialKeysAsSecret) {
    // Counts the rows of ExpectedSecrets that were met while walking the catalogue, so that the
    // walk can be compared with the whole list at the end.
    std::size_t marked = 0;
    for (const CatalogueEntry& entry : Qorvel::Messages::Catalogue()) {
        for (const engine::FieldInfo& field : entry.Fields->Fields()) {
            // A field is expected to be secret only if both its class and its key match a row. A
            // key with a telling name in some other class is thus expected to be unmarked, and
            // would fail if the catalogue marked it.
            const bool expected =
                std::any_of(ExpectedSecrets().begin(), ExpectedSecrets().end(),
                            [&](const SecretKey& s) { return s.Class == entry.Id && s.Key == field.Key; });
            EXPECT_EQ(entry.IsSecretKey(field.Key), expected) << entry.Id << " " << field.Key;
            // The free function looks the class up by id first, while the call above asks the
            // entry directly; both have to agree for every field.
            EXPECT_EQ(Qorvel::Messages::IsSecretKey(entry.Id, field.Key), expected) << entry.Id << " " << field.Key;
            marked += expected ? 1 : 0;
        }
    }
    // The loops visit only fields that exist, so a row with a misspelt class or key would never be
    // looked at. With seven rows and one of them misspelt, marked ends at 6 and this check fails.
    EXPECT_EQ(marked, ExpectedSecrets().size());
    // A known class with an ordinary key.
    EXPECT_FALSE(Qorvel::Messages::IsSecretKey("Qorvel.Authenticate", "ProviderUid"));
    // An unknown class answers false even for a key that is secret elsewhere; the lookup does not
    // fall back to the key alone.
    EXPECT_FALSE(Qorvel::Messages::IsSecretKey("Qorvel.Nothing", "IdToken"));
}

class SecretInLogs : public ::testing::TestWithParam<SecretKey> {};

// A message carrying a credential never shows it in the dispatch dump or a redacted log text.
TEST_P(SecretInLogs, IsRedactedInTheDumpAndTheLogText) {
    const SecretKey& secret = GetParam();
    const CatalogueEntry* entry = Qorvel::Messages::FindEntry(secret.Class);
    ASSERT_NE(entry, nullptr);
    std::shared_ptr<void> message = entry->Make();
    // A distinctive text, so that finding it in the output can only mean the credential got
    // through and not a chance match with a key or an id.
    const std::string value = "s3cr3t-credential-value";
    // The doubled braces make a JSON object with a single member. Fits has to hold, otherwise the
    // credential would never have reached the message and the searches below would have nothing to
    // find.
    ASSERT_TRUE(entry->Read(message.get(), {{std::string(secret.Key), value}}).Fits());
    const nlohmann::ordered_json written = entry->Write(message.get());
    // Stops the test if the writer dropped the value. Without this the dump and the log text would
    // pass simply because there was nothing to hide. It also fixes where redaction belongs: in the
    // output for people, not in the serialised message.
    ASSERT_EQ(written[std::string(secret.Key)], value); // the wire keeps it

    // This overload judges by the key alone, unlike Messages::IsSecretKey, which also wants the
    // class. Raw JSON text gives a redactor keys to go by, so each credential key has to be
    // recognised without its class.
    EXPECT_TRUE(Qorvel::IsSecretKey(secret.Key));
    const std::string dump = util::LogObjValueRecursively(written, entry->Id);
    // Searches the whole dump, so the value may not turn up under another key or inside a longer
    // text either.
    EXPECT_EQ(dump.find(value), std::string::npos) << dump;
    // Works on the serialised text and not on the message object, which is the form in which a
    // body or a reply reaches a log line.
    const std::string text = Qorvel::RedactSecrets(written.dump());
    EXPECT_EQ(text.find(value), std::string::npos) << text;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, SecretInLogs, ::testing::ValuesIn(ExpectedSecrets()),
                         [](const ::testing::TestParamInfo<SecretKey>& info) {
                             // The class alone is not unique: Qorvel.Authenticate has two rows.
                             // Adding the key gives Qorvel_Authenticate_IdToken and
                             // Qorvel_Authenticate_FcmToken, and GoogleTest refuses duplicate
                             // names within a suite.
                             return TestName(info.param.Class) + "_" + std::string(info.param.Key);
                         });

TEST(MessageCatalogue, WebProtocolRecordsHaveNoEnvelopeAndNoRegistration) {
    Web::Protocol::RequestNicknameUpdate update;
    // 2^53 + 1, the first positive integer that a double rounds, so an exact result proves the id
    // stays an integer all the way into the text.
    update.UserId = 9007199254740993;
    update.Nickname = "닉네임";
    EXPECT_EQ(engine::ToJsonText(update), R"({"UserId":9007199254740993,"Nickname":"닉네임"})");
    // Untouched fields are still written, with false and an empty string, and not left out.
    EXPECT_EQ(engine::ToJsonText(Web::Protocol::ResponseNicknameValidation{}), R"({"IsValid":false,"Error":""})");
    for (std::string_view id : {"Web.Protocol.RequestNicknameValidation", "Web.Protocol.RequestNicknameUpdate",
                                "Web.Protocol.ResponseNicknameValidation", "Web.Protocol.ResponseNicknameUpdate"}) {
        // These records are converted directly by type; neither table knows them by name, so they
        // cannot be built from an id.
        EXPECT_EQ(Qorvel::MessageRegistry::Find(id), nullptr) << id;
        EXPECT_EQ(Qorvel::Messages::FindEntry(id), nullptr) << id;
    }
}

TEST(MessagePaths, AreSpelledAsTheServerExpects) {
    // The spelling is compared exactly, including case: three of the multiplayer paths start with
    // "Multi/" and the season info path with "multi/". Bringing them into line would change the
    // request address.
    EXPECT_EQ(Qorvel::Paths::MultiplayStart, "Multi/multiplay-start");
    EXPECT_EQ(Qorvel::Paths::MultiplayCancel, "Multi/multiplay-cancel");
    EXPECT_EQ(Qorvel::Paths::MultiplayRanking, "Multi/multiplay-ranking");
    EXPECT_EQ(Qorvel::Paths::MultiplaySeasonInfo, "multi/get-multiplay-season-info");
    EXPECT_EQ(Qorvel::Paths::ClearStageOutgame, "outgame/clear-stage-out-game");
    EXPECT_EQ(Qorvel::Paths::CharacterMissionComplete, "mission/character/complete");
    // WithAccountId puts the decimal id in the middle of the path, where the constant has a place
    // for it. The id is again one that only survives as a 64-bit integer.
    EXPECT_EQ(Qorvel::Paths::WithAccountId(Qorvel::Paths::Withdrawal, 9007199254740993),
              "auth/account/9007199254740993/withdrawal");
    // A negative id keeps its sign; the function does not reject it.
    EXPECT_EQ(Qorvel::Paths::WithAccountId(Qorvel::Paths::CancelWithdrawal, -1), "auth/account/-1/cancel-withdrawal");
    EXPECT_EQ(Qorvel::Paths::WithAccountId(Qorvel::Paths::GameStart, 5), "outgame/start"); // nothing to replace
    // The constant ends in a slash and the caller appends the advert id itself; this path does not
    // go through WithAccountId.
    EXPECT_EQ(std::string(Qorvel::Paths::AdReward) + "ad_01", "ad/reward/ad_01");
}

} // namespace
