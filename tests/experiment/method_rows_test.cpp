// What every row of the method table must hold, whichever method it is: the rows of today's
// methods are pinned by method_table_test.cpp; these hold a new row to the same rules before any
// front end shows it.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/method_table.h"
#include "experiment/results_format.h"

using namespace kestrin;

namespace {

TEST(MethodRows, EveryRowHasItsNamesAndTextsAndColumnsOfItsOwn) {
    // A method column must not take the name of a column every file has.
    const std::vector<std::string> common = ResultsHeader(Method::Magnitude);
    std::set<std::string_view> names;
    for (const MethodSpec& spec : kMethodSpecs) {
        EXPECT_TRUE(names.insert(spec.name).second) << spec.name << " is the name of two rows";
        for (const std::string_view text : {spec.name, spec.englishName, spec.japaneseName,
                                            spec.changes, spec.keys, spec.ends, spec.response}) {
            EXPECT_FALSE(text.empty()) << spec.name << " lacks a name or a text of its row";
        }
        std::set<std::string_view> columns;
        for (const MethodColumn& column : spec.columns) {
            EXPECT_TRUE(columns.insert(column.name).second)
                << spec.name << " has two columns " << column.name;
            EXPECT_EQ(std::count(common.begin(), common.end(), column.name), 0)
                << spec.name << "'s column " << column.name << " is a column of every file";
        }
    }
}

TEST(MethodRows, EveryRowsSummaryGivesOneStatisticPerSummaryColumn) {
    FieldValues condition{};
    condition[FieldIndex(Field::ShaftLength)] = 100;
    condition[FieldIndex(Field::ComparisonLength)] = 100;
    for (const MethodSpec& spec : kMethodSpecs) {
        if (spec.summarize == nullptr) {
            continue;  // the summary fits the method's answers itself
        }
        for (const std::vector<double>& values :
             {std::vector<double>{90}, std::vector<double>{90, 100, 110}}) {
            EXPECT_EQ(spec.summarize(values, condition).size(), spec.summaryColumns.size())
                << spec.name << "'s summarize for " << values.size() << " values";
        }
    }
}

}  // namespace
