// A whole session as a jsPsych timeline: the plan's conditions (a plan CSV or a set's manifest,
// read by the engine's plan rules, or the built-in design) in exactly the order kestrin-session
// shows them for the same repeats and seed. Every value is checked, by the session's rules and
// with its messages, before the timeline is returned, so a session that cannot run throws here
// and shows no trial. Each trial's data carries what its results file needs: the condition (the
// plan's data row), the seed, the plan's SHA-256 (or the built-in design's identity), the number
// of trials planned and the session's start. Each answer is kept in the browser and handed to
// onResultsRow as it is given, and a page opened again offers to go on with the session.
// Constant stimuli show each plan row `repeats` times in the core's constant-stimuli order;
// staircases run two per plan row in the engine (its next length from the answers so far, as
// kestrin-session's), until each has made `reversals` reversals or `staircaseTrials` trials.
import { engine } from "./engine.mjs";
import KestrinEstimatePlugin from "./plugin.mjs";
import { showRefusal } from "./refusal.mjs";
import { checkMethod } from "./response_parts.mjs";
import { SessionStartPage } from "./resume_page.mjs";
import { Kestrin6Session } from "./session.mjs";
import {
    checkLang,
    checkOptionalFunction,
    checkStaircaseTrialCount,
    checkTrialCount,
    checkedParticipant,
    maxIntervalMs,
    maxRepeats,
    sessionMessages,
    wholeNumber,
} from "./session_rules.mjs";
import { SessionStore, defaultStorage } from "./session_store.mjs";

const encoder = new TextEncoder();

// The plan as bytes (what the digest is of) and as text (what the engine reads). Bytes are the
// safer way to give it: fetch's text() drops a byte-order mark, and the digest with it.
function planBytesAndText(plan) {
    if (typeof plan === "string") return { bytes: encoder.encode(plan), text: plan };
    const bytes = plan instanceof ArrayBuffer ? new Uint8Array(plan) : new Uint8Array(plan.buffer, plan.byteOffset, plan.byteLength);
    return { bytes, text: new TextDecoder("utf-8", { ignoreBOM: true }).decode(bytes) };
}

// Below 2^31, as kestrin-session draws its seeds, so that spreadsheets keep them exact. Every
// page has crypto.getRandomValues (a plain-http one too); where none is, as in Node 18, a seed
// needs no more than Math.random.
function drawnSeed() {
    const random = globalThis.crypto?.getRandomValues?.(new Uint32Array(1))[0] ?? Math.floor(Math.random() * 2 ** 32);
    return String(random & 0x7fffffff);
}

export function kestrin6Timeline(options = {}) {
    try {
        return sessionTimeline(options);
    } catch (error) {
        showRefusal(error.message);
        throw error;
    }
}

