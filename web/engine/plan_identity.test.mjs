// A plan's identity is the engine's own SHA-256 of its bytes, the same wherever the engine runs:
// in node (against node's digest), and in Chromium on a plain-http page of a host other than
// localhost, where Web Crypto's crypto.subtle is missing, and from file://. There a plan-based
// jsPsych session runs every trial, answered by typed keys, and its results file names the plan
// by the digest node computes.
import assert from "node:assert/strict";
import { createHash } from "node:crypto";
import { readFileSync, writeFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { test } from "node:test";
import { pathToFileURL } from "node:url";

import { launchBrowser } from "../test-support/browser.mjs";
import { loadEngine, webDist } from "./native_reference.mjs";

const k = await loadEngine();
const nodeDigest = (bytes) => createHash("sha256").update(bytes).digest("hex");
// Only for a run that hangs: no wait here is timed.
const hangTimeout = 10 * 60 * 1000;

test("sha256Hex equals node's digest for texts, buffers and views of any length", () => {
    const bytes = new Uint8Array(200_003).map((_, i) => (i * 131) >> 3);
    const cases = [
        ["", Buffer.alloc(0)],
        ["FinAngle\n15\n30\n", Buffer.from("FinAngle\n15\n30\n")],
        ["\ufeffFinAngle\r\n15\r\n", Buffer.from("\ufeffFinAngle\r\n15\r\n")],
        ["山田,花子\n", Buffer.from("山田,花子\n")],
        [bytes, bytes],
        [bytes.buffer, bytes],
        [new DataView(bytes.buffer, 7, 65_600), bytes.subarray(7, 7 + 65_600)],
        [bytes.subarray(1, 65_537), bytes.subarray(1, 65_537)],
    ];
    for (const [given, expected] of cases) {
        assert.equal(k.sha256Hex(given), nodeDigest(expected), `${given.constructor.name} of ${expected.length}`);
    }
    assert.throws(() => k.sha256Hex(12), TypeError);
    assert.throws(() => k.sha256Hex("a\ud800"), RangeError);
});

const plan = "FinAngle,FigureKind\n15,0\n45,1\n";
const planDigest = nodeDigest(Buffer.from(plan));

// The session page: jsPsych's browser build and the plugin's bundle, a plan given as its text.
// From file:// no module loads from a file, so there the bundle is inlined and jsPsych's module
// is a data: URL.
const jspsychGlobal = "export const { initJsPsych, ParameterType } = globalThis.jsPsychModule;\n";
const sessionPage = (inline) => `<!doctype html><meta charset="utf-8"><title>plan session</title>
<script src="jspsych/jspsych.js"></script>
<script type="importmap">{ "imports": { "jspsych": ${JSON.stringify(inline
    ? `data:text/javascript,${encodeURIComponent(jspsychGlobal)}` : "./jspsych_global.mjs")} } }</script>
<script type="module">
${inline ? readFileSync(path.join(webDist, "jspsych-kestrin6.mjs"), "utf8").replace(/^export \{[^}]*\};?/m, "")
    : `import { kestrin6Timeline, kestrin6ResultsCsv } from "./jspsych-kestrin6.mjs";`}
import { initJsPsych } from "jspsych";
const jsPsych = initJsPsych({
    on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get(), { participant: "HTTP1" }).text; },
});
window.secure = { isSecureContext, subtle: typeof globalThis.crypto?.subtle };
jsPsych.run([kestrin6Timeline({ plan: ${JSON.stringify(plan)}, repeats: 1, seed: 7, participant: "HTTP1", interval: 0 })]);
</script>`;
const pageFiles = {
    "/session.html": ["text/html", sessionPage(false)],
    "/jspsych_global.mjs": ["text/javascript", jspsychGlobal],
    "/jspsych-kestrin6.mjs": ["text/javascript", () => readFileSync(path.join(webDist, "jspsych-kestrin6.mjs"))],
    "/jspsych/jspsych.js": ["text/javascript", () => readFileSync(path.join(webDist, "examples", "jspsych", "jspsych.js"))],
};

// Answers each trial as it appears (its number) until the session's results are there.
async function answeredResults(page) {
    for (let trial = 1; ; trial++) {
        const next = await page.waitForFunction(
            (count) => window.results ?? document.getElementById("kestrin-count")?.textContent.startsWith(`${count} /`),
            { timeout: hangTimeout }, trial);
        if (typeof (await next.jsonValue()) === "string") break;
        await page.focus("#kestrin-answer");
        await page.keyboard.type(String(trial));
        await page.keyboard.press("Enter");
        await page.waitForFunction((count) => !document.getElementById("kestrin-count")?.textContent.startsWith(`${count} /`),
            { timeout: hangTimeout }, trial);
    }
    return page.evaluate(() => window.results);
}

function planCells(results) {
    const [header, ...rows] = results.trim().split("\n");
    const column = header.split(",").indexOf("plan");
    return rows.map((row) => row.split(",")[column]);
}

test("a plan session on a plain-http page of a host other than localhost runs to its results", { timeout: hangTimeout }, async () => {
    const server = createServer((request, response) => {
        const file = pageFiles[new URL(request.url, "http://lab.test").pathname];
        if (!file) {
            response.writeHead(404).end();
            return;
        }
        const [type, body] = file;
        response.writeHead(200, { "content-type": type }).end(typeof body === "function" ? body() : body);
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    const browser = await launchBrowser({ args: ["--host-resolver-rules=MAP lab.test 127.0.0.1"] });
    try {
        const page = await browser.newPage();
        await page.goto(`http://lab.test:${server.address().port}/session.html`);
        const results = await answeredResults(page);
        assert.deepEqual(await page.evaluate(() => window.secure), { isSecureContext: false, subtle: "undefined" });
        assert.deepEqual(planCells(results), [planDigest, planDigest]);
    } finally {
        await browser.close();
        server.close();
    }
});

test("the same session from file:// names the plan by the same digest", { timeout: hangTimeout }, async () => {
    const folder = path.join(webDist, "examples");
    const file = path.join(folder, "plan_identity_session.html");
    writeFileSync(file, sessionPage(true));
    const browser = await launchBrowser();
    try {
        const page = await browser.newPage();
        await page.goto(pathToFileURL(file).href);
        assert.deepEqual(planCells(await answeredResults(page)), [planDigest, planDigest]);
    } finally {
        await browser.close();
    }
});
