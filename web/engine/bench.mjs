// The web engine's speed against the native engine's, in one run (a benchmark, not a test):
// BM_DrawDefault and BM_DrawWorst of bench/drawing_bench.cpp, each one redraw of both panels, and
// the same fields through k.drawTest and k.drawComparison in node and in headless Chromium, each
// three ways: returning fresh arrays, filling the caller's two arrays in place ({into}), and the
// same with {unchanged: true}, the arrays holding the last drawing into them, as a page's do.
// Goals: the default test figure through k.drawTest at most 2 times BM_DrawDefault (printed last,
// k.drawTest alone), the default figures on both panels at most 2 times, the web's worst at most
// 3 times the native worst; beside them what the two fresh result arrays alone cost.
// Usage: node web/engine/bench.mjs [NATIVE_BUILD] (default build/; the dist as for tests).
import { execFileSync } from "node:child_process";
import { readFileSync } from "node:fs";
import path from "node:path";

import { launchBrowser } from "../test-support/browser.mjs";
import { loadEngine, nativeBuild, webDist } from "./native_reference.mjs";

const build = process.argv[2] ? path.resolve(process.argv[2]) : nativeBuild;
// The kinds as the native benchmarks name them, in the order of their numbers (FigureKind).
const kinds = execFileSync(path.join(build, "bench/kestrin_bench"),
    ["--benchmark_list_tests", "--benchmark_filter=^BM_DrawDefault/"], { encoding: "utf8" })
    .trim().split("\n").map((name) => name.slice("BM_DrawDefault/".length));

// The fields of each benchmark, as drawing_bench.cpp builds them.
function benchCases() {
    const cases = [];
    kinds.forEach((kind, FigureKind) => cases.push({ name: `BM_DrawDefault/${kind}`, fields: { FigureKind } }));
    kinds.forEach((kind, FigureKind) => {
        const sized = (value) => ({ FigureKind, ShaftLength: value, ShaftWidth: value, FrameThickness: value,
            FinThickness: value, FinLength: value, PairGap: value, ComparisonLength: value, ComparisonHeight: value });
        cases.push({ name: `BM_DrawWorst/MaxSizes/${kind}`, fields: sized(2147483647) });
        cases.push({ name: `BM_DrawWorst/MinSizes/${kind}`, fields: sized(-2147483648) });
        cases.push({ name: `BM_DrawWorst/Pens100000/${kind}`,
            fields: { FigureKind, FinThickness: "100000", FrameThickness: "100000" } });
    });
    return cases;
}

// What each redraw must spend whatever the engine does: a fresh caller-owned 640 kB RGBA array
// per panel, filled by one copy. Timed as a redraw of both panels so that it reads beside them.
function arraysOnly() {
    const source = new Uint8ClampedArray(400 * 400 * 4);
    const freshCopy = () => {
        const data = new Uint8ClampedArray(source.length);
        data.set(source);
        return { width: 400, height: 400, data };
    };
    return { drawTest: freshCopy, drawComparison: freshCopy };
}
const arraysCase = [{ name: "two fresh 640 kB arrays", fields: {} }];

// Microseconds per redraw of both panels: the fastest of several timed batches of about 0.2 s.
// The machines this runs on are shared, and other work only ever adds time, so both sides take
// their fastest: here of five batches, natively of five repetitions.
// With into, each panel is drawn into its own array, made once, and with unchanged as well the
// engine is told that the array still holds its last drawing; with testOnly, only k.drawTest
// runs (the goal as first set: the default test figure through k.drawTest against
// BM_DrawDefault, which draws both panels). Runs in node and, as its source, in the page.
function timeRedraws(k, cases, now, into = false, testOnly = false, unchanged = false) {
    const targets = [new Uint8ClampedArray(400 * 400 * 4), new Uint8ClampedArray(400 * 400 * 4)];
    const options = (target) => (unchanged ? { into: target, unchanged } : { into: target });
    const draw = (panel, fields, target) => (into ? k[panel](fields, options(target)) : k[panel](fields));
    const redraw = (fields) => {
        draw("drawTest", fields, targets[0]);
        if (!testOnly) draw("drawComparison", fields, targets[1]);
    };
    const results = {};
    for (const { name, fields } of cases) {
        redraw(fields);
        let batch = 1;
        for (let start = now(); now() - start < 20; batch *= 2) {
            for (let i = 0; i < batch; ++i) redraw(fields);
            if (now() - start >= 20) break;
        }
        batch = Math.max(1, Math.ceil(batch * 10));
        const times = [];
        for (let round = 0; round < 5; ++round) {
            const start = now();
            for (let i = 0; i < batch; ++i) redraw(fields);
            times.push(((now() - start) * 1000) / batch);
        }
        results[name] = Math.min(...times);
    }
    return results;
}

function nativeTimes() {
    const output = execFileSync(path.join(build, "bench/kestrin_bench"),
        ["--benchmark_filter=BM_Draw(Default|Worst)", "--benchmark_format=json", "--benchmark_repetitions=5"],
        { encoding: "utf8", maxBuffer: 1 << 26 });
    const times = {};
    for (const run of JSON.parse(output).benchmarks) {
        if (run.run_type !== "iteration") continue;
        const scale = { ns: 1e-3, us: 1, ms: 1e3 }[run.time_unit];
        times[run.run_name] = Math.min(times[run.run_name] ?? Infinity, run.real_time * scale);
    }
    return times;
}

