// The results file of a session run with kestrin6Timeline, in kestrin-session's own format: the
// engine writes the header and every line, so that kestrin-session --summary reads the file as
// one of its own.
import { engine } from "./engine.mjs";
import { participantIdMessage } from "./id_messages.mjs";
import { fileStamp, localIsoTime } from "./local_time.mjs";
import { pluginName } from "./plugin.mjs";

function rowsOf(data) {
    const rows = Array.isArray(data) ? data : data.values();
    return rows.filter((row) => row.trial_type === pluginName && row.condition !== undefined && row.seed !== undefined);
}

// data: jsPsych.data.get() (or its values()). participant: the ID, else the one given to the
// timeline. Returns { text, fileName } with fileName as ID_YYYYMMDD-HHMMSS.csv after the start.
export function kestrin6ResultsCsv(data, { participant } = {}) {
    const rows = rowsOf(data);
    const id = participant ?? rows[0]?.participant;
    const refusal = participantIdMessage(engine.checkParticipant(id ?? ""), "en");
    if (refusal) throw new Error(refusal);
    let text = engine.resultsHeaderLine();
    rows.forEach((row, index) => {
        const fields = Object.fromEntries(engine.fieldNames.map((name) => [name, row[name]]));
        text += engine.resultsLine({
            participant: id,
            trial: index + 1,
            condition: row.condition,
            fields,
            response: row.response,
            rtMs: row.rt_ms,
            time: row.time,
            seed: row.seed,
            plan: row.plan,
            plannedTrials: row.planned_trials,
        });
    });
    const start = rows[0]?.session_start ?? localIsoTime(new Date());
    const fileName = `${id}_${fileStamp(start)}.csv`;
    return { text, fileName };
}

