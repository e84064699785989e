#pragma once

// A plan: a CSV table whose header row names fields by their script names (field_names.h) and
// each of whose data rows is one stimulus. A field the header does not name keeps the value the
// caller gives as the base. An optional `file` column names a row's output file; the columns a
// stimulus set's manifest adds are read too, so that a manifest is a plan that makes the same
// files again: `sha256` (the digest the file should have), `format` (bmp or png), `panel` (test
// or comparison) and `ppd` (the screen's pixels per degree); the *_deg sizes are passed over.
// Every cell must convert by the window's rules; the whole plan is checked when read, so that
// nothing is drawn from a plan with a bad cell.

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "export/csv_table.h"
#include "stimulus/field_names.h"
#include "stimulus/field_texts.h"
#include "stimulus/message_pattern.h"
#include "stimulus/text_to_int.h"

namespace kestrin {

struct PlanRow {
    FieldTexts fields;               // the base with the row's cells set
    std::string file;                // the `file` cell; empty when the plan has no such column
    std::size_t line = 0;            // 1-based line of the plan where the row begins
    std::string sha256;              // the `sha256` cell as written; empty when there is none
    std::string format;              // "bmp" or "png"; empty without a `format` column
    std::optional<bool> comparison;  // the `panel` cell: comparison or test
    std::optional<double> pixelsPerDegree;  // the `ppd` cell
};

struct StimulusPlan {
    std::vector<Field> namedFields;  // the fields the header names, in its order
    bool hasFileColumn = false;
    bool hasPpdColumn = false;
    std::vector<PlanRow> rows;
};

// A `ppd` cell: a number above 0 in the shortest form that reads back as the same double, as
// a manifest writes it, whatever the locale. Nothing when the text is not one.
std::optional<double> ParsePixelsPerDegreeText(std::string_view text);
// Where in a plan a problem is, as its message says: the 1-based line and the cell's 1-based
// position in its record; both 0 for a problem of the whole plan or file.
struct PlanPlace {
    std::size_t line = 0;
    std::size_t column = 0;
};

// A plan whose shape is wrong: no CSV, no header, an unknown or repeated column, a row whose
// number of cells differs from the header's, or a file that cannot be read. what() begins with
// the plan's name.
class EPlanError : public ETranslatableError {
  public:
    explicit EPlanError(const MessagePattern& message, PlanPlace place = {})
        : ETranslatableError(message), place_(place) {}
    PlanPlace Place() const { return place_; }

  private:
    PlanPlace place_;
};

// A cell that does not convert: the window's message, then where the cell is, as in
// "'abc' は整数ではありません (plan.csv: line 3, column 2)"; Message() has the cell's problem in
// English too.
class EPlanCellError : public EConvertError {
  public:
    EPlanCellError(const std::string& shown, MessagePattern message, PlanPlace place)
        : EConvertError(shown, std::move(message)), place_(place) {}
    PlanPlace Place() const { return place_; }

  private:
    PlanPlace place_;
};

// The error of a cell whose text the field's rules refuse: error's message, then where the cell
// is, as every plan's cell says it.
EPlanCellError PlanCellError(const ETranslatableError& error, const CsvCell& cell,
                             std::string_view source);

// The rows one at a time, in order, each handed to visit once read and checked, so that a large
// plan is never held whole; the returned plan has the header's facts and no rows. Throws as
// ReadStimulusPlan does, after the rows before the bad one were visited.
StimulusPlan ForEachPlanRow(std::string_view csvText, std::string_view source,
                            const FieldTexts& base, const std::function<void(PlanRow&&)>& visit);

// How a data record is read as rows: calls row once for each record of cells to read as one
// row, in order. fields holds the field of each of the header's columns (nothing for a column
// that is no field), and the record has as many cells.
using PlanRecordExpansion =
    std::function<void(const CsvRecord& record, std::span<const std::optional<Field>> fields,
                       const std::function<void(const CsvRecord&)>& row)>;

// ForEachPlanRow with each data record first handed to expand, whose records are then read and
// checked as rows: how a session plan reads a row that stands for several.
StimulusPlan ForEachExpandedPlanRow(std::string_view csvText, std::string_view source,
                                    const FieldTexts& base, const PlanRecordExpansion& expand,
                                    const std::function<void(PlanRow&&)>& visit);

// source names the plan in messages (usually its path).
StimulusPlan ReadStimulusPlan(std::string_view csvText, std::string_view source,
                              const FieldTexts& base);

// Reads the file at path; a file that cannot be read throws EPlanError naming it and the reason.
StimulusPlan ReadStimulusPlanFile(const std::string& path, const FieldTexts& base);

// The whole file's bytes; throws EPlanError naming path and the system's reason.
std::string ReadPlanText(const std::string& path);

}  // namespace kestrin
