// The table of methods: found by name, listed for help texts and refusals, and each row's columns
// as the results file and the summary name them.
#include <gtest/gtest.h>

#include "experiment/method_table.h"

using namespace kestrin;

namespace {

// Names match only exactly: case, a shortened name, a plural and a leading blank each give
// nullptr. SpecOf returns the table's own row, since the addresses are compared.
TEST(MethodTable, EveryRowIsFoundByItsNameAndNoOtherNameIsAMethod) {
    for (const MethodSpec& spec : kMethodSpecs) {
        ASSERT_NE(FindMethod(spec.name), nullptr) << spec.name;
        EXPECT_EQ(FindMethod(spec.name)->method, spec.method);
        EXPECT_EQ(&SpecOf(spec.method), &spec);
    }
    for (const char* name : {"", "Magnitude", "adjust", "constants", " adjustment", "Staircase"}) {
        EXPECT_EQ(FindMethod(name), nullptr) << name;
    }
    // The names are joined with ", " in table order, and this same text appears in the results
    // reader's message for an unknown method.
    EXPECT_EQ(MethodList(), "magnitude, adjustment, constant, staircase");
}

TEST(MethodTable, TheRowsNameTheirColumnsAndStatistics) {
    struct Case {
        Method method;
        std::vector<std::string_view> columns;
        std::vector<std::string_view> statistics;
    };
    // Columns and statistics are compared in order, and the adjustment columns follow the order
    // its header writes them.
    for (const Case& c : {
             Case{Method::Magnitude, {}, {"mean", "sd", "se", "veridical"}},
             Case{Method::Adjustment,
                  {"start_length", "steps", "adjust_ms"},
                  {"pse", "sd", "se", "ci_low", "ci_high", "illusion_percent"}},
         }) {
        const MethodSpec& spec = SpecOf(c.method);
        std::vector<std::string_view> columns;
        for (const MethodColumn& column : spec.columns) {
            columns.push_back(column.name);
        }
        std::vector<std::string_view> statistics;
        for (const SummaryColumn& column : spec.summaryColumns) {
            statistics.push_back(column.name);
        }
        EXPECT_EQ(columns, c.columns) << spec.name;
        EXPECT_EQ(statistics, c.statistics) << spec.name;
        EXPECT_TRUE(spec.comparisonFromPlan) << spec.name;
        const std::vector<double> values{1, 2};
        // Two values with empty field values still give one statistic per summary column.
        EXPECT_EQ(spec.summarize(values, FieldValues{}).size(), c.statistics.size()) << spec.name;
    }
    // The types decide the reads: start_length and adjust_ms are whole numbers, and steps is text.
    EXPECT_EQ(SpecOf(Method::Adjustment).columns[0].type, ColumnType::Integer);
    EXPECT_EQ(SpecOf(Method::Adjustment).columns[1].type, ColumnType::Text);
    EXPECT_EQ(SpecOf(Method::Adjustment).columns[2].type, ColumnType::Integer);
}

}  // namespace
