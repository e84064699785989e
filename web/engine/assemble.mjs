// Makes kestrin6.mjs: emscripten's module factory, no longer exported itself, followed by the
// API of kestrin6_api.js, which exports createKestrin6 as the default and by name.
// Usage: node assemble.mjs ENGINE.mjs API.js OUTPUT.mjs
import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import path from "node:path";

const [enginePath, apiPath, outputPath] = process.argv.slice(2);
if (!outputPath) {
    console.error("usage: node assemble.mjs ENGINE.mjs API.js OUTPUT.mjs");
    process.exit(2);
}
const engine = readFileSync(enginePath, "utf8");
const factoryExport = "export default createKestrin6Engine;";
const at = engine.lastIndexOf(factoryExport);
if (at < 0 || engine.indexOf(factoryExport) !== at || engine.slice(at + factoryExport.length).trim()) {
    console.error(`${enginePath}: does not end with the one line '${factoryExport}'`);
    process.exit(1);
}
const api = readFileSync(apiPath, "utf8");
mkdirSync(path.dirname(outputPath), { recursive: true });
writeFileSync(outputPath, engine.slice(0, at) + "\n" + api);
