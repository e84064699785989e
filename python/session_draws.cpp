/*
 * Draws what a session draws from its seed, for Python callers. Every integer argument is bounded
 * by WholeNumberArgument before any plan is read. A plan given as a path or as rows becomes
 * FieldTexts through PlanConditions, and the trial count is checked against kMaxTrials before
 * TrialOrder or ConstantStimuliOrder runs. AdjustmentStartsOf pairs each drawn trial with its
 * start length from the same seed, while ConstantOrderOf orders the plan's rows once
 * GroupConditions has grouped them into conditions.
 */
#include "python/session_draws.h"

#include <cstdint>
#include <string>

#include "experiment/adjustment.h"
#include "experiment/constant_stimuli.h"
#include "experiment/session_arguments.h"
#include "experiment/session_plan.h"
#include "experiment/session_run.h"
#include "experiment/trial_order.h"
#include "export/stimulus_plan.h"
#include "python/field_arguments.h"
#include "python/integer_arguments.h"
#include "python/python_text.h"
#include "stimulus/field_names.h"

namespace py = pybind11;

namespace kestrin::python {
namespace {

// Within kestrin-session's bounds, in its order and with its messages: repeats first, as an
// option, then conditions * repeats, as the plan is read. The order holds every trial at once.
void CheckTrialCount(std::uint64_t conditionCount, std::uint64_t repeatCount) {
    // Compares by division so the product is never formed in 64 bits. Callers pass a repeatCount
    // of at least 1, and for positive integers c × r > kMaxTrials holds exactly when c >
    // kMaxTrials / r rounded down.
    if (conditionCount > kMaxTrials / repeatCount) {
        // In Python's integers: the product need not fit in 64 bits.
        const py::int_ trials = py::int_(conditionCount) * py::int_(repeatCount);
        throw py::value_error(
            std::to_string(conditionCount) + " conditions × " + std::to_string(repeatCount) +
            " repeats make " + std::string(py::str(trials.ptr())) +
            " trials, more than a session may have (" + std::to_string(kMaxTrials) + ")");
    }
}

// Checks before drawing, so TrialOrder only ever gets counts whose product is within kMaxTrials.
std::vector<std::size_t> OrderWithinBounds(std::uint64_t conditionCount, std::uint64_t repeatCount,
                                           std::uint64_t seed) {
    CheckTrialCount(conditionCount, repeatCount);
    return TrialOrder(conditionCount, repeatCount, seed);
}

}  // namespace

// Any object with __fspath__ counts, so a pathlib path is read as a path, while a list or
// generator of mappings is read as rows.
bool IsPath(const py::handle& value) {
    return py::isinstance<py::str>(value) || py::isinstance<py::bytes>(value) ||
           py::hasattr(value, "__fspath__");
}

std::vector<FieldTexts> PlanConditions(const py::object& plan, std::string_view caller) {
    std::vector<FieldTexts> conditions;
    if (IsPath(plan)) {
        try {
            // Both plan errors surface as ValueError with the C++ message. RaiseMessage never
            // returns, so the return below is reached only when the whole file was read.
            ForEachSessionCondition(PathBytes(plan), [&](const FieldTexts& condition) {
                conditions.push_back(condition);
            });
        } catch (const EPlanError& error) {
            RaiseMessage(PyExc_ValueError, error.what());
        } catch (const EPlanCellError& error) {
            RaiseMessage(PyExc_ValueError, error.what());
        }
        return conditions;
    }
    // Rows are checked against collections.abc.Mapping, so any mapping passes, not only dict; one
    // that is no dict is copied into a dict by the py::dict conversion below.
    const py::object mapping = py::module_::import("collections.abc").attr("Mapping");
    for (const py::handle row : plan) {
        if (!py::isinstance(row, mapping)) {
            throw py::type_error("a plan row must be a mapping of fields, not " +
                                 std::string(py::str(py::type::handle_of(row).attr("__name__"))));
        }
        const py::dict fields(py::reinterpret_borrow<py::object>(row));
        conditions.push_back(
            FieldsFromKeywords(py::reinterpret_borrow<py::kwargs>(fields), caller));
        try {
            // Converting now raises a bad field as soon as its row is read, through
            // RaiseConversionError with that row, not later when a trial draws it.
            DrawnParams(conditions.back());  // as a drawing of the row would convert it
        } catch (const EConvertError& error) {
            RaiseConversionError(conditions.back(), error);
        }
    }
    // Only the rows branch reaches this check: an empty iterable of rows is refused.
    if (conditions.empty()) {
        throw py::value_error(std::string(caller) + "() needs at least one plan row");
    }
    return conditions;
}

std::vector<std::size_t> SessionTrialOrder(const py::handle& conditions, const py::handle& repeats,
                                           const py::handle& seed) {
    // Repeats are checked before conditions and seed, so a call with several bad arguments reports
    // repeats.
    const std::uint64_t repeatCount = WholeNumberArgument(repeats, "repeats", 1, kMaxRepeats);
    const std::uint64_t conditionCount =
        WholeNumberArgument(conditions, "conditions", 1, UINT64_MAX);
    const std::uint64_t seedValue = WholeNumberArgument(seed, "seed", 0, UINT64_MAX);
    return OrderWithinBounds(conditionCount, repeatCount, seedValue);
}

py::list AdjustmentStartsOf(const py::object& plan, const py::handle& repeats,
                            const py::handle& seed) {
    const std::uint64_t repeatCount = WholeNumberArgument(repeats, "repeats", 1, kMaxRepeats);
    const std::uint64_t seedValue = WholeNumberArgument(seed, "seed", 0, UINT64_MAX);
    // The plan is read only after repeats and seed pass their checks. The same seed then draws
    // both the order and the starts, and starts[i] belongs to the trial order[i].
    const std::vector<FieldTexts> conditions = PlanConditions(plan, "adjustment_starts");
    const std::vector<std::size_t> order =
        OrderWithinBounds(conditions.size(), repeatCount, seedValue);
    const std::vector<std::int32_t> starts = AdjustmentStarts(conditions, order, seedValue);
    py::list trials;
    for (std::size_t i = 0; i < order.size(); ++i) {
        trials.append(py::make_tuple(order[i], starts[i]));
    }
    return trials;
}

py::list ConstantOrderOf(const py::object& plan, const py::handle& repeats,
                         const py::handle& seed) {
    const std::uint64_t repeatCount = WholeNumberArgument(repeats, "repeats", 1, kMaxRepeats);
    const std::uint64_t seedValue = WholeNumberArgument(seed, "seed", 0, UINT64_MAX);
    const std::vector<FieldTexts> rows = PlanConditions(plan, "constant_order");
    // Checks plan rows × repeats, counting rows rather than grouped conditions, before
    // GroupConditions runs.
    CheckTrialCount(rows.size(), repeatCount);
    py::list trials;
    for (const ConstantTrial& trial :
         ConstantStimuliOrder(GroupConditions(rows), repeatCount, seedValue)) {
        trials.append(py::make_tuple(trial.row, trial.condition, trial.level));
    }
    return trials;
}

}  // namespace kestrin::python
