// A jsPsych 8 trial of kestrin-session's: the trial shell (trial_shell.mjs: the two exact
// panels, the instruction, the count, the frames' timing, the blank and the session's keep) with
// the response part of the trial's method (response_parts.mjs): magnitude estimation's answer
// box, which takes a magnitude estimate by the engine's answer rules, the method of adjustment's
// keys and wheel, which change the comparison bar from the trial's start length, or the
// forced choice of constant stimuli and staircases (← shorter, → longer; a staircase trial's
// condition and comparison length are the ones the session's staircases show now).
import { ParameterType } from "jspsych";

import { engine } from "./engine.mjs";
import { fieldNames } from "./field_names.mjs";
import { showRefusal } from "./refusal.mjs";
import { answerKeys, forcedChoiceAnswer } from "./forced_choice_response.mjs";
import { checkMethod, responseParts } from "./response_parts.mjs";
import { maxIntervalMs, wholeNumber } from "./session_rules.mjs";
import { textsFor } from "./texts.mjs";
import { responseData, runTrial } from "./trial_shell.mjs";

export const pluginName = "kestrin-estimate";

const comparisonSizes = new Set(["ComparisonLength", "ComparisonHeight"]);

// A field is a number or a text read by the window's rules ("$1E" is 30, "1.5" is refused), so
// jsPsych's own numeric types, which truncate "1.5" to 1 and make "$1E" NaN, are not used.
const fieldParameters = Object.fromEntries(
    fieldNames.map((name) => [
        name,
        {
            type: ParameterType.COMPLEX,
            default: null,
            description: `${name} as kestrin-render names it: a number, or a text by the window's rules; not given keeps the window's default`,
        },
    ]),
);

const fieldData = Object.fromEntries(fieldNames.map((name) => [name, { type: ParameterType.INT }]));

// The value the engine draws for a field: a number as given, a text by the window's integer
// rules (the comparison sizes read a bad text as 0, as the window's spin boxes do).
function drawnValue(name, value) {
    if (value === null || value === undefined) return engine.defaults[name];
    if (typeof value === "number") return value;
    try {
        return engine.parseInteger(String(value));
    } catch (error) {
        if (comparisonSizes.has(name)) return 0;
        throw error;
    }
}

function givenFields(trial) {
    const fields = {};
    for (const name of fieldNames) {
        if (trial[name] !== null && trial[name] !== undefined) fields[name] = trial[name];
    }
    return fields;
}

// Everything a trial draws and records, checked before anything is shown: a field the window
// refuses throws its message, prefixed by the field's name as kestrin-render names the argument.
function preparedTrial(trial) {
    const fields = givenFields(trial);
    try {
        const method = checkMethod(trial.method ?? "magnitude", trial.lang);
        const interval = wholeNumber("interval", trial.interval, 0, maxIntervalMs, trial.lang);
        const response = responseParts[method].prepare(trial, fields);
        const testImage = engine.drawTest(fields);
        const comparisonImage = engine.drawComparison(response.comparisonFields);
        const drawn = Object.fromEntries(fieldNames.map((name) => [name, drawnValue(name, trial[name])]));
        return { method, interval, testImage, comparisonImage, drawn, response };
    } catch (error) {
        const refusal = new Error(error.field ? `${error.field}: ${error.message}` : error.message);
        if (error.field) refusal.field = error.field;
        throw refusal;
    }
}

const forcedChoice = new Set(["constant", "staircase"]);

// A staircase trial of kestrin6Timeline is the staircases' next: its plan row's fields, the
// length they show as ComparisonLength, its row (condition) and its number (count).
function resolvedTrial(trial) {
    if (trial.method !== "staircase" || !trial.session?.staircases) return trial;
    return { ...trial, ...trial.session.staircaseTrial() };
}

