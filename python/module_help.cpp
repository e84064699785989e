#include "python/module_help.h"

#include "experiment/adjustment.h"
#include "experiment/method_table.h"
#include "stimulus/field_table.h"

namespace kestrin::python {
namespace {

std::string TableLine(std::string name, std::string value, std::string unit,
                      const std::string& meaning) {
    name.resize(20, ' ');
    value.resize(8, ' ');
    unit.resize(12, ' ');
    return "    " + name + value + unit + meaning + "\n";
}

std::string FieldTable() {
    std::string table = TableLine("name", "default", "unit", "meaning");
    // As the renderer's help gives them, from the field table.
    for (const FieldSpec& spec : kFieldSpecs) {
        table += TableLine(std::string(spec.name), std::to_string(spec.defaultValue),
                           std::string(UnitWord(spec.unit)), FieldMeaning(spec));
    }
    return table;
}

// What every drawing call says about its fields.
std::string WithFieldRules(const std::string& summary) {
    return summary + "\nFields, every one optional (the window's default), given as int or str:\n" +
           FieldTable() +
           "\nA str is converted as the window converts a field's text: leading spaces,\n"
           "a signed decimal number, or $FF, 0xFF ... read as 32 bits ('$1F' is 31,\n"
           "'$FFFFFFFF' is -1). A text that does not convert raises ValueError with the\n"
           "field's name and the window's message (\"FinLength: 'abc' は整数ではありません.\"),\n"
           "except ComparisonLength and ComparisonHeight, which read it as 0 as the\n"
           "window's spin boxes do. numpy's integers count as int. Both drawings run, as\n"
           "in the window and kestrin-render, so a text that either of them cannot\n"
           "convert fails both.\n";
}

constexpr const char* kArrayText =
    "Returns a numpy.ndarray of shape (400, 400, 3), dtype uint8, RGB, row 0 at the top: the\n"
    "pixels of kestrin-render's BMP for the same fields, ready for an image stimulus.\n";

constexpr const char* kFieldRaises =
    "    TypeError: a field given as anything but an int or a str (a bool, numpy's\n"
    "        too, a float, bytes), or a name that is no field's.\n"
    "    OverflowError: an int beyond 32 bits.\n"
    "    ValueError: a text that does not convert (naming the field, with the\n"
    "        window's message), a text holding a lone surrogate, a FigureKind that is\n"
    "        no figure kind's number (help()'s field table lists them).\n";

constexpr const char* kPathRaises =
    "    TypeError: a path that is no str, bytes or os.PathLike.\n"
    "    ValueError: a path holding a NUL (\"embedded null byte\", as open() says).\n";

// "    adjustment: start_length (int), steps (str), adjust_ms (int)", a line per method, from the
// method table; "no columns" for a method that adds none.
std::string MethodColumnsText() {
    std::string text;
    for (const MethodSpec& spec : kMethodSpecs) {
        // Appended piece by piece: g++ 12 misreads chains of + on temporaries here.
        std::string columns;
        for (const MethodColumn& column : spec.columns) {
            columns += columns.empty() ? "" : ", ";
            columns += column.name;
            columns += column.type == ColumnType::Integer ? " (int)" : " (str)";
        }
        text += "    ";
        text += spec.name;
        text += ": ";
        text += columns.empty() ? std::string("no columns") : columns;
        text += '\n';
    }
    return text;
}

// "    adjustment: pse, sd, ...", a line per method, from the method table.
std::string MethodStatisticsText() {
    std::string text;
    for (const MethodSpec& spec : kMethodSpecs) {
        std::string names;
        for (const SummaryColumn& column : spec.summaryColumns) {
            names += names.empty() ? "" : ", ";
            names += column.name;
        }
        text += "    ";
        text += spec.name;
        text += " (";
        text += spec.englishName;
        text += "): ";
        text += names;
        text += '\n';
    }
    return text;
}

}  // namespace

std::string ModuleHelp() {
    return "Kestrin6's stimuli, plans and results in Python: the very pixels of kestrin-render, "
           "the\n"
           "project's save and the readers of kestrin-session's files, from the project's own "
           "C++.\n"
           "\n"
           "Importing it imports numpy, and raises ImportError without it. Paths are str,\n"
           "bytes or os.PathLike, any bytes as os.fsencode gives them; a path or a cell of a\n"
           "file that is no UTF-8 appears in messages and rows as os.fsdecode gives it. Each\n"
           "function says what it raises and when.";
}

std::string DrawHelp() {
    return WithFieldRules(std::string("Draws the test figure.\n") + kArrayText) + "\nRaises:\n" +
           kFieldRaises;
}

std::string DrawComparisonHelp() {
    return WithFieldRules(std::string("Draws the comparison bar.\n") + kArrayText) + "\nRaises:\n" +
           kFieldRaises;
}

std::string BmpHelp() {
    return WithFieldRules(
               "The test panel (the comparison panel with comparison=True) as the bytes of\n"
               "an uncompressed 24-bit BMP file, byte for byte kestrin-render -o's.\n") +
           "\nRaises:\n" + kFieldRaises;
}

std::string SaveHelp() {
    return WithFieldRules(
               "Saves the test panel (the comparison panel with comparison=True) at path as\n"
               "kestrin-render -o does: a PNG for a name ending in .png, a BMP for one\n"
               "ending in .bmp or without an extension, through the project's one save (a\n"
               "complete new file replaces the old one in one step; a failure or a kill\n"
               "leaves the former file). A FIFO waits for its reader.\n") +
           "\nRaises:\n" + kFieldRaises + kPathRaises +
           "    ValueError: a name whose extension is no image format kestrin6 writes\n"
           "        (before anything is drawn).\n"
           "    OSError: the save failed, as open() raises it: the subclass of the errno\n"
           "        (FileNotFoundError for a missing folder or an empty path,\n"
           "        PermissionError, IsADirectoryError ...) with errno, strerror and\n"
           "        filename, the path as given.\n"
           "    KeyboardInterrupt: Ctrl-C while a FIFO waits for its reader or is full;\n"
           "        after a signal whose handler returns, the save goes on (PEP 475).\n";
}

std::string ParseIntegerHelp() {
    return "A field's text as the window converts it to a 32-bit integer: leading spaces,\n"
           "then a signed decimal number, or an unsigned hexadecimal one ($FF, xFF, 0xFF)\n"
           "read as 32 bits in two's complement.\n"
           "\nRaises:\n"
           "    TypeError: text is no str.\n"
           "    ValueError: a text that does not convert, with the window's message, or\n"
           "        one holding a lone surrogate.\n";
}

std::string ParseAnswerHelp() {
    return "An observer's typed answer by kestrin-session's rule: a decimal number of 0 or\n"
           "more in half-width or full-width digits and point, blanks around it ignored.\n"
           "\nRaises:\n"
           "    TypeError: text is no str.\n"
           "    ValueError: a text that is no answer (a sign, an exponent, a comma, a\n"
           "        letter), or one holding a lone surrogate.\n";
}

std::string ReadPlanHelp() {
    return std::string(
               "The conditions of a session plan (a CSV file whose header names fields; a\n"
               "set's manifest.csv is one), checked as kestrin-session checks them: one dict\n"
               "per data row with every field of FIELDS, each the value the drawing uses (a\n"
               "field the plan does not name has its default), so draw(**row) draws the row.\n"
               "The rows are made as the file is read, so a plan costs its dicts and little\n"
               "more.\n"
               "\nRaises:\n") +
           kPathRaises +
           "    ValueError: a file that cannot be read (with the system's reason), that\n"
           "        breaks the plan's format or has no data rows (naming the file), or a\n"
           "        cell that does not convert (naming the file, the line and the column).\n";
}

std::string TrialOrderHelp() {
    return "The order in which kestrin-session shows conditions * repeats trials for a\n"
           "seed: the 0-based condition of each trial, an index into read_plan()'s list\n"
           "(a results file's condition column is this + 1). Each repeat holds every\n"
           "condition once and no condition comes twice in a row; the same on every\n"
           "platform. The arguments are ints (numpy's integers too).\n"
           "\nRaises:\n"
           "    TypeError: an argument that is no integer (a bool, numpy's too, a float, a\n"
           "        str).\n"
           "    ValueError: what kestrin-session refuses, in its words: repeats outside 1\n"
           "        to 1000, conditions below 1, a seed outside 0 to 2**64 - 1, or more\n"
           "        than 1000000 trials in all.\n";
}

std::string AdjustmentStartsHelp() {
    return "The trials kestrin-session --method adjustment runs for a plan, repeats and a\n"
           "seed: one (condition, start_length) per trial in the session's order, the\n"
           "condition 0-based as trial_order() gives it and start_length the length in\n"
           "pixels the comparison bar starts at (the results' start_length): the row's\n"
           "ComparisonLength times a factor from 0.70 to 0.90 (shorter) or 1.10 to 1.30\n"
           "(longer), a condition's repeats alternating shorter and longer, held to " +
           std::to_string(kShortestComparison) + " to " + std::to_string(kLongestComparison) +
           ".\n"
           "The same on every platform and in the browser. plan is a path, read as\n"
           "read_plan() reads it, or rows, each a mapping of fields as the drawings take\n"
           "them (read_plan()'s rows; a field a row lacks has its default).\n"
           "\nRaises:\n" +
           kPathRaises +
           "    TypeError: repeats or seed that is no integer (a bool, numpy's too, a\n"
           "        float, a str), a row that is no mapping, or a field of a row as draw()\n"
           "        refuses it.\n"
           "    ValueError: what kestrin-session refuses, in its words: repeats outside 1\n"
           "        to 1000, a seed outside 0 to 2**64 - 1, more than 1000000 trials in\n"
           "        all, a plan file read_plan() refuses; no rows, or a field's text that\n"
           "        does not convert.\n";
}

std::string ApplyStepHelp() {
    return "One step of the observer's in an adjustment trial, as kestrin-session takes it:\n"
           "the comparison's length and the trial's steps so far (its steps cell, \"\" at\n"
           "the start) and a step (+1 or -1 for an arrow key or a wheel notch, +10 or -10\n"
           "with Shift) give (length, steps) after it, the step held to " +
           std::to_string(kShortestComparison) + " to " + std::to_string(kLongestComparison) +
           " and\n"
           "recorded as taken (395 with +10 gives 399 and \"+4\"); None at the bound itself,\n"
           "where the session beeps and records nothing.\n"
           "\nRaises:\n"
           "    TypeError: length or step that is no integer (a bool, numpy's too, a\n"
           "        float, a str), steps that is no str.\n"
           "    ValueError: a length outside 1 to 399, steps that is no steps cell.\n"
           "    OverflowError: a step beyond 32 bits.\n";
}

std::string ResultsHeaderHelp() {
    return "The header of a new kestrin-session results file of the method named (one of\n"
           "METHODS: " +
           MethodList() +
           "): every column in the file's order, the method's own\n"
           "columns last. A script that runs its own trials writes its rows under it, so\n"
           "that read_results(), summary() and kestrin-session --summary read its file.\n"
           "\nRaises:\n"
           "    TypeError: method that is no str.\n"
           "    ValueError: a name that is no method's.\n";
}

std::string ReadResultsHelp() {
    return "A kestrin-session results file, read by the session's own strict reader: one\n"
           "dict per answered trial with the file's columns in its order, trial, condition,\n"
           "the fields, rt_ms, seed and planned_trials as int, response as float, the\n"
           "others as str (a cell that is no UTF-8 as os.fsdecode gives it). After method\n"
           "come the method's own columns, typed by the method table:\n" +
           MethodColumnsText() +
           "A file from before the method column is magnitude estimation, its rows without\n"
           "method (and, older still, without planned_trials). The rows are made as the\n"
           "file is read, and a value the row before has in the same column is the same\n"
           "object, so a file costs its dicts and little more. A torn last line (no line\n"
           "feed, left by a crash) is dropped with a warning. With as_frame=True, a\n"
           "pandas.DataFrame of the file's columns.\n"
           "\nRaises:\n" +
           kPathRaises +
           "    ValueError: a file that cannot be read (with the system's reason), or\n"
           "        anything off the results format (naming the file and the line).\n"
           "    ImportError: as_frame=True without pandas.\n"
           "\nWarns:\n"
           "    UserWarning: a torn last line was left out, in kestrin-session's words.\n";
}

std::string SummaryHelp() {
    return "The table kestrin-session --summary prints for these results files (one path\n"
           "or a list), without writing any file: one dict per condition with condition,\n"
           "FigureKind, FinAngle, every other field that varies, n (participants when\n"
           "files of several participants are pooled, each counting once with their first\n"
           "statistic), then the statistics of the files' method:\n" +
           MethodStatisticsText() +
           "The statistics are floats at full precision (the table prints four decimals);\n"
           "NaN where the table's cell is empty. Files of several methods need\n"
           "by_method=True, which returns a dict of one such table per method the files\n"
           "hold answers of, keyed by the method's name, in the order of METHODS (each\n"
           "method's files summarised on their own, as kestrin-session --summary does).\n"
           "\nRaises:\n" +
           kPathRaises +
           "    ValueError: no file, or a file read_results() refuses, or files that\n"
           "        kestrin-session --summary refuses together (different plans, one\n"
           "        session twice, two sessions of one participant), in its words; without\n"
           "        by_method, files of more than one method.\n"
           "    ImportError: as_frame=True without pandas.\n"
           "\nWarns:\n"
           "    UserWarning: a torn last line, or a file without answers, was left out,\n"
           "        in kestrin-session's words.\n";
}

}  // namespace kestrin::python
