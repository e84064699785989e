// Adjustment trials in headless Chromium, driven by real keys and the wheel: each trial's
// comparison starts at the length kestrin-session draws for the same design and seed (the
// native engine's starts), every step the observer takes redraws the comparison canvas to
// kestrin-render's pixels for the new length, a step at a bound beeps and changes nothing, and
// the results file is, line for line, what the native results rules write for those steps (the
// times aside), which kestrin-session --summary reads. A reload mid-session resumes to the same
// file, in Chromium and Firefox ESR, and jsPsych's simulation runs adjustment trials too.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { askNative, hex, loadEngine, unhex } from "../engine/native_reference.mjs";
import { launchBrowser, launchFirefox } from "../test-support/browser.mjs";
import { differingPixels } from "../test-support/screen.mjs";
import { readText, renderedPanel, resultsRows, summary, temporaryFolder } from "./native.mjs";
import { studyPage } from "./study_page.mjs";

// Only for a run that hangs: no wait here is timed.
const hangTimeout = 10 * 60 * 1000;

const k = await loadEngine();

// Two conditions twice; the second's longer start is held to the longest bar (399), where the
// third trial's steps meet the bound.
const plan = "ComparisonLength,FinAngle,FigureKind\n100,30,0\n380,45,1\n";
const repeats = 2;
const seed = "77";
const conditions = k.readPlan(plan);
const order = k.trialOrder(conditions.length, repeats, seed);
const [nativeStarts] = askNative([`starts ${hex(plan)} ${repeats} ${seed}`]);
const starts = nativeStarts.split(" ").map(Number);

// The observer's inputs per trial: keys as puppeteer names them, with Shift, and wheel notches
// (deltaY < 0 away from the observer: longer).
const inputs = [
    [["ArrowRight"], ["ArrowRight"], ["Shift", "ArrowLeft"], ["wheel", -100], ["wheel", 100], ["ArrowLeft"]],
    [["Shift", "ArrowRight"], ["Shift", "ArrowRight"], ["ArrowRight"], ["ArrowLeft"]],
    [["ArrowRight"], ["Shift", "ArrowRight"], ["wheel", 100], ["Shift", "ArrowRight"], ["wheel", -100], ["Shift", "ArrowLeft"]],
    [],
];
const stepOf = ([key, arg]) => (key === "wheel" ? (arg < 0 ? 1 : -1) : key === "Shift" ? (arg === "ArrowRight" ? 10 : -10) : key === "ArrowRight" ? 1 : -1);

// The native rules' lengths and steps after each input, from each trial's start.
function nativeSteps(start, trialInputs) {
    const after = [];
    let state = { length: start, steps: "" };
    for (const input of trialInputs) {
        const [answer] = askNative([`step ${state.length} ${hex(state.steps)} ${stepOf(input)}`]);
        const [applied, length, steps] = answer.split(" ");
        state = { length: Number(length), steps: unhex(steps.slice(1)) };
        after.push({ applied: applied === "applied", ...state });
    }
    return after;
}

const study = `
jsPsychKestrin6.ready.then(({ kestrin6Timeline, kestrin6ResultsCsv }) => {
    const query = new URLSearchParams(location.search);
    const jsPsych = jsPsychModule.initJsPsych({
        on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get()); },
    });
    window.jsPsych = jsPsych;
    const session = kestrin6Timeline({
        method: "adjustment", plan: ${JSON.stringify(plan)}, participant: query.get("participant"),
        repeats: ${repeats}, seed: ${seed}, lang: "en", interval: 0,
        onResultsRow: (row) => window.rows.push(row),
    });
    jsPsych.run([session]);
});`;

async function newPage(browser) {
    const page = await browser.newPage();
    // Waits are for states, however loaded the machine; a hung run ends by the suite's timeout.
    page.setDefaultTimeout(0);
    // The browser's question before a page mid-session is left: stay on the way out.
    page.on("dialog", (dialog) => dialog.accept());
    await page.evaluateOnNewDocument(() => {
        window.beeps = 0;
        window.addEventListener("kestrin-beep", () => window.beeps++);
    });
    return page;
}

async function waitForTrial(page, count) {
    await page.waitForFunction(
        (want) =>
            document.getElementById("kestrin-count")?.textContent === want &&
            document.querySelector(".kestrin-trial")?.dataset.shown === "true" &&
            !document.querySelector(".kestrin-trial").dataset.blank,
        {},
        count,
    );
    return Number(await page.$eval("#kestrin-adjust", (element) => element.dataset.length));
}

async function give(page, input) {
    const [key, arg] = input;
    if (key === "wheel") {
        const box = await page.$eval("#kestrin-comparison", (canvas) => {
            const rect = canvas.getBoundingClientRect();
            return { x: rect.left + rect.width / 2, y: rect.top + rect.height / 2 };
        });
        await page.mouse.move(box.x, box.y);
        await page.mouse.wheel({ deltaY: arg });
    } else if (key === "Shift") {
        await page.keyboard.down("Shift");
        await page.keyboard.press(arg);
        await page.keyboard.up("Shift");
    } else {
        await page.keyboard.press(key);
    }
}

