// The window page driven as a user drives it, in Chromium from file://: its controls and
// defaults, the tab sequence, the redraw rules, the spin boxes, the error box, the keys and the
// save's download, each checked against kestrin-render's pixels and bytes where pixels matter.
import assert from "node:assert/strict";
import { after, before, beforeEach, afterEach, describe, test } from "node:test";
import { BUTTONS, PANELS, PATH_FIELD, pageLayout } from "./layout.mjs";
import {
    activeId,
    allWhite,
    canvasPixels,
    downloaded,
    drawings,
    errorBox,
    firstDifference,
    loadPageTables,
    nativeBmp,
    nativePanel,
    openWindow,
    requireBuilds,
    startBrowser,
    typeInto,
} from "./test_helpers.mjs";

const TIMEOUT = { timeout: 120_000 };

let browser;
let downloads;
let tables;
let page;
let requests;

before(async () => {
    requireBuilds();
    tables = await loadPageTables();
    ({ browser, downloads } = await startBrowser());
}, TIMEOUT);
after(async () => {
    await browser?.close();
});
beforeEach(async () => {
    ({ page, requests } = await openWindow(browser));
    await page.evaluate(() => {
        globalThis.beeps = 0;
        addEventListener("kestrin-beep", () => {
            globalThis.beeps += 1;
        });
    });
});
afterEach(async () => {
    if (!page.isClosed()) await page.close();
});

async function assertPanel(id, fields, options) {
    assert.equal(firstDifference(await canvasPixels(page, id), nativePanel(fields, options)), null, id);
}

const beeps = () => page.evaluate(() => globalThis.beeps);

// The window has ended: the page has closed, or it says that it can be closed.
async function assertClosed() {
    if (page.isClosed()) return;
    await page.waitForFunction(() => !document.getElementById("ClosedNotice").hidden);
    assert.equal(await page.evaluate(() => document.getElementById("Form1").hidden), true);
}

async function stillOpen() {
    return !page.isClosed() && (await page.evaluate(() => !document.getElementById("Form1").hidden));
}

describe("start-up", () => {
    test("every control at its layout place with its default, both panels drawn, focus on BitBtn1", TIMEOUT, async () => {
        const shown = await page.evaluate(() => {
            const place = (id) => {
                const rect = document.getElementById(id).getBoundingClientRect();
                return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
            };
            const ids = [...document.querySelectorAll("#Form1 [id]")].map((e) => e.id);
            return {
                title: document.title,
                form: place("Form1"),
                places: Object.fromEntries(ids.map((id) => [id, place(id)])),
                texts: Object.fromEntries(ids.map((id) => {
                    const element = document.getElementById(id);
                    return [id, element.tagName === "INPUT" ? element.value : element.textContent];
                })),
                checked: [...document.querySelectorAll("#RadioGroup1 input")].map((r) => r.checked),
                items: [...document.querySelectorAll("#RadioGroup1 label")].map((l) => l.textContent),
                groupTitle: document.querySelector("#RadioGroup1").textContent.trim(),
            };
        });
        assert.equal(shown.title, "基礎実験・Kestrin錯視の測定（マグニチュード推定法（量的見積り））");
        assert.deepEqual(shown.form, { left: 0, top: 0, width: 1008, height: 698 });
        const layout = pageLayout(tables);
        // Every field of the table has its control, holding the table's default.
        assert.deepEqual(layout.fields.map(({ field }) => field.name).sort(),
            tables.FIELDS.map(({ name }) => name).sort());
        for (const { id, left, top, width, height, field } of layout.fields) {
            if (field.reading === "EditBox") {
                assert.deepEqual(shown.places[id], { left, top, width: 57, height: 27 }, id);
                assert.equal(shown.texts[id], String(field.defaultValue), id);
            } else if (field.reading === "SpinBox") {
                assert.deepEqual(shown.places[id], { left, top, width: 73, height: 29 }, id);
                assert.equal(shown.texts[id], String(field.defaultValue), id);
            } else {
                assert.deepEqual(shown.places[id], { left, top, width, height }, id);
                assert.equal(shown.groupTitle.startsWith(field.label), true);
                assert.deepEqual(shown.items, tables.FIGURE_KINDS.map(({ caption }) => caption));
                assert.deepEqual(shown.checked, tables.FIGURE_KINDS.map(({ kind }) => kind === field.defaultValue));
            }
        }
        assert.deepEqual(shown.places.Edit3, { left: PATH_FIELD.left, top: PATH_FIELD.top, width: 193, height: 27 });
        assert.equal(shown.texts.Edit3, PATH_FIELD.text);
        for (const [id, { left, top, width, height }] of Object.entries(BUTTONS)) {
            assert.deepEqual(shown.places[id], { left, top, width, height }, id);
        }
        for (const { id, left, top, caption } of layout.labels) {
            assert.equal(shown.places[id].left, left, id);
            assert.equal(shown.places[id].top, top, id);
            assert.equal(shown.texts[id], caption, id);
        }
        for (const { id, left, top } of PANELS) {
            // A 400 x 400 CSS pixel canvas at ratio 1, on its place.
            assert.deepEqual(shown.places[id], { left, top, width: 400, height: 400 }, id);
        }
        assert.equal(shown.texts.BitBtn1.trim(), "閉じる(C)");
        assert.equal(shown.texts.Button1, "図形描画");
        assert.equal(shown.texts.Button3, "テスト刺激を保存");
        assert.equal(shown.texts.Edit3, "c:\\stimulus.bmp");
        assert.equal(shown.texts.Label7, "比較刺激の長さを100とした時のテスト刺激の");
        assert.equal(await activeId(page), "BitBtn1");
        assert.deepEqual(await drawings(page), { test: 1, comparison: 1 });
        await assertPanel("Image1", {});
        await assertPanel("Image2", {}, { comparison: true });
    });

    test("a drawing gives the engine every field of the table", TIMEOUT, async () => {
        const given = await page.evaluate(() => Object.keys(globalThis.kestrin6Page.fields()).sort());
        assert.deepEqual(given, tables.FIELDS.map(({ name }) => name).sort());
    });

    test("the page asks for nothing but its own file", TIMEOUT, async () => {
        const foreign = requests.filter((url) => !url.startsWith("file://") && !url.startsWith("data:"));
        assert.deepEqual(foreign, []);
        assert.equal(requests.filter((url) => url.startsWith("file://")).length, 1);
    });
});

