// jsPsych as the example page has it: its browser build, loaded by a classic script before the
// page's module runs, defines the global jsPsychModule.
export const { initJsPsych, ParameterType } = globalThis.jsPsychModule;
