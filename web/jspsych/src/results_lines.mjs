// A results row (what a Kestrin6 trial records) as kestrin-session's results line: the engine
// writes the header and every line.
import { engine } from "./engine.mjs";
import { fieldNames } from "./field_names.mjs";

export function resultsHeader() {
    return engine.resultsHeaderLine();
}

export function resultsLineOf(row, participant) {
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
    });
}
