// One session of kestrin6Timeline while it runs: the answers so far (the results rows, kept in
// the browser after every answer and handed to the page's onResultsRow), the session's start
// (the results file's name), a resumed session's earlier answers, and the question the browser
// asks before a page that is mid-session is closed or reloaded. A staircase session holds its
// staircases too, run by the engine from the session's seed and the answers so far, so that a
// resumed one stands where its kept rows left it.
import { engine } from "./engine.mjs";
import { fieldNames } from "./field_names.mjs";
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
    // staircase, for the staircase method: { conditions (readPlan's rows), reversals,
    // staircaseTrials }; repeats is then null.
    constructor({ participant, plan, seed, repeats, plannedTrials, method, store, onResultsRow, staircase = null }) {
        this.staircaseDesign = staircase;
        this.staircaseRun = null;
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
            staircaseSettings: this.staircaseSettings,
        });
    }

    // What a kept staircase session must have been run with to be resumed: its stop.
    get staircaseSettings() {
        const design = this.staircaseDesign;
        return design ? `reversals=${design.reversals},trials=${design.staircaseTrials}` : undefined;
    }

    // The staircases where the answers so far left them (replayed by the engine, which checks
    // every row against the trial it would have shown), or null for another method.
    get staircases() {
        const design = this.staircaseDesign;
        if (!design) return null;
        if (this.staircaseRun === null) {
            const run = engine.staircaseRun({
                shaftLengths: design.conditions.map((fields) => fields.ShaftLength),
                seed: this.seed,
                reversals: design.reversals,
                staircaseTrials: design.staircaseTrials,
                rows: this.rows.map((row) => ({
                    condition: row.condition - 1,
                    staircase: row.staircase,
                    length: row.ComparisonLength,
                    longer: row.response === "1",
                    reversal: row.reversal === 1,
                    step: row.step,
                })),
            });
            this.staircaseRun = {
                run,
                answer: (longer) => {
                    const shown = run.next();
                    const mark = run.answer(longer);
                    return { staircase: shown.staircase, reversal: mark.reversal ? 1 : 0, step: mark.step };
                },
            };
        }
        return this.staircaseRun;
    }

    // Whether every staircase has stopped (false for another method).
    get staircasesFinished() {
        return this.staircaseDesign !== null && this.staircases.run.finished;
    }

    // The trial the staircases show now: the plan row's fields with their length as
    // ComparisonLength, its 1-based row and its number.
    staircaseTrial() {
        const next = this.staircases.run.next();
        const fields = this.staircaseDesign.conditions[next.condition];
        return {
            ...Object.fromEntries(fieldNames.map((name) => [name, fields[name]])),
            ComparisonLength: next.length,
            condition: next.condition + 1,
            count: this.rows.length + 1,
        };
    }

    resumeFrom({ key, entry }) {
        this.key = key;
        sessions.set(sessionKey({ participant: this.participant, plan: this.plan, seed: entry.seed, start: fileStamp(entry.sessionStart) }), this);
        this.rows = entry.rows;
        this.staircaseRun?.run.dispose();
        this.staircaseRun = null;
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
        this.finished = this.staircaseDesign ? this.staircases.run.finished : this.rows.length >= this.plannedTrials;
        this.store.save(this.key, {
            format: 1,
            participant: this.participant,
            plan: this.plan,
            seed: this.seed,
            repeats: this.repeats,
            method: this.method,
            ...(this.staircaseDesign ? { staircaseSettings: this.staircaseSettings } : {}),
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
