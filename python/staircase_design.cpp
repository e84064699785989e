/*
 * Exposes the session's staircases and simulated observer to Python. Staircase holds the plan's
 * shaft lengths, the seed and a StaircaseRun. Begin builds the run from a plan and a seed, and
 * Resume rebuilds it from a results file's staircase rows after refusing a file kestrin-session
 * would refuse. A script then alternates next() and answer() until finished. Every argument passes
 * a bound or type check before use, and Check keeps conditions × staircases × trials within
 * kMaxTrials.
 */
#include "python/staircase_design.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "experiment/forced_choice.h"
#include "experiment/method_table.h"
#include "experiment/results_reader.h"
#include "experiment/session_arguments.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/simulated_observer.h"
#include "experiment/staircase.h"
#include "python/integer_arguments.h"
#include "python/module_help.h"
#include "python/python_text.h"
#include "python/session_draws.h"
#include "stimulus/field_names.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

std::string TypeName(py::handle value) {
    return py::str(py::type::handle_of(value).attr("__name__"));
}

// Gives one length per plan row, in row order, so a condition index is a position here; each row
// is converted as a trial would draw it.
std::vector<std::int32_t> ShaftLengths(const std::vector<FieldTexts>& rows) {
    std::vector<std::int32_t> lengths;
    for (const FieldTexts& row : rows) {
        lengths.push_back(FieldValue(DrawnParams(row), Field::ShaftLength));
    }
    return lengths;
}

StaircaseSettings SettingsArgument(const py::handle& reversals, const py::handle& trials) {
    StaircaseSettings settings;
    settings.maxReversals = static_cast<std::size_t>(
        WholeNumberArgument(reversals, "reversals", 1, kMaxStaircaseReversals));
    settings.maxTrials =
        static_cast<std::size_t>(WholeNumberArgument(trials, "trials", 1, kMaxStaircaseTrials));
    return settings;
}

// Only what IsBool accepts passes, so 1 or 0 is refused. For a bool, PyObject_IsTrue gives 1 or 0,
// never its error value -1.
bool LongerArgument(const py::handle& longer) {
    if (!IsBool(longer)) {
        throw py::type_error("longer must be a bool, not " + TypeName(longer));
    }
    return PyObject_IsTrue(longer.ptr()) == 1;
}

// The session's staircases of a plan, as a script drives them.
class Staircase {
  public:
    Staircase(std::vector<std::int32_t> shafts, std::uint64_t seed, StaircaseRun run)
        : shafts_(std::move(shafts)), seed_(seed), run_(std::move(run)) {}

    static Staircase Begin(const py::object& plan, const py::handle& seed,
                           const py::handle& reversals, const py::handle& trials) {
        // Seed, settings and plan are checked in this order, and Check runs before StaircaseRun is
        // built.
        const std::uint64_t seedValue = WholeNumberArgument(seed, "seed", 0, UINT64_MAX);
        const StaircaseSettings settings = SettingsArgument(reversals, trials);
        const std::vector<FieldTexts> rows = PlanConditions(plan, "Staircase");
        std::vector<std::int32_t> shafts = ShaftLengths(rows);
        Check(rows.size(), settings);
        StaircaseRun run(shafts, seedValue, settings);
        return {std::move(shafts), seedValue, std::move(run)};
    }

