// The TypeScript declarations name what the engine has: a field added to the engine's table and
// not to kestrin6.d.ts would type-check scripts against a list that is no longer the engine's.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

import { loadEngine } from "./native_reference.mjs";

const declarations = readFileSync(new URL("./kestrin6.d.ts", import.meta.url), "utf8");

test("FieldName lists the engine's fieldNames in their order", async () => {
    const k = await loadEngine();
    const union = /export type FieldName =([^;]*);/.exec(declarations);
    assert.ok(union, "kestrin6.d.ts declares FieldName");
    const names = [...union[1].matchAll(/"([A-Za-z]+)"/g)].map((m) => m[1]);
    assert.deepEqual(names, k.fieldNames);
});
