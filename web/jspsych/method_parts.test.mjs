// Every method of the engine's method table has what the plugin needs of it, from the built
// jspsych-kestrin6.mjs: a response part (kestrin6Timeline takes the method), its results columns
// declared in the plugin's data with their types, and its name in the plugin's description of
// the method parameter. The plugin is defined before the engine is made (the classic-script
// build), so these are written by hand, and a new method's row names here what it still lacks.
import assert from "node:assert/strict";
import { copyFileSync, mkdirSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";
import { fileURLToPath, pathToFileURL } from "node:url";

// The built web module only: these need none of the native programs.
const here = path.dirname(fileURLToPath(import.meta.url));
const distDir = path.resolve(here, "..", "..", process.env.KESTRIN_WEB_DIST ?? "build-web/dist");
const cache = path.join(here, "..", "node_modules", ".cache", "kestrin-jspsych-methods");
mkdirSync(cache, { recursive: true });
copyFileSync(path.join(distDir, "jspsych-kestrin6.mjs"), path.join(cache, "jspsych-kestrin6.mjs"));
// jsPsych sets a global of the page's window when it loads; node has none.
globalThis.window ??= globalThis;
const { ParameterType } = await import("jspsych");
const { default: KestrinEstimatePlugin, kestrin6Timeline } = await import(
    pathToFileURL(path.join(cache, "jspsych-kestrin6.mjs"))
);
const { default: createKestrin6 } = await import(pathToFileURL(path.join(distDir, "kestrin6.mjs")));
const engine = await createKestrin6();

const columnTypes = { integer: ParameterType.INT, text: ParameterType.STRING };

test("every method of the table has its response part in the plugin", () => {
    for (const { name } of engine.methods) {
        assert.doesNotThrow(
            () => kestrin6Timeline({ participant: "P1", method: name, storage: null }),
            `the method '${name}' has no response part in web/jspsych/src/response_parts.mjs`,
        );
    }
});

test("the plugin's data declare every method's columns with their types", () => {
    const { data } = KestrinEstimatePlugin.info;
    for (const method of engine.methods) {
        for (const column of method.columns) {
            assert.equal(
                data[column.name]?.type,
                columnTypes[column.type],
                `${method.name}'s column ${column.name} (${column.type}) in the plugin's data (web/jspsych/src/plugin.mjs)`,
            );
        }
    }
});

test("the plugin's description of its method parameter names every method", () => {
    const { description } = KestrinEstimatePlugin.info.parameters.method;
    for (const { name } of engine.methods) {
        assert.match(description, new RegExp(`\\b${name}\\b`), `the method parameter's description lacks ${name}`);
    }
});