async function chromiumTimes(cases) {
    const browser = await launchBrowser();
    try {
        const page = await browser.newPage();
        // The page and the module are served from memory: nothing is fetched from the network.
        const origin = "http://kestrin6.invalid";
        const module = readFileSync(path.join(webDist, "kestrin6.mjs"), "utf8");
        await page.setRequestInterception(true);
        page.on("request", (request) => {
            const url = request.url();
            if (url === `${origin}/`) {
                request.respond({ contentType: "text/html", body: "<!doctype html><title>bench</title>" });
            } else if (url === `${origin}/kestrin6.mjs`) {
                request.respond({ contentType: "text/javascript", body: module });
            } else {
                request.abort();
            }
        });
        await page.goto(`${origin}/`);
        return await page.evaluate(async (timeSource, benchCasesJson, arraysSource, arraysCases) => {
            const { createKestrin6 } = await import("/kestrin6.mjs");
            const k = await createKestrin6();
            const time = new Function(`return (${timeSource})`)();
            const arrays = new Function(`return (${arraysSource})`)();
            const now = () => performance.now();
            const benchCases = JSON.parse(benchCasesJson);
            const defaults = benchCases.filter((c) => c.name.startsWith("BM_DrawDefault"));
            return {
                plain: { ...time(k, benchCases, now), ...time(arrays(), arraysCases, now) },
                into: time(k, benchCases, now, true),
                testInto: time(k, defaults, now, true, true),
                unchanged: time(k, benchCases, now, true, false, true),
                testUnchanged: time(k, defaults, now, true, true, true),
            };
        }, timeRedraws.toString(), JSON.stringify(cases), arraysOnly.toString(), arraysCase);
    } finally {
        await browser.close();
    }
}

const cases = benchCases();
const native = nativeTimes();
const k = await loadEngine();
const nodeNow = () => performance.now();
const node = {
    plain: { ...timeRedraws(k, cases, nodeNow), ...timeRedraws(arraysOnly(), arraysCase, nodeNow) },
    into: timeRedraws(k, cases, nodeNow, true),
    testInto: timeRedraws(k, cases.filter((c) => c.name.startsWith("BM_DrawDefault")), nodeNow, true, true),
    unchanged: timeRedraws(k, cases, nodeNow, true, false, true),
    testUnchanged: timeRedraws(k, cases.filter((c) => c.name.startsWith("BM_DrawDefault")), nodeNow, true, true, true),
};
const chromium = await chromiumTimes(cases);

const fixed = (value) => value.toFixed(value < 10 ? 2 : 1).padStart(9);
const ratio = (value, base) => (value / base).toFixed(2).padStart(6);
const columns = [["node", node.plain], ["node into", node.into], ["node unchanged", node.unchanged],
    ["chromium", chromium.plain], ["chromium into", chromium.into], ["chrom. unchanged", chromium.unchanged]];
console.log("one redraw of both panels, microseconds (ratio to native); 'into': the caller's arrays filled in place;" +
    " 'unchanged': into, the arrays holding the last drawing");
console.log(`${"benchmark".padEnd(32)} ${"native".padStart(9)}` +
    columns.map(([title]) => ` ${title.padStart(15)}  ratio`).join(""));
for (const { name } of cases) {
    console.log(`${name.padEnd(32)} ${fixed(native[name])}` +
        columns.map(([, times]) => `       ${fixed(times[name])} ${ratio(times[name], native[name])}`).join(""));
}
const arrays = arraysCase[0].name;
console.log(`${arrays.padEnd(32)} ${"".padStart(9)}       ${fixed(node.plain[arrays])}` +
    `${"".padStart(7 + 23 * 2 + 7)}${fixed(chromium.plain[arrays])}`);
const worst = (times) => Math.max(...cases.filter((c) => c.name.startsWith("BM_DrawWorst")).map((c) => times[c.name]));
const defaults = cases.filter((c) => c.name.startsWith("BM_DrawDefault"));
const defaultRatio = (times) => Math.max(...defaults.map((c) => times[c.name] / native[c.name]));
for (const [title, times] of columns) {
    console.log(`${title.padEnd(16)} default figures, largest ratio ${defaultRatio(times).toFixed(2)} (goal <= 2);` +
        ` worst against native worst (${worst(native).toFixed(1)} us) ${(worst(times) / worst(native)).toFixed(2)} (goal <= 3)`);
}
for (const [title, times] of [["node into", node.testInto], ["chromium into", chromium.testInto],
    ["node unchanged", node.testUnchanged], ["chrom. unchanged", chromium.testUnchanged]]) {
    console.log(`${title.padEnd(16)} k.drawTest alone, default figures, largest ratio to ` +
        `BM_DrawDefault ${defaultRatio(times).toFixed(2)} (` +
        defaults.map((c) => fixed(times[c.name]).trim()).join(", ") + " us)");
}
