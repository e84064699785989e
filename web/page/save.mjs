// The save button's file: the engine's BMP of the fields that drew the test panel, downloaded
// under the name the path typed into the save field ends in (a page cannot choose the folder).
import { downloadName } from "./names.mjs";

export function saveTestPanel(document, engine, path, fields) {
    const name = downloadName(path);
    if (name === "") throw new Error(`ファイル ${path} を作成できません`);
    const bytes = engine.bmp(fields, { comparison: false });
    const url = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    const link = document.createElement("a");
    link.href = url;
    link.download = name;
    link.hidden = true;
    document.body.append(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(url), 60_000);
}
