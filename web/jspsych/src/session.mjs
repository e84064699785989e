// One session of kestrin6Timeline while it runs: the answers so far (the results rows, kept in
// the browser after every answer and handed to the page's onResultsRow), the session's start
// (the results file's name), a resumed session's earlier answers, and the question the browser
// asks before a page that is mid-session is closed or reloaded.
import { localIsoTime, fileStamp } from "./local_time.mjs";
import { resultsLineOf, resultsHeader } from "./results_lines.mjs";
import { sessionKey } from "./session_store.mjs";

// The sessions of this page by participant, plan, seed and start, for kestrin6ResultsCsv to find the answers a
// resumed session was given before the page was opened again.
const sessions = new Map();

export function sessionOf(row) {
    return sessions.get(
        sessionKey({ participant: row.participant, plan: row.plan, seed: row.seed, start: fileStamp(row.session_start) }),
    );
}

export class Kestrin6Session {
    constructor({ participant, plan, seed, repeats, plannedTrials, method, store, onResultsRow }) {
        this.participant = participant;
        this.method = method;
        this.planDigest = plan; // the plan's identity, or a promise of it
        this.plan = null;
        this.seed = seed;
        this.repeats = repeats;
        this.plannedTrials = plannedTrials;
        this.store = store;
        this.onResultsRow = onResultsRow ?? null;
        this.rows = [];
        this.text = null; // the results file so far, once the first trial is shown
        this.start = null;
        this.startedAt = null;
        this.key = null;
        this.finished = false;
        this.onBeforeUnload = (event) => {
            event.preventDefault();
            event.returnValue = "";
            return "";
        };
    }

    async identify() {
        this.plan = await this.planDigest;
        return this.plan;
    }

    // The newest unfinished session of this participant, plan, repeats and method kept in this
    // browser; a given seed must match, a drawn one is replaced by the kept one's.
    unfinished(seedGiven) {
        return this.store.unfinished({
            participant: this.participant,
            plan: this.plan,
            seed: seedGiven ? this.seed : undefined,
            repeats: this.repeats,
            method: this.method,
        });
    }

    resumeFrom({ key, entry }) {
        this.key = key;
        sessions.set(sessionKey({ participant: this.participant, plan: this.plan, seed: entry.seed, start: fileStamp(entry.sessionStart) }), this);
        this.rows = entry.rows;
        this.text = resultsHeader(this.method) + entry.rows.map((row) => resultsLineOf(row, this.participant)).join("");
        this.seed = entry.seed;
        this.start = entry.sessionStart;
        this.startedAt = entry.startedAt;
    }

    // A kept session the participant chose not to go on with stays in the browser, never offered again.
    setAside({ key, entry }) {
        this.store.save(key, { ...entry, setAside: true });
    }

    // When the first trial is shown (again).
    begin() {
        if (this.start === null) {
            this.start = localIsoTime(new Date());
            this.startedAt = Date.now();
            const key = sessionKey({ participant: this.participant, plan: this.plan, seed: this.seed, start: fileStamp(this.start) });
            sessions.set(key, this);
            this.key = this.store.freeKey(key);
            this.text = resultsHeader(this.method);
        }
        if (!this.finished) globalThis.addEventListener?.("beforeunload", this.onBeforeUnload);
    }

    // What every trial's data carries besides the plugin's own.
    rowData(condition, trial) {
        return {
            participant: this.participant,
            session_trial: trial,
            condition,
            seed: this.seed,
            plan: this.plan,
            planned_trials: this.plannedTrials,
            session_start: this.start,
        };
    }

    get fileName() {
        return `${this.participant}_${fileStamp(this.start)}.csv`;
    }

    // An answer, as it is given: kept, then handed to the page's saving code.
    answered(row) {
        const line = resultsLineOf(row, this.participant);
        this.rows.push(row);
        this.text += line;
        this.finished = this.rows.length >= this.plannedTrials;
        this.store.save(this.key, {
            format: 1,
            participant: this.participant,
            plan: this.plan,
            seed: this.seed,
            repeats: this.repeats,
            method: this.method,
            plannedTrials: this.plannedTrials,
            sessionStart: this.start,
            startedAt: this.startedAt,
            finished: this.finished,
            rows: this.rows,
        });
        if (this.finished) globalThis.removeEventListener?.("beforeunload", this.onBeforeUnload);
        if (this.onResultsRow) {
            this.onResultsRow(line, this.text, {
                trial: row.session_trial,
                plannedTrials: this.plannedTrials,
                finished: this.finished,
                fileName: this.fileName,
                header: resultsHeader(this.method),
                record: { ...row },
            });
        }
    }
}
