// Builds the jsPsych front end into DIST (default build-web/dist), beside the engine's
// kestrin6.mjs and the tables page_tables.mjs (the field names), which it bundles:
//   DIST/jspsych-kestrin6.mjs     the plugin (default export), kestrin6Timeline and
//                                 kestrin6ResultsCsv; jsPsych stays an import of the user's
//   DIST/jspsych-kestrin6.js      the same for a classic <script> after jsPsych's own browser
//                                 build: the global jsPsychKestrin6, without top-level await
//   DIST/examples/session.html    a whole online session that opens from file:// with no
//                                 network: its script inlined, jsPsych and its CSS copied beside
//
//   node web/jspsych/build.mjs [DIST]
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

import * as esbuild from "esbuild";

const here = path.dirname(fileURLToPath(import.meta.url));
const web = path.dirname(here);
const dist = path.resolve(process.argv[2] ?? path.join(web, "..", "build-web", "dist"));
const engineModule = path.join(dist, "kestrin6.mjs");
const tablesModule = path.join(dist, "page_tables.mjs");
const jspsychPackage = path.join(web, "node_modules", "jspsych");

// The engine's module carries code for node that a page never runs; its imports of node's own
// modules stay imports rather than being bundled.
const nodeBuiltins = ["module", "fs", "path", "url", "crypto", "worker_threads", "node:*"];

const common = {
    bundle: true,
    format: "esm",
    // Top-level await: the engine is made once when the module loads.
    target: "es2022",
    platform: "browser",
    alias: { "kestrin6-engine": engineModule, "kestrin6-page-tables": tablesModule },
    external: nodeBuiltins,
    logLevel: "warning",
    legalComments: "none",
};

await esbuild.build({
    ...common,
    entryPoints: [path.join(here, "src", "index.mjs")],
    outfile: path.join(dist, "jspsych-kestrin6.mjs"),
    external: [...nodeBuiltins, "jspsych"],
});

// A classic script takes jsPsych from the global its browser build defines.
const jspsychGlobal = path.join(here, "example", "jspsych_global.mjs");
await esbuild.build({
    ...common,
    format: "iife",
    entryPoints: [path.join(here, "src", "classic_script.mjs")],
    outfile: path.join(dist, "jspsych-kestrin6.js"),
    alias: { ...common.alias, jspsych: jspsychGlobal },
    // The engine's module names its own URL only to find files beside it, which it has inlined.
    logOverride: { "empty-import-meta": "silent" },
});

// The example's page loads jsPsych's own browser build as a classic script (which a file://
// page may do), so its script takes jsPsych from that global.
const example = await esbuild.build({
    ...common,
    entryPoints: [path.join(here, "example", "session.mjs")],
    alias: { ...common.alias, jspsych: jspsychGlobal },
    write: false,
    minify: true,
});
const script = example.outputFiles[0].text;
// An inline script ends at the first "</script"; inside JavaScript "<\/" means the same text.
const inlineScript = script.replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
const template = readFileSync(path.join(here, "example", "session.html"), "utf8");
const [before, after] = template.split("<!-- SESSION SCRIPT -->");
if (after === undefined) throw new Error("session.html has no <!-- SESSION SCRIPT --> mark");

const examples = path.join(dist, "examples");
mkdirSync(path.join(examples, "jspsych"), { recursive: true });
copyFileSync(path.join(jspsychPackage, "dist", "index.browser.min.js"), path.join(examples, "jspsych", "jspsych.js"));
copyFileSync(path.join(jspsychPackage, "css", "jspsych.css"), path.join(examples, "jspsych", "jspsych.css"));
writeFileSync(path.join(examples, "session.html"), `${before}<script type="module">\n${inlineScript}</script>${after}`);
