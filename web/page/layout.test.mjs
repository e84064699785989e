// The page's layout against the tables that page_tables makes from the engine's C++ tables: a
// control for every field and no other, the captions and defaults the tables give, and a new row
// of either table reaching the page or stopping it with a message naming it.
import assert from "node:assert/strict";
import { before, test } from "node:test";
import { pageLayout, radioItemPlaces } from "./layout.mjs";
import { loadPageTables } from "./test_helpers.mjs";

let tables;
before(async () => {
    tables = await loadPageTables();
});

test("each field of the table has one control of its kind, with its label and unit", () => {
    const layout = pageLayout(tables);
    assert.deepEqual(layout.fields.map(({ id }) => id).sort(), tables.FIELDS.map(({ control }) => control).sort());
    for (const { id, field } of layout.fields) assert.equal(field.control, id);
    const captions = new Map(layout.labels.map(({ id, caption }) => [id, caption]));
    const edit9 = tables.FIELDS.find(({ control }) => control === "Edit9");
    assert.equal(captions.get("Label16"), edit9.label);
    assert.equal(captions.get("Label17"), edit9.unit);
    assert.deepEqual(layout.figureKinds, tables.FIGURE_KINDS.map(({ caption }) => caption));
});

test("a fifth figure kind is a fifth radio item, sharing the group's height", () => {
    const kinds = [...tables.FIGURE_KINDS, { kind: tables.FIGURE_KINDS.length, caption: "新しい図形" }];
    const layout = pageLayout({ ...tables, FIGURE_KINDS: kinds });
    assert.equal(layout.figureKinds.at(-1), "新しい図形");
    const group = layout.fields.find(({ field }) => field.reading === "RadioGroup");
    const places = radioItemPlaces({ ...group, items: layout.figureKinds });
    assert.equal(places.length, 5);
    assert.ok(places.at(-1).top + places.at(-1).height <= group.height);
});

test("a field whose control has no place, or a place that holds no field, stops the page", () => {
    const added = [...tables.FIELDS, { ...tables.FIELDS[0], name: "NewField", control: "Edit13" }];
    assert.throws(() => pageLayout({ ...tables, FIELDS: added }),
        { message: "layout.mjs has no place for Edit13, the control of NewField" });
    const without = tables.FIELDS.filter(({ control }) => control !== "Edit12");
    assert.throws(() => pageLayout({ ...tables, FIELDS: without }),
        { message: "layout.mjs places Edit12, which holds no field of the table" });
});
