/*
 * Builds the help texts of the kestrin6 module: the module's docstring and one per function, each
 * returned as a std::string for the module's definition to attach. Most texts are a fixed literal,
 * but shared pieces keep them in step. A padded table of fields comes from the field table. A
 * paragraph of field rules wraps each drawing's summary. Three Raises blocks, for fields, paths
 * and plans, are appended where they apply. Lists of methods, their columns and statistics, and
 * the bounds and staircase defaults are read from the method table, the adjustment and staircase
 * constants and default settings, so the help follows those sources.
 */
#include "python/module_help.h"

#include "experiment/adjustment.h"
#include "experiment/method_table.h"
#include "experiment/session_arguments.h"
#include "experiment/staircase.h"
#include "stimulus/field_table.h"

namespace kestrin::python {
namespace {

// Pads the name to 20, the value to 8 and the unit to 12 behind a four-space indent; the meaning
// is not padded, and a line feed ends the row. For example, 'ComparisonLength' (16) gets 4 spaces.
// resize also cuts a longer string, so a 25-character name would lose its last 5 and the columns
// stay aligned. Widths count bytes, so a word of multi-byte UTF-8 characters pads short on screen.
std::string TableLine(std::string name, std::string value, std::string unit,
                      const std::string& meaning) {
    name.resize(20, ' ');
    value.resize(8, ' ');
    unit.resize(12, ' ');
    return "    " + name + value + unit + meaning + "\n";
}

std::string FieldTable() {
    // The header uses the same widths as the rows, so 'default' (7) gets one space and 'unit'
    // eight.
    std::string table = TableLine("name", "default", "unit", "meaning");
    // As the renderer's help gives them, from the field table.
    for (const FieldSpec& spec : kFieldSpecs) {
        // One row per entry of kFieldSpecs, in that table's order, with the default printed in
        // decimal by std::to_string and the unit spelled by UnitWord.
        table += TableLine(std::string(spec.name), std::to_string(spec.defaultValue),
                           std::string(UnitWord(spec.unit)), FieldMeaning(spec));
    }
    return table;
}

// What every drawing call says about its fields.
std::string WithFieldRules(const std::string& summary) {
    // The summary comes first and the field table and conversion rules after it, so each drawing's
    // help opens with what it does; callers append their Raises block behind the returned text.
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

// Shared only by draw and draw_comparison; bmp and save describe their own result in its place.
constexpr const char* kArrayText =
    "Returns a numpy.ndarray of shape (400, 400, 3), dtype uint8, RGB, row 0 at the top: the\n"
    "pixels of kestrin-render's BMP for the same fields, ready for an image stimulus.\n";

// Raises lines for the fields, appended by the help of draw, draw_comparison, bmp and save. Each
// line already carries the indent under the 'Raises:' heading that the caller writes.
constexpr const char* kFieldRaises =
    "    TypeError: a field given as anything but an int or a str (a bool, numpy's\n"
    "        too, a float, bytes), or a name that is no field's.\n"
    "    OverflowError: an int beyond 32 bits.\n"
    "    ValueError: a text that does not convert (naming the field, with the\n"
    "        window's message), a text holding a lone surrogate, a FigureKind that is\n"
    "        no figure kind's number (help()'s field table lists them).\n";

// Raises lines for a path argument, appended by the help of save, read_plan, adjustment_starts,
// read_results, summary and the staircase's resume.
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
            // The separator goes before every name but the first, so two columns read 'a (int), b
            // (str)'. Any column type other than Integer is shown as str.
            columns += columns.empty() ? "" : ", ";
            columns += column.name;
            columns += column.type == ColumnType::Integer ? " (int)" : " (str)";
        }
        text += "    ";
        text += spec.name;
        text += ": ";
        // A method without columns still gets its line, reading 'no columns', so every method of
        // the table appears in the list.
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
        // Unlike MethodColumnsText, no wording replaces an empty list: a method without summary
        // columns ends its line right after the colon.
        text += names;
        text += '\n';
    }
    return text;
}

// "staircase, reversal, step": a method's columns from the table.
std::string ColumnNames(Method method) {
    // Empty for a method with no columns, in which case the caller's text shows nothing where the
    // names go.
    std::string names;
    for (const MethodColumn& column : SpecOf(method).columns) {
        names += names.empty() ? "" : ", ";
        names += column.name;
    }
    return names;
}

