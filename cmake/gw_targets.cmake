# --- Landing guard ----------------------------------------------------------------
# Every program the build defines (test binaries, demos, benchmarks, galleries,
# fuzz replays) against the committed cmake/expected-targets.txt: a change that
# loses one (a dropped add_subdirectory, a merge that took an old side) fails
# the tests unless it also edits the list, where a reviewer sees it.

function(gw_collect_programs dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(result "")
  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
      list(APPEND result ${target})
    endif()
  endforeach()
  get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    gw_collect_programs(${child} more)
    list(APPEND result ${more})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Writes the programs to gw_targets.txt and adds the test comparing them with
# the list. Only the full configuration (benchmarks on, fuzz targets as
# replays) defines every program the list names.
function(gw_check_targets)
  if(NOT GW_BUILD_BENCH OR GW_FUZZ)
    return()
  endif()
  gw_collect_programs(${CMAKE_SOURCE_DIR} programs)
  list(SORT programs)
  list(JOIN programs "\n" text)
  file(WRITE ${CMAKE_BINARY_DIR}/gw_targets.txt "${text}\n")
  add_test(NAME expected_targets
           COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/check_targets.sh
                   ${CMAKE_SOURCE_DIR}/cmake/expected-targets.txt ${CMAKE_BINARY_DIR}/gw_targets.txt)
endfunction()
