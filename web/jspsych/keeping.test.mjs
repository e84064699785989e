// Online sessions in headless Chromium that lose no answer and keep jsPsych's conventions:
// the example session reloaded mid-session resumes, after the browser's question, to the file an
// unbroken session writes (kestrin-session's, times aside), and a finished one is not offered
// again; study pages that load jsPsych and jspsych-kestrin6.js with classic <script> tags (from
// file://) show a refused ID before any trial, hand every answer to onResultsRow as it is given,
// let a wrapping timeline's data and on_finish reach the trials, time the blank from its frame,
// flag a trial during which the page was hidden and draw nothing while it is, refuse a field text
// the window refuses, and run jsPsych's simulation.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { launchBrowser, launchFirefox } from "../test-support/browser.mjs";
import { assertSameRows, distDir, labSession, readText, resultsRows, summary, temporaryFolder } from "./native.mjs";
import { studyPage } from "./study_page.mjs";

// Only for a run that hangs: no wait here is timed.
const hangTimeout = 10 * 60 * 1000;
const sessionPage = pathToFileURL(path.join(distDir, "examples", "session.html"));


async function newPage(browser) {
    const page = await browser.newPage();
    // Waits are for states, however loaded the machine; a hung run ends by the suite's timeout.
    page.setDefaultTimeout(0);
    page.dialogs = [];
    page.on("dialog", async (dialog) => {
        page.dialogs.push(dialog.type());
        await dialog.accept();
    });
    return page;
}

// Waits for trial `count` ("3 / 16") to show its figure, then types the answer and Enter.
async function answerTrial(page, count, answer) {
    await page.waitForFunction(
        (want) =>
            document.getElementById("kestrin-count")?.textContent === want &&
            document.querySelector(".kestrin-trial")?.dataset.shown === "true" &&
            !document.querySelector(".kestrin-trial").dataset.blank &&
            document.activeElement?.id === "kestrin-answer",
        {},
        count,
    );
    await page.keyboard.type(answer);
    await page.keyboard.press("Enter");
}

// The browsers, by name: Chromium for everything, Firefox ESR where the behaviour is the
// browser's own (the question before leaving, storage across a reload, a hidden tab).
const browsers = { chromium: () => launchBrowser(), firefox: () => launchFirefox() };

for (const browserName of ["chromium", "firefox"]) {
    describe(`the example session, reloaded mid-session (${browserName})`, { timeout: hangTimeout }, () => {
        const participant = "RELOAD1";
        const seed = "4242";
        let browser;
        let page;
        let labFile;

        before(async () => {
            labFile = labSession(["--participant", participant, "--seed", seed, "--repeats", "1", "--interval", "0"]);
            browser = await browsers[browserName]();
            page = await newPage(browser);
            await page.goto(`${sessionPage}?participant=${participant}&seed=${seed}&repeats=1&interval=0&lang=en`);
        });

        after(async () => {
            await browser?.close();
        });

        test("asks before the reload, offers to go on, and writes the unbroken session's file", async () => {
            await page.waitForSelector("#kestrin-start");
            await page.keyboard.press("Enter");
            for (let trial = 1; trial <= 5; trial++) await answerTrial(page, `${trial} / 16`, String(trial));
            await page.waitForFunction(() => document.getElementById("kestrin-count")?.textContent === "6 / 16");
            const kept = await page.evaluate(() =>
                Object.keys(localStorage)
                    .filter((key) => key.startsWith("kestrin6/"))
                    .map((key) => [key, JSON.parse(localStorage.getItem(key)).rows.length]),
            );
            assert.equal(kept.length, 1);
            assert.match(kept[0][0], new RegExp(`^kestrin6/${participant}/builtin:[0-9a-f]{64}/${seed}/\\d{8}-\\d{6}$`));
            assert.equal(kept[0][1], 5, "five answers kept");

            await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
            assert.deepEqual(page.dialogs, ["beforeunload"], "the browser asks before leaving mid-session");

            await page.waitForSelector("#kestrin-start");
            await page.keyboard.press("Enter");
            await page.waitForSelector("#kestrin-resume");
            const question = await page.$eval("#kestrin-resume-question", (element) => element.textContent);
            assert.match(question, new RegExp(`^An unfinished session of ${participant} was found:\n${participant}_\\d{8}-\\d{6}\\.csv\n5 of 16 trials are answered\\.`));
            await page.click("#kestrin-resume");
            for (let trial = 6; trial <= 16; trial++) await answerTrial(page, `${trial} / 16`, String(trial));
            // The thank-you page's link gives the file it downloaded.
            await page.waitForSelector("#kestrin-download");
            const { name, text } = await page.$eval("#kestrin-download", async (link) => ({ name: link.download, text: await (await fetch(link.href)).text() }));
            assert.equal(name, `${participant}_${kept[0][0].slice(-15)}.csv`, "named after the session's start");
            assertSameRows(text, readText(labFile));
            const folder = temporaryFolder("kestrin-resumed-");
            writeFileSync(path.join(folder, name), text);
            const pooled = summary([path.join(folder, name)]);
            assert.equal(pooled.status, 0, pooled.stderr);
            assert.equal(pooled.stdout.trimEnd().split("\n").length, 17, "the summary's sixteen conditions");
        });

        test("a finished session is not offered again, and leaving it asks nothing", async () => {
            page.dialogs.length = 0;
            await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
            assert.deepEqual(page.dialogs, []);
            // Clicked: Firefox's downloads panel, opened by the download, may hold the keyboard.
            await page.waitForSelector("#kestrin-start");
            await page.click("#kestrin-start");
            await page.waitForFunction(
                () => document.getElementById("kestrin-count")?.textContent === "1 / 16" || document.getElementById("kestrin-resume"),
            );
            assert.equal(await page.$("#kestrin-resume"), null, await page.evaluate(() => document.body.innerText));
        });
    });
}

