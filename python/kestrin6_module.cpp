// The kestrin6 module: the project's engine, save and session readers, called from Python. Every
// rule is the C++ code's own; this file only converts between Python's values and the project's.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "export/image_format.h"
#include "export/stimulus_plan.h"
#include "python/field_arguments.h"
#include "python/integer_arguments.h"
#include "python/panel_drawing.h"
#include "python/pixel_array.h"
#include "python/python_text.h"
#include "python/session_records.h"
#include "render/image_file.h"
#include "save/file_save.h"
#include "session/core/answer_text.h"
#include "session/core/results_reader.h"
#include "session/core/session_arguments.h"
#include "session/core/session_plan.h"
#include "session/core/session_run.h"
#include "session/core/session_summary.h"
#include "session/core/trial_order.h"
#include "stimulus/error_text.h"
#include "stimulus/field_names.h"
#include "stimulus/field_table.h"
#include "stimulus/text_to_int.h"

namespace py = pybind11;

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
           "window's spin boxes do. An int beyond 32 bits raises OverflowError (numpy's\n"
           "integers count as int); a float, a bool or any other type TypeError; an\n"
           "unknown name TypeError naming it; a FigureKind that is no kind's number\n"
           "ValueError. Both drawings run, as in the window and kestrin-render, so a text\n"
           "that either of them cannot convert fails both.\n";
}

// As open() raises it: the errno's subclass of OSError, its reason, and the path as given.
[[noreturn]] void RaiseSaveError(int errorNumber, const py::object& path) {
    const py::object error = py::reinterpret_borrow<py::object>(PyExc_OSError)(
        errorNumber, std::strerror(errorNumber), py::module_::import("os").attr("fspath")(path));
    PyErr_SetObject(py::type::handle_of(error).ptr(), error.ptr());
    throw py::error_already_set();
}

py::object AsFrame(const py::list& records, const py::list& columns) {
    py::module_ pandas;
    try {
        pandas = py::module_::import("pandas");
    } catch (const py::error_already_set& error) {
        if (!error.matches(PyExc_ImportError)) {
            throw;
        }
        throw py::import_error("as_frame=True needs pandas (Debian: python3-pandas)");
    }
    return pandas.attr("DataFrame")(records, py::arg("columns") = columns);
}

py::array_t<std::uint8_t> Draw(const py::kwargs& fields) {
    return PixelArray(DrawPanel(FieldsFromKeywords(fields, "draw"), false));
}

py::array_t<std::uint8_t> DrawComparison(const py::kwargs& fields) {
    return PixelArray(DrawPanel(FieldsFromKeywords(fields, "draw_comparison"), true));
}

