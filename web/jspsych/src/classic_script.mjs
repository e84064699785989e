// jspsych-kestrin6.js, for pages that load jsPsych and its plugins with <script> tags: defines
// the global jsPsychKestrin6, the trial plugin, as jsPsych's own plugins define theirs. The
// engine loads in the background; jsPsychKestrin6.ready resolves to
// { kestrin6Timeline, kestrin6ResultsCsv } once it is made, and the two are also
// jsPsychKestrin6's own functions from then on.
import { engine, engineReady } from "./engine.mjs";
import KestrinEstimatePlugin from "./plugin.mjs";
import { kestrin6ResultsCsv } from "./results.mjs";
import { kestrin6Timeline } from "./timeline.mjs";

function once(name, run) {
    return (...args) => {
        if (engine === null) throw new Error(`jsPsychKestrin6.${name}: the engine is still loading; wait for jsPsychKestrin6.ready`);
        return run(...args);
    };
}

KestrinEstimatePlugin.kestrin6Timeline = once("kestrin6Timeline", kestrin6Timeline);
KestrinEstimatePlugin.kestrin6ResultsCsv = once("kestrin6ResultsCsv", kestrin6ResultsCsv);
KestrinEstimatePlugin.ready = engineReady.then(() => ({ kestrin6Timeline, kestrin6ResultsCsv }));
globalThis.jsPsychKestrin6 = KestrinEstimatePlugin;
