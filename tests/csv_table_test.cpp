/*
 * Tests ParseCsv and CsvLine: RFC 4180 parsing with a byte-order mark, CRLF and skipped empty
 * lines, the line and cell number where each cell begins, and the exact messages for malformed
 * text. A final test writes cells that must parse back unchanged. Texts reduces parsed records to
 * their cell texts so they compare as nested string vectors.
 */
#include "export/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kestrin {
namespace {

// The texts of the cells, record by record.
std::vector<std::vector<std::string>> Texts(const std::vector<CsvRecord>& records) {
    std::vector<std::vector<std::string>> texts;
    for (const CsvRecord& record : records) {
        texts.emplace_back();
        for (const CsvCell& cell : record) {
            texts.back().push_back(cell.text);
        }
    }
    return texts;
}

struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::vector<std::string>> records;
};

// Blanks around cells are kept verbatim, a line break inside quotes stays exactly as written
// including CR LF, and empty lines of either kind give no record.
TEST(CsvTable, ReadsRecordsAsRfc4180HasThem) {
    const std::vector<ParseCase> cases{
        {"LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}},
        {"CRLF", "a,b\r\n1,2\r\n", {{"a", "b"}, {"1", "2"}}},
        {"no final break", "a,b\n1,2", {{"a", "b"}, {"1", "2"}}},
        {"byte-order mark",
         "\xEF\xBB\xBF"
         "a\n1\n",
         {{"a"}, {"1"}}},
        {"empty lines skipped", "a\n\n\r\n1\n\n", {{"a"}, {"1"}}},
        {"empty cells", ",x,\n", {{"", "x", ""}}},
        {"quoted comma and quote", "\"1,5\",\"say \"\"hi\"\"\"\n", {{"1,5", "say \"hi\""}}},
        {"quoted line breaks",
         "\"two\nlines\",\"crlf\r\nkept\"\n",
         {{"two\nlines", "crlf\r\nkept"}}},
        {"blanks kept", " 45 , x\n", {{" 45 ", " x"}}},
        {"empty quoted cell", "\"\",a\n", {{"", "a"}}},
    };
    for (const ParseCase& c : cases) {
        EXPECT_EQ(Texts(ParseCsv(c.text)), c.records) << c.name;
    }
}

TEST(CsvTable, CellsKnowTheLineAndColumnWhereTheyBegin) {
    const std::vector<CsvRecord> records = ParseCsv("a,b\r\n\"x\ny\",z\n\n1,2\n");
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[1][0].line, 2u);
    EXPECT_EQ(records[1][1].line, 3u);
    EXPECT_EQ(records[1][1].column, 2u);
    EXPECT_EQ(records[2][0].line, 5u);
    EXPECT_EQ(records[2][1].column, 2u);
}

TEST(CsvTable, RefusesTextThatIsNoCsvNamingWhere) {
    // The column in each message is the number of the cell holding the fault, counted from 1, not
    // a character position.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a,b\"c\n", "a quote inside an unquoted cell at line 1, column 2"},
        {"a\n\"x\"y\n", "text after a closing quote at line 2, column 1"},
        {"a,\"never\nclosed\n", "a quoted cell that is never closed at line 1, column 2"},
    };
    for (const auto& [text, message] : cases) {
        try {
            ParseCsv(text);
            // Reached only when ParseCsv returns, so accepting bad text fails the test.
            ADD_FAILURE() << "accepted " << text;
        } catch (const ECsvSyntaxError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(CsvTable, WritesCellsThatReadBackTheSame) {
    const std::vector<std::string> cells{"plain", "1,5", "say \"hi\"", "two\nlines",
                                         " pad",  "",    "日本語"};
    // Only the cells with a comma, quote, line break or leading blank get quotes; the empty cell
    // and the non-ASCII text are written bare.
    const std::string line = CsvLine(cells);
    EXPECT_EQ(line, "plain,\"1,5\",\"say \"\"hi\"\"\",\"two\nlines\",\" pad\",,日本語\n");
    EXPECT_EQ(Texts(ParseCsv(line)), std::vector<std::vector<std::string>>{cells});
}

}  // namespace
}  // namespace kestrin