describe("the example session, started anew instead of continued", { timeout: hangTimeout }, () => {
    test("the kept session is set aside and never offered again; the new one is", async () => {
        const browser = await launchBrowser();
        try {
            const page = await newPage(browser);
            const reloadAndStart = async () => {
                await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
                await page.waitForSelector("#kestrin-start");
                await page.keyboard.press("Enter");
            };
            await page.goto(`${sessionPage}?participant=ANEW1&seed=5&repeats=1&interval=0&lang=en`);
            await page.waitForSelector("#kestrin-start");
            await page.keyboard.press("Enter");
            await answerTrial(page, "1 / 16", "1");
            await answerTrial(page, "2 / 16", "2");
            await page.waitForFunction(() => document.getElementById("kestrin-count")?.textContent === "3 / 16");
            await reloadAndStart();
            await page.waitForSelector("#kestrin-start-new");
            await page.click("#kestrin-start-new");
            await answerTrial(page, "1 / 16", "1");
            await page.waitForFunction(() => document.getElementById("kestrin-count")?.textContent === "2 / 16");
            await reloadAndStart();
            await page.waitForSelector("#kestrin-resume-question");
            const question = await page.$eval("#kestrin-resume-question", (element) => element.textContent);
            assert.match(question, /\n1 of 16 trials are answered\./, "the new session, not the one set aside");
            const kept = await page.evaluate(() =>
                Object.keys(localStorage)
                    .filter((key) => key.startsWith("kestrin6/ANEW1/"))
                    .map((key) => JSON.parse(localStorage.getItem(key)))
                    .map((entry) => [entry.rows.length, Boolean(entry.setAside)])
                    .sort(),
            );
            assert.deepEqual(kept, [[1, false], [2, true]], "both sessions' answers stay in the browser");
        } finally {
            await browser.close();
        }
    });
});

// Two conditions, twice: four trials.
const smallPlan = "FinAngle,FigureKind\n20,0\n40,1\n";

const sessionStudy = `
jsPsychKestrin6.ready.then(({ kestrin6Timeline, kestrin6ResultsCsv }) => {
    const query = new URLSearchParams(location.search);
    const jsPsych = jsPsychModule.initJsPsych({
        on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get()); },
    });
    window.jsPsych = jsPsych;
    try {
        const session = kestrin6Timeline({
            plan: ${JSON.stringify(smallPlan)},
            participant: query.get("participant"),
            repeats: 2,
            seed: 3,
            lang: "en",
            interval: Number(query.get("interval") ?? 0),
            onResultsRow: (row, csvSoFar, info) => {
                window.rows.push({ row, csvSoFar, info });
                // The README's upload per trial: the header with the first line, then each line.
                const post = query.get("post");
                if (post) fetch(post, { method: "POST", body: info.trial === 1 ? csvSoFar : row, keepalive: true });
            },
        });
        jsPsych.run([{ timeline: [session], data: { group: "A" }, on_finish: (data) => window.finished.push(data) }]);
    } catch (error) {
        window.refused = error.message;
    }
});`;

