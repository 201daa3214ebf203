/*
 * Checks how the table classes turn JSON files into typed rows and an index by key. Load reads a
 * file holding one array of rows, and LoadString reads an object of named sheets. BaseTableDic
 * indexes single rows by a key column, while BaseTableListDic groups rows under the name of their
 * file. Unreadable files come back as a failed Result; a duplicate or missing key is just logged,
 * and its row is kept. The small row types vary the name, type and presence of the key column.
 */
#include "data/BaseTable.h"

#include "data/enums/QorvelEnums.h"
#include "engine/record/Record.h"
#include "support/LogCapture.h"
#include "support/TableFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LogLevel;
using testsupport::TableFixture;
using testsupport::TempTableFolder;

struct UpperIdRow {
    int ID = 0;
    std::string Name;
};
// Name is listed before ID on purpose: the key column has to be found by its name, not by its
// position.
QORVEL_RECORD(UpperIdRow, QORVEL_FIELD(Name), QORVEL_FIELD(ID))

struct LowerIdRow {
    std::string id;
    int Level = 0;
};
QORVEL_RECORD(LowerIdRow, QORVEL_FIELD(id), QORVEL_FIELD(Level))

struct CodedRow {
    std::string Id;
    std::string Code;
};
QORVEL_RECORD(CodedRow, QORVEL_FIELD(Id), QORVEL_FIELD(Code))

struct KeylessRow {
    std::string Name;
};
// No field is named id in any letter case, and no attribute names another column, so this type has
// no key column.
QORVEL_RECORD(KeylessRow, QORVEL_FIELD(Name))

struct BuffRow {
    Qorvel::BuffId Id{};
    Qorvel::BuffType Type{};
    int Value = 0;
};
QORVEL_RECORD(BuffRow, QORVEL_ENUM_FIELD(Id, Description), QORVEL_ENUM_FIELD(Type, Description), QORVEL_FIELD(Value))

struct TextRow {
    std::string Id;
    int Count = 0;
};
QORVEL_RECORD(TextRow, QORVEL_FIELD(Id), QORVEL_FIELD(Count))

} // namespace

// Stands outside the unnamed namespace because a template can be specialised only in a namespace
// that encloses it. It must also come before the first use of a table of CodedRow, or that table
// would be built with the general rule.
template <> struct TableColumnKeyAttribute<CodedRow> { static constexpr std::string_view Key = "Code"; };

