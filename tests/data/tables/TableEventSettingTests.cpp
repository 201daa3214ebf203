// The events, the event function settings and the event level weights.
#include "data/tables/TableEventLevelInfo.h"
#include "data/tables/TableEventSetting.h"
#include "data/tables/TableFunctionSetting.h"
#include "data/terms/EventButton.h"

#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

namespace {

using testsupport::TableFixture;
using testsupport::TempTableFolder;

class EventTablesTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    // The fixture below takes its path from this folder, so the folder has to be declared first.
    TempTableFolder _folder;
    TableFixture _tables{_folder.Path()};
};

TEST_F(EventTablesTest, EventRowsReadTheirDescriptionColumns) {
    _folder.Write("Event.json", R"j([
        {"Id":"EV_1","Positive":"부정","EventType":"특수","DialogSettingButton1":"액션: 다음으로",
         "EventTitle":"이벤트_제목","EventDesc":"이벤트_설명","Image":"event_1"},
        {"Id":"EV_2","Positive":"중립"}])j");
    const TableEventSetting* events = _tables.Load<TableEventSetting>();

    const Qorvel::EventCommonSettingsData* row = events->GetEventTypeSetting("EV_1");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Positive, Qorvel::EventPositiveType::Negative);
    EXPECT_EQ(row->EventType, Qorvel::EventSequenceType::Special);
    EXPECT_EQ(row->DialogSettingButton1, "액션: 다음으로");
    // A column missing from the JSON reads as empty text and logs nothing.
    EXPECT_EQ(row->DialogSettingButton2, "");
    EXPECT_EQ(row->EventTitle, "이벤트_제목");
    EXPECT_EQ(row->Image, "event_1");
    EXPECT_EQ(events->GetEventTypeSetting("EV_2")->Positive, Qorvel::EventPositiveType::Netural);
    // EV_2 has no EventType column, so the enum falls back to Dialog.
    EXPECT_EQ(events->GetEventTypeSetting("EV_2")->EventType, Qorvel::EventSequenceType::Dialog);
    // Compares addresses: the key index and the lookup by id must lead to the same stored row.
    EXPECT_EQ(events->GetRowByKey("EV_2"), events->GetEventTypeSetting("EV_2"));
    EXPECT_EQ(_log.Lines().size(), 0u);

    EXPECT_EQ(events->GetEventTypeSetting("EV_3"), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: EV_3"));
}

// How the event stage opens a row: its three buttons parsed in order, an empty cell giving no button.
TEST_F(EventTablesTest, AnOpenedEventHasThreeButtonsTheEmptyOneNothing) {
    // The raw string needs its j delimiter, because cells such as 뱃지획득(10) put a closing
    // parenthesis right before a quote, which would end a plain raw string early. The \n stays as
    // two characters for the JSON reader, which turns it into the line break between the lines of
    // a button.
    _folder.Write("Event.json", R"j([{"Id":"EV_1","DialogSettingButton1":"타이틀: a\n액션: 뱃지획득(10)",
        "DialogSettingButton2":"액션: 다음으로\n조건: 현재체력(50%+)","DialogSettingButton3":""}])j");
    const Qorvel::EventCommonSettingsData* row = _tables.Load<TableEventSetting>()->GetEventTypeSetting("EV_1");
    ASSERT_NE(row, nullptr);

    Qorvel::EventInfo info;
    // Assigns only the base part of info, copying the raw columns and leaving the parsed buttons
    // to be filled by the loop.
    static_cast<Qorvel::EventCommonSettingsData&>(info) = *row;
    const std::string* cells[] = {&row->DialogSettingButton1, &row->DialogSettingButton2, &row->DialogSettingButton3};
    // The bound comes from info, so cells must list as many columns as there are buttons, in the
    // same order.
    for (std::size_t i = 0; i < info.DialogSettingButton.size(); ++i) {
        info.DialogSettingButton[i] = Qorvel::DslUtil::ParseButtonEventSetting(*cells[i]);
    }

    ASSERT_TRUE(info.DialogSettingButton[0].has_value());
    EXPECT_EQ(info.DialogSettingButton[0]->TitleStringkey, "a");
    EXPECT_FALSE(info.DialogSettingButton[0]->EventConditions.has_value()) << "no 조건: always allowed";
    ASSERT_TRUE(info.DialogSettingButton[1].has_value());
    EXPECT_FALSE(info.DialogSettingButton[1]->TitleStringkey.has_value());
    ASSERT_TRUE(info.DialogSettingButton[1]->EventConditions.has_value());
    // The condition's option keeps its text as written, with the percent and plus signs, and is
    // not turned into a number.
    EXPECT_EQ(info.DialogSettingButton[1]->EventConditions->front().Options, std::vector<std::string>{"50%+"});
    // An empty cell is an empty optional and not an error, which the check for an empty log
    // confirms.
    EXPECT_FALSE(info.DialogSettingButton[2].has_value());
    EXPECT_EQ(_log.Lines().size(), 0u);
}

