// kestrin6Timeline and kestrin6ResultsCsv in node, from the built jspsych-kestrin6.mjs: a plan
// with a bad cell stops the timeline with its line and column; a plan file's session gives the
// trials in kestrin-session's order and a results file equal to the lab's, the plan's SHA-256
// included (time and rt_ms aside, which only the observer makes).
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

import { assertSameRows, buildDir, distDir, labSession, readText, renderSet, resultsFieldNames, resultsRows, temporaryFolder } from "./native.mjs";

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

// A plan of n conditions (FinAngle 0, 1, ...).
function planOf(n) {
    return `FinAngle\n${Array.from({ length: n }, (_, i) => i % 90).join("\n")}\n`;
}

test("kestrin6Timeline refuses, before any trial, what kestrin-session refuses, with its messages", () => {
    const ok = { participant: "P1", storage: null };
    for (const [options, message] of [
        [{ repeats: 0 }, "repeats: '0' は 1 から 1000 までの整数ではありません"],
        [{ repeats: 1001, lang: "en" }, "repeats: '1001' is not a whole number from 1 to 1000"],
        [{ repeats: 70000, lang: "en" }, "repeats: '70000' is not a whole number from 1 to 1000"],
        [{ repeats: 1.5, lang: "en" }, "repeats: '1.5' is not a whole number from 1 to 1000"],
        [{ repeats: "2x", lang: "en" }, "repeats: '2x' is not a whole number from 1 to 1000"],
        [{ interval: -5, lang: "en" }, "interval: '-5' is not a whole number from 0 to 600000"],
        [{ interval: "abc" }, "interval: 'abc' は 0 から 600000 までの整数ではありません"],
        [{ interval: 600001, lang: "en" }, "interval: '600001' is not a whole number from 0 to 600000"],
        [{ participant: "alice@uni.example", lang: "en" }, "The participant ID may contain only letters, digits, - and _, not '@'."],
        [{ participant: "alice@uni.example" }, "参加者IDに使えるのは文字、数字、- と _ だけです（'@' は使えません）。"],
        [{ participant: undefined, lang: "en" }, "The participant ID is empty."],
        [{ participant: "a/b", lang: "en" }, "The participant ID may not contain '/' (a path separator)."],
        [{ participant: "-2-3", lang: "en" }, "The participant ID may not begin with '-': a spreadsheet would read it as a formula."],
        [{ participant: "=1+1" }, "参加者IDは '=' で始められません（表計算ソフトが数式として読むためです）。"],
        [{ participant: 7, lang: "en" }, "participant must be a text"],
        [{ plan: planOf(1001), repeats: 1000, lang: "en" }, "1001 conditions × 1000 repeats make 1001000 trials, more than a session may have (1000000)"],
        [{ plan: planOf(1001), repeats: 1000 }, "1001 条件 × 1000 回の繰り返しで 1001000 試行になり、1 セッションの上限（1000000 試行）を超えます"],
        [{ lang: "fr" }, "lang: 'fr' must be ja or en"],
        [{ onResultsRow: "upload", lang: "en" }, "onResultsRow must be a function"],
        [{ resume: "yes" }, 'resume must be "ask", true or false, not yes'],
        [{ method: "quest", lang: "en" }, "method: 'quest' is no method (magnitude, adjustment, constant, staircase)"],
        [{ method: "Adjustment" }, "method: 'Adjustment' は測定法ではありません（magnitude, adjustment, constant, staircase）"],
        [{ method: null, lang: "en" }, "method: 'null' is no method (magnitude, adjustment, constant, staircase)"],
        [{ method: "staircase", repeats: 2, lang: "en" }, "repeats has no meaning for method: staircase (reversals and staircaseTrials end it)"],
        [{ method: "constant", reversals: 4, lang: "en" }, "reversals belongs to method: staircase"],
        [{ staircaseTrials: 4, lang: "en" }, "staircaseTrials belongs to method: staircase"],
        [{ method: "staircase", reversals: 0, lang: "en" }, "reversals: '0' is not a whole number from 1 to 1000"],
        [{ method: "staircase", staircaseTrials: 10001, lang: "en" }, "staircaseTrials: '10001' is not a whole number from 1 to 10000"],
        [{ method: "staircase", plan: planOf(51), staircaseTrials: 10000, lang: "en" }, "51 conditions × 2 staircases × 10000 trials make up to 1020000 trials, more than a session may have (1000000)"],
    ]) {
        assert.throws(() => kestrin6Timeline({ ...ok, ...options }), { message: message }, JSON.stringify(options));
    }
    for (const seed of [-1, 2 ** 53, "x", 2n ** 64n]) {
        assert.throws(() => kestrin6Timeline({ ...ok, seed }), undefined, String(seed));
    }
    // The bounds themselves are taken.
    assert.equal(kestrin6Timeline({ ...ok, plan: planOf(1000), repeats: 1000, interval: 600000 }).plannedTrials, 1000000);
    assert.equal(kestrin6Timeline({ ...ok, repeats: "1", interval: "0" }).plannedTrials, 16);
    assert.equal(kestrin6Timeline({ ...ok, method: "staircase", plan: planOf(50), staircaseTrials: 10000 }).plannedTrials, 1000000);
    assert.equal(kestrin6Timeline({ ...ok, method: "staircase", plan: planOf(3) }).plannedTrials, 3 * 2 * 60);
});

