// What the results file needs of a trial's data: the cells kestrin-session's results line is
// written from.
import { fieldNames } from "./field_names.mjs";

export function resultsRow(data) {
    const row = {};
    for (const name of [...fieldNames, "response", "rt_ms", "time", "participant", "session_trial", "condition", "seed", "plan", "planned_trials", "session_start"]) {
        row[name] = data[name];
    }
    return row;
}