// The results files of the sessions at each scale factor, for the pooled summary.
const onlineFiles = [];

const comparisonPixels = new Map();
function comparisonAt(fields, length) {
    const key = `${JSON.stringify(fields)}/${length}`;
    if (!comparisonPixels.has(key)) comparisonPixels.set(key, renderedPanel({ ...fields, ComparisonLength: length }, { comparison: true }));
    return comparisonPixels.get(key);
}

// The file the native results rules write for these trials' steps, with the online file's times.
function nativeFile(onlineText, participant) {
    const online = resultsRows(onlineText);
    const requests = online.map((row, index) => {
        const condition = order[index];
        const fields = conditions[condition];
        const steps = nativeSteps(starts[index], inputs[index]).at(-1) ?? { length: starts[index], steps: "" };
        return "results " + [participant, index + 1, condition + 1, ...k.fieldNames.map((name) => fields[name]),
            steps.length, row.rt_ms, row.time, seed, k.sha256Hex(plan), order.length, "adjustment", starts[index], steps.steps,
            row.adjust_ms].map((cell) => hex(String(cell))).join(" ");
    });
    const [header] = askNative(["header adjustment"]);
    return unhex(header) + askNative(requests).map(unhex).join("");
}

for (const scaleFactor of [1, 2]) {
    describe(`adjustment trials at device scale factor ${scaleFactor}`, { timeout: hangTimeout }, () => {
        const participant = `ADJ${scaleFactor}`;
        let browser;
        let page;

        before(async () => {
            browser = await launchBrowser({ scaleFactor });
            page = await newPage(browser);
            await page.goto(`${studyPage("adjustment", study)}?participant=${participant}`);
        });

        after(async () => {
            await browser?.close();
        });

        test("starts, steps and pixels as the native rules and kestrin-render have them", async () => {
            for (const [index, trialInputs] of inputs.entries()) {
                const fields = conditions[order[index]];
                const start = await waitForTrial(page, `${index + 1} / ${order.length}`);
                assert.equal(start, starts[index], `trial ${index + 1}'s start`);
                assert.equal(await page.$eval("#kestrin-warning", (element) => element.hidden), true, "no warning");
                assert.equal(await differingPixels(page, "kestrin-test", renderedPanel(fields)), 0, `trial ${index + 1}'s test panel`);
                assert.equal(await differingPixels(page, "kestrin-comparison", comparisonAt(fields, start)), 0, `trial ${index + 1}'s start`);
                for (const [at, step] of nativeSteps(start, trialInputs).entries()) {
                    const beeps = await page.evaluate(() => window.beeps);
                    await give(page, trialInputs[at]);
                    if (step.applied) {
                        await page.waitForFunction((want) => document.getElementById("kestrin-adjust").dataset.length === want, {}, String(step.length));
                    } else {
                        await page.waitForFunction((before) => window.beeps > before, {}, beeps);
                    }
                    assert.equal(await differingPixels(page, "kestrin-comparison", comparisonAt(fields, step.length)), 0,
                        `trial ${index + 1}, after ${trialInputs[at].join(" ")}`);
                    assert.equal(await page.evaluate(() => window.beeps), beeps + (step.applied ? 0 : 1), "a beep only at the bound");
                }
                await page.keyboard.press("Enter");
            }
            await page.waitForFunction(() => window.results !== undefined);
            const { results, data } = await page.evaluate(() => ({
                results: window.results,
                data: window.jsPsych.data.get().filter({ trial_type: "kestrin-estimate" }).values(),
            }));
            assert.ok(inputs.some((trial, index) => nativeSteps(starts[index], trial).some((step) => !step.applied)), "a step met the bound");
            assert.equal(results.text, nativeFile(results.text, participant));
            for (const [index, row] of data.entries()) {
                const last = nativeSteps(starts[index], inputs[index]).at(-1) ?? { length: starts[index], steps: "" };
                assert.deepEqual([row.method, row.start_length, row.steps, row.final_length, row.response, row.ComparisonLength],
                    ["adjustment", starts[index], last.steps, last.length, String(last.length), conditions[order[index]].ComparisonLength]);
                assert.equal(row.adjust_ms, row.rt_ms);
            }
            const folder = temporaryFolder("kestrin-adjustment-");
            writeFileSync(path.join(folder, results.fileName), results.text);
            onlineFiles.push(path.join(folder, results.fileName));
        });
    });
}