describe("focus and keys", () => {
    const SEQUENCE = ["Button1", "Edit1", "Edit2", "Edit5", "Edit6", "Edit7", "Edit8", "Edit9",
        "Edit10", "Edit11", "RadioGroup1Item0", "Edit12", "SpinEdit1", "SpinEdit2", "Button3",
        "Edit3", "BitBtn1"];

    test("Tab and Shift+Tab follow the window's sequence round and round", TIMEOUT, async () => {
        const forwards = [];
        for (let i = 0; i < SEQUENCE.length; i++) {
            await page.keyboard.press("Tab");
            forwards.push(await activeId(page));
        }
        assert.deepEqual(forwards, SEQUENCE);
        const backwards = [];
        for (let i = 0; i < SEQUENCE.length; i++) {
            await page.keyboard.down("Shift");
            await page.keyboard.press("Tab");
            await page.keyboard.up("Shift");
            backwards.push(await activeId(page));
        }
        assert.deepEqual(backwards, ["Edit3", ...SEQUENCE.slice(0, -2).reverse(), "BitBtn1"]);
    });

    test("Tab enters a field with its whole text selected and the radio group at its checked item", TIMEOUT, async () => {
        await page.keyboard.press("Tab");
        await page.keyboard.press("Tab");
        assert.deepEqual(
            await page.evaluate(() => {
                const edit = document.activeElement;
                return [edit.id, edit.selectionStart, edit.selectionEnd];
            }),
            ["Edit1", 0, 3],
        );
        await page.click("#RadioGroup1Item2");
        await page.focus("#Edit11");
        await page.keyboard.press("Tab");
        assert.equal(await activeId(page), "RadioGroup1Item2");
        await page.keyboard.press("Tab");
        assert.equal(await activeId(page), "Edit12");
    });

    test("Enter and Escape in fields and on Button1", TIMEOUT, async () => {
        await page.focus("#Edit1");
        await page.keyboard.press("Enter");
        await page.keyboard.press("Escape");
        assert.deepEqual(await drawings(page), { test: 1, comparison: 1 });
        await page.focus("#Button1");
        await page.keyboard.press("Escape");
        assert.deepEqual(await drawings(page), { test: 1, comparison: 1 });
        await page.keyboard.press("Enter");
        assert.deepEqual(await drawings(page), { test: 2, comparison: 2 });
        assert.equal(await errorBox(page).then((box) => box.open), false);
    });

    for (const [name, act] of [
        ["C on BitBtn1, focused at start", async () => page.keyboard.press("c")],
        ["Enter on BitBtn1", async () => page.keyboard.press("Enter")],
        ["a click on BitBtn1", async () => page.click("#BitBtn1")],
        ["C on a radio item", async () => {
            await page.focus("#RadioGroup1Item0");
            await page.keyboard.press("C");
        }],
        ["Alt+C in a text field", async () => {
            await page.focus("#Edit1");
            await page.keyboard.down("Alt");
            await page.keyboard.press("c");
            await page.keyboard.up("Alt");
        }],
    ]) {
        test(`${name} closes the window`, TIMEOUT, async () => {
            await act();
            await assertClosed();
        });
    }

    test("C in a text field is typed, in a spin box refused with a beep", TIMEOUT, async () => {
        await typeInto(page, "Edit1", "1c");
        assert.equal(await page.$eval("#Edit1", (e) => e.value), "1c");
        await page.focus("#SpinEdit1");
        await page.keyboard.press("c");
        assert.equal(await page.$eval("#SpinEdit1", (e) => e.value), "150");
        assert.equal(await beeps(), 1);
        assert.equal(await stillOpen(), true);
    });
});

