// The page's entry: the engine is bundled in by build.mjs under the name "kestrin6-engine".
import createKestrin6 from "kestrin6-engine";
import { startWindow } from "./window.mjs";

startWindow(document, createKestrin6).catch((error) => {
    const notice = document.getElementById("StartFailure");
    notice.textContent = `Kestrin6 を開始できません: ${error?.message ?? error}`;
    notice.hidden = false;
});
