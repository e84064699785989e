// The value syntax of a set's Name=VALUES arguments and the names of its files.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/argument_values.h"
#include "cli/output_names.h"
#include "cli/render_arguments.h"
#include "cli/stimulus_set.h"
#include "stimulus/text_to_int.h"

namespace kestrin {
namespace {

// Reads the values one index at a time through Count and TextAt, never from a stored list. That
// way a test can compare a whole expansion as one vector, and the same access works for ranges too
// long to hold.
std::vector<std::string> Texts(const FieldValues& values) {
    std::vector<std::string> texts;
    for (std::uint64_t i = 0; i < values.Count(); ++i) {
        texts.push_back(values.TextAt(i));
    }
    return texts;
}

TEST(FieldValues, SingleListsAndRanges) {
    struct Case {
        std::string values;
        std::vector<std::string> texts;
    };
    // A single value or list item keeps its text exactly as typed, including a leading space or a
    // $ prefix. A range turns each value into decimal text, so $A..$C gives 10, 11 and 12. A
    // stepped range stops at the last value that does not pass the end: 0..100:30 gives 0, 30, 60
    // and 90, because 120 is above 100.
    const std::vector<Case> cases{
        {"45", {"45"}},
        {" 45", {" 45"}},  // kept as typed; the drawing converts it as the window does
        {"$1E", {"$1E"}},
        {"10,20, 30", {"10", "20", " 30"}},
        {"1..4", {"1", "2", "3", "4"}},
        {"0..90:30", {"0", "30", "60", "90"}},
        {"0..100:30", {"0", "30", "60", "90"}},
        {"-2..2:2", {"-2", "0", "2"}},
        {"$A..$C", {"10", "11", "12"}},
        {"5..5", {"5"}},
    };
    for (const Case& c : cases) {
        // The third argument is the argument text that error messages quote. Here it is built as
        // Name=VALUES.
        EXPECT_EQ(Texts(ArgumentValues(Field::FinAngle, c.values, "FinAngle=" + c.values)), c.texts)
            << c.values;
    }
}

TEST(FieldValues, ALongRangeIsNeverSpelledOut) {
    // The full 32-bit range holds 2^32 values, 4294967296 in all. TextAt reaches the last one,
    // index 4294967295, without the range ever being listed.
    const FieldValues values =
        ArgumentValues(Field::ShaftLength, "-2147483648..2147483647", "ShaftLength=...");
    EXPECT_EQ(values.Count(), 4294967296u);
    EXPECT_EQ(values.TextAt(4294967295u), "2147483647");
}

TEST(FieldValues, EveryValueIsCheckedAndTheMessageSaysWhere) {
    struct Case {
        Field field;
        std::string values;
        std::string message;
    };
    // The text in parentheses is the third argument passed to ArgumentValues. An empty list item,
    // an empty input and an empty step are each reported as ''. For FigureKind, a range is refused
    // by an end that lies outside 0 to 3: 2..5 names 5 rather than 4.
    const std::vector<Case> cases{
        {Field::FinAngle, "abc", "'abc' は整数ではありません (argument 'X')"},
        {Field::FinAngle, "10,2O,30", "'2O' は整数ではありません (argument 'X')"},
        {Field::FinAngle, "10,,30", "'' は整数ではありません (argument 'X')"},
        {Field::FinAngle, "", "'' は整数ではありません (argument 'X')"},
        {Field::FinAngle, "1..x", "'x' は整数ではありません (argument 'X')"},
        {Field::FinAngle, "1..9:", "'' は整数ではありません (argument 'X')"},
        {Field::FinAngle, "1..9:0", "the step of a range must be 1 or more (argument 'X')"},
        {Field::FinAngle, "9..1",
         "the range 9..1 is empty: its end is below its start (argument 'X')"},
        {Field::ComparisonLength, "1,x", "'x' は整数ではありません (argument 'X')"},
        {Field::FigureKind, "0,4", "FigureKind must be 0, 1, 2 or 3, not '4' (argument 'X')"},
        {Field::FigureKind, "2..5", "FigureKind must be 0, 1, 2 or 3, not '5' (argument 'X')"},
        {Field::FigureKind, "-1..3", "FigureKind must be 0, 1, 2 or 3, not '-1' (argument 'X')"},
    };
    for (const Case& c : cases) {
        try {
            ArgumentValues(c.field, c.values, "X");
            ADD_FAILURE() << "accepted " << c.values;
        } catch (const EConvertError& error) {
            EXPECT_EQ(error.what(), c.message) << c.values;
        }
    }
}

// The set is every combination of the listed fields' values, with the first field varying slowest.
// With two FigureKinds and three FinAngles, index i takes FigureKind i / 3 and FinAngle i % 3,
// giving 6 stimuli. A field that is not listed, here ShaftLength, keeps the base text.
TEST(StimulusSet, TheFirstFieldVariesSlowest) {
    std::vector<FieldValues> fields;
    fields.push_back(ArgumentValues(Field::FigureKind, "0..1", "a"));
    fields.push_back(ArgumentValues(Field::FinAngle, "10,20,30", "b"));
    FieldTexts base;
    base.SetText(TextField::ShaftLength, "99");
    const StimulusSet set(std::move(fields), base);
    ASSERT_EQ(set.Size(), 6u);
    std::vector<std::string> seen;
    for (std::uint64_t i = 0; i < set.Size(); ++i) {
        const FieldTexts f = set.At(i).fields;
        seen.push_back(std::to_string(f.FigureKind()) + "/" + f.FieldText(TextField::FinAngle) +
                       "/" + f.FieldText(TextField::ShaftLength));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0/10/99", "0/20/99", "0/30/99", "1/10/99", "1/20/99",
                                              "1/30/99"}));
    // Where counts from 1, so index 3 is reported as stimulus 4.
    EXPECT_EQ(set.Where(3), "stimulus 4");
}