py::bytes Bmp(bool comparison, const py::kwargs& fields) {
    const std::vector<std::uint8_t> bytes = EncodeImage(
        DrawPanel(FieldsFromKeywords(fields, "bmp"), comparison)->panel.Pixels(), ImageFormat::Bmp);
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// As kestrin-render -o saves without --format: in the format the name's extension asks for,
// through the one save, waiting for a FIFO's reader as Unix tools do.
void Save(const py::object& path, bool comparison, const py::kwargs& fields) {
    const std::string target = PathBytes(path);
    if (target.empty()) {
        RaiseSaveError(ENOENT, path);  // as open("") fails
    }
    if (HasForeignExtension(target)) {
        // The path as Python shows it: a bytes path need not be UTF-8.
        const py::str message =
            py::str("{!r}: its extension is not that of an image format kestrin6 writes ({})")
                .format(path, FormatWords(", "));
        PyErr_SetObject(PyExc_ValueError, message.ptr());
        throw py::error_already_set();
    }
    const ImageFormat format = FormatOfName(target).value_or(kDefaultFormat);
    const auto drawn = DrawPanel(FieldsFromKeywords(fields, "save"), comparison);
    const Raster& raster = drawn->panel.Pixels();
    for (;;) {
        int errorNumber = 0;
        try {
            const py::gil_scoped_release unlocked;
            SaveImageFile(target, raster, format, SaveOptions{.waitForReader = true});
            return;
        } catch (const EFCreateError& error) {
            errorNumber = error.ErrorNumber();
        } catch (const EWriteError& error) {
            errorNumber = error.ErrorNumber();
        }
        // A signal stopped the wait for a FIFO's reader: its handler runs now, and the save
        // starts again unless the handler raised (Ctrl-C's KeyboardInterrupt), as Python's own
        // calls do.
        if (errorNumber != EINTR) {
            RaiseSaveError(errorNumber != 0 ? errorNumber : EIO, path);
        }
        if (PyErr_CheckSignals() != 0) {
            throw py::error_already_set();
        }
    }
}

std::int32_t ParseInteger(const py::str& text) {
    try {
        return TextToInt(TypedText(text, "text"));
    } catch (const EConvertError& error) {
        RaiseMessage(PyExc_ValueError, ErrorReportText(error.what()));
    }
}

double ParseAnswerValue(const py::str& text) {
    const std::string typed = TypedText(text, "text");
    const std::optional<Answer> answer = ParseAnswer(typed);
    if (!answer) {
        RaiseMessage(PyExc_ValueError, "'" + typed +
                                           "' is not an answer: a number of 0 or more, in "
                                           "half-width or full-width digits and point");
    }
    return answer->value;
}

// Within kestrin-session's bounds, in its order and with its messages: repeats first, as an
// option, then conditions * repeats, as the plan is read. The order holds every trial at once.
std::vector<std::size_t> SessionTrialOrder(const py::handle& conditions, const py::handle& repeats,
                                           const py::handle& seed) {
    const std::uint64_t repeatCount = WholeNumberArgument(repeats, "repeats", 1, kMaxRepeats);
    const std::uint64_t conditionCount =
        WholeNumberArgument(conditions, "conditions", 1, UINT64_MAX);
    const std::uint64_t seedValue = WholeNumberArgument(seed, "seed", 0, UINT64_MAX);
    if (conditionCount > kMaxTrials / repeatCount) {
        // In Python's integers: the product need not fit in 64 bits.
        const py::int_ trials = py::int_(conditionCount) * py::int_(repeatCount);
        throw py::value_error(
            std::to_string(conditionCount) + " conditions × " + std::to_string(repeatCount) +
            " repeats make " + std::string(py::str(trials.ptr())) +
            " trials, more than a session may have (" + std::to_string(kMaxTrials) + ")");
    }
    return TrialOrder(conditionCount, repeatCount, seedValue);
}

py::list ReadPlan(const py::object& path) {
    try {
        return PlanRecords(ReadSessionPlan(PathBytes(path)));
    } catch (const EPlanError& error) {
        RaiseMessage(PyExc_ValueError, error.what());
    } catch (const EPlanCellError& error) {
        RaiseMessage(PyExc_ValueError, error.what());
    }
}

// As kestrin-session --summary says it on its standard error.
void WarnOfTornLine(const ResultsFile& file) {
    if (file.tornLineDropped) {
        WarnCaller(file.path +
                   ": its last line, without a line feed (a write cut off), was left out");
    }
}

ResultsFile ReadResults(const py::handle& path) {
    try {
        return ReadResultsFile(PathBytes(path));
    } catch (const ENotResultsFile& error) {
        RaiseMessage(PyExc_ValueError, error.what());
    }
}

py::object ReadResultsRows(const py::object& path, bool asFrame) {
    const ResultsFile file = ReadResults(path);
    WarnOfTornLine(file);
    const py::list records = ResultsRecords(file);
    return asFrame ? AsFrame(records, ResultsColumns()) : py::object(records);
}

py::object Summary(const py::object& paths, bool asFrame) {
    std::vector<ResultsFile> files;
    const bool onePath = py::isinstance<py::str>(paths) || py::isinstance<py::bytes>(paths) ||
                         py::hasattr(paths, "__fspath__");
    if (onePath) {
        files.push_back(ReadResults(paths));
    } else {
        for (const py::handle path : paths) {
            files.push_back(ReadResults(path));
        }
    }
    if (files.empty()) {
        throw py::value_error("summary() needs at least one results file");
    }
    SessionSummary summary;
    try {
        summary = Summarize(files);
    } catch (const std::runtime_error& error) {
        RaiseMessage(PyExc_ValueError, error.what());
    }
    for (const ResultsFile& file : files) {
        WarnOfTornLine(file);
    }
    for (const std::string& leftOut : summary.leftOut) {
        WarnCaller(leftOut + ": no answers, left out");
    }
    const py::list records = SummaryRecords(summary);
    return asFrame ? AsFrame(records, SummaryColumns(summary)) : py::object(records);
}

// numpy is loaded here, under the lock of this module's own import. Left to the first array,
// pybind11 loads it inside a one-time guard while holding Python's lock, and the import lets the
// lock go: a second thread's first drawing then takes Python's lock and waits at the guard, and
// neither goes on ever again.
void ImportNumpy() {
    try {
        py::module_::import("numpy");
    } catch (const py::error_already_set& error) {
        if (!error.matches(PyExc_ImportError)) {
            throw;
        }
        throw py::import_error("kestrin6 needs numpy (Debian: python3-numpy)");
    }
    py::dtype::of<std::uint8_t>();
}

}  // namespace