describe("a study page of classic scripts", { timeout: hangTimeout }, () => {
    let browser;

    before(async () => {
        browser = await launchBrowser();
    });

    after(async () => {
        await browser?.close();
    });

    test("an ID the session refuses is refused before the first trial, on the page and as an error", async () => {
        const page = await newPage(browser);
        await page.goto(`${studyPage("session", sessionStudy)}?participant=alice@uni.example`);
        await page.waitForFunction(() => window.refused !== undefined);
        const message = "The participant ID may contain only letters, digits, - and _, not '@'.";
        assert.equal(await page.evaluate(() => window.refused), message);
        assert.equal(await page.$eval(".kestrin-refusal", (element) => element.textContent), message);
        assert.equal(await page.$("#kestrin-test"), null, "no trial starts");
        await page.close();
    });

    test("each answer reaches onResultsRow as it is given; the wrapping timeline's data and on_finish reach the trials", async () => {
        const page = await newPage(browser);
        await page.goto(`${studyPage("session", sessionStudy)}?participant=ONLINE1&interval=0`);
        for (let trial = 1; trial <= 4; trial++) {
            await answerTrial(page, `${trial} / 4`, String(10 * trial));
            await page.waitForFunction((n) => window.rows.length === n && window.finished.length === n, {}, trial);
            const { row, csvSoFar, info } = await page.evaluate((n) => window.rows[n - 1], trial);
            assert.equal(row.split(",")[1], String(trial));
            assert.equal(row.split(",")[16], String(10 * trial), "the answer");
            assert.ok(csvSoFar.endsWith(row));
            assert.equal(csvSoFar.trimEnd().split("\n").length, trial + 1);
            assert.deepEqual([info.trial, info.plannedTrials, info.finished], [trial, 4, trial === 4]);
        }
        await page.waitForFunction(() => window.results !== undefined);
        const { results, rows, finished } = await page.evaluate(() => ({ results: window.results, rows: window.rows, finished: window.finished }));
        assert.equal(results.text, rows[3].csvSoFar, "the last csvSoFar is the results file");
        assert.equal(results.fileName, rows[0].info.fileName);
        for (const [index, data] of finished.entries()) {
            assert.equal(data.group, "A", "the wrapping timeline's data");
            assert.equal(data.session_trial, index + 1);
            assert.equal(data.rt, data.rt_ms);
            assert.equal(data.hidden_ms, 0);
            assert.equal(data.trial_type, "kestrin-estimate");
        }
        const recorded = await page.evaluate(() => window.jsPsych.data.get().values().map((data) => data.trial_type));
        assert.deepEqual(recorded, Array(4).fill("kestrin-estimate"), "the session's start records nothing");
        const citations = await page.evaluate(() => window.jsPsych.getCitations([jsPsychKestrin6], "apa"));
        assert.match(citations, /Kestrin6 \(Version 1\.0\.0\)/);
        await page.close();
    });

    test("a POST per trial, across a reload, gives the server the whole file", async () => {
        const bodies = [];
        const server = createServer((request, response) => {
            let body = "";
            request.setEncoding("utf8");
            request.on("data", (chunk) => (body += chunk));
            request.on("end", () => {
                bodies.push(body);
                response.writeHead(204, { "Access-Control-Allow-Origin": "*" });
                response.end();
            });
        });
        await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
        try {
            const endpoint = `http://127.0.0.1:${server.address().port}/results`;
            const page = await newPage(browser);
            const received = async (n) => {
                while (bodies.length < n) await new Promise((resolve) => setTimeout(resolve, 20).unref());
            };
            await page.goto(`${studyPage("session", sessionStudy)}?participant=POST1&interval=0&post=${encodeURIComponent(endpoint)}`);
            await answerTrial(page, "1 / 4", "11");
            await received(1);
            await answerTrial(page, "2 / 4", "22");
            await received(2);
            await Promise.all([page.waitForNavigation(), page.evaluate(() => location.reload())]);
            await page.waitForSelector("#kestrin-resume");
            await page.click("#kestrin-resume");
            await answerTrial(page, "3 / 4", "33");
            await answerTrial(page, "4 / 4", "44");
            await page.waitForFunction(() => window.results !== undefined);
            await received(4);
            const results = await page.evaluate(() => window.results);
            assert.equal(bodies.join(""), results.text);
            assert.deepEqual(resultsRows(results.text).map((row) => row.response), ["11", "22", "33", "44"]);
            await page.close();
        } finally {
            server.close();
        }
    });

    test("the blank lasts from its frame at least the interval; the trial's clock starts at the figure's frame", async () => {
        const page = await newPage(browser);
        await page.evaluateOnNewDocument(() => {
            // The frame times by which the page paints: every frame's, and each trial's figure and blank.
            window.frameTimes = [];
            const frame = (time) => {
                window.frameTimes.push(time);
                requestAnimationFrame(frame);
            };
            requestAnimationFrame(frame);
            window.marks = [];
            new MutationObserver((changes) => {
                for (const change of changes) {
                    if (change.type === "attributes" && change.target.classList.contains("kestrin-trial")) {
                        window.marks.push({ what: change.attributeName, at: window.frameTimes.at(-1) });
                    }
                }
            }).observe(document, { subtree: true, attributes: true, attributeFilter: ["data-shown", "data-blank"] });
        });
        await page.goto(`${studyPage("session", sessionStudy)}?participant=TIMING1&interval=505`);
        for (let trial = 1; trial <= 3; trial++) await answerTrial(page, `${trial} / 4`, "100");
        await page.waitForFunction(() => document.getElementById("kestrin-count")?.textContent === "4 / 4" && document.querySelector(".kestrin-trial").dataset.shown);
        const marks = await page.evaluate(() => window.marks);
        const blanks = marks.filter((mark) => mark.what === "data-blank");
        const shown = marks.filter((mark) => mark.what === "data-shown");
        assert.equal(blanks.length, 3);
        assert.equal(shown.length, 4);
        for (let index = 0; index < 3; index++) {
            const blankLasted = shown[index + 1].at - blanks[index].at;
            assert.ok(blankLasted >= 505, `blank ${index + 1} lasted ${blankLasted} ms of frames, at least 505`);
        }
        await page.close();
    });

    test("a trial during which the page was hidden is flagged, and no figure is drawn while it is hidden", () => hiddenTrials(browser));

    test("a field text the window refuses stops the trial before it is shown, naming the field", async () => {
        const page = await newPage(browser);
        const url = studyPage(
            "fields",
            `jsPsychKestrin6.ready.then(() => {
                const jsPsych = jsPsychModule.initJsPsych({ on_finish: (data) => { window.data = data.values(); } });
                const value = new URLSearchParams(location.search).get("FinLength");
                jsPsych.run([{ type: jsPsychKestrin6, FinLength: value, interval: 0 }]);
            });`,
        );
        for (const [text, refusal] of [
            ["1.5", "FinLength: '1.5' は整数ではありません."],
            ["%241E", null], // $1E
            ["abc", "FinLength: 'abc' は整数ではありません."],
        ]) {
            await page.goto(`${url}?FinLength=${text}`);
            if (refusal) {
                await page.waitForFunction(() => window.data !== undefined);
                assert.equal(await page.$eval(".kestrin-refusal", (element) => element.textContent), refusal);
                assert.equal(await page.$("#kestrin-test"), null);
            } else {
                await page.waitForFunction(() => document.querySelector(".kestrin-trial")?.dataset.shown === "true");
                await page.keyboard.type("100");
                await page.keyboard.press("Enter");
                await page.waitForFunction(() => window.data !== undefined);
                assert.equal((await page.evaluate(() => window.data))[0].FinLength, 30);
            }
        }
        await page.close();
    });

    for (const mode of ["data-only", "visual"]) {
        test(`jsPsych's simulation (${mode}) gives a whole results file`, async () => {
            const page = await newPage(browser);
            const url = studyPage(
                `simulate-${mode}`,
                `jsPsychKestrin6.ready.then(({ kestrin6Timeline, kestrin6ResultsCsv }) => {
                    const jsPsych = jsPsychModule.initJsPsych({
                        on_finish: () => { window.results = kestrin6ResultsCsv(jsPsych.data.get()); },
                    });
                    const session = kestrin6Timeline({ plan: ${JSON.stringify(smallPlan)}, participant: "SIM1", repeats: 2, seed: 3, interval: 0 });
                    jsPsych.simulate([session], "${mode}", { default: { data: { rt: 20 } } });
                });`,
            );
            await page.goto(url);
            await page.waitForFunction(() => window.results !== undefined);
            const rows = resultsRows((await page.evaluate(() => window.results)).text);
            assert.deepEqual(
                rows.map((row) => [row.trial, row.participant]),
                [1, 2, 3, 4].map((trial) => [String(trial), "SIM1"]),
            );
            for (const row of rows) {
                assert.ok(Number(row.response) >= 50 && Number(row.response) <= 150, row.response);
                // The visual mode types the answer the simulated rt after the figure is shown.
                if (mode === "data-only") assert.equal(row.rt_ms, "20");
                else assert.ok(Number(row.rt_ms) >= 20, row.rt_ms);
            }
            await page.close();
        });
    }
});