    // Where the rows of a staircase results file left the run: the file's seed, the plan's
    // shaft lengths and these settings, refused as kestrin-session refuses to resume the file.
    static Staircase Resume(const py::object& plan, const py::object& path,
                            const py::handle& reversals, const py::handle& trials) {
        // Settings and plan are both checked before the results file is opened.
        const StaircaseSettings settings = SettingsArgument(reversals, trials);
        const std::vector<FieldTexts> rows = PlanConditions(plan, "Staircase.resume");
        std::vector<std::int32_t> shafts = ShaftLengths(rows);
        Check(rows.size(), settings);
        ResultsFile file;
        try {
            file = ReadResultsFile(PathBytes(path));
        } catch (const ENotResultsFile& error) {
            // Only ENotResultsFile is turned into ValueError. RaiseMessage does not return, so
            // past this block file holds what was read.
            RaiseMessage(PyExc_ValueError, error.what());
        }
        if (file.tornLineDropped) {
            // After the warning, the run goes on from the file's whole lines.
            WarnCaller(file.path +
                       ": its last line, without a line feed (a write cut off), was left out");
        }
        if (file.trials.empty()) {
            RaiseMessage(PyExc_ValueError,
                         file.path + ": no answered trial to resume from (start a new run)");
        }
        // Only the first trial's method, seed and plan digest are checked. Its seed, not one given
        // by the caller, seeds the resumed run.
        const TrialRecord& first = file.trials.front();
        if (first.method != Method::Staircase) {
            RaiseMessage(PyExc_ValueError, file.path + ": its trials are of " +
                                               std::string(SpecOf(first.method).name) +
                                               ", not of staircase");
        }
        // A plan given as rows has no digest to compare, so only a path plan is matched against
        // the file.
        if (IsPath(plan)) {
            const std::string digest = ReadSessionPlan(PathBytes(plan)).digest;
            if (first.plan != digest) {
                RaiseMessage(PyExc_ValueError, file.path + ": its trials are of another plan (" +
                                                   first.plan + ") than " +
                                                   std::string(py::str(plan)));
            }
        }
        // Held in an optional so the run can be built inside the try and used after it.
        std::optional<StaircaseRun> run;
        try {
            run.emplace(ResumeStaircases(shafts, first.seed, settings, StaircaseRows(file)));
        } catch (const EStaircaseRows& error) {
            RaiseMessage(PyExc_ValueError, file.path + ": " + error.what());
        }
        // A plannedTrials of 0 skips the comparison. Otherwise these settings must give the same
        // maximum trial count the file recorded.
        if (first.plannedTrials != 0 && first.plannedTrials != run->MaxTrialCount()) {
            RaiseMessage(PyExc_ValueError,
                         file.path + ": it plans " + std::to_string(first.plannedTrials) +
                             " trials, these settings " + std::to_string(run->MaxTrialCount()));
        }
        return {std::move(shafts), first.seed, std::move(*run)};
    }

    py::tuple Next() const {
        // Only reads the run; answer() asks for the same trial again and records the answer to it.
        const StaircaseTrial trial = Running().Next();
        return py::make_tuple(trial.condition, trial.staircase, trial.length);
    }

    // The method's cells of the answered trial's row, by the table's column names.
    py::dict Answer(const py::handle& longer) {
        const bool answer = LongerArgument(longer);
        StaircaseRun& run = Running();
        // Fetched before Answer so that the cells describe the trial that was shown, not the one
        // after it.
        const StaircaseTrial trial = run.Next();
        const std::vector<std::string> cells = StaircaseCells(trial, run.Answer(answer));
        const MethodSpec& spec = SpecOf(Method::Staircase);
        py::dict marks;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            // Each cell text is parsed with std::stoll and stored under the staircase column of
            // the same index, so every cell must be an integer text.
            marks[py::str(std::string(spec.columns[i].name))] = py::int_(std::stoll(cells[i]));
        }
        return marks;
    }

    bool Finished() const { return run_.Finished(); }
    std::size_t Answered() const { return run_.AnsweredTrials(); }
    std::size_t PlannedTrials() const { return run_.MaxTrialCount(); }
    std::uint64_t Seed() const { return seed_; }

    double ReversalPse(const py::handle& condition) const {
        // Bounds condition to the range from 0 to the number of plan rows minus one.
        const auto index = static_cast<std::size_t>(
            WholeNumberArgument(condition, "condition", 0, shafts_.size() - 1));
        return run_.MeanOfLastReversals(index);
    }

  private:
    // The session refuses a plan whose staircases could take more trials than a session has.
    static void Check(std::size_t rows, const StaircaseSettings& settings) {
        // Division keeps the product from being formed: rows × staircases × trials exceeds
        // kMaxTrials exactly when rows exceeds the rounded-down quotient. maxTrials is at least 1.
        if (rows > kMaxTrials / (kStaircasesPerCondition * settings.maxTrials)) {
            throw py::value_error(
                std::to_string(rows) + " conditions × " + std::to_string(kStaircasesPerCondition) +
                " staircases × " + std::to_string(settings.maxTrials) +
                " trials are more than a session may have (" + std::to_string(kMaxTrials) + ")");
        }
    }

    const StaircaseRun& Running() const {
        // Next and Answer both go through here, so next() and answer() after the end raise
        // ValueError.
        if (run_.Finished()) {
            throw py::value_error("every staircase has stopped: the run is finished");
        }
        return run_;
    }
    StaircaseRun& Running() {
        // The const overload does the finished check; this one only hands back the run as mutable.
        std::as_const(*this).Running();
        return run_;
    }

    std::vector<std::int32_t> shafts_;
    std::uint64_t seed_;
    StaircaseRun run_;
};