void DefineModule(py::module_& module) {
    ImportNumpy();
    module.doc() =
        "Kestrin6's stimuli, plans and results in Python: the very pixels of kestrin-render, the\n"
        "project's save and the readers of kestrin-session's files, from the project's own C++.";
    module.attr("__version__") = KESTRIN_VERSION;

    py::tuple names(kFieldCount);
    py::dict defaults;
    const TStimulusParams params;
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const std::string name(FieldName(static_cast<Field>(i)));
        names[i] = name;
        defaults[py::str(name)] = FieldValue(params, static_cast<Field>(i));
    }
    module.attr("FIELDS") = names;
    // Read-only, as the stub's Final[Mapping] says: a script cannot change what others read.
    module.attr("DEFAULTS") = py::module_::import("types").attr("MappingProxyType")(defaults);

    const char* const arrayText =
        "Returns a numpy.ndarray of shape (400, 400, 3), dtype uint8, RGB, row 0 at the top: the\n"
        "pixels of kestrin-render's BMP for the same fields, ready for an image stimulus.\n";
    module.def("draw", &Draw,
               WithFieldRules("Draws the test figure.\n" + std::string(arrayText)).c_str());
    module.def("draw_comparison", &DrawComparison,
               WithFieldRules("Draws the comparison bar.\n" + std::string(arrayText)).c_str());
    module.def("bmp", &Bmp, py::kw_only(), py::arg("comparison") = false,
               WithFieldRules(
                   "The test panel (the comparison panel with comparison=True) as the bytes of\n"
                   "an uncompressed 24-bit BMP file, byte for byte kestrin-render -o's.\n")
                   .c_str());
    module.def("save", &Save, py::arg("path"), py::kw_only(), py::arg("comparison") = false,
               WithFieldRules(
                   "Saves the test panel (the comparison panel with comparison=True) at path as\n"
                   "kestrin-render -o does: a PNG for a name ending in .png, a BMP for one\n"
                   "ending in .bmp or without an extension (any other extension raises\n"
                   "ValueError before anything is drawn), through the project's one save (a "
                   "complete new file replaces the old one\n"
                   "in one step; a failure or a kill leaves the former file). A FIFO waits for\n"
                   "its reader. A failure raises OSError with the system's errno and reason.\n")
                   .c_str());
    module.def("parse_integer", &ParseInteger, py::arg("text"),
               "A field's text as the window converts it to a 32-bit integer: leading spaces,\n"
               "then a signed decimal number, or an unsigned hexadecimal one ($FF, xFF, 0xFF)\n"
               "read as 32 bits in two's complement. Raises ValueError with the window's\n"
               "message for any other text.");
    module.def("parse_answer", &ParseAnswerValue, py::arg("text"),
               "An observer's typed answer by kestrin-session's rule: a decimal number of 0 or\n"
               "more in half-width or full-width digits and point, blanks around it ignored.\n"
               "Raises ValueError for a text that is no answer (a sign, an exponent, a comma,\n"
               "a letter).");
    module.def("read_plan", &ReadPlan, py::arg("path"),
               "The conditions of a session plan (a CSV file whose header names fields; a\n"
               "set's manifest.csv is one), checked as kestrin-session checks them: one dict\n"
               "per data row with all thirteen fields, each the value the drawing uses (a field\n"
               "the plan does not name has its default), so draw(**row) draws the row. Raises\n"
               "ValueError naming the file, and the line and column of a bad cell; also for a\n"
               "file that cannot be read, with the system's reason.");
    module.def("trial_order", &SessionTrialOrder, py::arg("conditions"), py::arg("repeats"),
               py::arg("seed"),
               "The order in which kestrin-session shows conditions * repeats trials for a\n"
               "seed: the 0-based condition of each trial, an index into read_plan()'s list\n"
               "(a results file's condition column is this + 1). Each repeat holds every\n"
               "condition once and no condition comes twice in a row; the same on every\n"
               "platform.");
    module.def("read_results", &ReadResultsRows, py::arg("path"), py::arg("as_frame") = false,
               "A kestrin-session results file, read by the session's own strict reader: one\n"
               "dict per answered trial in the file's column order, trial, condition, the\n"
               "thirteen fields, rt_ms, seed and planned_trials as int, response as float, the\n"
               "others as str.\n"
               "A torn last line (no line feed, left by a crash) is dropped. Anything else off\n"
               "the format raises ValueError naming the file and the line. With as_frame=True,\n"
               "a pandas.DataFrame of the same columns (ImportError without pandas).");
    module.def("summary", &Summary, py::arg("paths"), py::arg("as_frame") = false,
               "The table kestrin-session --summary prints for these results files (one path\n"
               "or a list), without writing any file: one dict per condition with condition,\n"
               "FigureKind, FinAngle, every other field that varies, n (participants when\n"
               "files of several participants are pooled, each counting once with their\n"
               "mean), mean, sd, se and veridical (100 * ShaftLength / ComparisonLength). The\n"
               "statistics are at full precision (the table prints four decimals); NaN where\n"
               "the table's cell is empty. Files of different plans raise ValueError.");
}

}  // namespace kestrin::python

PYBIND11_MODULE(kestrin6, module) {
    kestrin::python::DefineModule(module);
}
