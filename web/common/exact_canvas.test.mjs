// The exact canvas finds a scaling it cannot undo: a CSS transform, zoom or scale on a parent
// (what jsPsych's resize and virtual-chinrest plugins put on #jspsych-content) or a transform
// that moves the canvas off whole device pixels. It is told at the next frame, with no resize or
// other event to tell it, reported inexact with the size shown, and exact again once the
// transform is gone, in Chromium and in Firefox ESR. The window page shows its warning for it, as
// for a window too small.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { createServer } from "node:http";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { test } from "node:test";

import { launchBrowser, launchFirefox } from "../test-support/browser.mjs";
import { webDist } from "../engine/native_reference.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
// Only for a run that hangs: no wait here is timed.
const hangTimeout = 10 * 60 * 1000;

// A page of one exact canvas in a wrapper, every report of it kept in window.reports, served
// from memory on 127.0.0.1.
const canvasPage = `<!doctype html><body style="margin:0">
<div id="wrapper" style="padding:10px"></div>
<script type="module">
import { createExactCanvas } from "/exact_canvas.mjs";
window.reports = [];
const panel = createExactCanvas({ id: "panel", onExactChange: (report) => window.reports.push(report) });
document.getElementById("wrapper").append(panel.canvas);
panel.realign();
window.panel = panel;
</script>`;

async function serveCanvasPage() {
    const server = createServer((request, response) => {
        if (request.url === "/") {
            response.writeHead(200, { "content-type": "text/html" }).end(canvasPage);
        } else if (request.url === "/exact_canvas.mjs") {
            response.writeHead(200, { "content-type": "text/javascript" })
                .end(readFileSync(path.join(here, "exact_canvas.mjs")));
        } else {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return server;
}

const lastReport = (page) => page.evaluate(() => window.reports.at(-1));
const waitForExact = (page, exact) =>
    page.waitForFunction((wanted) => window.reports.at(-1)?.exact === wanted, { timeout: hangTimeout }, exact);

const runs = [["Chromium", launchBrowser, 1], ["Chromium", launchBrowser, 2], ["Firefox ESR", launchFirefox, 1],
    ["Firefox ESR", launchFirefox, 2]];
for (const [browserName, launch, scaleFactor] of runs) {
    test(`${browserName} at device scale factor ${scaleFactor}: a scaling parent or an unsnapped transform makes the canvas inexact`, { timeout: hangTimeout }, async () => {
        const server = await serveCanvasPage();
        const browser = await launch({ scaleFactor });
        try {
            const page = await browser.newPage();
            await page.goto(`http://127.0.0.1:${server.address().port}/`);
            await waitForExact(page, true);
            const styles = [
                ["transform: scale(1.25)", { devicePixelWidth: 500, devicePixelHeight: 500, transformed: true }],
                ["zoom: 1.25", { devicePixelWidth: 500, devicePixelHeight: 500 }],
                ["scale: 0.5", { devicePixelWidth: 200, devicePixelHeight: 200, transformed: true }],
                ["transform: translateX(0.3px)", { devicePixelWidth: 400, devicePixelHeight: 400, transformed: true }],
                ["transform: rotate(90deg)", { transformed: true }],
            ];
            for (const [style, shown] of styles) {
                await page.evaluate((css) => document.getElementById("wrapper").setAttribute("style", `padding:10px;${css}`), style);
                await waitForExact(page, false);
                const report = await lastReport(page);
                for (const [name, value] of Object.entries(shown)) {
                    assert.ok(Math.abs(report[name] - value) < 0.5 || report[name] === value, `${style}: ${name} ${report[name]}`);
                }
                assert.equal(await page.evaluate(() => window.panel.isExact()), false, style);
                await page.evaluate(() => document.getElementById("wrapper").setAttribute("style", "padding:10px"));
                await waitForExact(page, true);
            }
            // A transform that keeps it whole and unscaled is no reason to warn.
            await page.evaluate(() => document.getElementById("wrapper").setAttribute("style", "padding:10px;transform:translate(3px, 5px)"));
            await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
            assert.equal((await lastReport(page)).exact, true);
        } finally {
            await browser.close();
            server.close();
        }
    });
}

test("the window page warns of a scaled parent, as of a window too small", { timeout: hangTimeout }, async () => {
    const browser = await launchBrowser({ scaleFactor: 1 });
    try {
        const page = await browser.newPage();
        await page.goto(pathToFileURL(path.join(webDist, "Kestrin6.html")).href);
        await page.waitForFunction(() => globalThis.kestrin6Page?.ready === true && globalThis.kestrin6Page.exact === true,
            { timeout: hangTimeout });
        await page.evaluate(() => { document.body.style.transform = "scale(1.25)"; document.body.style.transformOrigin = "0 0"; });
        await page.waitForFunction(() => globalThis.kestrin6Page.exact === false, { timeout: hangTimeout });
        assert.equal(await page.evaluate(() => document.getElementById("ExactWarning").hidden), false);
    } finally {
        await browser.close();
    }
});