describe("the online adjustment files", () => {
    test("pool in kestrin-session --summary: each condition's PSE the mean of the participants' mean settings", () => {
        assert.equal(onlineFiles.length, 2);
        const pooled = summary(onlineFiles);
        assert.equal(pooled.status, 0, pooled.stderr);
        const [header, ...lines] = pooled.stdout.trimEnd().split("\n");
        const names = header.split(",");
        assert.deepEqual(names.slice(names.indexOf("participants")), ["participants", "pse", "sd", "se", "ci_low", "ci_high", "illusion_percent"]);
        const participantMeans = onlineFiles.map((file) => {
            const rows = resultsRows(readText(file));
            return conditions.map((_, condition) => {
                const settings = rows.filter((row) => Number(row.condition) === condition + 1).map((row) => Number(row.response));
                return settings.reduce((sum, value) => sum + value, 0) / settings.length;
            });
        });
        for (const [condition, line] of lines.entries()) {
            const cells = Object.fromEntries(line.split(",").map((cell, i) => [names[i], cell]));
            assert.equal(cells.participants, "2");
            const pse = (participantMeans[0][condition] + participantMeans[1][condition]) / 2;
            assert.ok(Math.abs(Number(cells.pse) - pse) < 1e-3, `condition ${condition + 1}: ${cells.pse}, not ${pse}`);
        }
    });
});

// Firefox ESR too: its keys, wheel, storage across a reload and question before leaving are its own.
for (const [browserName, launch] of [["chromium", launchBrowser], ["firefox", launchFirefox]]) describe(`an adjustment session reloaded mid-session (${browserName})`, { timeout: hangTimeout }, () => {
    test("resumes at its next trial's start and writes the unbroken session's file", async () => {
        const browser = await launch();
        try {
            const page = await newPage(browser);
            const participant = `ADJRELOAD${browserName.length}`;
            await page.goto(`${studyPage("adjustment", study)}?participant=${participant}`);
            const answer = async (index) => {
                assert.equal(await waitForTrial(page, `${index + 1} / ${order.length}`), starts[index], `trial ${index + 1}'s start`);
                const steps = nativeSteps(starts[index], inputs[index]);
                for (const [at, step] of steps.entries()) {
                    const beeps = await page.evaluate(() => window.beeps);
                    await give(page, inputs[index][at]);
                    if (step.applied) await page.waitForFunction((want) => document.getElementById("kestrin-adjust").dataset.length === want, {}, String(step.length));
                    else await page.waitForFunction((before) => window.beeps > before, {}, beeps);
                }
                await page.keyboard.press("Enter");
            };
            await answer(0);
            await answer(1);
            await page.waitForFunction(() => window.rows.length === 2);
            await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
            await page.waitForSelector("#kestrin-resume");
            await page.click("#kestrin-resume");
            await answer(2);
            await answer(3);
            await page.waitForFunction(() => window.results !== undefined);
            const results = await page.evaluate(() => window.results);
            assert.equal(results.text, nativeFile(results.text, participant));
            const folder = temporaryFolder("kestrin-adjustment-resumed-");
            writeFileSync(path.join(folder, results.fileName), results.text);
            const pooled = summary([path.join(folder, results.fileName)]);
            assert.equal(pooled.status, 0, pooled.stderr);
        } finally {
            await browser.close();
        }
    });
});

describe("jsPsych's simulation of adjustment trials", { timeout: hangTimeout }, () => {
    let browser;

    before(async () => {
        browser = await launchBrowser();
    });

    after(async () => {
        await browser?.close();
    });

    for (const mode of ["data-only", "visual"]) {
        test(`${mode}: the given steps from each trial's start, in a whole results file`, async () => {
            const page = await newPage(browser);
            await page.goto(studyPage(
                `simulate-adjustment-${mode}`,
                `jsPsychKestrin6.ready.then(({ kestrin6Timeline, kestrin6ResultsCsv }) => {
                    const jsPsych = jsPsychModule.initJsPsych({
                        on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get()); },
                    });
                    const session = kestrin6Timeline({ method: "adjustment", plan: ${JSON.stringify(plan)}, participant: "SIMADJ",
                        repeats: ${repeats}, seed: ${seed}, interval: 0 });
                    jsPsych.simulate([session], "${mode}", { default: { data: { rt: 20, steps: "+10+1-1+1" } } });
                });`,
            ));
            await page.waitForFunction(() => window.results !== undefined);
            const rows = resultsRows((await page.evaluate(() => window.results)).text);
            assert.equal(rows.length, order.length);
            for (const [index, row] of rows.entries()) {
                let state = { length: starts[index], steps: "" };
                for (const step of [10, 1, -1, 1]) {
                    const next = k.applyStep(state, step);
                    state = { length: next.length, steps: next.steps };
                }
                assert.deepEqual([row.method, row.start_length, row.steps, row.response], ["adjustment", String(starts[index]), state.steps, String(state.length)]);
                if (mode === "data-only") assert.equal(row.adjust_ms, "20");
            }
            await page.close();
        });
    }
});