function sessionTimeline({
    plan,
    repeats,
    seed,
    participant,
    lang = "ja",
    interval = 500,
    onResultsRow,
    resume = "ask",
    storage = defaultStorage(),
    method = "magnitude",
    reversals,
    staircaseTrials,
} = {}) {
    // In kestrin-session's order: its options, the participant, the plan, the number of trials.
    checkLang(lang);
    checkMethod(method, lang);
    const staircase = method === "staircase";
    const messages = sessionMessages(lang);
    if (staircase && repeats !== undefined) throw new RangeError(messages.repeatsWithStaircase());
    for (const [name, value] of [["reversals", reversals], ["staircaseTrials", staircaseTrials]]) {
        if (!staircase && value !== undefined) throw new RangeError(messages.staircaseOnly(name));
    }
    const repeatCount = staircase ? null : wholeNumber("repeats", repeats ?? 2, 1, maxRepeats, lang);
    const defaults = engine.staircaseDefaults;
    const design = staircase
        ? {
              reversals: wholeNumber("reversals", reversals ?? defaults.reversals, 1, defaults.maxReversals, lang),
              staircaseTrials: wholeNumber("staircaseTrials", staircaseTrials ?? defaults.staircaseTrials, 1, defaults.maxStaircaseTrials, lang),
          }
        : null;
    const intervalMs = wholeNumber("interval", interval, 0, maxIntervalMs, lang);
    checkOptionalFunction("onResultsRow", onResultsRow, lang);
    if (resume !== "ask" && resume !== true && resume !== false) {
        throw new RangeError(`resume must be "ask", true or false, not ${String(resume)}`);
    }
    const id = checkedParticipant(participant, lang);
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
    // A staircase session plans for the most trials its staircases may take.
    if (staircase) checkStaircaseTrialCount(conditions.length, design.staircaseTrials, lang);
    else checkTrialCount(conditions.length, repeatCount, lang);
    const seedGiven = seed !== undefined && seed !== null;
    const givenSeed = seedGiven ? seed : drawnSeed();
    // The engine checks the seed (a Number must be a safe integer); the data keep its digits.
    // Staircase trials are not known ahead: each is the staircases' next when it starts.
    const orderOf = (orderSeed) =>
        staircase ? [] : method === "constant" ? engine.constantOrder(conditions, repeatCount, orderSeed).map((trial) => trial.row)
            : engine.trialOrder(conditions.length, repeatCount, orderSeed);
    // The engine checks the seed and the staircases' settings as the run will take them.
    if (staircase) {
        engine.staircaseRun({ shaftLengths: conditions.map((fields) => fields.ShaftLength), seed: givenSeed, ...design }).dispose();
    }
    const order = orderOf(givenSeed);
    const plannedTrials = staircase ? 2 * design.staircaseTrials * conditions.length : order.length;
    // The comparison's first length of every trial: an adjustment's start, drawn from the seed as
    // the session draws it, or the plan row's.
    const startsOf = (trialOrder, trialSeed) =>
        method === "adjustment" ? engine.adjustmentStarts(conditions, trialOrder, trialSeed) : null;
    const starts = startsOf(order, givenSeed);

    const session = new Kestrin6Session({
        participant: id,
        plan: digest,
        seed: String(givenSeed),
        repeats: repeatCount,
        plannedTrials,
        method,
        store: new SessionStore(storage),
        onResultsRow,
        staircase: staircase ? { conditions, ...design } : null,
    });
    const trialOf = (condition, index, total, trialStarts) => ({
        type: KestrinEstimatePlugin,
        ...conditions[condition],
        method,
        start_length: trialStarts ? trialStarts[index] : null,
        count: index + 1,
        total,
        interval: intervalMs,
        lang,
        condition: condition + 1,
        session,
    });
    const trials = order.map((condition, index) => trialOf(condition, index, order.length, starts));
    // One trial again and again while a staircase runs; the plugin takes its fields, length,
    // row and number from the session's staircases when it starts.
    const staircaseNode = [
        {
            timeline: [{ type: KestrinEstimatePlugin, method, count: null, total: plannedTrials, interval: intervalMs, lang, condition: null, session }],
            conditional_function: () => !session.staircasesFinished,
            loop_function: () => !session.staircasesFinished,
        },
    ];

    // A resumed session goes on from its next trial, in its own seed's order. The trials' node
    // has not started when this runs, so its list is still free to change.
    const onResume = (kept) => {
        session.resumeFrom(kept);
        const sameSeed = session.seed === String(givenSeed);
        if (staircase) return;
        const keptOrder = sameSeed ? order : orderOf(session.seed);
        const keptStarts = sameSeed ? starts : startsOf(keptOrder, session.seed);
        trials.length = 0;
        for (let index = kept.entry.rows.length; index < keptOrder.length; index++) {
            trials.push(trialOf(keptOrder[index], index, keptOrder.length, keptStarts));
        }
    };
    // The start records nothing, and a wrapping timeline's callbacks are the trials' alone.
    const none = () => {};
    return {
        timeline: [
            { type: SessionStartPage, session, seedGiven, resume, lang, onResume, record_data: false, on_start: none, on_load: none, on_finish: none },
            { timeline: staircase ? staircaseNode : trials },
        ],
        plannedTrials,
    };
}
