# A copy of the field table with one more edit-box row, TestOnly, for the builds that check that
# a field which is a row of the table and nothing else reaches everything (tests/extra_field,
# python/extra_field). The copy is written to DIR/stimulus/fields.def: a target that puts DIR
# before the source root in its include path compiles against it.
function(kestrin_write_extra_field_table dir)
  set(table ${KESTRIN_SOURCE_ROOT}/stimulus/fields.def)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${table})
  file(READ ${table} rows)
  string(REPLACE "KESTRIN_FIELD(FigureKind,"
    "KESTRIN_FIELD(TestOnly, std::int32_t, 7, \"EditTest\", \"テスト\", Pixels, \"a row only the tests have\", Test, EditBox)\nKESTRIN_FIELD(FigureKind,"
    rows "${rows}")
  file(WRITE ${dir}/stimulus/fields.def "${rows}")
endfunction()

# The sources of a target with their folder, to compile them again against the copy.
function(kestrin_sources_of target out)
  get_target_property(dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  list(TRANSFORM sources PREPEND ${dir}/)
  set(${out} ${sources} PARENT_SCOPE)
endfunction()