class KestrinEstimatePlugin {
    static info = {
        name: pluginName,
        version: "1.0.0",
        parameters: {
            ...fieldParameters,
            count: { type: ParameterType.INT, default: null, description: "this trial's number in the count line" },
            total: { type: ParameterType.INT, default: null, description: "the number of trials in the count line" },
            // A name of the engine's method table, checked as the session checks --method.
            method: { type: ParameterType.STRING, default: "magnitude", description: "how the trial measures: magnitude (an answer box), adjustment (the keys change the comparison bar), constant or staircase (← shorter, → longer)" },
            start_length: { type: ParameterType.COMPLEX, default: null, description: "adjustment: the comparison's first length in pixels (kestrin6Timeline gives each trial the engine's)" },
            // Checked as the session checks --interval, not truncated as jsPsych's INT would.
            interval: { type: ParameterType.COMPLEX, default: 500, description: "blank ms after the answer: a whole number from 0 to 600000" },
            lang: { type: ParameterType.SELECT, options: ["ja", "en"], default: "ja" },
            prompt: { type: ParameterType.HTML_STRING, default: null, description: "the red instruction" },
            condition: { type: ParameterType.INT, default: null, description: "kestrin6Timeline's: the plan's data row" },
            session: { type: ParameterType.COMPLEX, default: null, description: "kestrin6Timeline's: the session this trial is one of" },
        },
        data: {
            ...fieldData,
            response: { type: ParameterType.STRING },
            rt_ms: { type: ParameterType.INT },
            rt: { type: ParameterType.INT },
            time: { type: ParameterType.STRING },
            exact: { type: ParameterType.BOOL },
            hidden_ms: { type: ParameterType.INT },
            dpr: { type: ParameterType.FLOAT },
            screen_width: { type: ParameterType.INT },
            screen_height: { type: ParameterType.INT },
            method: { type: ParameterType.STRING },
            start_length: { type: ParameterType.INT },
            steps: { type: ParameterType.STRING },
            final_length: { type: ParameterType.INT },
            adjust_ms: { type: ParameterType.INT },
            longer: { type: ParameterType.BOOL },
            staircase: { type: ParameterType.INT },
            reversal: { type: ParameterType.INT },
            step: { type: ParameterType.INT },
            participant: { type: ParameterType.STRING },
            session_trial: { type: ParameterType.INT },
            condition: { type: ParameterType.INT },
            seed: { type: ParameterType.STRING },
            plan: { type: ParameterType.STRING },
            planned_trials: { type: ParameterType.INT },
            session_start: { type: ParameterType.STRING },
        },
        citations: {
            apa: "Kestrin6 (Version 1.0.0) [Computer software]. Magnitude estimation of an arrow-fin line-length illusion, with the same engine in the lab and in jsPsych. ",
            bibtex: "@software{kestrin6, title = {Kestrin6}, version = {1.0.0}, note = {Magnitude estimation of an arrow-fin line-length illusion, with the same engine in the lab and in jsPsych}} ",
        },
    };

    constructor(jsPsych) {
        this.jsPsych = jsPsych;
    }

    // A trial that cannot be drawn ends the experiment before anything is shown, with the
    // refusal on the page (jsPsych's on_finish still runs, with every answer given so far).
    refuse(error) {
        this.jsPsych.abortExperiment("", { kestrin6_error: error.message });
        showRefusal(error.message);
    }

    trial(displayElement, given) {
        let prepared;
        let trial;
        try {
            trial = resolvedTrial(given);
            prepared = preparedTrial(trial);
        } catch (error) {
            this.refuse(error);
            return;
        }
        const texts = textsFor(trial.lang);
        const parts = responseParts[prepared.method];
        this.shownTrial = { method: prepared.method, drawn: prepared.drawn };
        this.shown = runTrial({
            displayElement,
            trial,
            prepared,
            texts,
            prompt: parts.prompt(texts, trial.lang),
            part: parts.part(texts, prepared.response, trial.lang),
            onFinish: (data) => this.jsPsych.finishTrial(data),
        });
    }

