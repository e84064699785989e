// What the results file needs of a trial's data: the cells kestrin-session's results line is
// written from, the method's own columns by their names in the method table.
import { engine } from "./engine.mjs";
import { fieldNames } from "./field_names.mjs";

export function methodColumns(method) {
    return engine.methods.find((row) => row.name === method)?.columns.map((column) => column.name) ?? [];
}

export function resultsRow(data) {
    const row = {};
    for (const name of [...fieldNames, "response", "rt_ms", "time", "participant", "session_trial", "condition", "seed", "plan", "planned_trials", "session_start", "method", ...methodColumns(data.method)]) {
        row[name] = data[name];
    }
    return row;
}
