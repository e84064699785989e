// The one engine instance every part of the plugin uses: the same C++ rules as kestrin-session,
// compiled to WebAssembly. Made once when the module loads; `engine` is set when `engineReady`
// resolves, which the ES module awaits before it exports anything and the classic-script build
// hands to its page.
import createKestrin6 from "kestrin6-engine";

export let engine = null;

export const engineReady = createKestrin6().then((made) => {
    engine = made;
    return made;
});
