// Constant-stimuli and staircase trials in headless Chromium, answered with real ← and → keys:
// after each trial's figure is painted both canvases are kestrin-render's pixels for the trial
// the native core shows at that point (the plan row's comparison length, or the length the
// staircases reached), the results file has SessionRun's rows for the same plan, seed and answers
// (the times aside) and kestrin-session --summary reads it. A staircase reloaded mid-session
// resumes where it stood, in Chromium and Firefox ESR, with nothing lost or doubled; simulated
// observers of a known PSE run through jsPsych's simulation and their files are fitted near it.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";

import { askNative, hex, loadEngine, unhex } from "../engine/native_reference.mjs";
import { launchBrowser, launchFirefox } from "../test-support/browser.mjs";
import { differingPixels } from "../test-support/screen.mjs";
import { assertSameRows, renderedPanel, resultsRows, summary, temporaryFolder } from "./native.mjs";
import { studyPage } from "./study_page.mjs";

// Only for a run that hangs: no wait here is timed.
const hangTimeout = 10 * 60 * 1000;

const k = await loadEngine();

// One figure at three comparison lengths (one condition, three levels), twice; and two figures
// for the staircases, which stop after 2 reversals or 4 trials each (here before the last).
const constantPlan = "FinAngle,ComparisonLength\n30,130\n30,150\n30,170\n";
const staircasePlan = "FinAngle,FigureKind\n30,0\n45,1\n";
const seed = "41";
const designs = {
    constant: { plan: constantPlan, options: { repeats: 2 }, repeats: 2, reversals: 1, trials: 1, answers: "101100" },
    staircase: { plan: staircasePlan, options: { reversals: 2, staircaseTrials: 4 }, repeats: 1, reversals: 2, trials: 4, answers: "1010101010101010" },
};

// The native session's file for the design and answers: the lab's rows, the times aside.
function nativeFile(method) {
    const { plan, repeats, reversals, trials, answers } = designs[method];
    const [file] = askNative([`session ${method} ${hex(plan)} ${repeats} ${seed} ${reversals} ${trials} ${answers}`]);
    return unhex(file).replaceAll("\np,", `\n${participantOf(method)},`);
}
const participantOf = (method, suffix = "") => `FC${method.slice(0, 5).toUpperCase()}${suffix}`;

function study(method) {
    const { plan, options } = designs[method];
    return `
jsPsychKestrin6.ready.then(({ kestrin6Timeline, kestrin6ResultsCsv }) => {
    const query = new URLSearchParams(location.search);
    const jsPsych = jsPsychModule.initJsPsych({
        on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get()); },
    });
    window.jsPsych = jsPsych;
    const session = kestrin6Timeline({
        method: "${method}", plan: ${JSON.stringify(plan)}, participant: query.get("participant"),
        seed: ${seed}, lang: "en", interval: 0, ...${JSON.stringify(options)},
        onResultsRow: (row) => window.rows.push(row),
    });
    jsPsych.run([session]);
});`;
}

async function newPage(browser) {
    const page = await browser.newPage();
    page.setDefaultTimeout(0);
    page.on("dialog", (dialog) => dialog.accept());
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
}

const panels = new Map();
function panelOf(fields, comparison) {
    const key = `${JSON.stringify(fields)}/${comparison}`;
    if (!panels.has(key)) panels.set(key, renderedPanel(fields, { comparison }));
    return panels.get(key);
}

// Answers trials from..to of the session on the page, each checked on the screen against the
// native row of its place.
async function answerTrials(page, method, from, to) {
    const native = resultsRows(nativeFile(method));
    const conditions = k.readPlan(designs[method].plan);
    for (let index = from; index < to; index++) {
        const row = native[index];
        await waitForTrial(page, `${index + 1} / ${row.planned_trials}`);
        const fields = { ...conditions[Number(row.condition) - 1], ComparisonLength: Number(row.ComparisonLength) };
        assert.equal(await page.$eval("#kestrin-prompt", (element) => element.textContent), k.methods.find((spec) => spec.name === method).englishInstruction);
        assert.equal(await differingPixels(page, "kestrin-test", panelOf(fields, false)), 0, `trial ${index + 1}'s test panel`);
        assert.equal(await differingPixels(page, "kestrin-comparison", panelOf(fields, true)), 0, `trial ${index + 1}'s comparison (${row.ComparisonLength} px)`);
        const rows = await page.evaluate(() => window.rows.length);
        await page.keyboard.press(designs[method].answers[index] === "1" ? "ArrowRight" : "ArrowLeft");
        await page.waitForFunction((before) => window.rows.length > before, {}, rows);
    }
}

