// A study page as the README builds one with <script> tags, for the browser tests: jsPsych's
// browser build, then jspsych-kestrin6.js, then the study's script, in a folder of their own
// opened from file://.
import { copyFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { pathToFileURL } from "node:url";

import { distDir, temporaryFolder } from "./native.mjs";

let studyFolder;

// The file:// address of the page NAME.html running script (which finds window.rows and
// window.finished empty).
export function studyPage(name, script) {
    studyFolder ??= (() => {
        const folder = temporaryFolder("kestrin-study-");
        copyFileSync(path.join(distDir, "examples", "jspsych", "jspsych.js"), path.join(folder, "jspsych.js"));
        copyFileSync(path.join(distDir, "examples", "jspsych", "jspsych.css"), path.join(folder, "jspsych.css"));
        copyFileSync(path.join(distDir, "jspsych-kestrin6.js"), path.join(folder, "jspsych-kestrin6.js"));
        return folder;
    })();
    const file = path.join(studyFolder, `${name}.html`);
    writeFileSync(
        file,
        `<!doctype html>\n<html><head><meta charset="utf-8"><link rel="stylesheet" href="jspsych.css">\n` +
            `<script src="jspsych.js"></script>\n<script src="jspsych-kestrin6.js"></script>\n</head><body>\n` +
            `<script>\nwindow.rows = []; window.finished = [];\n${script}\n</script>\n</body></html>\n`,
    );
    return pathToFileURL(file).href;
}
