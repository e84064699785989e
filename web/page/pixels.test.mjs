// The panels stand pixel for pixel on the screen: at each device scale factor, a screenshot at
// device pixels holds, where each canvas is, exactly the pixels of kestrin-render's BMP for the
// same fields, for the defaults and for fields typed into the window.
import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { decodePng } from "../test-support/png.mjs";
import {
    firstDifference,
    nativePanel,
    openPage,
    requireBuilds,
    typeInto,
} from "./test_helpers.mjs";

const SCALE_FACTORS = [1, 1.25, 1.5, 2, 3];
// Generous: a loaded machine is slow, but a browser that stops answering must end the run.
const TIMEOUT = { timeout: 180_000 };

// Typed into the window, then drawn with Button1: a Brentano figure and a taller comparison.
const TYPED = {
    fields: { Edit1: "120", Edit10: "40", Edit11: "45", Edit2: "3", Edit5: "64" },
    spins: { SpinEdit1: "180", SpinEdit2: "5" },
    kind: 3,
    native: {
        ShaftLength: 120,
        FinLength: 40,
        FinAngle: 45,
        ShaftWidth: 3,
        FrameGrey: 64,
        FigureKind: 3,
        ComparisonLength: 180,
        ComparisonHeight: 5,
    },
};

async function screenshotPanel(cdp, page, id) {
    const { left, top, ratio } = await page.evaluate((canvasId) => {
        const rect = document.getElementById(canvasId).getBoundingClientRect();
        return { left: rect.left, top: rect.top, ratio: devicePixelRatio };
    }, id);
    const shot = await cdp.send("Page.captureScreenshot", { format: "png" });
    const screen = decodePng(Buffer.from(shot.data, "base64"));
    const x0 = Math.round(left * ratio);
    const y0 = Math.round(top * ratio);
    const data = new Uint8Array(400 * 400 * 4);
    for (let y = 0; y < 400; y++) {
        const from = ((y0 + y) * screen.width + x0) * 4;
        data.set(screen.data.subarray(from, from + 400 * 4), y * 400 * 4);
    }
    return { width: 400, height: 400, data };
}

before(requireBuilds);

for (const scaleFactor of SCALE_FACTORS) {
    describe(`device scale factor ${scaleFactor}`, TIMEOUT, () => {
        let opened;
        before(async () => {
            opened = await openPage({ scaleFactor });
        }, TIMEOUT);
        after(async () => {
            await opened?.browser.close();
        });

        test("the page runs at that ratio, reports exact panels and shows no warning", TIMEOUT, async () => {
            const state = await opened.page.evaluate(() => ({
                ratio: devicePixelRatio,
                warningHidden: document.getElementById("ExactWarning").hidden,
            }));
            assert.equal(state.ratio, scaleFactor);
            await opened.page.waitForFunction(() => globalThis.kestrin6Page.exact !== null);
            assert.equal(await opened.page.evaluate(() => globalThis.kestrin6Page.exact), true);
            assert.equal(state.warningHidden, true);
        });

        test("the default panels on screen are kestrin-render's pixels", TIMEOUT, async () => {
            for (const [id, comparison] of [
                ["Image1", false],
                ["Image2", true],
            ]) {
                const shown = await screenshotPanel(opened.cdp, opened.page, id);
                assert.equal(firstDifference(shown, nativePanel({}, { comparison })), null, id);
            }
        });

        test("typed fields, drawn, on screen are kestrin-render's pixels for them", TIMEOUT, async () => {
            const { page, cdp } = opened;
            for (const [id, text] of Object.entries({ ...TYPED.fields, ...TYPED.spins })) {
                await typeInto(page, id, text);
            }
            await page.click(`#RadioGroup1Item${TYPED.kind}`);
            await page.click("#Button1");
            for (const [id, comparison] of [
                ["Image1", false],
                ["Image2", true],
            ]) {
                const shown = await screenshotPanel(cdp, page, id);
                const expected = nativePanel(TYPED.native, { comparison });
                assert.equal(firstDifference(shown, expected), null, id);
            }
        });
    });
}

test("a window too small for the panels shows the warning and reports them inexact", TIMEOUT, async () => {
    requireBuilds();
    const { browser, page } = await openPage({ scaleFactor: 1, width: 600, height: 300 });
    try {
        await page.waitForFunction(() => globalThis.kestrin6Page.exact === false);
        const warning = await page.evaluate(() => {
            const element = document.getElementById("ExactWarning");
            return { hidden: element.hidden, text: element.textContent };
        });
        assert.equal(warning.hidden, false);
        assert.match(warning.text, /画素どおりに表示できません/);
    } finally {
        await browser.close();
    }
});