const onlineFiles = {};

for (const method of ["constant", "staircase"]) {
    describe(`${method} trials answered with ← and →`, { timeout: hangTimeout }, () => {
        let browser;

        before(async () => {
            browser = await launchBrowser();
        });

        after(async () => {
            await browser?.close();
        });

        test("show the native session's trials, exact on the screen, and write its rows", async () => {
            const page = await newPage(browser);
            await page.goto(`${studyPage(`fc-${method}`, study(method))}?participant=${participantOf(method)}`);
            const native = nativeFile(method);
            const trials = resultsRows(native).length;
            if (method === "staircase") assert.ok(trials < Number(resultsRows(native)[0].planned_trials), "the staircases stop before their most trials");
            await answerTrials(page, method, 0, trials);
            await page.waitForFunction(() => window.results !== undefined);
            const { results, data } = await page.evaluate(() => ({
                results: window.results,
                data: window.jsPsych.data.get().filter({ trial_type: "kestrin-estimate" }).values(),
            }));
            assertSameRows(results.text, native);
            for (const [index, row] of data.entries()) {
                const answer = designs[method].answers[index];
                assert.equal(row.method, method);
                assert.equal(row.longer, answer === "1");
                assert.equal(row.response, answer);
                if (method === "staircase") {
                    const want = resultsRows(native)[index];
                    assert.deepEqual([row.staircase, row.reversal, row.step], [want.staircase, want.reversal, want.step].map(Number));
                }
            }
            const folder = temporaryFolder(`kestrin-${method}-`);
            onlineFiles[method] = path.join(folder, results.fileName);
            writeFileSync(onlineFiles[method], results.text);
            await page.close();
        });

        test("the online file is summarised by kestrin-session --summary as the native session's file", () => {
            const run = summary([onlineFiles[method]]);
            assert.equal(run.status, 0, run.stderr);
            const labFile = path.join(temporaryFolder(`kestrin-${method}-lab-`), path.basename(onlineFiles[method]));
            writeFileSync(labFile, nativeFile(method));
            const lab = summary([labFile]);
            assert.equal(lab.status, 0, lab.stderr);
            assert.equal(run.stdout, lab.stdout);
            const [header, ...lines] = run.stdout.trimEnd().split("\n");
            assert.ok(header.split(",").includes("pse"), header);
            assert.equal(lines.length, k.readPlan(designs[method].plan).length === 3 ? 1 : 2, "a line per condition");
        });
    });
}

for (const [browserName, launch] of [["chromium", launchBrowser], ["firefox", launchFirefox]]) {
    describe(`a staircase session reloaded mid-session (${browserName})`, { timeout: hangTimeout }, () => {
        test("resumes where its staircases stood and writes the unbroken session's rows", async () => {
            const browser = await launch();
            try {
                const page = await newPage(browser);
                const participant = participantOf("staircase");
                await page.goto(`${studyPage(`fc-reload-${browserName}`, study("staircase"))}?participant=${participant}`);
                await answerTrials(page, "staircase", 0, 5);
                await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
                await page.waitForSelector("#kestrin-resume");
                await page.click("#kestrin-resume");
                const trials = resultsRows(nativeFile("staircase")).length;
                await answerTrials(page, "staircase", 5, trials);
                await page.waitForFunction(() => window.results !== undefined);
                const results = await page.evaluate(() => window.results);
                assertSameRows(results.text, nativeFile("staircase"));
            } finally {
                await browser.close();
            }
        });
    });
}

