// The page's entry: build.mjs bundles in the engine under the name "kestrin6-engine" and the
// tables that page_tables made from the engine's C++ tables under "kestrin6-page-tables".
import createKestrin6 from "kestrin6-engine";
import * as tables from "kestrin6-page-tables";
import { pageLayout } from "./layout.mjs";
import { startWindow } from "./window.mjs";

startWindow(document, createKestrin6, pageLayout(tables)).catch((error) => {
    const notice = document.getElementById("StartFailure");
    notice.textContent = `Kestrin6 を開始できません: ${error?.message ?? error}`;
    notice.hidden = false;
});
