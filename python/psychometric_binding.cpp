/*
 * Converts Python arguments into a call of FitPsychometric and turns its result into a dict. Each
 * argument is checked and converted in turn, raising TypeError or ValueError that names the
 * argument or element at fault. The staircase check needs the sum of n_total, so it runs after the
 * points are read. The fit itself runs with Python's lock released. DefinePsychometricFunctions
 * registers the whole as fit_psychometric with its defaults and help text.
 */
#include "python/psychometric_binding.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "experiment/psychometric_fit.h"
#include "experiment/staircase.h"
#include "python/integer_arguments.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

// Upper bound for bootstrap, the "0 to 1000000" stated in the help text.
constexpr std::size_t kMaxBootstrap = 1000000;

// Element("levels", 2) gives "levels[2]", the name used in messages about one value.
std::string Element(std::string_view name, std::size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

// The type's __name__, for TypeError messages, e.g. "str" for a text.
std::string TypeName(py::handle value) {
    return py::str(py::type::handle_of(value).attr("__name__"));
}

// A sequence of values (a list, a tuple, a numpy array), never a str or bytes.
py::sequence SequenceArgument(py::handle value, std::string_view name) {
    // Python counts str and bytes as sequences, so they are refused explicitly. Otherwise "abc"
    // would be read as three values and fail later with a less direct message.
    if (!py::isinstance<py::sequence>(value) || py::isinstance<py::str>(value) ||
        py::isinstance<py::bytes>(value)) {
        throw py::type_error(std::string(name) + " must be a sequence of numbers, not " +
                             TypeName(value));
    }
    // Takes a new reference to the same object without copying its contents.
    return py::reinterpret_borrow<py::sequence>(value);
}

// A real number (an int or a float, numpy's too), never a bool.
double RealArgument(py::handle value, const std::string& name) {
    // bool is tested first because Python's bool is a subclass of int, so True would otherwise
    // pass as 1.0. Objects with __float__, such as numpy floats, pass.
    if (IsBool(value) ||
        !(PyFloat_Check(value.ptr()) || IsInteger(value) || py::hasattr(value, "__float__"))) {
        throw py::type_error(name + " must be a number, not " + TypeName(value));
    }
    // On failure PyFloat_AsDouble returns -1.0 with an exception set. The error indicator, not the
    // value, tells a failure apart from a real -1.
    const double number = PyFloat_AsDouble(value.ptr());
    if (PyErr_Occurred()) {
        throw py::error_already_set();
    }
    return number;
}

// All three sequences are checked as sequences before any lengths are compared. The points are
// then built index by index, so an error names the first bad element.
std::vector<PsychometricPoint> PointsArgument(py::handle levels, py::handle nLonger,
                                              py::handle nTotal) {
    const py::sequence lengths = SequenceArgument(levels, "levels");
    const py::sequence longer = SequenceArgument(nLonger, "n_longer");
    const py::sequence total = SequenceArgument(nTotal, "n_total");
    // For example, levels of 5 values and n_longer of 4 raises "n_longer has 4 values where levels
    // has 5".
    for (const auto& [sequence, name] : {std::pair{longer, "n_longer"}, {total, "n_total"}}) {
        if (sequence.size() != lengths.size()) {
            throw py::value_error(std::string(name) + " has " + std::to_string(sequence.size()) +
                                  " values where levels has " + std::to_string(lengths.size()));
        }
    }
    std::vector<PsychometricPoint> points;
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        PsychometricPoint point;
        point.level = RealArgument(lengths[i], Element("levels", i));
        // Infinity is refused here, and NaN too, since isfinite is false for it.
        if (!std::isfinite(point.level)) {
            throw py::value_error(Element("levels", i) + " is not a finite number");
        }
        point.longer = WholeNumberArgument(longer[i], Element("n_longer", i), 0, UINT64_MAX);
        point.total = WholeNumberArgument(total[i], Element("n_total", i), 0, UINT64_MAX);
        // For example, n_longer[1] of 7 with n_total[1] of 5 raises "n_longer[1] is 7, more than
        // n_total[1] (5)".
        if (point.longer > point.total) {
            throw py::value_error(Element("n_longer", i) + " is " + std::to_string(point.longer) +
                                  ", more than " + Element("n_total", i) + " (" +
                                  std::to_string(point.total) + ")");
        }
        points.push_back(point);
    }
    return points;
}

