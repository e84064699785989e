// The results file of a session run with kestrin6Timeline, in kestrin-session's own format: the
// engine writes the header of the session's method and every line, so that kestrin-session
// --summary reads the file as one of its own. One file holds one method's trials, as the
// session's do. A session resumed on this page gets back the answers given before the page
// was opened again, so that its file is the one an unbroken session writes.
import { engine } from "./engine.mjs";
import { participantIdMessage } from "./id_messages.mjs";
import { fileStamp } from "./local_time.mjs";
import { pluginName } from "./plugin.mjs";
import { methodOf, resultsHeader, resultsLineOf } from "./results_lines.mjs";
import { sessionOf } from "./session.mjs";

function rowsOf(data) {
    const rows = Array.isArray(data) ? data : data?.values?.();
    if (!Array.isArray(rows)) throw new TypeError("kestrin6ResultsCsv takes jsPsych.data.get() or an array of its rows");
    return rows.filter((row) => row?.trial_type === pluginName && row.session_trial !== undefined);
}

// data: jsPsych.data.get() (or its values()). participant: the ID, else the one given to the
// timeline. Returns { text, fileName } with fileName as ID_YYYYMMDD-HHMMSS.csv after the start.
export function kestrin6ResultsCsv(data, { participant } = {}) {
    let rows = rowsOf(data);
    if (rows.length === 0) {
        throw new Error("kestrin6ResultsCsv: the data hold no trial of kestrin6Timeline, so there is no results file to write");
    }
    const first = rows[0];
    if (first.session_trial > 1) {
        const earlier = (sessionOf(first)?.rows ?? []).filter((row) => row.session_trial < first.session_trial);
        if (earlier.length !== first.session_trial - 1) {
            throw new Error(`kestrin6ResultsCsv: the data begin at trial ${first.session_trial}, and this page does not have the answers before it`);
        }
        rows = [...earlier, ...rows];
    }
    const method = methodOf(first);
    const other = rows.find((row) => methodOf(row) !== method);
    if (other) {
        throw new Error(`kestrin6ResultsCsv: the data hold trials of ${method} and of ${methodOf(other)}; a results file holds one method's, so write each method's trials (jsPsych.data.get().filter({method})) on their own`);
    }
    const id = participant ?? first.participant;
    const refusal = participantIdMessage(engine.checkParticipant(id ?? ""), "en");
    if (refusal) throw new Error(refusal);
    const text = resultsHeader(method) + rows.map((row) => resultsLineOf(row, id)).join("");
    const fileName = `${id}_${fileStamp(first.session_start)}.csv`;
    return { text, fileName };
}