namespace {

// A keyed table that also watches its load hook, as a table with its own hook does.
class HookedTable final : public BaseTableDic<std::string, TextRow> {
public:
    std::vector<std::size_t> HookSizes;

protected:
    // Hands the rows on to the keyed table's own hook, then notes their number, so each entry in
    // HookSizes stands for one call.
    void OnLoad(std::span<const TextRow> rows) override {
        BaseTableDic::OnLoad(rows);
        HookSizes.push_back(rows.size());
    }
};

class BaseTableTest : public testing::Test {
protected:
    testsupport::LogCapture _log;
    TempTableFolder _folder;
    // Must stay below the folder, whose path it takes when it is built.
    TableFixture _tables{_folder.Path()};
};

TEST_F(BaseTableTest, TheKeyColumnIsTheFieldNamedIdInAnyLetterCase) {
    // Both files mix the spellings "ID", "id" and "Id", so letter case is ignored for the JSON
    // property as well as for the field.
    _folder.Write("Upper.json", R"([{"Name":"a","ID":7},{"Name":"b","id":8}])");
    _folder.Write("Lower.json", R"([{"Id":"x","Level":1},{"ID":"y","Level":2}])");
    BaseTableDic<int, UpperIdRow> upper;
    BaseTableDic<std::string, LowerIdRow> lower;

    ASSERT_TRUE(upper.Load("Upper").Ok());
    ASSERT_TRUE(lower.Load("Lower").Ok());

    ASSERT_NE(upper.GetRowByKey(7), nullptr);
    EXPECT_EQ(upper.GetRowByKey(7)->Name, "a");
    ASSERT_NE(upper.GetRowByKey(8), nullptr);
    EXPECT_EQ(upper.GetRowByKey(8)->Name, "b");
    EXPECT_EQ(upper.GetRowByKey(9), nullptr);
    ASSERT_NE(lower.GetRowByKey("y"), nullptr);
    EXPECT_EQ(lower.GetRowByKey("y")->Level, 2);
}

TEST_F(BaseTableTest, TheColumnKeyAttributeNamesAnotherKeyColumn) {
    // Both rows share one Id. If Id were still the key, the second row would be a duplicate and
    // log an error, which the error count below rules out.
    _folder.Write("Coded.json", R"([{"Id":"same","Code":"c1"},{"Id":"same","Code":"c2"}])");
    BaseTableDic<std::string, CodedRow> table;

    ASSERT_TRUE(table.Load("Coded").Ok());

    ASSERT_NE(table.GetRowByKey("c2"), nullptr);
    EXPECT_EQ(table.GetRowByKey("same"), nullptr);
    EXPECT_EQ(_log.CountErrors(), 0);
}

TEST_F(BaseTableTest, ARowTypeWithoutAKeyColumnGivesEveryRowTheDefaultKey) {
    _folder.Write("Keyless.json", R"([{"Name":"first"},{"Name":"second"}])");
    BaseTableDic<int, KeylessRow> table;

    ASSERT_TRUE(table.Load("Keyless").Ok());

    // Both rows get the int default 0 as their key. The first keeps the index entry; the second is
    // logged as a duplicate but stays in the rows.
    EXPECT_EQ(table.GetRows().size(), 2u);
    ASSERT_NE(table.GetRowByKey(0), nullptr);
    EXPECT_EQ(table.GetRowByKey(0)->Name, "first");
    EXPECT_TRUE(_log.HasError("Keyless : An item with the same key has already been added. Key: 0"));
}

TEST_F(BaseTableTest, AnEnumerationKeyTravelsAsItsDescriptionText) {
    // The cells hold the members' description texts: "파워" reads as Power and "가시" as Thorn.
    // Look-ups in code go by the enum member, not by the text.
    _folder.Write("Buff.json", R"([{"Id":"파워","Type":"버프","Value":1},{"Id":"가시","Type":"디버프","Value":2}])");
    BaseTableDic<Qorvel::BuffId, BuffRow> table;

    ASSERT_TRUE(table.Load("Buff").Ok());

    ASSERT_NE(table.GetRowByKey(Qorvel::BuffId::Thorn), nullptr);
    EXPECT_EQ(table.GetRowByKey(Qorvel::BuffId::Thorn)->Type, Qorvel::BuffType::DeBuff);
    EXPECT_EQ(table.GetRowByKey(Qorvel::BuffId::Power)->Value, 1);
    EXPECT_EQ(table.GetRowByKey(Qorvel::BuffId::None), nullptr);
}

TEST_F(BaseTableTest, AnEnumerationTextThatNamesNoMemberGivesTheZeroMemberAndAWarning) {
    _folder.Write("Buff.json", R"([{"Id":"파워","Type":"없는종류","Value":1}])");
    BaseTableDic<Qorvel::BuffId, BuffRow> table;

    ASSERT_TRUE(table.Load("Buff").Ok());

    ASSERT_EQ(table.GetRows().size(), 1u);
    // The row looks just like one whose type really is Buff, so the warning is the one sign that
    // the text was wrong.
    EXPECT_EQ(table.GetRows()[0].Type, Qorvel::BuffType::Buff);
    EXPECT_EQ(table.GetRows()[0].Value, 1);
    EXPECT_TRUE(_log.HasWarning("Buff : "));
    EXPECT_TRUE(_log.HasWarning("없는종류"));
}

TEST_F(BaseTableTest, ATextRowWithoutAKeyStaysInTheRowsButNotInTheIndex) {
    // A missing Id and a null Id are treated alike: the row is kept and logged, and the empty key
    // finds nothing. Four rows stay, two of them reachable by key.
    _folder.Write("Texts.json", R"([{"Id":"a","Count":1},{"Count":2},{"Id":null,"Count":3},{"Id":"b","Count":4}])");
    BaseTableDic<std::string, TextRow> table;

    ASSERT_TRUE(table.Load("Texts").Ok());

    EXPECT_EQ(table.GetRows().size(), 4u);
    EXPECT_EQ(table.GetRowByKey(""), nullptr);
    ASSERT_NE(table.GetRowByKey("b"), nullptr);
    EXPECT_EQ(table.GetRowByKey("b")->Count, 4);
    EXPECT_EQ(_log.CountErrors("Texts : row "), 2);
}

TEST_F(BaseTableTest, AFileWhoseValuesDoNotFitAddsNoRows) {
    struct Case {
        const char* Text;
        const char* Error;
    };
    // In turn: a text where a number belongs, a number too large for int, an object in place of
    // the array, a cut-off array and an empty file. The first three parse as JSON but do not fit
    // the rows; the last two do not parse.
    const Case cases[] = {
        {R"([{"Id":"a","Count":1},{"Id":"b","Count":"many"}])", "Bad : the rows do not fit TextRow"},
        {R"([{"Id":"a","Count":1},{"Id":"b","Count":1e40}])", "Bad : the rows do not fit TextRow"},
        {R"({"Id":"a"})", "Bad : the rows do not fit TextRow"},
        {R"([{"Id":"a","Count":1},)", "Bad : invalid JSON"},
        {"", "Bad : invalid JSON"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Text);
        _folder.Write("Good.json", R"([{"Id":"g","Count":5}])");
        _folder.Write("Bad.json", test.Text);
        BaseTableDic<std::string, TextRow> table;

        // A good file is loaded first, to show that a later failure leaves the rows already in the
        // table untouched.
        ASSERT_TRUE(table.Load("Good").Ok());
        engine::Result<void> bad = table.Load("Bad");

        ASSERT_FALSE(bad.Ok());
        EXPECT_NE(bad.ErrorText().find(test.Error), std::string::npos) << bad.ErrorText();
        EXPECT_EQ(table.GetRows().size(), 1u);
        // In the first two cases row "a" is valid by itself, so its absence shows that a file's
        // rows are added together or not at all.
        EXPECT_EQ(table.GetRowByKey("a"), nullptr);
        ASSERT_NE(table.GetRowByKey("g"), nullptr);
    }
}

TEST_F(BaseTableTest, TheLoadHookRunsOncePerFileAndOncePerSheet) {
    _folder.Write("Texts_1.json", R"([{"Id":"a"},{"Id":"b"}])");
    _folder.Write("Sheets.json", R"({"one":[{"Id":"c"}],"two":[{"Id":"d"},{"Id":"e"},{"Id":"a"}],"three":[]})");
    HookedTable table;

    ASSERT_TRUE(table.Load("Texts_1").Ok());
    ASSERT_TRUE(table.LoadString("Sheets").Ok());

    // One call with 2 rows for the plain file, then one for each sheet with 1, 3 and 0 rows: an
    // empty sheet runs the hook too. That makes six rows in the order a, b, c, d, e, a.
    EXPECT_EQ(table.HookSizes, (std::vector<std::size_t>{2, 1, 3, 0}));
    EXPECT_EQ(table.GetRows().size(), 6u);
    EXPECT_EQ(table.GetRowByIndex(3).Id, "d");
    ASSERT_NE(table.GetRowByKey("e"), nullptr);
    EXPECT_EQ(table.GetRowByKey("e"), &table.GetRowByIndex(4));
    // Key "a" was indexed when the table held two rows and still leads to row 0 after it has grown
    // to six. The later "a" at index 5 is kept as a row but does not take over the key.
    EXPECT_EQ(table.GetRowByKey("a"), &table.GetRowByIndex(0));
    EXPECT_TRUE(_log.HasError("Sheets : An item with the same key has already been added. Key: a"));
}

TEST_F(BaseTableTest, AStringFileIsReadUpToItsFirstSheetThatFails) {
    // Sheet "two" is an object, not an array, so reading stops there: "one" stays and "three" is
    // never added.
    _folder.Write("Sheets.json", R"({"one":[{"Id":"a"}],"two":{"Id":"b"},"three":[{"Id":"c"}]})");
    _folder.Write("Broken.json", R"({"one":[{"Id":"a"}],"two":[{"Id":"b"})");
    _folder.Write("Array.json", R"([{"Id":"a"}])");
    BaseTableDic<std::string, TextRow> table;

    engine::Result<void> sheets = table.LoadString("Sheets");
    engine::Result<void> broken = table.LoadString("Broken");
    engine::Result<void> array = table.LoadString("Array");

    ASSERT_FALSE(sheets.Ok());
    EXPECT_NE(sheets.ErrorText().find("Sheets [two] : the rows do not fit"), std::string::npos) << sheets.ErrorText();
    ASSERT_FALSE(broken.Ok());
    EXPECT_NE(broken.ErrorText().find("Broken : invalid JSON"), std::string::npos) << broken.ErrorText();
    ASSERT_FALSE(array.Ok());
    // The broken file has a complete first sheet, yet it adds nothing because the whole text must
    // parse before any sheet is read. Otherwise there would be two rows here.
    EXPECT_EQ(table.GetRows().size(), 1u) << "only the sheet before the failing one";
    EXPECT_NE(table.GetRowByKey("a"), nullptr);
}

TEST_F(BaseTableTest, AGroupedTableKeepsOneRowListPerFileKey) {
    // Group_2 is loaded before Group_1, so that the order of first loading can be told from the
    // order of names.
    _folder.Write("Group_2.json", R"([{"Id":"c"}])");
    _folder.Write("Group_1.json", R"([{"Id":"a"},{"Id":"a"}])");
    _folder.Write("Group_Bad.json", R"([{"Id":"z",)");
    BaseTableListDic<std::string, TextRow> table;

    ASSERT_TRUE(table.Load("Group_2").Ok());
    ASSERT_TRUE(table.Load("Group_1").Ok());
    ASSERT_TRUE(table.Load("Group_2").Ok()); // the same key again adds to its list
    EXPECT_FALSE(table.Load("Group_Bad").Ok());

    ASSERT_NE(table.GetRowByKey("Group_1"), nullptr);
    EXPECT_EQ(table.GetRowByKey("Group_1")->size(), 2u) << "a grouped table has no key column";
    ASSERT_NE(table.GetRowByKey("Group_2"), nullptr);
    EXPECT_EQ(table.GetRowByKey("Group_2")->size(), 2u);
    EXPECT_EQ(table.GetRowByKey("Group_Bad"), nullptr);
    EXPECT_EQ(table.GetRowByKey(""), nullptr);
    std::vector<std::string> ids;
    for (const TextRow* row : table.GetRows()) {
        ids.push_back(row->Id);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"c", "c", "a", "a"})) << "file keys in the order first added";
}

