// Starts Debian's Chromium headless for the browser tests, through puppeteer-core (no browser of
// its own is ever downloaded). The browser is found on PATH, or named by KESTRIN_CHROMIUM.
// scaleFactor is passed as --force-device-scale-factor: a real display's ratio, which puppeteer's
// emulated deviceScaleFactor is not (that one resamples the page's pixels).
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

// close() also removes the browser's own profile folder.
function removingProfileOnClose(browser, profile) {
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}

export function chromiumPath() {
    if (process.env.KESTRIN_CHROMIUM) return process.env.KESTRIN_CHROMIUM;
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not on PATH: try the next name
        }
    }
    throw new Error("no Chromium found on PATH; set KESTRIN_CHROMIUM to its path");
}

// A fresh browser with its own profile folder, removed again by close(); args are more flags.
export async function launchBrowser({ scaleFactor = 1, width = 1280, height = 900, args: more = [] } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "kestrin-chromium-"));
    const args = [
        "--headless=new",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--hide-scrollbars",
        `--force-device-scale-factor=${scaleFactor}`,
        `--window-size=${width},${height}`,
        `--user-data-dir=${profile}`,
        ...more,
    ];
    // Chromium refuses to start as root with its sandbox; users are not root.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const browser = await puppeteer.launch({
        executablePath: chromiumPath(),
        headless: true,
        args,
        defaultViewport: null,
    });
    return removingProfileOnClose(browser, profile);
}

// Debian's Firefox ESR headless, through puppeteer-core's WebDriver BiDi, for what is the
// browser's own behaviour; scaleFactor is its layout.css.devPixelsPerPx. The browser is found on
// PATH, or named by KESTRIN_FIREFOX.
export function firefoxPath() {
    if (process.env.KESTRIN_FIREFOX) return process.env.KESTRIN_FIREFOX;
    for (const name of ["firefox-esr", "firefox"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
        } catch {
            // not on PATH: try the next name
        }
    }
    throw new Error("no Firefox found on PATH; set KESTRIN_FIREFOX to its path");
}

export async function launchFirefox({ scaleFactor = 1, width = 1280, height = 900 } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "kestrin-firefox-"));
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: firefoxPath(),
        headless: true,
        userDataDir: profile,
        args: [`--width=${width}`, `--height=${height}`],
        extraPrefsFirefox: { "layout.css.devPixelsPerPx": String(scaleFactor) },
        defaultViewport: null,
    });
    return removingProfileOnClose(browser, profile);
}
