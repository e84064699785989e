// A jsPsych 8 trial of kestrin-session's: the test figure and the comparison bar drawn by the
// engine on two canvases exact to the device pixel, the red instruction, an answer box that
// takes a magnitude estimate by the engine's answer rules, and the count. A refused answer beeps
// and shows a message, recording nothing; a taken one blanks both panels for `interval` ms and
// ends the trial.
import { ParameterType } from "jspsych";

import { beep } from "../../common/beep.mjs";
import { createExactCanvas } from "../../common/exact_canvas.mjs";
import { engine } from "./engine.mjs";
import { localIsoTime } from "./local_time.mjs";
import { textsFor } from "./texts.mjs";

export const pluginName = "kestrin-estimate";

const panelGap = 24; // CSS pixels between the two panels, at every ratio
const comparisonSizes = new Set(["ComparisonLength", "ComparisonHeight"]);

const fieldParameters = Object.fromEntries(
    engine.fieldNames.map((name) => [
        name,
        {
            type: ParameterType.INT,
            default: null,
            description: `${name} as kestrin-render names it; not given keeps the window's default`,
        },
    ]),
);

const fieldData = Object.fromEntries(engine.fieldNames.map((name) => [name, { type: ParameterType.INT }]));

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
    for (const name of engine.fieldNames) {
        if (trial[name] !== null && trial[name] !== undefined) fields[name] = trial[name];
    }
    return fields;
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
            interval: { type: ParameterType.INT, default: 500, description: "blank ms after the answer" },
            lang: { type: ParameterType.SELECT, options: ["ja", "en"], default: "ja" },
            prompt: { type: ParameterType.HTML_STRING, default: null, description: "the red instruction" },
        },
        data: {
            ...fieldData,
            response: { type: ParameterType.STRING },
            rt_ms: { type: ParameterType.INT },
            time: { type: ParameterType.STRING },
            exact: { type: ParameterType.BOOL },
            dpr: { type: ParameterType.FLOAT },
            screen_width: { type: ParameterType.INT },
            screen_height: { type: ParameterType.INT },
        },
    };

    constructor(jsPsych) {
        this.jsPsych = jsPsych;
    }

    trial(displayElement, trial) {
        const texts = textsFor(trial.lang);
        const fields = givenFields(trial);
        const testImage = engine.drawTest(fields);
        const comparisonImage = engine.drawComparison(fields);
        const drawn = Object.fromEntries(engine.fieldNames.map((name) => [name, drawnValue(name, trial[name])]));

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
        test.draw(testImage);
        comparison.draw(comparisonImage);
        const shownAt = performance.now();
        answerBox.focus();

        let taken = false;
        answerBox.addEventListener("input", () => {
            message.textContent = "";
        });
        answerBox.addEventListener("keydown", (event) => {
            // An input method's Enter that commits a conversion is not the answer's Enter.
            if (event.key !== "Enter" || event.isComposing || event.keyCode === 229 || taken) return;
            event.preventDefault();
            const answer = engine.parseAnswer(answerBox.value);
            if (answer === null) {
                beep();
                message.textContent = texts.refused;
                answerBox.select();
                return;
            }
            taken = true;
            const rtMs = Math.floor(performance.now() - shownAt);
            const exact = !wasInexact && test.isExact() && comparison.isExact();
            const data = {
                ...drawn,
                response: answer.text,
                rt_ms: rtMs,
                time: localIsoTime(new Date()),
                exact,
                dpr: window.devicePixelRatio || 1,
                screen_width: window.screen.width,
                screen_height: window.screen.height,
            };
            message.textContent = "";
            answerBox.value = "";
            answerBox.readOnly = true;
            test.draw(blankPanel);
            comparison.draw(blankPanel);
            page.dataset.blank = "true";
            const finish = () => {
                test.dispose();
                comparison.dispose();
                this.jsPsych.finishTrial(data);
            };
            if (trial.interval > 0) this.jsPsych.pluginAPI.setTimeout(finish, trial.interval);
            else finish();
        });
    }
}

export default KestrinEstimatePlugin;
