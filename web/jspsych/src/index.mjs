// jspsych-kestrin6.mjs: the trial plugin (the default export), the session's timeline and its
// results file, usable as soon as the module is imported.
import { engineReady } from "./engine.mjs";

await engineReady;

export { default } from "./plugin.mjs";
export { kestrin6Timeline } from "./timeline.mjs";
export { kestrin6ResultsCsv } from "./results.mjs";
