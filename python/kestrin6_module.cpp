// The kestrin6 module: the project's engine, save and session readers, called from Python. Every
// rule is the C++ code's own; this file only converts between Python's values and the project's.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "experiment/answer_text.h"
#include "experiment/method_table.h"
#include "experiment/results_reader.h"
#include "experiment/session_plan.h"
#include "experiment/session_summary.h"
#include "export/image_format.h"
#include "export/stimulus_plan.h"
#include "python/adjustment_step.h"
#include "python/field_arguments.h"
#include "python/integer_arguments.h"
#include "python/module_help.h"
#include "python/panel_drawing.h"
#include "python/pixel_array.h"
#include "python/psychometric_binding.h"
#include "python/python_text.h"
#include "python/session_draws.h"
#include "python/session_records.h"
#include "python/staircase_design.h"
#include "render/image_file.h"
#include "save/file_save.h"
#include "stimulus/error_text.h"
#include "stimulus/field_names.h"
#include "stimulus/text_to_int.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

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

// Writes all of bytes to a blocking descriptor. A signal that stops a write, as Ctrl-C does while
// a FIFO's reader does not read, is handled at once, as Python's own writes handle it (PEP 475):
// its handler runs and the write goes on, unless the handler raised, which ends the save with
// the exception set for the caller. A signal that comes after part of the bytes went ends that
// write early instead of failing it, so a short write is a moment to look too.
bool WriteHandlingSignals(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        const bool interrupted = written < 0 && errno == EINTR;
        if (written <= 0 && !interrupted) {
            return false;
        }
        if (interrupted || static_cast<std::size_t>(written) < bytes.size()) {
            const py::gil_scoped_acquire locked;
            if (PyErr_CheckSignals() != 0) {
                errno = EINTR;
                return false;
            }
        }
        if (!interrupted) {
            bytes = bytes.subspan(static_cast<std::size_t>(written));
        }
    }
    return true;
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
            SaveImageFile(target, raster, format, SaveOptions{.waitForReader = true},
                          WriteHandlingSignals);
            return;
        } catch (const EFCreateError& error) {
            errorNumber = error.ErrorNumber();
        } catch (const EWriteError& error) {
            errorNumber = error.ErrorNumber();
        }
        if (PyErr_Occurred() != nullptr) {
            throw py::error_already_set();  // a signal's handler raised during a write
        }
        // A signal stopped the wait for a FIFO's reader: its handler runs now, and the save
        // starts again unless the handler raised (Ctrl-C's KeyboardInterrupt), as Python's own
        // calls do.
        if (errorNumber != EINTR) {
            // A failure the system gave no reason for is an input/output error.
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

py::list ReadPlan(const py::object& path) {
    try {
        return PlanRecords(PathBytes(path));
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
    ResultsRows rows;
    const std::string target = PathBytes(path);
    ResultsFile file;
    try {
        file = ReadResultsFileTrials(
            target, [&](TrialRecord&& trial, const CsvRecord&) { rows.Add(trial); });
    } catch (const ENotResultsFile& error) {
        RaiseMessage(PyExc_ValueError, error.what());
    }
    WarnOfTornLine(file);
    const py::list& records = rows.Rows();
    return asFrame ? AsFrame(records, ResultsColumns(file)) : py::object(records);
}

py::object SummaryTable(const SessionSummary& summary, bool asFrame) {
    const py::list records = SummaryRecords(summary);
    return asFrame ? AsFrame(records, SummaryColumns(summary)) : py::object(records);
}

// One table for files of one method, as kestrin-session --summary prints it; or by method, a
// dict of one table per method the files hold answers of, in the method table's order.
py::object Summary(const py::object& paths, bool asFrame, bool byMethod) {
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
    std::vector<SessionSummary> summaries;
    try {
        if (byMethod) {
            summaries = SummarizeByMethod(files);
        } else {
            summaries.push_back(Summarize(files));
        }
    } catch (const std::runtime_error& error) {
        RaiseMessage(PyExc_ValueError, error.what());
    }
    for (const ResultsFile& file : files) {
        WarnOfTornLine(file);
    }
    for (const SessionSummary& summary : summaries) {
        for (const std::string& leftOut : summary.leftOut) {
            WarnCaller(leftOut + ": no answers, left out");
        }
    }
    if (!byMethod) {
        return SummaryTable(summaries.front(), asFrame);
    }
    py::dict tables;
    for (const SessionSummary& summary : summaries) {
        tables[py::str(std::string(SpecOf(summary.method).name))] = SummaryTable(summary, asFrame);
    }
    return tables;
}

const MethodSpec& MethodArgument(const py::handle& method) {
    if (!PyUnicode_Check(method.ptr())) {
        throw py::type_error("method must be a str, not " +
                             std::string(py::str(py::type::handle_of(method).attr("__name__"))));
    }
    const std::string name = TypedText(method, "method");
    const MethodSpec* const spec = FindMethod(name);
    if (spec == nullptr) {
        RaiseMessage(PyExc_ValueError,
                     "method: '" + name + "' is not a method (" + MethodList() + ")");
    }
    return *spec;
}

// The line of instruction the session's window shows for the method, from the method table.
py::str InstructionOf(const py::handle& method, const py::handle& language) {
    const MethodSpec& spec = MethodArgument(method);
    const bool japanese = PyUnicode_Check(language.ptr()) && py::str(language).equal(py::str("ja"));
    if (!japanese && !(PyUnicode_Check(language.ptr()) && py::str(language).equal(py::str("en")))) {
        throw py::value_error("language must be \"en\" or \"ja\", not " +
                              std::string(py::repr(language)));
    }
    const std::string_view text = japanese ? spec.japaneseInstruction : spec.englishInstruction;
    return {text.data(), text.size()};
}

// The header of a new results file of the method named, as kestrin-session writes it.
py::list ResultsHeaderOf(const py::handle& method) {
    const MethodSpec& spec = MethodArgument(method);
    py::list header;
    for (const std::string& cell : ResultsHeader(spec.method)) {
        header.append(cell);
    }
    return header;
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
    module.doc() = ModuleHelp();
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
    py::tuple methods(kMethodSpecs.size());
    for (std::size_t i = 0; i < kMethodSpecs.size(); ++i) {
        methods[i] = std::string(kMethodSpecs[i].name);
    }
    module.attr("METHODS") = methods;
    // Read-only, as the stub's Final[Mapping] says: a script cannot change what others read.
    module.attr("DEFAULTS") = py::module_::import("types").attr("MappingProxyType")(defaults);

    module.def("draw", &Draw, DrawHelp().c_str());
    module.def("draw_comparison", &DrawComparison, DrawComparisonHelp().c_str());
    module.def("bmp", &Bmp, py::kw_only(), py::arg("comparison") = false, BmpHelp().c_str());
    module.def("save", &Save, py::arg("path"), py::kw_only(), py::arg("comparison") = false,
               SaveHelp().c_str());
    module.def("parse_integer", &ParseInteger, py::arg("text"), ParseIntegerHelp().c_str());
    module.def("parse_answer", &ParseAnswerValue, py::arg("text"), ParseAnswerHelp().c_str());
    module.def("read_plan", &ReadPlan, py::arg("path"), ReadPlanHelp().c_str());
    module.def("trial_order", &SessionTrialOrder, py::arg("conditions"), py::arg("repeats"),
               py::arg("seed"), TrialOrderHelp().c_str());
    module.def("adjustment_starts", &AdjustmentStartsOf, py::arg("plan"), py::arg("repeats"),
               py::arg("seed"), AdjustmentStartsHelp().c_str());
    module.def("apply_step", &ApplyStepOf, py::arg("length"), py::arg("steps"), py::arg("step"),
               ApplyStepHelp().c_str());
    module.def("constant_order", &ConstantOrderOf, py::arg("plan"), py::arg("repeats"),
               py::arg("seed"), ConstantOrderHelp().c_str());
    module.def("instruction", &InstructionOf, py::arg("method"), py::arg("language") = "en",
               InstructionHelp().c_str());
    module.def("results_header", &ResultsHeaderOf, py::arg("method"), ResultsHeaderHelp().c_str());
    module.def("read_results", &ReadResultsRows, py::arg("path"), py::arg("as_frame") = false,
               ReadResultsHelp().c_str());
    module.def("summary", &Summary, py::arg("paths"), py::arg("as_frame") = false, py::kw_only(),
               py::arg("by_method") = false, SummaryHelp().c_str());
    DefinePsychometricFunctions(module);
    DefineStaircaseDesign(module);
}

}  // namespace kestrin::python

PYBIND11_MODULE(kestrin6, module) {
    kestrin::python::DefineModule(module);
}