describe("redraw rules", () => {
    test("each change of Edit6 draws both panels; typing 128 draws three times", TIMEOUT, async () => {
        await typeInto(page, "Edit2", "9");
        assert.deepEqual(await drawings(page), { test: 1, comparison: 1 });
        await typeInto(page, "Edit6", "128");
        assert.deepEqual(await drawings(page), { test: 4, comparison: 4 });
        await assertPanel("Image1", { ShaftWidth: 9, InnerGrey: 128 });
        await assertPanel("Image2", { InnerGrey: 128 }, { comparison: true });
    });

    test("Edit1 alone changes nothing until Button1 draws", TIMEOUT, async () => {
        await typeInto(page, "Edit1", "200");
        await typeInto(page, "Edit5", "128");
        assert.deepEqual(await drawings(page), { test: 1, comparison: 1 });
        await assertPanel("Image1", {});
        await page.click("#Button1");
        await assertPanel("Image1", { ShaftLength: 200, FrameGrey: 128 });
        await assertPanel("Image2", { FrameGrey: 128 }, { comparison: true });
    });

    test("the figure kind: a new item redraws, the checked one does not; arrows move round the group", TIMEOUT, async () => {
        await page.click("#RadioGroup1Item0");
        assert.deepEqual(await drawings(page), { test: 1, comparison: 1 });
        await page.click("#RadioGroup1Item2");
        await assertPanel("Image1", { FigureKind: 2 });
        assert.deepEqual(await drawings(page), { test: 2, comparison: 2 });
        for (const [key, checked] of [["ArrowDown", 3], ["ArrowRight", 0], ["ArrowUp", 3], ["ArrowLeft", 2]]) {
            await page.keyboard.press(key);
            assert.equal(await activeId(page), `RadioGroup1Item${checked}`, key);
            await assertPanel("Image1", { FigureKind: checked });
        }
        assert.deepEqual(await drawings(page), { test: 6, comparison: 6 });
    });
});

