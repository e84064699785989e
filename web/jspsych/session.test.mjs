// The example session in headless Chromium from file://, typed as an observer would (a refused
// answer first, full-width digits on every other trial, the keypad's Enter on the others), at a
// real device scale factor of 1 and 2: every trial's panels hold kestrin-render's pixels for
// that trial's fields, and the downloaded results file is, row for row, the file kestrin-session
// writes for the same seed and answers (time and rt_ms aside), which --summary pools with a lab
// file of the same plan and refuses beside one of another plan.
import assert from "node:assert/strict";
import { existsSync, readdirSync, writeFileSync } from "node:fs";
import path from "node:path";
import { after, before, describe, test } from "node:test";
import { pathToFileURL } from "node:url";

import { launchBrowser } from "../test-support/browser.mjs";
import { decodePng } from "../test-support/png.mjs";
import {
    distDir,
    labSession,
    readText,
    renderedPanel,
    resultsFieldNames,
    resultsRows,
    sessionFixtures,
    summary,
    temporaryFolder,
} from "./native.mjs";

// Only for a run that hangs: no wait here is timed.
const hangTimeout = 10 * 60 * 1000;
const seed = "20261217";
const participant = "WEB1";
const sessionPage = pathToFileURL(path.join(distDir, "examples", "session.html"));

// The driver types each trial's own number, as the observer here does.
let labFile;
let otherParticipantFile;
const panels = new Map(); // fields as text -> { test, comparison }

before(() => {
    labFile = labSession(["--participant", participant, "--seed", seed, "--repeats", "1", "--interval", "0"]);
    otherParticipantFile = labSession(["--participant", "LAB1", "--seed", "99", "--repeats", "1", "--interval", "0"]);
});

// A row's field columns, by their names.
function fieldsOf(row) {
    return Object.fromEntries(resultsFieldNames().map((name) => [name, row[name]]));
}

function expectedPanels(fields) {
    const key = JSON.stringify(fields);
    if (!panels.has(key)) {
        panels.set(key, { test: renderedPanel(fields), comparison: renderedPanel(fields, { comparison: true }) });
    }
    return panels.get(key);
}

function fullWidth(text) {
    return text.replace(/[0-9]/g, (digit) => String.fromCodePoint(0xff10 + Number(digit)));
}

// How many of the panel's 400 x 400 pixels differ from the screenshot at the device pixel place.
function differingPixels(screenshot, place, expected) {
    let differing = 0;
    for (let y = 0; y < 400; y++) {
        for (let x = 0; x < 400; x++) {
            const at = ((place.y + y) * screenshot.width + place.x + x) * 4;
            const want = (y * 400 + x) * 4;
            if (
                screenshot.data[at] !== expected[want] ||
                screenshot.data[at + 1] !== expected[want + 1] ||
                screenshot.data[at + 2] !== expected[want + 2]
            ) {
                differing++;
            }
        }
    }
    return differing;
}

async function panelPlace(page, id) {
    return page.evaluate((panelId) => {
        const rect = document.getElementById(panelId).getBoundingClientRect();
        const ratio = window.devicePixelRatio;
        return { x: Math.round(rect.left * ratio), y: Math.round(rect.top * ratio) };
    }, id);
}

