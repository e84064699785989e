// What the page's tests share: where the built page and the native renderer are, opening the
// page from file:// in Chromium at a device scale factor, reading a panel's pixels, and the
// native renderer's BMP of some fields as RGBA for comparison.
import { execFileSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { launchBrowser } from "../test-support/browser.mjs";

const repository = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// The page from scripts/build-web.sh; KESTRIN_WEB_DIST names another dist folder.
export const pageFile = path.resolve(
    repository,
    process.env.KESTRIN_WEB_DIST ?? "build-web/dist",
    "Kestrin6.html",
);
// The native renderer of the C++ build: KESTRIN_BUILD_DIR or KESTRIN_NATIVE_BUILD (which
// scripts/test-web.sh sets) names the build folder, else build/.
export const renderer = path.resolve(
    repository,
    process.env.KESTRIN_BUILD_DIR ?? process.env.KESTRIN_NATIVE_BUILD ?? "build",
    "cli/kestrin-render",
);

// The tables the page is built from, made from the engine's C++ tables by scripts/build-web.sh.
export async function loadPageTables() {
    const tables = path.join(path.dirname(pageFile), "page_tables.mjs");
    if (!existsSync(tables)) throw new Error(`no tables at ${tables}: run scripts/build-web.sh`);
    return import(pathToFileURL(tables).href);
}

export function requireBuilds() {
    if (!existsSync(pageFile)) throw new Error(`no page at ${pageFile}: run scripts/build-web.sh`);
    if (!existsSync(renderer)) {
        throw new Error(`no kestrin-render at ${renderer}: build it, or set KESTRIN_BUILD_DIR`);
    }
}

// The BMP that kestrin-render writes for these fields ({Name: value}), as its bytes.
export function nativeBmp(fields = {}, { comparison = false } = {}) {
    const args = ["-o", "-"];
    if (comparison) args.push("--comparison");
    for (const [name, value] of Object.entries(fields)) args.push(`${name}=${value}`);
    return execFileSync(renderer, args, { maxBuffer: 1 << 22 });
}

// A 400 x 400 24-bit bottom-up BMP as top-down RGBA rows.
export function bmpToRgba(bmp) {
    const width = bmp.readInt32LE(18);
    const height = bmp.readInt32LE(22);
    const offset = bmp.readUInt32LE(10);
    const stride = Math.ceil((width * 3) / 4) * 4;
    const rgba = new Uint8Array(width * height * 4);
    for (let y = 0; y < height; y++) {
        const row = offset + (height - 1 - y) * stride;
        for (let x = 0; x < width; x++) {
            const at = (y * width + x) * 4;
            rgba[at] = bmp[row + 3 * x + 2];
            rgba[at + 1] = bmp[row + 3 * x + 1];
            rgba[at + 2] = bmp[row + 3 * x];
            rgba[at + 3] = 255;
        }
    }
    return { width, height, data: rgba };
}

export function nativePanel(fields, options) {
    return bmpToRgba(nativeBmp(fields, options));
}

// The first pixel where two RGBA rasters differ, or null.
export function firstDifference(actual, expected) {
    if (actual.width !== expected.width || actual.height !== expected.height) {
        return `size ${actual.width} x ${actual.height}, expected ${expected.width} x ${expected.height}`;
    }
    for (let i = 0; i < expected.data.length; i += 4) {
        for (let c = 0; c < 3; c++) {
            if (actual.data[i + c] !== expected.data[i + c]) {
                const pixel = i / 4;
                const x = pixel % expected.width;
                const y = Math.floor(pixel / expected.width);
                const show = (d) => `(${d[i]}, ${d[i + 1]}, ${d[i + 2]})`;
                return `pixel (${x}, ${y}) is ${show(actual.data)}, expected ${show(expected.data)}`;
            }
        }
    }
    return null;
}

// Chromium at a device scale factor; its downloads go to a fresh folder.
export async function startBrowser({ scaleFactor = 1, width = 1280, height = 900 } = {}) {
    const browser = await launchBrowser({ scaleFactor, width, height });
    const downloads = mkdtempSync(path.join(tmpdir(), "kestrin-downloads-"));
    const cdp = await browser.target().createCDPSession();
    await cdp.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads });
    return { browser, downloads };
}

// The page open from file:// in a new tab, drawn and ready; requests lists every address asked.
export async function openWindow(browser) {
    const page = await browser.newPage();
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    await page.goto(pathToFileURL(pageFile).href);
    await page.bringToFront();
    await page.waitForFunction(() => globalThis.kestrin6Page?.ready === true);
    const cdp = await page.createCDPSession();
    return { page, cdp, requests };
}

export async function openPage(options) {
    const { browser, downloads } = await startBrowser(options);
    return { browser, downloads, ...(await openWindow(browser)) };
}

// The downloaded file's bytes, once the browser has finished writing it. The polling timer does
// not hold the process: a download that never comes fails its test by the test's timeout, and
// the run still ends when the browser is closed.
export async function downloaded(folder, name, size) {
    const file = path.join(folder, name);
    for (;;) {
        if (existsSync(file) && statSync(file).size === size) return readFileSync(file);
        await new Promise((resolve) => setTimeout(resolve, 20).unref());
    }
}

// A panel's pixels as the canvas holds them.
export async function canvasPixels(page, id) {
    const data = await page.evaluate((canvasId) => {
        const canvas = document.getElementById(canvasId);
        const image = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height);
        return Array.from(image.data);
    }, id);
    return { width: 400, height: 400, data };
}

export function allWhite(raster) {
    return raster.data.every((value) => value === 255);
}

// The drawings of each panel run so far.
export function drawings(page) {
    return page.evaluate(() => ({ ...globalThis.kestrin6Page.drawings }));
}

export function activeId(page) {
    return page.evaluate(() => document.activeElement?.id ?? "");
}

export function errorBox(page) {
    return page.evaluate(() => {
        const box = document.getElementById("ErrorBox");
        return {
            open: box.open,
            caption: document.getElementById("ErrorBoxCaption").textContent,
            text: document.getElementById("ErrorBoxText").textContent,
        };
    });
}

// Replaces a field's whole text as a user would: click into it, select all, type.
export async function typeInto(page, id, text) {
    await page.focus(`#${id}`);
    await page.evaluate((fieldId) => document.getElementById(fieldId).select(), id);
    if (text === "") {
        await page.keyboard.press("Backspace");
    } else {
        await page.keyboard.type(text);
    }
}