describe("spin boxes", () => {
    const value = (id) => page.$eval(`#${id}`, (e) => e.value);

    test("Up and Down keys and the wheel step the value and draw the comparison only", TIMEOUT, async () => {
        await page.focus("#SpinEdit1");
        await page.keyboard.press("ArrowUp");
        assert.equal(await value("SpinEdit1"), "151");
        await assertPanel("Image2", { ComparisonLength: 151 }, { comparison: true });
        await page.keyboard.press("ArrowDown");
        await page.keyboard.press("ArrowDown");
        assert.equal(await value("SpinEdit1"), "149");
        const box = await page.$("#SpinEdit2");
        await page.focus("#SpinEdit2");
        const rect = await box.boundingBox();
        await page.mouse.move(rect.x + 10, rect.y + 10);
        await page.mouse.wheel({ deltaY: -100 });
        await page.waitForFunction(() => document.getElementById("SpinEdit2").value === "2");
        await page.mouse.wheel({ deltaY: 100 });
        await page.mouse.wheel({ deltaY: 100 });
        await page.waitForFunction(() => document.getElementById("SpinEdit2").value === "0");
        await page.keyboard.press("ArrowDown");
        assert.equal(await value("SpinEdit2"), "-1");
        await assertPanel("Image2", { ComparisonLength: 149, ComparisonHeight: -1 }, { comparison: true });
        assert.deepEqual(await drawings(page), { test: 1, comparison: 8 });
    });

    test("steps wrap at 32 bits; a text that does not convert reads as 0", TIMEOUT, async () => {
        await typeInto(page, "SpinEdit1", "2147483647");
        await page.keyboard.press("ArrowUp");
        assert.equal(await value("SpinEdit1"), "-2147483648");
        await page.keyboard.press("ArrowDown");
        assert.equal(await value("SpinEdit1"), "2147483647");
        await typeInto(page, "SpinEdit1", "1-2");
        assert.equal(await value("SpinEdit1"), "1-2");
        await assertPanel("Image2", { ComparisonLength: 0 }, { comparison: true });
        await page.keyboard.press("ArrowDown");
        assert.equal(await value("SpinEdit1"), "-1");
        assert.equal((await errorBox(page)).open, false);
    });

    test("letters and Enter are refused with a beep; digits, signs and the point are typed", TIMEOUT, async () => {
        await page.focus("#SpinEdit2");
        await page.keyboard.press("End");
        const before = await drawings(page);
        for (const key of ["a", "Enter", " ", "x"]) await page.keyboard.press(key);
        assert.equal(await value("SpinEdit2"), "1");
        assert.equal(await beeps(), 4);
        assert.deepEqual(await drawings(page), before);
        await page.keyboard.type("+-.5");
        assert.equal(await value("SpinEdit2"), "1+-.5");
        assert.equal(await beeps(), 4);
        await page.keyboard.press("Backspace");
        assert.equal(await value("SpinEdit2"), "1+-.");
    });

    test("a click on an arrow takes the focus and steps once; held, it repeats until released", TIMEOUT, async () => {
        const arrow = await (await page.$("#SpinEdit1Up")).boundingBox();
        const x = arrow.x + arrow.width / 2;
        const y = arrow.y + arrow.height / 2;
        await page.mouse.move(x, y);
        // Press and release sent together, well inside the first repeat's 400 ms.
        await Promise.all([page.mouse.down(), page.mouse.up()]);
        assert.equal(await value("SpinEdit1"), "151");
        assert.equal(await activeId(page), "SpinEdit1");
        await page.mouse.down();
        await page.waitForFunction(() => Number(document.getElementById("SpinEdit1").value) >= 154);
        await page.mouse.up();
        const released = Number(await value("SpinEdit1"));
        assert.equal((await drawings(page)).comparison, 1 + released - 150);
        const down = await (await page.$("#SpinEdit1Down")).boundingBox();
        await page.mouse.move(down.x + down.width / 2, down.y + down.height / 2);
        await page.mouse.down();
        // A release away from the arrow adds no step.
        await page.mouse.move(down.x - 200, down.y);
        await page.mouse.up();
        assert.equal(Number(await value("SpinEdit1")) <= released, true);
    });
});