async function nextFrames(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// The polling timer does not hold the process, so a download that never comes fails its test by
// the test's timeout and the run still ends.
async function waitForDownload(folder) {
    for (;;) {
        const done = readdirSync(folder).filter((name) => name.endsWith(".csv"));
        if (done.length > 0) return path.join(folder, done[0]);
        await new Promise((resolve) => setTimeout(resolve, 50).unref());
    }
}

for (const { scaleFactor, timezone, offset, viaIdPage } of [
    { scaleFactor: 1, timezone: "UTC", offset: "+00:00", viaIdPage: true },
    { scaleFactor: 2, timezone: "Asia/Tokyo", offset: "+09:00", viaIdPage: false },
    { scaleFactor: 1.5, timezone: "America/St_Johns", offset: "-03:30", viaIdPage: false },
]) {
    describe(`the example session at device scale factor ${scaleFactor}`, { timeout: hangTimeout }, () => {
        let browser;
        let page;
        let downloads;
        let onlineFile;
        let onlineText;

        before(async () => {
            assert.ok(existsSync(new URL(sessionPage)), `${sessionPage} is not built`);
            downloads = temporaryFolder("kestrin-downloads-");
            browser = await launchBrowser({ scaleFactor });
            page = await browser.newPage();
            // Waits are for states, however loaded the machine; a hung run ends by the suite's timeout.
            page.setDefaultTimeout(0);
            const cdp = await browser.target().createCDPSession();
            await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
            await page.emulateTimezone(timezone);
            await page.evaluateOnNewDocument(() => {
                window.beeps = 0;
                window.addEventListener("kestrin-beep", () => window.beeps++);
            });
            const requests = [];
            page.on("request", (request) => requests.push(request.url()));
            const query = `?seed=${seed}&repeats=1&interval=0${viaIdPage ? "" : `&participant=${participant}`}`;
            await page.goto(`${sessionPage}${query}`);
            page.requests = requests;
        });

        after(async () => {
            await browser?.close();
        });

        if (viaIdPage) test("the ID page refuses an ID by the session's rule, with its message", async () => {
            await page.waitForSelector("#kestrin-participant");
            await page.type("#kestrin-participant", "a/b");
            await page.keyboard.press("Enter");
            await page.waitForFunction(() => document.getElementById("kestrin-id-message").textContent !== "");
            const message = await page.$eval("#kestrin-id-message", (element) => element.textContent);
            assert.equal(message, "参加者IDに '/'（パスの区切り）は使えません。");
            await page.$eval("#kestrin-participant", (input) => {
                input.value = "";
            });
            await page.type("#kestrin-participant", participant);
            await page.keyboard.press("Enter");
        });

        test("every trial shows kestrin-render's pixels and takes the typed answer", async () => {
            await page.waitForSelector("#kestrin-start");
            await page.keyboard.press(scaleFactor === 1 ? "Space" : "Enter");
            const labRows = resultsRows(readText(labFile));
            for (const [index, row] of labRows.entries()) {
                const trial = index + 1;
                await page.waitForFunction(
                    (count) => {
                        const shown = document.getElementById("kestrin-count");
                        const trialPage = document.querySelector(".kestrin-trial");
                        return shown?.textContent === count && !trialPage.dataset.blank && document.activeElement?.id === "kestrin-answer";
                    },
                    {},
                    `${trial} / ${labRows.length}`,
                );
                await nextFrames(page);
                assert.equal(await page.$eval("#kestrin-warning", (element) => element.hidden), true, "no warning");
                const screenshot = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
                const expected = expectedPanels(fieldsOf(row));
                for (const [id, pixels] of [
                    ["kestrin-test", expected.test],
                    ["kestrin-comparison", expected.comparison],
                ]) {
                    const place = await panelPlace(page, id);
                    assert.equal(differingPixels(screenshot, place, pixels), 0, `${id} of trial ${trial}`);
                }
                if (trial === 1) {
                    for (const refused of ["abc", "-5", ""]) {
                        const beeps = await page.evaluate(() => window.beeps);
                        await page.keyboard.type(refused);
                        await page.keyboard.press("Enter");
                        await page.waitForFunction((before) => window.beeps > before, {}, beeps);
                        const message = await page.$eval("#kestrin-message", (element) => element.textContent);
                        assert.equal(message, "120 や 95.5 のように数字で入力してください。", `refused "${refused}"`);
                        assert.equal(await page.$eval("#kestrin-count", (element) => element.textContent), `1 / ${labRows.length}`);
                        await page.$eval("#kestrin-answer", (input) => {
                            input.value = "";
                        });
                    }
                }
                const answer = trial % 2 === 1 ? fullWidth(String(trial)) : String(trial);
                await page.keyboard.type(answer);
                await page.keyboard.press(trial % 2 === 0 ? "NumpadEnter" : "Enter");
            }
            onlineFile = await waitForDownload(downloads);
            const data = await page.evaluate(() =>
                window.kestrin6Session.jsPsych.data.get().filter({ trial_type: "kestrin-estimate" }).values(),
            );
            assert.equal(data.length, labRows.length);
            for (const [index, trial] of data.entries()) {
                const row = labRows[index];
                for (const [name, value] of Object.entries(fieldsOf(row))) assert.equal(trial[name], Number(value), name);
                assert.equal(trial.response, String(index + 1));
                assert.ok(Number.isInteger(trial.rt_ms) && trial.rt_ms >= 0);
                assert.equal(trial.exact, true);
                assert.equal(trial.dpr, scaleFactor);
                assert.ok(trial.screen_width > 0 && trial.screen_height > 0);
            }
        });

        test("the downloaded file is kestrin-session's for the same seed and answers", async () => {
            assert.match(path.basename(onlineFile), new RegExp(`^${participant}_\\d{8}-\\d{6}\\.csv$`));
            onlineText = readText(onlineFile);
            const labText = readText(labFile);
            assert.equal(onlineText.split("\n")[0], labText.split("\n")[0]);
            const online = resultsRows(onlineText);
            const lab = resultsRows(labText);
            assert.equal(online.length, lab.length);
            for (const [index, row] of online.entries()) {
                assert.match(row.time, new RegExp(`^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}\\${offset}$`));
                assert.match(row.rt_ms, /^\d+$/);
                const { time, rt_ms, ...rest } = row;
                const { time: labTime, rt_ms: labRt, ...labRest } = lab[index];
                assert.deepEqual(rest, labRest, `row ${index + 1}`);
            }
            const again = await page.$eval("#kestrin-download", async (link) => (await fetch(link.href)).text());
            assert.equal(again, onlineText, "the link gives the same file");
            const name = await page.$eval("#kestrin-download", (link) => link.download);
            assert.equal(name, path.basename(onlineFile));
            assert.deepEqual(
                page.requests.filter((url) => !["file:", "blob:", "data:"].includes(new URL(url).protocol)),
                [],
                "no request leaves the machine",
            );
        });

        test("kestrin-session --summary pools it with a lab file and refuses another plan", () => {
            const folder = temporaryFolder("kestrin-summary-");
            const copy = path.join(folder, path.basename(onlineFile));
            writeFileSync(copy, onlineText);
            const pooled = summary([copy, otherParticipantFile]);
            assert.equal(pooled.status, 0, pooled.stderr);
            const [header, ...rows] = pooled.stdout.trimEnd().split("\n");
            assert.equal(header, "condition,FigureKind,FinAngle,participants,mean,sd,se,veridical");
            assert.equal(rows.length, 16);
            for (const row of rows) assert.equal(row.split(",")[3], "2", row);
            const mixed = summary([copy, path.join(sessionFixtures, "P3_other_plan.csv")]);
            assert.equal(mixed.status, 65, mixed.stderr);
        });
    });
}

test("a window too small for both panels shows the warning, and the trial records exact: false", { timeout: hangTimeout }, async () => {
    const browser = await launchBrowser({ scaleFactor: 1, width: 600, height: 700 });
    try {
        const page = await browser.newPage();
        page.setDefaultTimeout(0);
        const cdp = await page.createCDPSession();
        const { windowId } = await cdp.send("Browser.getWindowForTarget");
        const resize = (width) => cdp.send("Browser.setWindowBounds", { windowId, bounds: { width, height: 900 } });
        const warningShown = (shown) =>
            page.waitForFunction((want) => document.getElementById("kestrin-warning")?.hidden === !want, {}, shown);
        // An Enter before the figure's frame is no answer: typed once the trial shows its figure.
        const answer = async (trial) => {
            await page.waitForFunction(
                (count) =>
                    document.getElementById("kestrin-count")?.textContent === count &&
                    document.querySelector(".kestrin-trial")?.dataset.shown === "true",
                {},
                `${trial} / 16`,
            );
            await page.keyboard.type("100");
            await page.keyboard.press("Enter");
            await page.waitForFunction((next) => document.getElementById("kestrin-count")?.textContent === next, {}, `${trial + 1} / 16`);
        };
        await page.goto(`${sessionPage}?participant=SMALL&seed=1&repeats=1&interval=0&lang=en`);
        await page.waitForSelector("#kestrin-start");
        await page.keyboard.press("Enter");
        await warningShown(true);
        const warning = await page.$eval("#kestrin-warning", (element) => element.textContent);
        assert.match(warning, /cannot be shown on whole screen pixels/);
        // Large enough again before the answer: the trial stays inexact, the next one is exact.
        await resize(1280);
        await warningShown(false);
        await answer(1);
        await answer(2);
        // Too small for a moment, then large again: what the observer saw was not exact.
        await resize(600);
        await warningShown(true);
        await resize(1280);
        await warningShown(false);
        await answer(3);
        const trials = await page.evaluate(() =>
            window.kestrin6Session.jsPsych.data.get().filter({ trial_type: "kestrin-estimate" }).values(),
        );
        assert.deepEqual(
            trials.map((trial) => trial.exact),
            [false, true, false],
        );
    } finally {
        await browser.close();
    }
});