TEST_F(EventTablesTest, FunctionSettingsAreFoundById) {
    // The id 스텟 stands twice with different settings, so the result shows which row was kept: 조건
    // from the first, not 기능 from the second.
    _folder.Write("EventTypeSetting.json", R"j([{"Id":"카드획득","Setting":"기능"},{"Id":"스텟","Setting":"조건"},
        {"Id":"스텟","Setting":"기능"}])j");
    const TableFunctionSetting* settings = _tables.Load<TableFunctionSetting>();
    EXPECT_TRUE(_log.HasError("Key: 스텟")) << "the index reports the repeated id";

    ASSERT_NE(settings->GetEventFunctionSetting("스텟"), nullptr);
    EXPECT_EQ(settings->GetEventFunctionSetting("스텟")->Setting, Qorvel::SettingCondition::Conditoin)
        << "the first row with the id";
    EXPECT_EQ(settings->GetEventFunctionSetting("카드획득")->Setting, Qorvel::SettingCondition::Function);
    EXPECT_EQ(settings->GetEventFunctionSetting("쉼터"), nullptr);
    EXPECT_TRUE(_log.HasWarning("데이터 없음: 쉼터"));
}

TEST_F(EventTablesTest, LevelRowsAreGroupedByFileAndMatchedByLevel) {
    // The number at the end of the file name is the group index. The two files without a number
    // and with an x check that neither ends up in a numbered group.
    _folder.Write("Event_LevelInfo_1.json",
                  R"j([{"Id":"A","EventLevel":1,"Prob":10},{"Id":"B","EventLevel":3,"Prob":20},
        {"Id":"C","EventLevel":3,"Prob":30},{"Id":"D","EventLevel":5,"Prob":40}])j");
    _folder.Write("Event_LevelInfo_2.json", R"j([{"Id":"E","EventLevel":3,"Prob":1}])j");
    _folder.Write("Event_LevelInfo.json", R"j([{"Id":"F","EventLevel":3,"Prob":1}])j");
    _folder.Write("Event_LevelInfo_x.json", R"j([{"Id":"G","EventLevel":3,"Prob":1}])j");
    const TableEventLevelInfo* levels = _tables.Load<TableEventLevelInfo>();

    const std::vector<Qorvel::EventLevelInfoData>* first = levels->GetEventLevelInfo(1);
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 4u);
    EXPECT_EQ((*first)[1].Prob, 20);
    EXPECT_EQ(levels->GetEventLevelInfo(3), nullptr);
    ASSERT_NE(levels->GetRowByKey("Event_LevelInfo"), nullptr) << "the file without a number has its own key";
    // The x file is passed over without a log line, as the final check for an empty log shows.
    EXPECT_EQ(levels->GetRowByKey("Event_LevelInfo_x"), nullptr) << "not a file of this table";

    struct Case {
        int Index, Min, Max;
        std::vector<std::string> Ids;
    };
    // Both bounds are inclusive: 3..3 gives B and C, and 5..5 gives D. Reversed bounds such as
    // 4..2, a range above all levels and the absent group 7 each give an empty list.
    const Case cases[] = {{1, 3, 3, {"B", "C"}}, {1, 1, 5, {"A", "B", "C", "D"}},
                          {1, 2, 4, {"B", "C"}}, {1, 4, 2, {}},
                          {2, 0, 9, {"E"}},      {7, 0, 9, {}},
                          {1, 5, 5, {"D"}},      {1, 6, 9, {}}};
    for (const Case& c : cases) {
        std::vector<std::string> ids;
        for (const Qorvel::EventLevelInfoData& row : levels->GetMatchEventLevelInfo(c.Index, c.Min, c.Max)) {
            ids.push_back(row.Id);
        }
        // Comparing the whole list also fixes the order, which is that of the rows in the file.
        EXPECT_EQ(ids, c.Ids) << c.Index << " " << c.Min << ".." << c.Max;
    }
    // Finding no match, or no group at all, must not log anything in this table, unlike the
    // lookups by id above.
    EXPECT_EQ(_log.Lines().size(), 0u);
}

} // namespace
