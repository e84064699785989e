// The names the page derives: the error box's title from the page's file name, the download's
// name from the typed path, and the error text's closing point.
import assert from "node:assert/strict";
import { test } from "node:test";
import { applicationTitle, downloadName, errorReportText } from "./names.mjs";

test("the title is the file name up to its first dot, lower case after the first letter", () => {
    for (const [path, title] of [
        ["/home/lab/Kestrin6.html", "Kestrin6"],
        ["/C:/Users/lab/KESTRIN6.HTML", "Kestrin6"],
        ["/files/kestrin6.v2.html", "kestrin6"],
        ["C:\\stimuli\\Ärger.html", "Ärger"],
        ["/", "Kestrin6"],
        ["", "Kestrin6"],
    ]) {
        assert.equal(applicationTitle(path), title, path);
    }
});

test("the download is named after the path's last part, with no extension added", () => {
    for (const [path, name] of [
        ["c:\\stimulus.bmp", "stimulus.bmp"],
        ["stimulus.bmp", "stimulus.bmp"],
        ["/tmp/a/b", "b"],
        ["d:\\runs/2026\\x.bmp", "x.bmp"],
        ["c:x.bmp", "x.bmp"],
        ["", ""],
        ["c:\\images\\", ""],
        ["..", ""],
    ]) {
        assert.equal(downloadName(path), name, path);
    }
});

test("the error text gets one point after a character coded above it", () => {
    for (const [message, text] of [
        ["'abc' は整数ではありません", "'abc' は整数ではありません."],
        ["ends in a point.", "ends in a point."],
        ["ends in a blank ", "ends in a blank "],
        ["ends in a comma,", "ends in a comma,"],
        ["ends in a slash/", "ends in a slash/."],
        ["", ""],
    ]) {
        assert.equal(errorReportText(message), text, message);
    }
});
