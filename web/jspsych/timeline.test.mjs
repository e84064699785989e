// kestrin6Timeline and kestrin6ResultsCsv in node, from the built jspsych-kestrin6.mjs: a plan
// with a bad cell stops the timeline with its line and column; a plan file's session gives the
// trials in kestrin-session's order and a results file equal to the lab's, the plan's SHA-256
// included (time and rt_ms aside, which only the observer makes).
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

import { distDir, labSession, readText, renderSet, resultsFieldNames, resultsRows, temporaryFolder } from "./native.mjs";

// The bundle leaves jsPsych to its user's modules: beside web/node_modules, node finds it.
const here = path.dirname(fileURLToPath(import.meta.url));
const cache = path.join(here, "..", "node_modules", ".cache", "kestrin-jspsych");
mkdirSync(cache, { recursive: true });
copyFileSync(path.join(distDir, "jspsych-kestrin6.mjs"), path.join(cache, "jspsych-kestrin6.mjs"));
// jsPsych sets a global of the page's window when it loads; node has none.
globalThis.window ??= globalThis;
const {
    default: KestrinEstimatePlugin,
    kestrin6Timeline,
    kestrin6ResultsCsv,
} = await import(pathToFileURL(path.join(cache, "jspsych-kestrin6.mjs")));

const fieldNames = resultsFieldNames();

test("a plan with a bad cell stops kestrin6Timeline with its line and column", () => {
    for (const [plan, where] of [
        ["FigureKind,FinAngle\n0,30\n1,abc\n", /'abc' は整数ではありません .*line 3, column 2/],
        ["file,FinAngle,FigureKind\r\na.bmp,20,0\r\nb.bmp,20,7\r\n", /FigureKind must be 0, 1, 2 or 3, not '7' .*line 3, column 3/],
        ["FinAngle,ShaftLenght\n30,100\n", /line 1, column 2: unknown field 'ShaftLenght'/],
    ]) {
        assert.throws(() => kestrin6Timeline({ plan, participant: "P1" }), where, JSON.stringify(plan));
    }
});

// A browser's localStorage, in memory.
function memoryStorage() {
    const items = new Map();
    return {
        get length() {
            return items.size;
        },
        key: (index) => [...items.keys()][index] ?? null,
        getItem: (key) => items.get(key) ?? null,
        setItem: (key, value) => items.set(key, String(value)),
        removeItem: (key) => items.delete(key),
        items,
    };
}

// jsPsych as a plugin sees it, for jsPsych's data-only simulation in node (which has no page).
function simulatedJsPsych() {
    let finished;
    return {
        randomization: { randomInt: (low) => low, sampleExGaussian: (mean) => mean },
        finishTrial: (data) => finished(data),
        abortExperiment: (message, data) => finished({ aborted: true, ...data }),
        next: () => new Promise((resolve) => (finished = resolve)),
    };
}

// Runs the trials of a timeline as jsPsych's data-only simulation does, answering the session
// trial n with answer(n) (the session driver types n), up to `stop` answers; returns the data.
async function simulatedRun({ timeline }, { answer = String, stop = Infinity } = {}) {
    const jsPsych = simulatedJsPsych();
    const data = [];
    const [start, trials] = timeline;
    const startPage = new start.type(jsPsych);
    const started = jsPsych.next();
    startPage.simulate(start, "data-only", {});
    await started;
    // A kept session, when there is one, is taken up as the page's question would on "Continue it".
    if (start.resume === true) {
        const kept = start.session.unfinished(start.seedGiven);
        if (kept) start.onResume(kept);
    }
    for (const trial of trials.timeline) {
        if (data.length >= stop) break;
        const plugin = new KestrinEstimatePlugin(jsPsych);
        const finished = jsPsych.next();
        plugin.simulate({ prompt: null, ...trial }, "data-only", { data: { response: answer(trial.count), rt: 0 } });
        data.push({ ...(await finished), trial_type: "kestrin-estimate" });
    }
    return data;
}

async function answeredResults(timeline) {
    return kestrin6ResultsCsv(await simulatedRun(timeline));
}

function assertSameRows(onlineText, labText) {
    assert.equal(onlineText.split("\n")[0], labText.split("\n")[0]);
    const online = resultsRows(onlineText);
    const lab = resultsRows(labText);
    assert.equal(online.length, lab.length);
    for (const [index, row] of online.entries()) {
        const { time, rt_ms, ...rest } = row;
        const { time: labTime, rt_ms: labRt, ...labRest } = lab[index];
        assert.deepEqual(rest, labRest, `row ${index + 1}`);
    }
}

// A plan as a spreadsheet writes one (CRLF, a quoted name: the digest is of these very bytes),
// and a stimulus set's manifest, with its sha256 and visual-angle columns.
function spreadsheetPlan(folder) {
    const file = path.join(folder, "plan.csv");
    writeFileSync(file, 'file,FigureKind,FinAngle,ShaftLength\r\n"a, short.bmp",0,20,120\r\nb.bmp,1,40,150\r\nc.bmp,3,60,180\r\n');
    return file;
}

function setManifest(folder) {
    renderSet([path.join(folder, "set"), "--ppd", "37.8", "FigureKind=0..1", "FinAngle=20,40"]);
    return path.join(folder, "set", "manifest.csv");
}

for (const [kind, makePlan] of [
    ["a spreadsheet's plan", spreadsheetPlan],
    ["a stimulus set's manifest", setManifest],
]) {
    test(`a session of ${kind} is the lab's: its order, its conditions and its SHA-256`, async () => {
        const planFile = makePlan(temporaryFolder("kestrin-plan-"));
        const labFile = labSession(["--participant", "PLAN1", "--plan", planFile, "--seed", "5", "--repeats", "2", "--interval", "0"]);
        const plan = new Uint8Array(readFileSync(planFile));
        const { text, fileName } = await answeredResults(kestrin6Timeline({ plan, repeats: 2, seed: 5n, participant: "PLAN1", storage: null }));
        assert.match(fileName, /^PLAN1_\d{8}-\d{6}\.csv$/);
        assertSameRows(text, readText(labFile));
    });
}

test("kestrin6ResultsCsv refuses an ID the session would refuse, and data without a Kestrin6 trial", async () => {
    const data = await simulatedRun(kestrin6Timeline({ repeats: 1, seed: 1, participant: "P1", storage: null }), { stop: 2 });
    assert.throws(() => kestrin6ResultsCsv(data, { participant: "a b" }), /blanks/);
    for (const nothing of [[], [{ trial_type: "html-keyboard-response", rt: 5 }]]) {
        assert.throws(() => kestrin6ResultsCsv(nothing), /no trial of kestrin6Timeline/);
    }
});