    // jsPsych's simulation: "data-only" records a response without a page; "visual" runs the
    // trial and gives the response after the simulated rt. Magnitude: the answer is
    // simulation_options.data.response, else a random magnitude from 50 to 150, typed into the
    // box. Adjustment: the keys' steps are simulation_options.data.steps, else steps toward the
    // plan's length, pressed one a frame, then Enter. Constant and staircase: the answer is
    // simulation_options.data.response ("1" longer, "0" shorter), else that of the simulated
    // observer simulation_options.observer ({ pse, sd, seed }: a cumulative normal of the
    // comparison length), else a fair coin; → or ← is pressed.
    simulate(trial, simulationMode, simulationOptions, loadCallback) {
        const given = simulationOptions?.data ?? {};
        const rt = given.rt ?? given.rt_ms ?? Math.round(this.jsPsych.randomization.sampleExGaussian(800, 150, 1 / 300, true));
        if (forcedChoice.has(trial.method)) {
            this.simulateForcedChoice(trial, simulationMode, simulationOptions?.observer, given, rt, loadCallback);
            return;
        }
        if (trial.method === "adjustment") {
            this.simulateAdjustment(trial, simulationMode, given, rt, loadCallback);
            return;
        }
        const response = String(given.response ?? this.jsPsych.randomization.randomInt(50, 150));
        const answer = engine.parseAnswer(response);
        if (answer === null) throw new Error(`Kestrin6: the simulated response '${response}' is no answer the session takes`);
        if (simulationMode === "visual") {
            this.trial(this.jsPsych.getDisplayElement(), trial);
            loadCallback?.();
            this.shown?.then(() => {
                this.jsPsych.pluginAPI.setTimeout(() => {
                    const box = document.getElementById("kestrin-answer");
                    box.value = response;
                    box.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true }));
                }, rt);
            });
            return;
        }
        const { drawn } = preparedTrial(trial);
        trial.session?.begin();
        loadCallback?.();
        const data = responseData(trial, drawn, { text: answer.text, data: {} }, rt, 0, true);
        this.jsPsych.finishTrial({ ...data, ...given, response: answer.text, rt_ms: rt, rt });
    }

    simulateForcedChoice(planned, simulationMode, observer, given, rt, loadCallback) {
        if (simulationMode === "visual") {
            // The answer is chosen once the trial shows what the staircases chose.
            this.trial(this.jsPsych.getDisplayElement(), planned);
            loadCallback?.();
            const shownTrial = this.shownTrial;
            this.shown?.then(() => {
                const { longer } = responseParts[shownTrial.method].simulate(this.jsPsych, {}, given, shownTrial.drawn, observer);
                const key = Object.keys(answerKeys).find((name) => answerKeys[name] === longer);
                this.jsPsych.pluginAPI.setTimeout(() => {
                    document.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
                }, rt);
            });
            return;
        }
        const trial = resolvedTrial(planned);
        const prepared = preparedTrial(trial);
        const { longer } = responseParts[prepared.method].simulate(this.jsPsych, prepared.response, given, prepared.drawn, observer);
        trial.session?.begin();
        loadCallback?.();
        const result = responseData(trial, prepared.drawn, forcedChoiceAnswer(prepared.response, longer), rt, 0, true);
        this.jsPsych.finishTrial({ ...result, rt_ms: rt, rt });
    }

    simulateAdjustment(trial, simulationMode, given, rt, loadCallback) {
        const prepared = preparedTrial(trial);
        const { keys, state } = responseParts.adjustment.simulate(this.jsPsych, prepared.response, given, prepared.drawn);
        if (simulationMode === "visual") {
            this.trial(this.jsPsych.getDisplayElement(), trial);
            loadCallback?.();
            const press = (init) => document.dispatchEvent(new KeyboardEvent("keydown", { bubbles: true, cancelable: true, ...init }));
            this.shown?.then(() => {
                this.jsPsych.pluginAPI.setTimeout(() => {
                    for (const key of keys) press(key);
                    press({ key: "Enter" });
                }, rt);
            });
            return;
        }
        trial.session?.begin();
        loadCallback?.();
        const start = prepared.response.start;
        const response = engine.adjustmentResponse(start, state, rt);
        const data = responseData(
            trial,
            prepared.drawn,
            { text: response.text, data: { start_length: start, steps: state.steps, final_length: state.length, adjust_ms: rt } },
            rt,
            0,
            true,
        );
        this.jsPsych.finishTrial({ ...data, rt_ms: rt, rt });
    }
}

export default KestrinEstimatePlugin;