// Raises lines for the functions that take a plan as a path or as rows and append this block:
// constant_order, the staircase and its resume.
constexpr const char* kPlanRaises =
    "    TypeError: a path that is no str, bytes or os.PathLike, a row that is no\n"
    "        mapping, or a field of a row as draw() refuses it.\n"
    "    ValueError: a path holding a NUL (\"embedded null byte\", as open() says), a\n"
    "        plan file read_plan() refuses; no rows, or a field's text that does not\n"
    "        convert.\n";

}  // namespace

std::string ModuleHelp() {
    // Adjacent literals join at compile time, so the short 'the\n' and 'C++.\n' pieces only finish
    // the first two lines of one paragraph. The text ends without a line feed.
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
    // The summary is made a std::string before kArrayText is added, because two character pointers
    // cannot be joined with +. The Raises heading and block then follow the field rules.
    return WithFieldRules(std::string("Draws the test figure.\n") + kArrayText) + "\nRaises:\n" +
           kFieldRaises;
}

std::string DrawComparisonHelp() {
    // Built exactly as DrawHelp, with only the first sentence differing, so both drawings share
    // the array text and the Raises block.
    return WithFieldRules(std::string("Draws the comparison bar.\n") + kArrayText) + "\nRaises:\n" +
           kFieldRaises;
}

std::string BmpHelp() {
    // The literal converts to the const std::string& that WithFieldRules takes, and its
    // std::string result lets the const char* blocks follow with +.
    return WithFieldRules(
               "The test panel (the comparison panel with comparison=True) as the bytes of\n"
               "an uncompressed 24-bit BMP file, byte for byte kestrin-render -o's.\n") +
           "\nRaises:\n" + kFieldRaises;
}

std::string SaveHelp() {
    // kFieldRaises and kPathRaises are joined in that order, so field errors come before path
    // errors and both before the save's own ValueError, OSError and KeyboardInterrupt lines.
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
    // A single literal: parse_integer takes no fields and no path, so none of the shared Raises
    // blocks apply.
    return "A field's text as the window converts it to a 32-bit integer: leading spaces,\n"
           "then a signed decimal number, or an unsigned hexadecimal one ($FF, xFF, 0xFF)\n"
           "read as 32 bits in two's complement.\n"
           "\nRaises:\n"
           "    TypeError: text is no str.\n"
           "    ValueError: a text that does not convert, with the window's message, or\n"
           "        one holding a lone surrogate.\n";
}

std::string ParseAnswerHelp() {
    // Likewise one fixed literal, with the answer's rule and its refusals written out here.
    return "An observer's typed answer by kestrin-session's rule: a decimal number of 0 or\n"
           "more in half-width or full-width digits and point, blanks around it ignored.\n"
           "\nRaises:\n"
           "    TypeError: text is no str.\n"
           "    ValueError: a text that is no answer (a sign, an exponent, a comma, a\n"
           "        letter), or one holding a lone surrogate.\n";
}

std::string ReadPlanHelp() {
    // Wrapped in std::string so that the const char* kPathRaises can be appended; the plan's own
    // ValueError lines follow the path lines.
    return std::string(
               "The conditions of a session plan (a CSV file whose header names fields; a\n"
               "set's manifest.csv is one), checked as kestrin-session checks them: one dict\n"
               "per condition with every field of FIELDS, each the value the drawing uses (a\n"
               "field the plan does not name has its default), so draw(**row) draws the row.\n"
               "A cell may give several values as kestrin-render's set mode takes them, a\n"
               "range A..B or A..B:S or a quoted list \"A,B,C\" (ComparisonLength 85..127:3 is\n"
               "85, 88, ..., 127): its row is one condition per value, in order, and a row\n"
               "of several such cells every combination, the first such column varying\n"
               "slowest. The rows are made as the file is read, so a plan costs its dicts and\n"
               "little more.\n"
               "\nRaises:\n") +
           kPathRaises +
           "    ValueError: a file that cannot be read (with the system's reason), that\n"
           "        breaks the plan's format or has no data rows (naming the file), a cell\n"
           "        or a value of its range or list that does not convert (naming the file,\n"
           "        the line and the column), or ranges and lists that come to more than\n"
           "        1000000 conditions (naming the line).\n";
}