// A trial hidden after its figure is shown, and one that begins hidden.
async function hiddenTrials(browser) {
    const page = await newPage(browser);
    await page.goto(`${studyPage("session", sessionStudy)}?participant=HIDDEN1&interval=0`);
    // A hidden page runs no frames: these waits poll on a timer.
    const hidden = (want) => page.waitForFunction((h) => document.hidden === h, { polling: 20 }, want);
    const other = await browser.newPage();
    const canvasIsBlank = () =>
        page.$eval("#kestrin-test", (canvas) => canvas.getContext("2d").getImageData(0, 0, 400, 400).data.every((v) => v === 255));

    // Trial 1 is hidden after its figure is shown, and answered so (with no blank, the next
    // trial begins at once): trial 2 begins hidden and shows nothing until it is seen.
    await page.bringToFront();
    await page.waitForFunction(() => document.querySelector(".kestrin-trial")?.dataset.shown === "true");
    await other.bringToFront();
    await hidden(true);
    await page.keyboard.type("100");
    await page.keyboard.press("Enter");
    await page.waitForFunction(() => document.getElementById("kestrin-count")?.textContent === "2 / 4", { polling: 20 });
    assert.equal(await page.$eval(".kestrin-trial", (element) => element.dataset.shown), undefined);
    assert.equal(await canvasIsBlank(), true, "no figure while hidden");
    await page.evaluate(() => {
        document.addEventListener("visibilitychange", () => (window.seenAt ??= performance.now()));
        document.addEventListener("keydown", (event) => event.key === "Enter" && (window.enterAt ??= performance.now()), true);
    });
    await page.bringToFront();
    await hidden(false);
    await page.waitForFunction(() => document.querySelector(".kestrin-trial")?.dataset.shown === "true");
    assert.equal(await canvasIsBlank(), false, "the figure once seen");
    await answerTrial(page, "2 / 4", "100");
    await answerTrial(page, "3 / 4", "100");
    await page.waitForFunction(() => window.finished.length === 3);
    const [first, second, third] = await page.evaluate(() => window.finished);
    const { seenAt, enterAt } = await page.evaluate(() => ({ seenAt: window.seenAt, enterAt: window.enterAt }));
    assert.ok(second.rt_ms <= enterAt - seenAt, `trial 2's rt ${second.rt_ms} counts from its figure, seen ${enterAt - seenAt} ms before the answer`);
    assert.ok(first.hidden_ms > 0, `trial 1 hidden_ms ${first.hidden_ms}`);
    // Trial 2 was hidden only before its figure appeared, and its clock started at the figure.
    assert.ok(second.hidden_ms > 0, `trial 2 hidden_ms ${second.hidden_ms}`);
    assert.equal(third.hidden_ms, 0);
    await other.close();
    await page.close();
}

describe("a hidden tab in firefox", { timeout: hangTimeout }, () => {
    test("a trial during which the page was hidden is flagged, and no figure is drawn while it is hidden", async () => {
        const browser = await launchFirefox();
        try {
            await hiddenTrials(browser);
        } finally {
            await browser.close();
        }
    });
});
