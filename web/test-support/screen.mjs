// What a page shows on the screen, for the browser tests: a panel's 400 x 400 pixels compared
// with the pixels it should show, from a screenshot after the frames that paint it.
import { decodePng } from "./png.mjs";

export async function nextFrames(page) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// How many of the panel's 400 x 400 pixels on the screen differ from expected (RGBA).
export async function differingPixels(page, id, expected) {
    await nextFrames(page);
    const place = await page.$eval(`#${id}`, (canvas) => {
        const rect = canvas.getBoundingClientRect();
        return { x: Math.round(rect.left * devicePixelRatio), y: Math.round(rect.top * devicePixelRatio) };
    });
    const screenshot = decodePng(Buffer.from(await page.screenshot({ type: "png" })));
    let differing = 0;
    for (let y = 0; y < 400; y++) {
        for (let x = 0; x < 400; x++) {
            const at = ((place.y + y) * screenshot.width + place.x + x) * 4;
            const want = (y * 400 + x) * 4;
            if ([0, 1, 2].some((c) => screenshot.data[at + c] !== expected[want + c])) differing++;
        }
    }
    return differing;
}
