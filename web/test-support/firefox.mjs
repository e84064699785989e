// Starts Debian's Firefox ESR headless for the browser tests whose behaviour is the browser's own
// (leaving a page, a hidden tab), through puppeteer-core and WebDriver BiDi: no browser of its own
// is ever downloaded. The browser is found on PATH, or named by KESTRIN_FIREFOX.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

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

// A fresh browser with its own profile folder, removed again by close().
export async function launchFirefox({ width = 1280, height = 900 } = {}) {
    const profile = mkdtempSync(path.join(tmpdir(), "kestrin-firefox-"));
    const browser = await puppeteer.launch({
        browser: "firefox",
        executablePath: firefoxPath(),
        headless: true,
        userDataDir: profile,
        args: [`--width=${width}`, `--height=${height}`],
        defaultViewport: null,
    });
    const close = browser.close.bind(browser);
    browser.close = async () => {
        await close();
        rmSync(profile, { recursive: true, force: true });
    };
    return browser;
}
