// Where a session's answers are kept in the browser as they are given: one localStorage entry
// per session, under "kestrin6/ID/PLAN/SEED/START" (participant, plan identity, seed and the
// session's start as YYYYMMDD-HHMMSS, and -2, -3, ... after a session begun in the same
// second), holding the results rows so far as JSON. A page opened
// again finds there the unfinished session to go on with. A store that fails (no storage, a full
// quota, private browsing) never stops the session: the answers still reach the page's own
// saving code, and the failure is told once on the console.

const prefix = "kestrin6/";

export function sessionKey({ participant, plan, seed, start }) {
    return `${prefix}${participant}/${plan}/${seed}/${start}`;
}

export function defaultStorage() {
    try {
        return globalThis.localStorage ?? null;
    } catch {
        return null; // a page whose storage is blocked throws on the very access
    }
}

export class SessionStore {
    constructor(storage) {
        this.storage = storage ?? null;
        this.failed = false;
    }

    // The key itself, or with -2, -3, ... when another session of the same second has it.
    freeKey(key) {
        try {
            let free = key;
            for (let n = 2; this.storage?.getItem(free) != null; n++) free = `${key}-${n}`;
            return free;
        } catch {
            return key;
        }
    }

    save(key, entry) {
        if (!this.storage) return;
        try {
            this.storage.setItem(key, JSON.stringify(entry));
        } catch (error) {
            if (!this.failed) console.warn(`Kestrin6: the answers could not be kept in the browser: ${error.message}`);
            this.failed = true;
        }
    }

    // The newest unfinished session of the participant with this plan, repeats and method (a
    // staircase session's with the same stop, staircaseSettings) (and
    // this seed, when one is given), or null: { key, entry }. A session kept before entries named
    // their method is magnitude estimation's.
    unfinished({ participant, plan, seed, repeats, method, staircaseSettings }) {
        if (!this.storage) return null;
        const wanted = `${prefix}${participant}/${plan}/${seed === undefined ? "" : `${seed}/`}`;
        let newest = null;
        try {
            for (let index = 0; index < this.storage.length; index++) {
                const key = this.storage.key(index);
                if (!key?.startsWith(wanted)) continue;
                const entry = JSON.parse(this.storage.getItem(key));
                if (entry?.finished || entry?.setAside || entry?.repeats !== repeats) continue;
                if ((entry.method ?? "magnitude") !== method || entry.staircaseSettings !== staircaseSettings) continue;
                if (!Array.isArray(entry.rows) || entry.rows.length === 0 || entry.rows.length >= entry.plannedTrials) continue;
                if (!newest || entry.sessionStart > newest.entry.sessionStart) newest = { key, entry };
            }
        } catch (error) {
            console.warn(`Kestrin6: the kept answers could not be read: ${error.message}`);
            return null;
        }
        return newest;
    }
}
