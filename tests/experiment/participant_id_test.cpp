// Which participant IDs a session takes: letters of any script, digits, '-' and '_'; nothing
// that could leave the results folder or hide in a file name.
#include <gtest/gtest.h>

#include <string>

#include "experiment/participant_id.h"

using namespace kestrin;

namespace {

struct IdCase {
    const char* id;
    IdProblem problem;
    char32_t character;
};

class ParticipantIdTest : public ::testing::TestWithParam<IdCase> {};

TEST_P(ParticipantIdTest, ChecksEachCharacter) {
    const IdCase& c = GetParam();
    const IdCheck check = CheckParticipantId(c.id);
    EXPECT_EQ(check.problem, c.problem) << c.id;
    EXPECT_EQ(check.character, c.character) << c.id;
}

INSTANTIATE_TEST_SUITE_P(
    Accepted, ParticipantIdTest,
    ::testing::Values(IdCase{"P01", IdProblem::None, 0}, IdCase{"a-b_c", IdProblem::None, 0},
                      IdCase{"山田花子", IdProblem::None, 0},
                      IdCase{"やまだ_タロウ-2", IdProblem::None, 0},
                      IdCase{"ｶﾀｶﾅ", IdProblem::None, 0}, IdCase{"Ｐ０１", IdProblem::None, 0},
                      IdCase{"佐々木", IdProblem::None, 0}, IdCase{"Zoë", IdProblem::None, 0}));

INSTANTIATE_TEST_SUITE_P(
    Refused, ParticipantIdTest,
    ::testing::Values(
        IdCase{"", IdProblem::Empty, 0}, IdCase{"a/b", IdProblem::PathSeparator, U'/'},
        IdCase{"a\\b", IdProblem::PathSeparator, U'\\'}, IdCase{"..", IdProblem::NotAllowed, U'.'},
        IdCase{"a.b", IdProblem::NotAllowed, U'.'}, IdCase{"a b", IdProblem::Blank, U' '},
        IdCase{"山田\u3000花子", IdProblem::Blank, 0x3000},
        IdCase{"a\tb", IdProblem::Control, U'\t'}, IdCase{"a\nb", IdProblem::Control, U'\n'},
        IdCase{"a\x7f", IdProblem::Control, 0x7F}, IdCase{"a\u0085", IdProblem::Control, 0x85},
        IdCase{"a*b", IdProblem::NotAllowed, U'*'}, IdCase{"P01。", IdProblem::NotAllowed, 0x3002},
        // A spreadsheet reads these as formulas; inside an ID a '-' is fine.
        IdCase{"-2-3", IdProblem::FormulaStart, U'-'},
        IdCase{"=1+1", IdProblem::FormulaStart, U'='}, IdCase{"+49", IdProblem::FormulaStart, U'+'},
        IdCase{"@x", IdProblem::FormulaStart, U'@'}, IdCase{"a=b", IdProblem::NotAllowed, U'='},
        IdCase{"\xff", IdProblem::NotUtf8, 0},
        IdCase{"\xc0\xaf", IdProblem::NotUtf8, 0},        // an overlong '/'
        IdCase{"\xed\xa0\x80", IdProblem::NotUtf8, 0}));  // a surrogate

// The ID must leave room in a 255-byte file name for "_YYYYMMDD-HHMMSS.summary.csv".
TEST(ParticipantId, RefusesAnIdTooLongForAFileName) {
    EXPECT_EQ(CheckParticipantId(std::string(kMaxParticipantIdBytes, 'a')).problem,
              IdProblem::None);
    EXPECT_EQ(CheckParticipantId(std::string(kMaxParticipantIdBytes + 1, 'a')).problem,
              IdProblem::TooLong);
    std::string japanese;
    for (std::size_t i = 0; i < kMaxParticipantIdBytes / 3 + 1; ++i) {
        japanese += "山";
    }
    EXPECT_EQ(CheckParticipantId(japanese).problem, IdProblem::TooLong);
    // A character refused is named before the length.
    EXPECT_EQ(CheckParticipantId(std::string(300, 'a') + "/").problem, IdProblem::PathSeparator);
}

}  // namespace