describe("the error box", () => {
    test("an empty field stops the test drawing: white test panel, comparison kept, Enter closes", TIMEOUT, async () => {
        const comparisonBefore = await canvasPixels(page, "Image2");
        await typeInto(page, "Edit1", "");
        await page.click("#Button1");
        assert.deepEqual(await errorBox(page), {
            open: true,
            caption: "Kestrin6",
            text: "'' は整数ではありません.",
        });
        assert.equal(await activeId(page), "ErrorBoxOK");
        assert.equal(allWhite(await canvasPixels(page, "Image1")), true);
        assert.deepEqual(await canvasPixels(page, "Image2"), comparisonBefore);
        // The window takes no input while the box is open.
        await page.click("#Button1").catch(() => {});
        assert.deepEqual(await drawings(page), { test: 2, comparison: 1 });
        await page.keyboard.press("Enter");
        assert.equal((await errorBox(page)).open, false);
        assert.equal(await activeId(page), "Button1");
    });

    // The focus goes back when the box closes, not in a later task: a control focused right after
    // the close (as a user's next click or a script does) keeps the focus.
    test("closing the box gives the focus back at once", TIMEOUT, async () => {
        await typeInto(page, "Edit1", "");
        await page.click("#Button1");
        assert.equal((await errorBox(page)).open, true);
        await page.evaluate(() => {
            document.getElementById("ErrorBoxOK").click();
            document.getElementById("Edit3").focus();
        });
        await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
        assert.equal((await errorBox(page)).open, false);
        assert.equal(await activeId(page), "Edit3");
        await typeInto(page, "Edit1", "150");
    });

    test("a lone minus typed into Edit6 shows the box at once; Escape closes it and the text stays", TIMEOUT, async () => {
        await typeInto(page, "Edit6", "-");
        assert.equal((await errorBox(page)).text, "'-' は整数ではありません.");
        await page.keyboard.press("Escape");
        assert.equal((await errorBox(page)).open, false);
        assert.equal(await activeId(page), "Edit6");
        assert.equal(await page.$eval("#Edit6", (e) => e.value), "-");
    });

    test("Button1 reports the first bad field in its order; a spin step reports the comparison's", TIMEOUT, async () => {
        await typeInto(page, "Edit1", "12a");
        await typeInto(page, "Edit5", "$");
        await page.click("#Button1");
        assert.equal((await errorBox(page)).text, "'12a' は整数ではありません.");
        await page.keyboard.press("Enter");
        const testPanel = await canvasPixels(page, "Image1");
        await page.focus("#SpinEdit1");
        await page.keyboard.press("ArrowUp");
        assert.equal((await errorBox(page)).text, "'$' は整数ではありません.");
        await page.keyboard.press("Enter");
        assert.equal(allWhite(await canvasPixels(page, "Image2")), true);
        assert.deepEqual(await canvasPixels(page, "Image1"), testPanel);
        assert.equal(await page.$eval("#SpinEdit1", (e) => e.value), "151");
        assert.equal(await activeId(page), "SpinEdit1");
    });

    test("a bad field the comparison does not read leaves a spin step without a box", TIMEOUT, async () => {
        await typeInto(page, "Edit12", "1.5");
        await page.focus("#SpinEdit2");
        await page.keyboard.press("ArrowUp");
        assert.equal((await errorBox(page)).open, false);
        await assertPanel("Image2", { ComparisonHeight: 2 }, { comparison: true });
    });

    test("a held arrow whose step fails stops with one box", TIMEOUT, async () => {
        await typeInto(page, "Edit9", "x");
        const arrow = await (await page.$("#SpinEdit2Up")).boundingBox();
        await page.mouse.move(arrow.x + arrow.width / 2, arrow.y + arrow.height / 2);
        await page.mouse.down();
        await page.waitForFunction(() => document.getElementById("ErrorBox").open);
        assert.equal(await page.$eval("#SpinEdit2Up", (e) => e.classList.contains("pressed")), false);
        await page.mouse.up();
        assert.equal(await page.$eval("#SpinEdit2", (e) => e.value), "2");
        assert.equal((await errorBox(page)).text, "'x' は整数ではありません.");
        await page.keyboard.press("Enter");
        assert.equal((await errorBox(page)).open, false);
        assert.equal(await page.$eval("#SpinEdit2", (e) => e.value), "2");
    });
});

describe("the save", () => {
    const BMP_SIZE = 480054;

    test("Button3 downloads stimulus.bmp, kestrin-render's bytes of the panel as drawn, then focuses Button1", TIMEOUT, async () => {
        // Typed but not drawn: the save writes the panel, not the fields.
        await typeInto(page, "Edit1", "222");
        await page.click("#Button3");
        const bytes = await downloaded(downloads, "stimulus.bmp", BMP_SIZE);
        assert.equal(Buffer.compare(bytes, nativeBmp({})), 0);
        assert.equal(await activeId(page), "Button1");
        await page.keyboard.press("Enter");
        assert.deepEqual(await drawings(page), { test: 2, comparison: 2 });
    });

    test("the file is named after the last part of the path, and holds the figure drawn", TIMEOUT, async () => {
        await page.click("#RadioGroup1Item3");
        await typeInto(page, "Edit11", "45");
        await page.click("#Button1");
        await typeInto(page, "Edit3", "d:\\runs/2026\\brentano45.bmp");
        await page.click("#Button3");
        const bytes = await downloaded(downloads, "brentano45.bmp", BMP_SIZE);
        assert.equal(Buffer.compare(bytes, nativeBmp({ FigureKind: 3, FinAngle: 45 })), 0);
    });

    test("after a failed test drawing the white panel is saved", TIMEOUT, async () => {
        await typeInto(page, "Edit10", "");
        await page.click("#Button1");
        await page.keyboard.press("Enter");
        await typeInto(page, "Edit3", "white.bmp");
        await page.click("#Button3");
        const bytes = await downloaded(downloads, "white.bmp", BMP_SIZE);
        assert.equal(Buffer.compare(bytes.subarray(0, 54), nativeBmp({}).subarray(0, 54)), 0);
        assert.equal(bytes.subarray(54).every((byte) => byte === 0xff), true);
    });

    for (const path of ["", "c:\\images\\"]) {
        test(`a path naming no file (${JSON.stringify(path)}) reports that the file cannot be made`, TIMEOUT, async () => {
            await typeInto(page, "Edit3", path);
            await page.click("#Button3");
            assert.equal((await errorBox(page)).text, `ファイル ${path} を作成できません.`);
            await page.keyboard.press("Enter");
            assert.equal(await activeId(page), "Button3");
        });
    }
});