test("the plugin's fields take the window's text rules, as kestrin-render does", async () => {
    const jsPsych = simulatedJsPsych();
    // [field, text, the value drawn, or null where kestrin-render refuses the argument]
    for (const [name, text, drawn] of [
        ["FinLength", "1.5", null],
        ["FinLength", "$1E", 30],
        ["FinLength", "abc", null],
        ["FinLength", "１２", null],
        ["FinLength", " 30", 30],
        ["FinLength", "+5", 5],
        ["ShaftLength", "0x10", 16],
        ["ComparisonLength", "abc", 0],
        ["ComparisonLength", "1.5", 0],
        ["FinAngle", 45, 45],
    ]) {
        const rendered = spawnSync(path.join(buildDir, "cli", "kestrin-render"), ["-o", "-", `${name}=${text}`], { encoding: "latin1" });
        const finished = jsPsych.next();
        const plugin = new KestrinEstimatePlugin(jsPsych);
        let refusal = null;
        try {
            plugin.simulate({ [name]: text, interval: 0, lang: "ja", count: null, total: null, session: null }, "data-only", { data: { response: "100", rt: 0 } });
        } catch (error) {
            refusal = error;
        }
        assert.equal(rendered.status === 0, drawn !== null, `kestrin-render ${name}=${text}`);
        if (drawn !== null) {
            assert.equal(refusal, null, `${name}=${text} is drawn`);
            assert.equal((await finished)[name], drawn, `${name}=${text}`);
        } else {
            assert.ok(refusal, `${name}=${text} is refused`);
            assert.equal(refusal.field, name);
            // kestrin-render: '1.5' は整数ではありません (argument 'FinLength=1.5')
            const windowMessage = /kestrin-render: (.*) \(argument/.exec(Buffer.from(rendered.stderr, "latin1").toString("utf8"))[1];
            assert.equal(refusal.message.replace(/\.$/, ""), `${name}: ${windowMessage}`.replace(/\.$/, ""));
        }
    }
});

test("the plugin's interval is checked as the session checks --interval, not truncated", () => {
    const plugin = new KestrinEstimatePlugin(simulatedJsPsych());
    for (const interval of ["1.5", 1.5, -1, "abc"]) {
        assert.throws(
            () => plugin.simulate({ interval, lang: "en", count: null, total: null, session: null }, "data-only", { data: { response: "100", rt: 0 } }),
            { message: `interval: '${interval}' is not a whole number from 0 to 600000` },
        );
    }
});

test("every answer is kept as it is given and handed to onResultsRow; a session opened again goes on, to the same file", async () => {
    const storage = memoryStorage();
    const handed = [];
    const onResultsRow = (row, csvSoFar, info) => handed.push({ row, csvSoFar, info });
    const options = { participant: "KEEP1", repeats: 1, seed: 7, storage, onResultsRow, resume: true };
    const unbroken = await answeredResults(kestrin6Timeline({ ...options, storage: null, onResultsRow: undefined }));

    const first = await simulatedRun(kestrin6Timeline(options), { stop: 3 });
    assert.equal(first.length, 3);
    assert.equal(handed.length, 3);
    const lines = unbroken.text.split("\n");
    for (const [index, { row, csvSoFar, info }] of handed.entries()) {
        const { time, rt_ms, ...rest } = resultsRows(lines[0] + "\n" + row)[0];
        const { time: t, rt_ms: r, ...want } = resultsRows(lines[0] + "\n" + lines[index + 1])[0];
        assert.deepEqual(rest, want, `row ${index + 1}`);
        assert.equal(csvSoFar, lines[0] + "\n" + handed.slice(0, index + 1).map((h) => h.row).join(""));
        assert.equal(info.trial, index + 1);
        assert.equal(info.plannedTrials, 16);
        assert.equal(info.finished, false);
        assert.match(info.fileName, /^KEEP1_\d{8}-\d{6}\.csv$/);
    }
    const keys = [...storage.items.keys()];
    assert.equal(keys.length, 1);
    assert.match(keys[0], /^kestrin6\/KEEP1\/builtin:[0-9a-f]{64}\/7\/\d{8}-\d{6}$/);
    assert.equal(JSON.parse(storage.items.get(keys[0])).rows.length, 3);

    // Opened again: the trials go on at 4, and the file is the unbroken one (times aside).
    const again = kestrin6Timeline(options);
    const rest = await simulatedRun(again);
    assert.deepEqual(
        rest.map((row) => row.session_trial),
        Array.from({ length: 13 }, (_, i) => i + 4),
    );
    const resumed = kestrin6ResultsCsv(rest);
    assertSameRows(resumed.text, unbroken.text);
    assert.equal(resumed.fileName, handed[0].info.fileName);
    assert.equal(handed.at(-1).info.finished, true);
    assert.equal(handed.at(-1).csvSoFar, resumed.text);

    // A finished session is not offered again: a new one starts at trial 1.
    const third = await simulatedRun(kestrin6Timeline(options), { stop: 1 });
    assert.equal(third[0].session_trial, 1);
});

test("a session whose seed was drawn goes on in its own order when opened again", async () => {
    const storage = memoryStorage();
    const options = { participant: "DRAWN1", repeats: 1, storage, resume: true };
    const first = await simulatedRun(kestrin6Timeline(options), { stop: 5 });
    const seed = first[0].seed;
    const rest = await simulatedRun(kestrin6Timeline(options));
    assert.equal(rest[0].session_trial, 6);
    assert.ok(rest.every((row) => row.seed === seed));
    const unbroken = await answeredResults(kestrin6Timeline({ ...options, seed: BigInt(seed), storage: null }));
    assertSameRows(kestrin6ResultsCsv(rest).text, unbroken.text);
});

test("the plugin's field parameters are the engine's fields, in its order", async () => {
    const { default: createKestrin6 } = await import(pathToFileURL(path.join(distDir, "kestrin6.mjs")));
    const engine = await createKestrin6();
    const parameters = Object.keys(KestrinEstimatePlugin.info.parameters);
    assert.deepEqual(parameters.slice(0, engine.fieldNames.length), [...engine.fieldNames]);
    assert.deepEqual(engine.fieldNames, fieldNames);
});

test("a browser store that fails never stops the session: every answer still reaches onResultsRow", async (t) => {
    const warnings = [];
    t.mock.method(console, "warn", (message) => warnings.push(message));
    const full = memoryStorage();
    full.setItem = () => {
        throw new Error("The quota has been exceeded.");
    };
    const handed = [];
    const options = { participant: "FULL1", repeats: 1, seed: 9, storage: full, onResultsRow: (row) => handed.push(row), resume: true };
    const data = await simulatedRun(kestrin6Timeline(options));
    assert.equal(data.length, 16);
    assert.equal(handed.length, 16);
    assert.deepEqual(warnings, ["Kestrin6: the answers could not be kept in the browser: The quota has been exceeded."]);
    const unbroken = await answeredResults(kestrin6Timeline({ ...options, storage: null, onResultsRow: undefined }));
    assertSameRows(kestrin6ResultsCsv(data).text, unbroken.text);
});

test("a kept session resumes only in a session of its own method; a results file holds one method", async () => {
    const storage = memoryStorage();
    const options = { participant: "METHOD1", repeats: 1, seed: 11, storage, resume: true };
    const magnitude = await simulatedRun(kestrin6Timeline(options), { stop: 3 });
    const adjustment = await simulatedRun(kestrin6Timeline({ ...options, method: "adjustment" }), { stop: 2 });
    assert.deepEqual(adjustment.map((row) => [row.session_trial, row.method]), [[1, "adjustment"], [2, "adjustment"]],
        "the kept magnitude session is not taken up");
    assert.throws(() => kestrin6ResultsCsv([...magnitude, ...adjustment]), /trials of magnitude and of adjustment/);

    // Each goes on from its own next trial, to a file of its own method.
    const rest = await simulatedRun(kestrin6Timeline({ ...options, method: "adjustment" }));
    assert.equal(rest[0].session_trial, 3);
    const { text } = kestrin6ResultsCsv(rest);
    assert.match(text.split("\n")[0], /,planned_trials,method,start_length,steps,adjust_ms$/);
    const rows = resultsRows(text);
    assert.equal(rows.length, 16);
    assert.ok(rows.every((row) => row.method === "adjustment" && Number(row.response) === Number(row.start_length) +
        [...row.steps.matchAll(/[+-]\d+/g)].reduce((sum, [step]) => sum + Number(step), 0)));
    const more = await simulatedRun(kestrin6Timeline(options));
    assert.equal(more[0].session_trial, 4);
    assert.match(kestrin6ResultsCsv(more).text.split("\n")[0], /,planned_trials,method$/);
});
