// A jsPsych 8 trial of kestrin-session's: the test figure and the comparison bar drawn by the
// engine on two canvases exact to the device pixel, the red instruction, an answer box that
// takes a magnitude estimate by the engine's answer rules, and the count. A refused answer beeps
// and shows a message, recording nothing; a taken one blanks both panels for `interval` ms and
// ends the trial.
//
// Timing follows the frames: the figure is drawn in a requestAnimationFrame callback and the
// trial's clock starts there, in the frame that paints it, so a hidden page (which runs no frames) shows nothing
// until it is seen again; the blank is timed from the frame on which it was painted and lasts
// until a frame at least `interval` ms later. Time the page spent hidden during the trial is
// recorded as hidden_ms.
import { ParameterType } from "jspsych";

import { beep } from "../../common/beep.mjs";
import { createExactCanvas } from "../../common/exact_canvas.mjs";
import { engine } from "./engine.mjs";
import { fieldNames } from "./field_names.mjs";
import { frameAfter, hiddenTime, onNextFrame, whenVisible } from "./frames.mjs";
import { localIsoTime } from "./local_time.mjs";
import { showRefusal } from "./refusal.mjs";
import { maxIntervalMs, wholeNumber } from "./session_rules.mjs";
import { textsFor } from "./texts.mjs";

export const pluginName = "kestrin-estimate";

const panelGap = 24; // CSS pixels between the two panels, at every ratio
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
        const interval = wholeNumber("interval", trial.interval, 0, maxIntervalMs, trial.lang);
        const testImage = engine.drawTest(fields);
        const comparisonImage = engine.drawComparison(fields);
        const drawn = Object.fromEntries(fieldNames.map((name) => [name, drawnValue(name, trial[name])]));
        return { interval, testImage, comparisonImage, drawn };
    } catch (error) {
        const refusal = new Error(error.field ? `${error.field}: ${error.message}` : error.message);
        if (error.field) refusal.field = error.field;
        throw refusal;
    }
}

const blankPanel = {
    width: 400,
    height: 400,
    data: new Uint8ClampedArray(400 * 400 * 4).fill(255),
};

