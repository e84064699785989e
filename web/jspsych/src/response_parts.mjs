// The response part of each method of the engine's method table, by the method's name: what
// the trial shell runs for the observer's response, the instruction it shows, what it needs
// drawn first, and jsPsych's simulation of it. A method of the table without one here is
// refused before the first trial.
import { adjustmentResponse } from "./adjustment_response.mjs";
import { engine } from "./engine.mjs";
import { forcedChoiceInstruction, forcedChoiceResponse } from "./forced_choice_response.mjs";
import { magnitudeResponse } from "./magnitude_response.mjs";
import { sessionMessages, wholeNumber } from "./session_rules.mjs";
import { observerAnswer } from "./simulated_observer.mjs";

const shortest = 1;
const longest = 399;

// The steps an observer might take from start to about the plan's length: tens while far off,
// then ones, each as the engine takes it.
function simulatedSteps(jsPsych, start, planLength) {
    const target = Math.min(longest, Math.max(shortest, planLength + jsPsych.randomization.randomInt(-8, 8)));
    const keys = [];
    let state = { length: start, steps: "" };
    while (state.length !== target) {
        const away = target - state.length;
        const step = Math.abs(away) >= 10 ? Math.sign(away) * 10 : Math.sign(away);
        const next = engine.applyStep(state, step);
        state = { length: next.length, steps: next.steps };
        keys.push({ key: step > 0 ? "ArrowRight" : "ArrowLeft", shiftKey: Math.abs(step) === 10 });
    }
    return { keys, state };
}


// ← shorter, → longer, for constant stimuli and staircases alike. simulate(jsPsych, prepared,
// given, drawn, observer): simulation_options.data.response ("1" longer, "0" shorter), else the
// simulated observer's answer (simulated_observer.mjs), else a fair coin of jsPsych's.
function forcedChoicePart(method) {
    return {
        prompt: (texts, lang) => forcedChoiceInstruction(method, lang),
        part: (texts, prepared, lang) => forcedChoiceResponse(texts, prepared, forcedChoiceInstruction(method, lang)),
        simulate(jsPsych, prepared, given, drawn, observer) {
            if (given.response !== undefined) {
                const text = String(given.response);
                if (text !== "0" && text !== "1") throw new Error(`Kestrin6: the simulated response '${text}' is neither 1 (comparison longer) nor 0 (shorter)`);
                return { longer: text === "1" };
            }
            if (observer) return { longer: observerAnswer(observer, drawn, drawn.ComparisonLength) };
            return { longer: jsPsych.randomization.randomInt(0, 1) === 1 };
        },
    };
}

export const responseParts = Object.freeze({
    magnitude: {
        prompt: (texts) => texts.prompt,
        prepare: (trial, fields) => ({ comparisonFields: fields }),
        part: (texts) => magnitudeResponse(texts),
    },
    adjustment: {
        prompt: (texts) => texts.adjustmentPrompt,
        // The comparison starts at the trial's start length, which kestrin6Timeline gives each
        // trial from the engine's adjustmentStarts.
        prepare(trial, fields) {
            const start = wholeNumber("start_length", trial.start_length, shortest, longest, trial.lang);
            return { start, fields, comparisonFields: { ...fields, ComparisonLength: start } };
        },
        part: (texts, prepared) => adjustmentResponse(texts, prepared),
        // simulation_options.data.steps (the keys' steps, each ±1 or ±10, as "+10+1-1") or
        // steps toward the plan's length.
        simulate(jsPsych, prepared, given, drawn) {
            if (given.steps === undefined) return simulatedSteps(jsPsych, prepared.start, drawn.ComparisonLength);
            const text = String(given.steps);
            if (!/^([+-](1|10))*$/.test(text)) {
                throw new Error(`Kestrin6: the simulated steps '${text}' are not steps of keys, each +1, -1, +10 or -10`);
            }
            let state = { length: prepared.start, steps: "" };
            const keys = [];
            for (const [, sign, size] of text.matchAll(/([+-])(\d+)/g)) {
                const step = (sign === "+" ? 1 : -1) * Number(size);
                const next = engine.applyStep(state, step);
                if (next.applied) state = { length: next.length, steps: next.steps };
                keys.push({ key: step > 0 ? "ArrowRight" : "ArrowLeft", shiftKey: Math.abs(step) === 10 });
            }
            return { keys, state };
        },
    },
    // Each plan row is one comparison length, shown as the row has it.
    constant: {
        ...forcedChoicePart("constant"),
        prepare: (trial, fields) => ({ comparisonFields: fields }),
    },
    // The comparison length is the staircases': kestrin6Timeline's session gives each trial
    // the one shown now (its ComparisonLength) and takes the answer.
    staircase: {
        ...forcedChoicePart("staircase"),
        prepare(trial, fields) {
            if (!trial.session?.staircases) {
                throw new Error("method: staircase trials run in kestrin6Timeline, whose session holds the staircases");
            }
            return { comparisonFields: fields, staircase: trial.session.staircases };
        },
    },
});

// A method of the engine's table that this plugin has a response part for, as --method takes it.
export function checkMethod(method, lang) {
    const names = engine.methods.map((row) => row.name).filter((name) => name in responseParts);
    if (typeof method !== "string" || !names.includes(method)) {
        throw new RangeError(sessionMessages(lang).noMethod(String(method), names.join(", ")));
    }
    return method;
}
