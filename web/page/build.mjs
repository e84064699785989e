// Bundles the window page into one self-contained file: `node web/page/build.mjs DIST` reads the
// engine DIST/kestrin6.mjs and the tables DIST/page_tables.mjs (which scripts/build-web.sh makes
// from the engine's C++ tables) and writes DIST/Kestrin6.html with the page's script, its styles,
// the engine (its WebAssembly inlined in it) and the icon, so that the file opens from file://
// with no server and no network. Browsers refuse module imports from a file:// page, hence one
// classic inline script.
import { readFileSync, writeFileSync, existsSync } from "node:fs";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";
import { build } from "esbuild";
import { pageLayout } from "./layout.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const repository = path.resolve(here, "../..");

const dist = process.argv[2];
if (!dist) {
    console.error("usage: node web/page/build.mjs DIST_FOLDER (holding kestrin6.mjs)");
    process.exit(2);
}
const engine = path.resolve(dist, "kestrin6.mjs");
if (!existsSync(engine)) {
    console.error(`build.mjs: no engine at ${engine}: build it first (scripts/build-web.sh)`);
    process.exit(1);
}
const tables = path.resolve(dist, "page_tables.mjs");
if (!existsSync(tables)) {
    console.error(`build.mjs: no tables at ${tables}: make them first (scripts/build-web.sh)`);
    process.exit(1);
}
// A field of the table that the layout has no place for stops the build, not the page.
try {
    pageLayout(await import(pathToFileURL(tables).href));
} catch (error) {
    console.error(`build.mjs: ${error.message}`);
    process.exit(1);
}

// The engine's node-only branches name node's modules; in the page they never run.
const nodeModules = ["fs", "path", "crypto", "url", "module", "worker_threads", "os", "util"];
const bundled = await build({
    entryPoints: [path.join(here, "main.mjs")],
    bundle: true,
    write: false,
    format: "iife",
    platform: "browser",
    target: ["chrome100", "firefox100", "safari16"],
    alias: { "kestrin6-engine": engine, "kestrin6-page-tables": tables },
    external: [...nodeModules, ...nodeModules.map((name) => `node:${name}`)],
    legalComments: "none",
    logLevel: "warning",
    // The engine looks for its own address only to find a separate .wasm file; it has none.
    logOverride: { "empty-import-meta": "silent" },
});
const script = bundled.outputFiles[0].text;
const style = readFileSync(path.join(here, "style.css"), "utf8");
const icon = readFileSync(path.join(repository, "ui/icons/kestrin6.png")).toString("base64");

// An inline script ends at the first "</script": the bundle's texts must not hold one.
const safeScript = script.replace(/<\/(script)/gi, "<\\/$1").replace(/<!--/g, "<\\!--");
const html = readFileSync(path.join(here, "page.html"), "utf8")
    .replace("<!--ICON-->", () => `<link rel="icon" type="image/png" href="data:image/png;base64,${icon}">`)
    .replace("/*STYLE*/", () => style)
    .replace("/*SCRIPT*/", () => safeScript);
const output = path.resolve(dist, "Kestrin6.html");
writeFileSync(output, html);
console.log(`wrote ${path.relative(process.cwd(), output)} (${html.length} characters)`);