TEST_F(BaseTableTest, AGroupedStringFileHoldsItsKeyOnceItReadsAsAnObject) {
    // The second sheet fails on its Count. The load reports an error, yet the key exists with the
    // one row read before it.
    _folder.Write("String_KR.json", R"({"one":[{"Id":"a"}],"two":[{"Id":"b","Count":"x"}],"three":[{"Id":"c"}]})");
    _folder.Write("Empty.json", R"({})");
    _folder.Write("Broken.json", R"({"one":[{"Id":"a"}])");
    BaseTableListDic<std::string, TextRow> table;

    EXPECT_FALSE(table.LoadString("String_KR").Ok());
    EXPECT_TRUE(table.LoadString("Empty").Ok());
    EXPECT_FALSE(table.LoadString("Broken").Ok());

    ASSERT_NE(table.GetRowByKey("String_KR"), nullptr);
    EXPECT_EQ(table.GetRowByKey("String_KR")->size(), 1u);
    ASSERT_NE(table.GetRowByKey("Empty"), nullptr);
    // An empty object still creates its key, with an empty list. A file that does not parse
    // creates none, so a null result and an empty list mean different things.
    EXPECT_TRUE(table.GetRowByKey("Empty")->empty());
    EXPECT_EQ(table.GetRowByKey("Broken"), nullptr);
}

TEST_F(BaseTableTest, AMissingFileIsAnErrorNamingItsKey) {
    BaseTable<TextRow> table;

    engine::Result<void> missing = table.Load("Nope");

    ASSERT_FALSE(missing.Ok());
    // The whole text is compared, so both the key and the full path that was tried are part of
    // what callers can rely on.
    EXPECT_EQ(missing.ErrorText(), "Nope : file not found: " + (_folder.Path() / "Nope.json").string());
}

} // namespace
