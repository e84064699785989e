// The one engine instance every part of the plugin uses: the same C++ rules as kestrin-session,
// compiled to WebAssembly. Made once when the module loads, so that the timeline and the trials
// can use it without waiting.
import createKestrin6 from "kestrin6-engine";

export const engine = await createKestrin6();
