// A whole session as a jsPsych timeline: the plan's conditions (a plan CSV or a set's manifest,
// read by the engine's plan rules, or the built-in design) in exactly the order kestrin-session
// shows them for the same repeats and seed. Each trial's data carries what its results file
// needs: the condition (the plan's data row), the seed, the plan's SHA-256 (or the built-in
// design's identity), the number of trials planned and the session's start.
import { engine } from "./engine.mjs";
import { localIsoTime } from "./local_time.mjs";
import KestrinEstimatePlugin from "./plugin.mjs";

const encoder = new TextEncoder();

// The plan as bytes (what the digest is of) and as text (what the engine reads). Bytes are the
// safer way to give it: fetch's text() drops a byte-order mark, and the digest with it.
function planBytesAndText(plan) {
    if (typeof plan === "string") return { bytes: encoder.encode(plan), text: plan };
    const bytes = plan instanceof ArrayBuffer ? new Uint8Array(plan) : new Uint8Array(plan.buffer, plan.byteOffset, plan.byteLength);
    return { bytes, text: new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes) };
}

// Below 2^31, as kestrin-session draws its seeds, so that spreadsheets keep them exact.
function drawnSeed() {
    return String(crypto.getRandomValues(new Uint32Array(1))[0] & 0x7fffffff);
}

export function kestrin6Timeline({ plan, repeats = 2, seed, participant, lang = "ja", interval = 500 } = {}) {
    let conditions;
    let digest;
    if (plan === undefined || plan === null) {
        conditions = engine.builtinPlan();
        digest = Promise.resolve(engine.builtinPlanName);
    } else {
        const { bytes, text } = planBytesAndText(plan);
        conditions = engine.readPlan(text); // throws with the line and column of a bad cell
        // The engine's own SHA-256: Web Crypto is missing on plain-http pages and in node 18.
        digest = Promise.resolve(engine.sha256Hex(bytes));
    }
    const givenSeed = seed === undefined || seed === null ? drawnSeed() : seed;
    // The engine checks the seed (a Number must be a safe integer); the data keep its digits.
    const order = engine.trialOrder(conditions.length, repeats, givenSeed);
    const seedText = String(givenSeed);

    let start = null;
    const trials = order.map((condition, index) => ({
        type: KestrinEstimatePlugin,
        ...conditions[condition],
        count: index + 1,
        total: order.length,
        interval,
        lang,
        data: {
            condition: condition + 1,
            seed: seedText,
            participant: participant ?? null,
            planned_trials: order.length,
        },
        on_start: () => {
            start ??= localIsoTime(new Date());
        },
        on_finish: async (data) => {
            data.plan = await digest;
            data.session_start = start;
        },
    }));
    return { timeline: trials };
}