std::string TrialOrderHelp() {
    // Fixed text: the limits it states for repeats, seed and trials are written out here rather
    // than taken from a constant.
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
    // The comparison bounds come from kShortestComparison and kLongestComparison through
    // std::to_string, so the range stated follows those constants. The std::string they give also
    // lets the literals around them join with +.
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
    // The step's bounds come from the same constants as in AdjustmentStartsHelp, so both texts
    // state one range.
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
    // The names come from MethodList(), the same list that the module's errors for a method
    // argument quote, so this help and those messages agree.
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
    // MethodColumnsText goes in where the text introduces a method's own columns, giving each
    // method of the table its line of typed columns.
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
    // MethodStatisticsText lists the statistics of every method, since the files may be of any
    // method; the rest is fixed text.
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

namespace kestrin::python {

std::string ConstantOrderHelp() {
    // The Raises block opens with kPlanRaises, made a std::string because it follows a literal;
    // the repeats and seed lines are this function's own.
    return "The trials kestrin-session --method constant runs for a plan, repeats and a\n"
           "seed: one (row, condition, level) per trial in the session's order, all\n"
           "0-based. row is the plan row shown (read_plan()'s index: its fields and its\n"
           "ComparisonLength, the length the comparison bar shows; the results' condition\n"
           "column is row + 1); condition groups the rows equal but for ComparisonLength\n"
           "(numbered in the order of their first row, as the summary numbers them) and\n"
           "level is the row's place among its condition's rows. Each repeat shows every\n"
           "row once, no row twice in a row (trial_order() over the rows); the same on\n"
           "every platform and in the browser. plan is a path or rows, as for\n"
           "adjustment_starts().\n"
           "\nRaises:\n" +
           std::string(kPlanRaises) +
           "    TypeError: repeats or seed that is no integer (a bool, numpy's too, a\n"
           "        float, a str).\n"
           "    ValueError: what kestrin-session refuses, in its words: repeats outside 1\n"
           "        to 1000, a seed outside 0 to 2**64 - 1, more than 1000000 trials in\n"
           "        all.\n";
}

std::string InstructionHelp() {
    std::string methods;
    // Only methods whose English instruction is not empty are named, joined with ', '; the text
    // says the others get "".
    for (const MethodSpec& spec : kMethodSpecs) {
        if (!spec.englishInstruction.empty()) {
            methods += methods.empty() ? "" : ", ";
            methods += spec.name;
        }
    }
    return "The line of instruction kestrin-session's window shows under the panels for the\n"
           "method, in English (\"en\") or Japanese (\"ja\"), from the method table: for " +
           methods +
           ",\n"
           "which the arrow keys answer; \"\" for the others, whose windows say more.\n"
           "\nRaises:\n"
           "    TypeError: method that is no str.\n"
           "    ValueError: a name that is no method's, a language other than \"en\" or\n"
           "        \"ja\".\n";
}

std::string StaircaseHelp() {
    // A default-constructed StaircaseSettings supplies the start percent and the first and
    // smallest step, so the text states whatever the defaults are. The reversal and trial limits
    // come from kMaxStaircaseReversals and kMaxStaircaseTrials.
    const StaircaseSettings defaults;
    return "The staircases kestrin-session --method staircase runs for a plan and a seed,\n"
           "for a script that shows the trials itself. Each plan row is a condition with two\n"
           "interleaved 1-up/1-down staircases on the comparison length: staircase 1 starts " +
           std::to_string(defaults.startPercent) +
           " %\n"
           "above the row's ShaftLength, staircase 2 as far below; after \"longer\" the next\n"
           "length is one step shorter, after \"shorter\" one step longer (held to " +
           std::to_string(kShortestComparison) + " to " + std::to_string(kLongestComparison) +
           "); the\n"
           "step starts at " +
           std::to_string(defaults.firstStep) + " px and halves at every reversal down to " +
           std::to_string(defaults.smallestStep) +
           " px. A staircase\n"
           "stops after `reversals` reversals or `trials` trials (kestrin-session's\n"
           "--reversals, 1 to " +
           std::to_string(kMaxStaircaseReversals) + ", and --staircase-trials, 1 to " +
           std::to_string(kMaxStaircaseTrials) +
           "), whichever\n"
           "comes first. Which running staircase the next trial shows is drawn from the\n"
           "seed, so the same plan, seed and answers give the session's very trials, on\n"
           "every platform and in the browser. plan is a path or rows, as for\n"
           "adjustment_starts().\n"
           "\n"
           "next() gives the trial to show, answer(longer) takes its answer and returns the\n"
           "row's cells " +
           ColumnNames(Method::Staircase) +
           "; finished, answered,\n"
           "planned_trials (the planned_trials cell) and seed say where the run stands;\n"
           "Staircase.resume(plan, path) goes on from a results file's rows.\n"
           "\nRaises:\n" +
           kPlanRaises +
           "    TypeError: seed, reversals or trials that is no integer (a bool, numpy's\n"
           "        too, a float, a str).\n"
           "    ValueError: a seed outside 0 to 2**64 - 1, reversals or trials outside\n"
           "        their ranges, or staircases that could take more than 1000000 trials in\n"
           "        all, in kestrin-session's words.\n";
}

std::string StaircaseResumeHelp() {
    // Both the plan and the path Raises blocks apply, since resume takes a plan and a results
    // file; each is wrapped in std::string before joining.
    return "The run where a staircase results file's rows left it: the file's seed, the\n"
           "plan's staircases and these settings, each row checked against the trial the\n"
           "run shows at its place, as kestrin-session checks a file it resumes. A script\n"
           "appends its next rows to the file (after cutting a torn last line off).\n"
           "\nRaises:\n" +
           std::string(kPlanRaises) + std::string(kPathRaises) +
           "    ValueError: a file read_results() refuses, one without answered trials,\n"
           "        of another method or (for a plan path) another plan, rows that are not\n"
           "        this run's trials (naming the first that differs) or a planned_trials\n"
           "        other than these settings plan; reversals or trials as Staircase()\n"
           "        refuses them.\n"
           "\nWarns:\n"
           "    UserWarning: a torn last line was left out, in kestrin-session's words.\n";
}

std::string StaircaseNextHelp() {
    // Fixed text; the only refusal it names is a finished run.
    return "The trial to show: (condition, staircase, length), condition the 0-based plan\n"
           "row (the results' condition column is this + 1), staircase 1 (from above) or 2\n"
           "(from below), length the comparison length to draw (the ComparisonLength\n"
           "column records it). The same until answer() is called.\n"
           "\nRaises:\n"
           "    ValueError: the run is finished.\n";
}

std::string StaircaseAnswerHelp() {
    // ColumnNames fills the braces: with the columns staircase, reversal and step, it reads
    // '{staircase, reversal, step}'.
    return "Takes the answer to next()'s trial (True: the comparison was judged longer) and\n"
           "moves on; returns the row's method cells as ints by the method table's names:\n"
           "{" +
           ColumnNames(Method::Staircase) +
           "}, reversal 1 on a reversal\n"
           "trial, step the px from this trial's length to its staircase's next.\n"
           "\nRaises:\n"
           "    TypeError: longer that is no bool (numpy's bool_ counts).\n"
           "    ValueError: the run is finished.\n";
}

std::string StaircaseReversalPseHelp() {
    // lastReversals is read from default settings, so the number of reversals averaged, as the
    // text states it, is the default one.
    const StaircaseSettings defaults;
    return "A condition's PSE by the reversals (the summary's reversal_pse): the mean of the\n"
           "lengths of each staircase's last " +
           std::to_string(defaults.lastReversals) +
           " reversals (all it has when fewer, less the\n"
           "first when that leaves an odd number), pooled over its two staircases; NaN\n"
           "without a pair of reversals.\n"
           "\nRaises:\n"
           "    TypeError: condition that is no integer.\n"
           "    ValueError: a condition that is no plan row's.\n";
}

std::string SimulatedObserverHelp() {
    // Fixed text: the probability formula, the generator and the ranges are stated here and not
    // read from the observer's code, so they change only by hand.
    return "A simulated observer of a forced-choice PSE task, as the project's tests use in\n"
           "every front end: answers_longer(length) is True with the probability\n"
           "lapse/2 + (1 - lapse) * Phi((length - pse) / sd), drawn from its own\n"
           "std::mt19937_64 seeded with seed (one draw per answer), so a seed gives the\n"
           "same answers on every platform.\n"
           "\nRaises:\n"
           "    TypeError: a pse, sd, lapse or length that is no number, a seed that is no\n"
           "        integer (a bool anywhere).\n"
           "    ValueError: a number that is not finite, an sd of 0 or less, a lapse\n"
           "        outside 0 to 1, a seed outside 0 to 2**64 - 1.\n";
}

}  // namespace kestrin::python