class KestrinEstimatePlugin {
    static info = {
        name: pluginName,
        version: "1.0.0",
        parameters: {
            ...fieldParameters,
            count: { type: ParameterType.INT, default: null, description: "this trial's number in the count line" },
            total: { type: ParameterType.INT, default: null, description: "the number of trials in the count line" },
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

    // The data of an answer; a trial of kestrin6Timeline keeps it in its session at once.
    answerData(trial, drawn, answer, rtMs, hiddenMs, exact) {
        const data = {
            ...drawn,
            response: answer.text,
            rt_ms: rtMs,
            rt: rtMs,
            time: localIsoTime(new Date()),
            exact,
            hidden_ms: hiddenMs,
            dpr: globalThis.devicePixelRatio || 1,
            screen_width: globalThis.screen?.width ?? 0,
            screen_height: globalThis.screen?.height ?? 0,
        };
        const session = trial.session;
        if (session) {
            Object.assign(data, session.rowData(trial.condition, trial.count));
            session.answered(resultsRow(data));
        }
        return data;
    }

    trial(displayElement, trial) {
        let prepared;
        try {
            prepared = preparedTrial(trial);
        } catch (error) {
            this.refuse(error);
            return;
        }
        const { interval, testImage, comparisonImage, drawn } = prepared;
        const texts = textsFor(trial.lang);
        const hidden = hiddenTime();
        hidden.start();
        trial.session?.begin();

        displayElement.innerHTML = "";
        const page = document.createElement("div");
        page.className = "kestrin-trial";
        page.style.cssText = "display:flex;flex-direction:column;align-items:center;gap:12px";
        const panels = document.createElement("div");
        panels.style.cssText = `display:flex;gap:${panelGap}px;align-items:flex-start`;
        const warning = document.createElement("p");
        warning.id = "kestrin-warning";
        warning.setAttribute("role", "alert");
        warning.style.cssText = "color:#b00000;font-weight:bold;margin:0;max-width:40em";
        warning.hidden = true;
        warning.textContent = texts.notExact;

        // Once a panel is found off whole device pixels (a zoom, a move to another screen, a
        // window too small) the trial stays inexact, even if it is exact again by the answer.
        let wasInexact = false;
        const exactness = new Map();
        const onExactChange = (which) => ({ exact }) => {
            if (!exact) wasInexact = true;
            exactness.set(which, exact);
            warning.hidden = [...exactness.values()].every(Boolean);
        };
        const test = createExactCanvas({ id: "kestrin-test", onExactChange: onExactChange("test") });
        const comparison = createExactCanvas({ id: "kestrin-comparison", onExactChange: onExactChange("comparison") });
        panels.append(test.canvas, comparison.canvas);

        const instruction = document.createElement("p");
        instruction.id = "kestrin-prompt";
        instruction.style.cssText = "color:#ff0000;margin:0";
        instruction.innerHTML = trial.prompt ?? texts.prompt;

        const answerRow = document.createElement("div");
        answerRow.style.cssText = "display:flex;align-items:center;gap:8px;position:relative";
        const answerBox = document.createElement("input");
        answerBox.id = "kestrin-answer";
        answerBox.type = "text";
        answerBox.autocomplete = "off";
        answerBox.inputMode = "decimal";
        answerBox.style.cssText = "width:120px;text-align:right;font-size:inherit";
        const message = document.createElement("span");
        message.id = "kestrin-message";
        message.setAttribute("aria-live", "polite");
        // Beside the box without moving it, as the session's window has it.
        message.style.cssText = "position:absolute;left:100%;margin-left:8px;white-space:nowrap";
        answerRow.append(answerBox, message);

        const countLine = document.createElement("div");
        countLine.id = "kestrin-count";
        if (trial.count !== null && trial.total !== null) countLine.textContent = `${trial.count} / ${trial.total}`;

        page.append(warning, panels, instruction, answerRow, countLine);
        displayElement.append(page);

        test.realign();
        comparison.realign();
        test.draw(blankPanel);
        comparison.draw(blankPanel);
        answerBox.focus();

        // When the figure was drawn, in the callback of the frame that paints it; null until
        // then, and no answer is taken before it. The clock is read in the callback rather than
        // taken from the frame's timestamp, which for the first frame after the page is seen
        // again can lie before the page was visible.
        let shownAt = null;
        this.shown = whenVisible()
            .then(() =>
                onNextFrame(() => {
                    test.draw(testImage);
                    comparison.draw(comparisonImage);
                    shownAt = performance.now();
                }),
            )
            .then(() => {
                page.dataset.shown = "true";
            });

        let taken = false;
        answerBox.addEventListener("input", () => {
            message.textContent = "";
        });
        answerBox.addEventListener("keydown", (event) => {
            // An input method's Enter that commits a conversion is not the answer's Enter.
            if (event.key !== "Enter" || event.isComposing || event.keyCode === 229 || taken) return;
            event.preventDefault();
            if (shownAt === null) return;
            const answer = engine.parseAnswer(answerBox.value);
            if (answer === null) {
                beep();
                message.textContent = texts.refused;
                answerBox.select();
                return;
            }
            taken = true;
            const rtMs = Math.max(0, Math.floor(performance.now() - shownAt));
            const exact = !wasInexact && test.isExact() && comparison.isExact();
            const data = this.answerData(trial, drawn, answer, rtMs, hidden.stop(), exact);
            message.textContent = "";
            answerBox.value = "";
            answerBox.readOnly = true;
            const finish = () => {
                test.dispose();
                comparison.dispose();
                this.jsPsych.finishTrial(data);
            };
            const blank = () => {
                test.draw(blankPanel);
                comparison.draw(blankPanel);
                page.dataset.blank = "true";
            };
            if (interval === 0) {
                blank();
                finish();
                return;
            }
            onNextFrame(blank)
                .then((blankAt) => frameAfter(blankAt, interval))
                .then(finish);
        });
    }

    // jsPsych's simulation: "data-only" records an answer (simulation_options.data.response,
    // else a random magnitude from 50 to 150) without a page; "visual" runs the trial and types
    // the answer into its box after the simulated rt.
    simulate(trial, simulationMode, simulationOptions, loadCallback) {
        const given = simulationOptions?.data ?? {};
        const response = String(given.response ?? this.jsPsych.randomization.randomInt(50, 150));
        const rt = given.rt ?? given.rt_ms ?? Math.round(this.jsPsych.randomization.sampleExGaussian(800, 150, 1 / 300, true));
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
        const data = this.answerData(trial, drawn, answer, rt, 0, true);
        this.jsPsych.finishTrial({ ...data, ...given, response: answer.text, rt_ms: rt, rt });
    }
}

// What the results file needs of an answer's data.
function resultsRow(data) {
    const row = {};
    for (const name of [...fieldNames, "response", "rt_ms", "time", "participant", "session_trial", "condition", "seed", "plan", "planned_trials", "session_start"]) {
        row[name] = data[name];
    }
    return row;
}

export default KestrinEstimatePlugin;