// A str sets fitLapse and leaves options.lapse as it was; any str other than "fit" is refused. A
// number is kept as the fixed rate.
void LapseArgument(py::handle lapse, PsychometricOptions& options) {
    if (py::isinstance<py::str>(lapse)) {
        if (lapse.cast<std::string>() != "fit") {
            throw py::value_error("lapse must be a rate from 0 to 0.1 or \"fit\", not '" +
                                  lapse.cast<std::string>() + "'");
        }
        options.fitLapse = true;
        return;
    }
    options.lapse = RealArgument(lapse, "lapse");
    // Written as a negated conjunction so that NaN, which fails both comparisons, is refused as
    // well.
    if (!(options.lapse >= 0 && options.lapse <= kMaxLapse)) {
        throw py::value_error("lapse must be a rate from 0 to 0.1 or \"fit\", not " +
                              std::string(py::repr(lapse)));
    }
}

// staircases: (start_length, trials) pairs whose trials are all those of the data.
void StaircasesArgument(py::handle staircases, std::uint64_t trials, PsychometricOptions& options) {
    // None leaves options.design as PsychometricOptions has it.
    if (staircases.is_none()) {
        return;
    }
    const py::sequence pairs = SequenceArgument(staircases, "staircases");
    std::vector<StaircaseCourse> courses;
    // Sum of the pairs' trials, compared with n_total's sum once every pair is read.
    std::uint64_t run = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const std::string name = Element("staircases", i);
        const py::sequence pair = SequenceArgument(pairs[i], name);
        if (pair.size() != 2) {
            throw py::value_error(name + " must be a pair (start_length, trials), not " +
                                  std::to_string(pair.size()) + " values");
        }
        StaircaseCourse course;
        // The start is bounded by kShortestComparison and kLongestComparison before the narrowing
        // cast. The trials are bounded from 1 to kMaxBootstrapDraws before theirs.
        course.start = static_cast<std::int32_t>(
            WholeNumberArgument(pair[0], name + "[0]", kShortestComparison, kLongestComparison));
        course.trials = static_cast<std::size_t>(
            WholeNumberArgument(pair[1], name + "[1]", 1, kMaxBootstrapDraws));
        run += course.trials;
        courses.push_back(course);
    }
    // The staircases must account for exactly the trials the data count. For example, [(195, 29),
    // (105, 27)] runs 56 trials, so n_total must sum to 56.
    if (run != trials) {
        throw py::value_error("staircases run " + std::to_string(run) +
                              " trials where n_total counts " + std::to_string(trials));
    }
    options.design = StaircaseDesign(std::move(courses));
}

// The interval as a Python (low, high) tuple.
py::tuple IntervalTuple(const Interval& interval) {
    return py::make_tuple(interval.low, interval.high);
}

py::dict FitPsychometricArguments(const py::handle& levels, const py::handle& nLonger,
                                  const py::handle& nTotal, const py::handle& lapse,
                                  const py::handle& bootstrap, const py::handle& seed,
                                  const py::handle& staircases) {
    // Arguments are read in this order, so with several bad arguments the error names the first of
    // levels/n_longer/n_total, lapse, bootstrap, seed, staircases.
    const std::vector<PsychometricPoint> points = PointsArgument(levels, nLonger, nTotal);
    PsychometricOptions options;
    LapseArgument(lapse, options);
    options.bootstrap =
        static_cast<std::size_t>(WholeNumberArgument(bootstrap, "bootstrap", 0, kMaxBootstrap));
    options.seed = WholeNumberArgument(seed, "seed", 0, UINT64_MAX);
    // The total of n_total, needed by StaircasesArgument to check the pairs' trials.
    std::uint64_t trials = 0;
    for (const PsychometricPoint& point : points) {
        trials += point.total;
    }
    StaircasesArgument(staircases, trials, options);
    // Declared outside the block so the result outlives the lock's release. Every Python object is
    // read before that point, and points and options hold only C++ values.
    PsychometricFit fit;
    {
        // The resamples take a while and touch nothing of Python's.
        const py::gil_scoped_release unlocked;
        fit = FitPsychometric(points, options);
    }
    py::dict result;
    // FitStatusName gives the status as text, the "ok" or reason listed in the help text. The
    // other keys copy the fit's fields one by one.
    result["status"] = std::string(FitStatusName(fit.status));
    result["pse"] = fit.pse;
    result["sd"] = fit.sd;
    result["jnd"] = fit.jnd;
    result["pse_ci"] = IntervalTuple(fit.pseCi);
    result["sd_ci"] = IntervalTuple(fit.sdCi);
    result["jnd_ci"] = IntervalTuple(fit.jndCi);
    result["lapse"] = fit.lapse;
    result["log_likelihood"] = fit.logLikelihood;
    result["trials"] = fit.trials;
    result["bootstrap"] = fit.bootstrap;
    result["bootstrap_degenerate"] = fit.bootstrapDegenerate;
    return result;
}

}  // namespace

