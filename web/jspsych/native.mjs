// The native programs the jsPsych tests compare with, from the C++ build in KESTRIN_BUILD_DIR,
// else KESTRIN_NATIVE_BUILD (as scripts/test-web.sh sets it), else build/: kestrin-render for the panels' pixels, the session driver
// (kestrin-session's own code behind its real window, typing each trial's number) for the
// results file the lab would write, and kestrin-session --summary.
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import { existsSync, mkdtempSync, readFileSync, readdirSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const projectDir = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
export const buildDir = path.resolve(
    projectDir,
    process.env.KESTRIN_BUILD_DIR ?? process.env.KESTRIN_NATIVE_BUILD ?? "build",
);
export const distDir = path.resolve(projectDir, process.env.KESTRIN_WEB_DIST ?? "build-web/dist");
export const sessionFixtures = path.join(projectDir, "tests", "session", "fixtures");

function program(folder, name) {
    const file = path.join(buildDir, folder, name);
    if (!existsSync(file)) {
        throw new Error(`${file} is not built: cmake --build ${buildDir} --target ${name}`);
    }
    return file;
}

const renderProgram = program("cli", "kestrin-render");
const sessionProgram = program("session", "kestrin-session");
const driverProgram = program(path.join("tests", "session"), "session_driver");

export function temporaryFolder(prefix) {
    return mkdtempSync(path.join(tmpdir(), prefix));
}

// The 400 x 400 RGBA pixels of kestrin-render's BMP for the fields (a name -> value object).
export function renderedPanel(fields, { comparison = false } = {}) {
    const args = ["-o", "-", ...Object.entries(fields).map(([name, value]) => `${name}=${value}`)];
    if (comparison) args.unshift("--comparison");
    const bmp = execFileSync(renderProgram, args, { maxBuffer: 1 << 21 });
    const size = 400;
    const rowBytes = size * 3; // 24-bit rows, already a multiple of 4
    const rgba = new Uint8Array(size * size * 4);
    for (let y = 0; y < size; y++) {
        const row = 54 + (size - 1 - y) * rowBytes; // bottom-up
        for (let x = 0; x < size; x++) {
            const at = (y * size + x) * 4;
            rgba[at] = bmp[row + x * 3 + 2];
            rgba[at + 1] = bmp[row + x * 3 + 1];
            rgba[at + 2] = bmp[row + x * 3];
            rgba[at + 3] = 255;
        }
    }
    return rgba;
}

// Runs a whole lab session through the driver and returns its results file's path.
export function labSession(sessionArguments) {
    const folder = temporaryFolder("kestrin-lab-");
    const run = spawnSync(driverProgram, ["--", ...sessionArguments, "--results", folder], {
        env: { ...process.env, QT_QPA_PLATFORM: "offscreen" },
        encoding: "utf8",
    });
    if (run.status !== 0) throw new Error(`session_driver exited ${run.status}: ${run.stderr}`);
    const results = readdirSync(folder).filter((name) => /_\d{8}-\d{6}\.csv$/.test(name));
    if (results.length !== 1) throw new Error(`session_driver left ${results.join(", ") || "no results file"}`);
    return path.join(folder, results[0]);
}

// kestrin-render --set with these arguments.
export function renderSet(args) {
    execFileSync(renderProgram, ["--set", ...args, "--quiet"]);
}

// The field names in a results file's order, from a lab file's header: the columns between
// `condition` and `response`, found by their names, so that a field the table gains is one more.
export function resultsFieldNames() {
    const header = readText(path.join(sessionFixtures, "P1_20261216-100000.csv")).split("\n")[0].split(",");
    const first = header.indexOf("condition") + 1;
    const end = header.indexOf("response");
    assert.ok(first > 0 && end > first, `no field columns between condition and response in ${header.join(",")}`);
    return header.slice(first, end);
}

export function summary(files) {
    return spawnSync(sessionProgram, ["--summary", ...files], { encoding: "utf8" });
}

// A results file's rows as objects by header name (its cells hold no commas or quotes).
export function resultsRows(text) {
    const [header, ...lines] = text.trimEnd().split("\n");
    const names = header.split(",");
    return lines.map((line) => Object.fromEntries(line.split(",").map((cell, i) => [names[i], cell])));
}

export function readText(file) {
    return readFileSync(file, "utf8");
}

// Two results files with the same header and the same rows but for the times.
export function assertSameRows(onlineText, labText) {
    assert.equal(onlineText.split("\n")[0], labText.split("\n")[0]);
    const online = resultsRows(onlineText);
    const lab = resultsRows(labText);
    assert.equal(online.length, lab.length);
    for (const [index, row] of online.entries()) {
        const { time, rt_ms, ...rest } = row;
        const { time: labTime, rt_ms: labRt, ...labRest } = lab[index];
        assert.deepEqual(rest, labRest, `row ${index + 1}`);
    }
}
