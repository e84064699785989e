// The TypeScript declarations name what the engine has: the build writes kestrin6.d.ts's field
// names from the field table, and the written declarations list the engine's fieldNames, so a
// field added to the table reaches scripts' type checks.
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import path from "node:path";
import { test } from "node:test";

import { loadEngine, webDist } from "./native_reference.mjs";

const declarations = readFileSync(path.join(webDist, "kestrin6.d.ts"), "utf8");

test("FieldName lists the engine's fieldNames in their order", async () => {
    const k = await loadEngine();
    const union = /export type FieldName =([^;]*);/.exec(declarations);
    assert.ok(union, "kestrin6.d.ts declares FieldName");
    const names = [...union[1].matchAll(/"([A-Za-z]+)"/g)].map((m) => m[1]);
    assert.deepEqual(names, k.fieldNames);
});

test("MethodName lists the engine's methods in their order", async () => {
    const k = await loadEngine();
    const union = /export type MethodName =([^;]*);/.exec(declarations);
    assert.ok(union, "kestrin6.d.ts declares MethodName");
    const names = [...union[1].matchAll(/"([a-z]+)"/g)].map((m) => m[1]);
    assert.deepEqual(names, k.methods.map((method) => method.name));
});

test("MethodCells gives each method of the table its columns, typed by the table", async () => {
    const k = await loadEngine();
    const block = /export interface MethodCells \{\n([\s\S]*?)\n\}/.exec(declarations);
    assert.ok(block, "kestrin6.d.ts declares MethodCells");
    const declared = Object.fromEntries(
        [...block[1].matchAll(/^ {4}([a-z]+): \{([^}]*)\};$/gm)].map(([, method, cells]) => [
            method,
            [...cells.matchAll(/([a-z_]+): ([a-z |]+)/g)].map(([, name, type]) => ({ name, type: type.trim() === "string" ? "text" : "integer" })),
        ]),
    );
    assert.deepEqual(
        declared,
        Object.fromEntries(k.methods.map((method) => [method.name, method.columns.map(({ name, type }) => ({ name, type }))])),
    );
});
