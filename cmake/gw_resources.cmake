# gw_resources(<target> FILES <file>...)
# Embeds each file (relative to the current source folder, e.g.
# resources/TMainForm.dfm) in <target> as bytes. The generated function
# RegisterResources_<target>() registers them under the file name without
# folder and extension; the program calls it from its unit list (declare it
# with GW_DECLARE_RESOURCES(<target>) from platform/classes/Resources.h).
set(GW_RESOURCES_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/gw_resources_embed.cmake)

function(gw_resources target)
  cmake_parse_arguments(ARG "" "" "FILES" ${ARGN})
  string(MAKE_C_IDENTIFIER "${target}" ident)
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${target}_resources.cpp)
  set(inputs)
  foreach(file IN LISTS ARG_FILES)
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    list(APPEND inputs ${path})
  endforeach()
  string(REPLACE ";" "|" joined "${inputs}")
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${output} -DIDENT=${ident} "-DINPUTS=${joined}"
            -P ${GW_RESOURCES_SCRIPT}
    DEPENDS ${inputs} ${GW_RESOURCES_SCRIPT}
    COMMENT "Embedding resources of ${target}"
    VERBATIM)
  target_sources(${target} PRIVATE ${output})
endfunction()