double RealArgument(const py::handle& value, const char* name) {
    // bool is refused first because it is an int subclass. Floats, ints and objects with __float__
    // are accepted.
    if (IsBool(value) ||
        !(PyFloat_Check(value.ptr()) || IsInteger(value) || py::hasattr(value, "__float__"))) {
        throw py::type_error(std::string(name) + " must be a number, not " + TypeName(value));
    }
    const double number = PyFloat_AsDouble(value.ptr());
    // PyFloat_AsDouble returns -1.0 with an error set when conversion fails, for example for an
    // int too large for a double or a __float__ that raises; that error is rethrown as it is.
    if (PyErr_Occurred() != nullptr) {
        throw py::error_already_set();
    }
    if (!std::isfinite(number)) {
        throw py::value_error(std::string(name) + " is not a finite number");
    }
    return number;
}

SimulatedObserver MakeObserver(const py::handle& pse, const py::handle& sd, const py::handle& lapse,
                               const py::handle& seed) {
    const double spread = RealArgument(sd, "sd");
    // sd is checked before lapse, and both before pse and seed, which the braced list converts
    // left to right.
    if (!(spread > 0)) {
        throw py::value_error("sd must be above 0");
    }
    const double rate = RealArgument(lapse, "lapse");
    if (!(rate >= 0 && rate <= 1)) {
        throw py::value_error("lapse must be a rate from 0 to 1");
    }
    return {RealArgument(pse, "pse"), spread, rate,
            WholeNumberArgument(seed, "seed", 0, UINT64_MAX)};
}

}  // namespace

void DefineStaircaseDesign(py::module_& module) {
    // The Python defaults are read from a default StaircaseSettings, so they follow the C++
    // defaults; reversals and trials are keyword-only.
    const StaircaseSettings defaults;
    py::class_<Staircase>(module, "Staircase", StaircaseHelp().c_str())
        .def(py::init(&Staircase::Begin), py::arg("plan"), py::arg("seed"), py::kw_only(),
             py::arg("reversals") = defaults.maxReversals, py::arg("trials") = defaults.maxTrials)
        .def_static("resume", &Staircase::Resume, py::arg("plan"), py::arg("path"), py::kw_only(),
                    py::arg("reversals") = defaults.maxReversals,
                    py::arg("trials") = defaults.maxTrials, StaircaseResumeHelp().c_str())
        .def("next", &Staircase::Next, StaircaseNextHelp().c_str())
        .def("answer", &Staircase::Answer, py::arg("longer"), StaircaseAnswerHelp().c_str())
        .def("reversal_pse", &Staircase::ReversalPse, py::arg("condition"),
             StaircaseReversalPseHelp().c_str())
        .def_property_readonly("finished", &Staircase::Finished, "Whether every staircase stopped.")
        .def_property_readonly("answered", &Staircase::Answered, "The trials answered so far.")
        .def_property_readonly("planned_trials", &Staircase::PlannedTrials,
                               "The most trials the staircases may take: the planned_trials cell.")
        .def_property_readonly("seed", &Staircase::Seed, "The seed of the staircases' choices.");
    py::class_<SimulatedObserver>(module, "SimulatedObserver", SimulatedObserverHelp().c_str())
        .def(py::init(&MakeObserver), py::arg("pse"), py::arg("sd"), py::arg("lapse") = 0.0,
             py::arg("seed") = 0)
        .def(
            "answers_longer",
            [](SimulatedObserver& observer, const py::handle& length) {
                // length goes through RealArgument, so bools, non-numbers and non-finite lengths
                // raise before the observer answers.
                return observer.AnswersLonger(RealArgument(length, "length"));
            },
            py::arg("length"), "One answer to a comparison of this length: True for \"longer\".");
}

}  // namespace kestrin::python
