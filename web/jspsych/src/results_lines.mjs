// A results row (what a Kestrin6 trial records) as kestrin-session's results line: the engine
// writes the header of the method's files and every line. A row kept before rows named their
// method is magnitude estimation's.
import { engine } from "./engine.mjs";
import { fieldNames } from "./field_names.mjs";
import { methodColumns } from "./results_row.mjs";

export function resultsHeader(method) {
    return engine.resultsHeaderLine(method);
}

export function methodOf(row) {
    return row.method ?? "magnitude";
}

export function resultsLineOf(row, participant) {
    const method = methodOf(row);
    return engine.resultsLine({
        participant,
        trial: row.session_trial,
        condition: row.condition,
        fields: Object.fromEntries(fieldNames.map((name) => [name, row[name]])),
        response: row.response,
        rtMs: row.rt_ms,
        time: row.time,
        seed: row.seed,
        plan: row.plan,
        plannedTrials: row.planned_trials,
        method,
        methodCells: Object.fromEntries(methodColumns(method).map((name) => [name, row[name]])),
    });
}
