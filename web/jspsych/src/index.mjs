// jspsych-kestrin6.mjs: the trial plugin (the default export), the session's timeline and its
// results file.
export { default } from "./plugin.mjs";
export { kestrin6Timeline } from "./timeline.mjs";
export { kestrin6ResultsCsv } from "./results.mjs";
