// The native engine's answers, from the helper program tests/web/native_reference.cpp built with
// the C++ tests, and the web engine to compare them with. The native build is KESTRIN_NATIVE_BUILD,
// else build/ at the top of the source tree; the module is KESTRIN_WEB_DIST/kestrin6.mjs, else
// build-web/dist/kestrin6.mjs.
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

export const nativeBuild = path.resolve(root, process.env.KESTRIN_NATIVE_BUILD || "build");
export const webDist = path.resolve(root, process.env.KESTRIN_WEB_DIST || "build-web/dist");

export async function loadEngine() {
    const { createKestrin6 } = await import(pathToFileURL(path.join(webDist, "kestrin6.mjs")).href);
    return createKestrin6();
}

const referencePath = path.join(nativeBuild, "tests/web/kestrin_native_reference");

// A request's text: "x" and the hex of its UTF-8 bytes.
export const hex = (text) => "x" + Buffer.from(text, "utf8").toString("hex");
export const unhex = (digits) => Buffer.from(digits, "hex").toString("utf8");

// One answer line for each request line, from one run of the helper.
export function askNative(requests) {
    if (!existsSync(referencePath)) {
        throw new Error(
            `${referencePath} is missing: build the C++ tests (cmake --build build --target kestrin_native_reference) or set KESTRIN_NATIVE_BUILD`,
        );
    }
    const output = execFileSync(referencePath, {
        input: requests.map((r) => r + "\n").join(""),
        encoding: "utf8",
        maxBuffer: 1 << 28,
    });
    const answers = output.split("\n");
    answers.pop();
    if (answers.length !== requests.length) {
        throw new Error(`the helper answered ${answers.length} of ${requests.length} requests`);
    }
    return answers;
}

// A small seeded generator (mulberry32), so that every run draws the same table.
export function seededRandom(seed) {
    let state = seed >>> 0;
    const next = () => {
        state = (state + 0x6d2b79f5) >>> 0;
        let t = state;
        t = Math.imul(t ^ (t >>> 15), t | 1);
        t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
    next.pick = (items) => items[Math.floor(next() * items.length)];
    next.integer = (low, high) => low + Math.floor(next() * (high - low + 1));
    return next;
}
