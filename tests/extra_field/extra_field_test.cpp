// Built on a copy of the field table with one more edit-box row, TestOnly (default 7), just
// before FigureKind: everything that goes by the table takes the row without a change of its
// own, from the drawing to kestrin-render's manifest, the experiment's results file, the Python
// stub, the TypeScript declarations and the page's tables. The tests hold only to where the copy
// puts the row, so a new row of the real table leaves them standing. The window is not built on
// the copy: its form stops the build until the new edit box is placed by hand (the README's
// "Where changes go").

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "cli/render_command.h"
#include "cli/set_manifest.h"
#include "experiment/results_reader.h"
#include "experiment/results_writer.h"
#include "export/csv_table.h"
#include "export/stimulus_plan.h"
#include "raster/stimulus_panel.h"
#include "stimulus/field_names.h"
#include "stimulus/stimulus_drawings.h"
#include "stimulus/text_to_int.h"
#include "table_texts/table_texts.h"
#include "tests/temp_folder.h"

namespace kestrin {
namespace {

constexpr std::size_t kRow = static_cast<std::size_t>(Field::TestOnly);

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::size_t Occurrences(const std::string& text, const std::string& word) {
    std::size_t count = 0;
    for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        ++count;
    }
    return count;
}

// The cells of a CSV file's column named name, from its header, one a data row.
std::vector<std::string> Column(const std::string& csv, const std::string& name) {
    const std::vector<CsvRecord> records = ParseCsv(csv);
    std::vector<std::string> cells;
    if (records.empty()) {
        ADD_FAILURE() << "no header";
        return cells;
    }
    std::size_t at = 0;
    while (at < records[0].size() && records[0][at].text != name) {
        ++at;
    }
    if (at == records[0].size()) {
        ADD_FAILURE() << "no column " << name;
        return cells;
    }
    for (std::size_t row = 1; row < records.size(); ++row) {
        cells.push_back(records[row].at(at).text);
    }
    return cells;
}

// kestrin-render run in-process; its exit code, and what it wrote on errors with it.
int RunRender(const std::vector<std::string>& args, std::string* errorsText = nullptr) {
    std::ostringstream out;
    std::ostringstream errors;
    const int code = RunRenderer(args, RendererStreams{-1, out, errors, false});
    if (errorsText != nullptr) {
        *errorsText = errors.str();
    }
    return code;
}

TEST(ExtraField, TheRowIsAFieldWithItsNameDefaultAndPlace) {
    EXPECT_EQ(kRow + 1, static_cast<std::size_t>(Field::FigureKind));
    EXPECT_EQ(static_cast<std::size_t>(TextField::TestOnly), kRow);
    EXPECT_EQ(kTextFieldCount, kRow + 1);
    EXPECT_EQ(FieldByName("TestOnly"), Field::TestOnly);
    EXPECT_EQ(FieldInControl("EditTest").name, "TestOnly");
    EXPECT_EQ(TStimulusParams{}.TestOnly, 7);
    EXPECT_EQ(FieldTexts{}.FieldText(TextField::TestOnly), "7");
}

TEST(ExtraField, ATextSetsItAndTheDrawingReadsIt) {
    FieldTexts fields;
    SetFieldFromText(fields, Field::TestOnly, " $10");
    EXPECT_EQ(fields.FieldText(TextField::TestOnly), " $10");
    EXPECT_EQ(DrawnParams(fields).TestOnly, 16);
    EXPECT_EQ(AllFieldValues(DrawnParams(fields))[kRow], 16);

    // The test drawing converts every text field, the new one in its row's place.
    SetFieldFromText(fields, Field::TestOnly, "x");
    StimulusPanel panel;
    EXPECT_THROW(DrawTestStimulus(panel, fields), EConvertError);
    EXPECT_NO_THROW(DrawComparisonStimulus(panel, fields));
}

TEST(ExtraField, APlanHasAColumnForIt) {
    const StimulusPlan plan = ReadStimulusPlan("FinAngle,TestOnly\n45,9\n", "plan.csv", {});
    ASSERT_EQ(plan.rows.size(), 1u);
    EXPECT_EQ(plan.namedFields, (std::vector<Field>{Field::FinAngle, Field::TestOnly}));
    EXPECT_EQ(DrawnParams(plan.rows[0].fields).TestOnly, 9);
    try {
        ReadStimulusPlan("TestOnly\nnine\n", "plan.csv", {});
        ADD_FAILURE() << "a cell that does not convert was taken";
    } catch (const std::exception& error) {
        EXPECT_STREQ(error.what(), "'nine' は整数ではありません (plan.csv: line 2, column 1)");
    }
}

TEST(ExtraField, AManifestWritesItsColumn) {
    TStimulusParams drawn;
    drawn.TestOnly = 12;
    const std::vector<CsvRecord> header = ParseCsv(ManifestHeader(false));
    const std::vector<CsvRecord> row =
        ParseCsv(ManifestRow({"1.bmp", drawn, "ab", ImageFormat::Bmp, false, std::nullopt}));
    ASSERT_EQ(header.size(), 1u);
    ASSERT_EQ(row.size(), 1u);
    ASSERT_EQ(header[0].size(), row[0].size());
    // The file's column, then the fields in the table's order.
    EXPECT_EQ(header[0][1 + kRow].text, "TestOnly");
    EXPECT_EQ(row[0][1 + kRow].text, "12");
    EXPECT_EQ(header[0][2 + kRow].text, "FigureKind");
}

TEST(ExtraField, TheRendererSetsItAndItsManifestHasItsColumn) {
    testing::TempFolder folder;
    const std::string set = folder.File("set");
    std::string errors;
    ASSERT_EQ(RunRender({"--set", set, "--quiet", "TestOnly=9,10"}, &errors), 0) << errors;
    const std::string manifest = ReadText(set + "/manifest.csv");
    EXPECT_EQ(Column(manifest, "TestOnly"), (std::vector<std::string>{"9", "10"}));

    // The manifest is a plan: run again from it, its column sets the field, and a plan's own
    // column is read too.
    ASSERT_EQ(RunRender({"--set", folder.File("again"), "--quiet", "--plan", set + "/manifest.csv"},
                        &errors),
              0)
        << errors;
    EXPECT_EQ(ReadText(folder.File("again") + "/manifest.csv"), manifest);
    {
        std::ofstream plan(folder.File("plan.csv"), std::ios::binary);
        plan << "file,TestOnly\na.png,11\n";
    }
    ASSERT_EQ(
        RunRender({"--set", folder.File("planned"), "--quiet", "--plan", folder.File("plan.csv")},
                  &errors),
        0)
        << errors;
    EXPECT_EQ(Column(ReadText(folder.File("planned") + "/manifest.csv"), "TestOnly"),
              std::vector<std::string>{"11"});

    EXPECT_EQ(RunRender({"--set", folder.File("bad"), "--quiet", "TestOnly=x"}, &errors), 2);
    EXPECT_EQ(errors, "kestrin-render: 'x' は整数ではありません (argument 'TestOnly=x')\n");
}

TEST(ExtraField, AResultsFileWritesAndReadsItsColumn) {
    testing::TempFolder folder;
    TrialRecord record;
    record.participant = "P01";
    record.trial = 1;
    record.condition = 1;
    record.values = AllFieldValues(TStimulusParams{});
    record.values[kRow] = 9;
    record.response = "120";
    record.rtMs = 500;
    record.time = "2026-12-16T10:00:00+09:00";
    record.plan = std::string(64, 'a');  // a plan file's SHA-256
    record.plannedTrials = 1;
    ResultsWriter writer =
        ResultsWriter::Create(folder.Path().string(), "P01", 1797390245, Method::Magnitude);
    writer.Append(record);
    const std::string text = ReadText(writer.Path());
    EXPECT_EQ(Column(text, "TestOnly"), std::vector<std::string>{"9"});
    const std::vector<std::string> header = ResultsHeader(Method::Magnitude);
    ASSERT_GT(header.size(), 4 + kRow);
    EXPECT_EQ(header[3 + kRow], "TestOnly");
    EXPECT_EQ(header[4 + kRow], "FigureKind");

    const ResultsFile file = ReadResultsFile(writer.Path());
    ASSERT_EQ(file.trials.size(), 1U);
    EXPECT_EQ(file.trials[0].values[kRow], 9);
    EXPECT_EQ(file.columnCount, header.size());
}

// Every place of a generated text that lists the fields lists the new one too: the stub and
// the declarations name it as often as a field of the real table, beyond what the template
// itself writes by hand.
TEST(ExtraField, ThePythonStubAndTheTypeScriptDeclarationsTypeIt) {
    for (const std::string path : {"python/kestrin6.pyi.in", "web/engine/kestrin6.d.ts.in"}) {
        const std::string text = ReadText(std::string(KESTRIN_SOURCE_DIR) + "/" + path);
        const std::string filled = FilledTemplate(text);
        const std::size_t listed =
            Occurrences(filled, "ShaftLength") - Occurrences(text, "ShaftLength");
        EXPECT_GT(listed, 0U) << path;
        EXPECT_EQ(Occurrences(filled, "TestOnly"), listed) << path << "\n" << filled;
    }
}

TEST(ExtraField, ThePagesTablesListItWithItsControlLabelAndDefault) {
    std::FILE* tables = ::popen(KESTRIN_EXTRA_FIELD_PAGE_TABLES, "r");
    ASSERT_NE(tables, nullptr);
    std::string module;
    char buffer[4096];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, tables)) > 0;) {
        module.append(buffer, got);
    }
    ASSERT_EQ(::pclose(tables), 0);
    std::istringstream lines(module);
    std::vector<std::string> fieldLines;
    for (std::string line; std::getline(lines, line);) {
        if (line.find("name: ") != std::string::npos) {
            fieldLines.push_back(line);
        }
    }
    ASSERT_EQ(fieldLines.size(), kFieldSpecs.size()) << module;
    const std::string& row = fieldLines[kRow];
    for (const std::string part :
         {"\"TestOnly\"", "\"EditTest\"", "\"テスト\"", "\"EditBox\"", " 7"}) {
        EXPECT_NE(row.find(part), std::string::npos) << part << " in " << row;
    }
    EXPECT_NE(fieldLines[kRow + 1].find("\"FigureKind\""), std::string::npos);
}

}  // namespace
}  // namespace kestrin