describe("simulated observers through jsPsych's simulation", { timeout: hangTimeout }, () => {
    let browser;

    before(async () => {
        browser = await launchBrowser();
    });

    after(async () => {
        await browser?.close();
    });

    // A PSE 8 % above the shaft (150 px), an SD of 10 px.
    const truePse = 162;
    const cases = {
        constant: { plan: "ComparisonLength\n135\n145\n155\n160\n165\n175\n185\n", options: { repeats: 40 } },
        staircase: { plan: "FinAngle\n30\n", options: { reversals: 40, staircaseTrials: 150 } },
    };
    for (const [method, { plan, options }] of Object.entries(cases)) {
        for (const mode of ["data-only", "visual"]) {
            if (mode === "visual" && method === "constant") continue;
            test(`${method}, ${mode}: the fitted PSE is near the observer's`, async () => {
                const page = await newPage(browser);
                const shown = mode === "visual" ? { reversals: 2, staircaseTrials: 6 } : options;
                await page.goto(studyPage(
                    `simulate-${method}-${mode}`,
                    `jsPsychKestrin6.ready.then(({ kestrin6Timeline, kestrin6ResultsCsv }) => {
                        const jsPsych = jsPsychModule.initJsPsych({
                            on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get()); },
                        });
                        const session = kestrin6Timeline({ method: "${method}", plan: ${JSON.stringify(plan)}, participant: "SIM${method.length}",
                            seed: 5, interval: 0, ...${JSON.stringify(shown)} });
                        jsPsych.simulate([session], "${mode}", { default: { data: { rt: 5 }, observer: { pse: ${truePse}, sd: 10, seed: 11 } } });
                    });`,
                ));
                await page.waitForFunction(() => window.results !== undefined);
                const rows = resultsRows((await page.evaluate(() => window.results)).text);
                if (method === "staircase") {
                    // The file is the native run's for the same answers.
                    const answers = rows.map((row) => row.response).join("");
                    const [file] = askNative([`session staircase ${hex(plan)} 1 5 ${shown.reversals} ${shown.staircaseTrials} ${answers}`]);
                    assert.deepEqual(rows.map((row) => [row.ComparisonLength, row.staircase, row.reversal, row.step]),
                        resultsRows(unhex(file)).map((row) => [row.ComparisonLength, row.staircase, row.reversal, row.step]));
                }
                if (mode === "visual") return;
                const tally = new Map();
                for (const row of rows) {
                    const point = tally.get(row.ComparisonLength) ?? { level: Number(row.ComparisonLength), longer: 0, total: 0 };
                    point.total++;
                    if (row.response === "1") point.longer++;
                    tally.set(row.ComparisonLength, point);
                }
                const fit = k.fitPsychometric([...tally.values()], { seed: 1 });
                assert.equal(fit.status, "ok");
                assert.ok(Math.abs(fit.pse - truePse) < 4, `PSE ${fit.pse} from ${rows.length} trials, not near ${truePse}`);
                assert.ok(fit.pseCi[0] < truePse && truePse < fit.pseCi[1], `${truePse} within [${fit.pseCi}]`);
                await page.close();
            });
        }
    }
});

describe("the plugin alone, without kestrin6Timeline", { timeout: hangTimeout }, () => {
    test("a constant trial shows the Japanese instruction and ends on ←; a staircase trial is refused", async () => {
        const browser = await launchBrowser();
        try {
            const page = await newPage(browser);
            await page.goto(studyPage(
                "fc-plugin-alone",
                `jsPsychKestrin6.ready.then(() => {
                    const jsPsych = jsPsychModule.initJsPsych({ on_finish: () => { window.data = jsPsych.data.get().values(); } });
                    jsPsych.run([
                        { type: jsPsychKestrin6, method: "constant", ComparisonLength: 120, interval: 0 },
                        { type: jsPsychKestrin6, method: "staircase", interval: 0 },
                    ]);
                });`,
            ));
            await page.waitForFunction(() => document.querySelector(".kestrin-trial")?.dataset.shown === "true");
            assert.equal(await page.$eval("#kestrin-prompt", (element) => element.textContent), k.methods.find((spec) => spec.name === "constant").japaneseInstruction);
            await page.keyboard.press("Enter"); // no answer: one arrow key answers
            await page.keyboard.press("ArrowLeft");
            await page.waitForFunction(() => window.data !== undefined);
            const [constant, refused] = await page.evaluate(() => window.data);
            assert.deepEqual([constant.method, constant.response, constant.longer, constant.ComparisonLength], ["constant", "0", false, 120]);
            assert.match(refused?.kestrin6_error ?? "", /staircase trials run in kestrin6Timeline/);
        } finally {
            await browser.close();
        }
    });
});
