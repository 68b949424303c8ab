# Writes OUTPUT: one byte array per file of INPUTS ('|'-separated) and the
# function RegisterResources_<IDENT>() that registers them by name.
string(REPLACE "|" ";" inputs "${INPUTS}")
set(arrays "")
set(calls "")
set(index 0)
foreach(path IN LISTS inputs)
  get_filename_component(name ${path} NAME_WLE)
  file(READ ${path} hex HEX)
  string(LENGTH "${hex}" hexlength)
  math(EXPR size "${hexlength} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  # A zero byte after the data keeps the array non-empty for empty files.
  string(APPEND arrays "const Byte Resource${index}[] = {\n  ${bytes}0x00};\n")
  string(APPEND calls "  RegisterResource(\"${name}\", Resource${index}, ${size});\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}
  "// Generated from the resource files; do not edit.\n"
  "#include \"platform/classes/Resources.h\"\n\n"
  "GW_DECLARE_RESOURCES(${IDENT});\n\n"
  "namespace {\n${arrays}}  // namespace\n\n"
  "void RegisterResources_${IDENT}() {\n${calls}}\n")