TEST(StimulusSet, ASizeBeyondCountingIsRefused) {
    std::vector<FieldValues> fields;
    // Three fields of 2^32 values each multiply to 2^96 stimuli. That does not fit the 64-bit
    // size, so building the set throws ESetError.
    for (const Field field : {Field::ShaftLength, Field::FinLength, Field::FinAngle}) {
        fields.push_back(ArgumentValues(field, "-2147483648..2147483647", "x"));
    }
    EXPECT_THROW(StimulusSet(std::move(fields), FieldTexts{}), ESetError);
}

TEST(NamePattern, PlaceholdersTakeTheIndexAndTheDrawnValues) {
    TStimulusParams drawn;
    drawn.FigureKind = fkBrentano;
    drawn.FinAngle = -15;
    struct Case {
        std::string pattern;
        std::uint64_t number;
        std::uint64_t size;
        std::string name;
    };
    // {index} is zero-padded to the digit count of the set's size. A size of 32 has two digits, so
    // 7 becomes 07; 9 gives 7 and 100 gives 007. In the fifth case a size of 1000 pads 12 to 0012,
    // and {ShaftLength} takes the drawn value 150 left by the default TStimulusParams. A
    // placeholder may appear more than once, and fkBrentano prints as 3.
    const std::vector<Case> cases{
        {"k{FigureKind}_a{FinAngle}.png", 1, 1, "k3_a-15.png"},
        {"{index}.bmp", 7, 32, "07.bmp"},
        {"{index}.bmp", 7, 9, "7.bmp"},
        {"{index}.bmp", 7, 100, "007.bmp"},
        {"s{index}-{ShaftLength}{index}", 12, 1000, "s0012-1500012"},
        {"plain", 3, 5, "plain"},
        {"", 3, 5, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NamePattern::Parse(c.pattern).Expand(c.number, c.size, drawn), c.name)
            << c.pattern;
    }
}

TEST(NamePattern, BadPatternsAreUsageErrors) {
    // Placeholder names must match exactly, so {finangle} is unknown. Doubled braces are not an
    // escape, so {{ counts as an unclosed brace.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"a{Foo}.bmp", "--name 'a{Foo}.bmp': unknown placeholder '{Foo}'"},
        {"a{}.bmp", "--name 'a{}.bmp': unknown placeholder '{}'"},
        {"a{index.bmp", "--name 'a{index.bmp': a '{' is never closed"},
        {"a{{index}}.bmp", "--name 'a{{index}}.bmp': a '{' is never closed"},
        {"a}.bmp", "--name 'a}.bmp': a '}' closes no placeholder"},
        {"{finangle}", "--name '{finangle}': unknown placeholder '{finangle}'"},
    };
    for (const auto& [pattern, message] : cases) {
        try {
            NamePattern::Parse(pattern);
            ADD_FAILURE() << "accepted " << pattern;
        } catch (const EUsageError& error) {
            EXPECT_EQ(error.what(), message);
        }
    }
}

TEST(NameProblem, NamesThatCannotBeASetsFile) {
    // NameProblem is true for a name that cannot be a file in the set's folder: one that is empty,
    // holds a slash, is . or .., holds a NUL byte, or is exactly manifest.csv.
    for (const std::string& name :
         std::vector<std::string>{"", "a/b.bmp", "/tmp/x.bmp", "../x.bmp", "..", ".",
                                  "manifest.csv", std::string("a\0b", 3)}) {
        EXPECT_TRUE(NameProblem(name)) << name;
    }
    // Names that only start with dots, hold a space, or merely begin with manifest.csv are all
    // accepted.
    for (const std::string name : {"a.bmp", ".hidden.png", "..x", "a b.bmp", "manifest.csv.bmp"}) {
        EXPECT_FALSE(NameProblem(name)) << name;
    }
}

}  // namespace
}  // namespace kestrin