// The ranges this text states are the ones checked above, e.g. bootstrap against kMaxBootstrap. A
// limit changed there changes what the text must say.
std::string FitPsychometricHelp() {
    return "Fits P(longer | x) = lapse/2 + (1 - lapse) * Phi((x - pse) / sd) by maximum\n"
           "likelihood to one condition's trials with the project's own fit, the one every\n"
           "front end shares: levels are the comparison lengths, n_longer the answers\n"
           "\"longer\" and n_total the trials at each (sequences of equal length: lists,\n"
           "tuples, numpy arrays; a length may repeat, and its trials count together). The\n"
           "lapse rate is the share of trials the observer guesses on, answering \"longer\"\n"
           "half the time: 0 by default, a fixed rate from 0 to 0.1, or \"fit\" to fit it\n"
           "within 0 to 0.1.\n"
           "\n"
           "Returns a dict: pse (the 50 % point), sd, jnd (the 75 % point minus the PSE),\n"
           "pse_ci, sd_ci and jnd_ci (95 % intervals as (low, high) from a parametric\n"
           "bootstrap of `bootstrap` resamples, 1000 by default, drawn from seed: the same\n"
           "seed gives the same intervals on every platform; NaN with bootstrap=0), lapse,\n"
           "log_likelihood (of the single trials), trials, bootstrap and\n"
           "bootstrap_degenerate (resamples without an estimate of their own, counted at\n"
           "their limit: an interval's end at such a limit is infinite), and status: \"ok\",\n"
           "or why the data have no estimate, with NaN where there is none: \"no trials\",\n"
           "\"one level\", \"all longer\", \"all shorter\", \"falling\" (\"longer\" does not\n"
           "grow with the length), \"stepped\" (the answers switch from all \"shorter\" to\n"
           "all \"longer\" at one point: pse there, sd and jnd 0, no intervals).\n"
           "\n"
           "staircases: for trials a session's staircases chose, their (start_length,\n"
           "trials) pairs in the order of their numbers (the `staircase` column), e.g.\n"
           "[(195, 29), (105, 27)]: each resample runs them again by\n"
           "the session's rule, answering from the fitted curve, and the PSE's interval\n"
           "is studentized, as the summary of a staircase session fits it. The pairs'\n"
           "trials must be all of n_total's.\n"
           "\nRaises:\n"
           "    TypeError: levels, n_longer or n_total not a sequence, a level that is no\n"
           "        number, a count that is no integer, a lapse that is neither a number\n"
           "        nor a str, a bool anywhere.\n"
           "    ValueError: sequences of different lengths, a level that is not finite, a\n"
           "        count below 0 or more \"longer\" than trials, a lapse outside 0 to 0.1\n"
           "        or another str than \"fit\", bootstrap outside 0 to 1000000, a seed\n"
           "        outside 0 to 2**64 - 1, each naming the argument; resamples of more\n"
           "        than 10**9 trials in all; a staircase that is no pair, a start\n"
           "        outside 1 to 399, trials below 1, or trials that are not n_total's.\n";
}

void DefinePsychometricFunctions(py::module_& module) {
    // The py::arg names are the keywords Python callers use, and the names the error messages
    // give. Only levels, n_longer and n_total have no default.
    module.def("fit_psychometric", &FitPsychometricArguments, py::arg("levels"),
               py::arg("n_longer"), py::arg("n_total"), py::arg("lapse") = 0.0,
               py::arg("bootstrap") = kDefaultBootstrap, py::arg("seed") = 0,
               py::arg("staircases") = py::none(), FitPsychometricHelp().c_str());
}

}  // namespace kestrin::python
