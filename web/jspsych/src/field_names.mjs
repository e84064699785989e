// The field names in the engine's order (engine.fieldNames), known before the engine is made: a
// classic-script build defines the plugin, and its parameters, while the engine loads. They come
// from the tables that page_tables writes from the engine's C++ field table at build time.
import { FIELDS } from "kestrin6-page-tables";

export const fieldNames = Object.freeze(FIELDS.map((field) => field.name));
