# gw_library(<target> [DEPS <libs>...])
# Builds every .cpp of the current folder into one static library.
function(gw_library target)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    # A folder whose units are all header-only, or not written yet.
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} INTERFACE ${ARG_DEPS})
    gw_register_layer(${target})
    return()
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  gw_register_layer(${target})
endfunction()

# gw_tests(<target> [OWN_MAIN] [DEPS <libs>...])
# One test binary per library: every .cpp of the current tests folder.
# OWN_MAIN: the folder brings its own main (to install a global environment).
function(gw_tests target)
  cmake_parse_arguments(ARG "OWN_MAIN" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${target} ${sources})
  target_link_libraries(${target} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock)
  # Tests find committed fixtures and oracle vectors below the source root.
  target_compile_definitions(${target} PRIVATE GW_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/gw_resources.cmake OPTIONAL)

# --- Layering -------------------------------------------------------------------
# A library's layer is what it links: gw_library(<target> DEPS ...) plus any
# target_link_libraries of its folder. Its sources, and those of its tests
# folder, may include only headers of its own folder and of the folders of the
# libraries it links, directly or through them. gw_check_layers() (called once
# from the root after every folder is added) writes that table and adds a
# build step that fails on a wrong-way include.
define_property(GLOBAL PROPERTY GW_LAYER_TARGETS BRIEF_DOCS "gw libraries" FULL_DOCS "gw libraries")

function(gw_register_layer target)
  set_property(GLOBAL APPEND PROPERTY GW_LAYER_TARGETS ${target})
endfunction()

function(gw_layer_direct_deps target out)
  get_property(all GLOBAL PROPERTY GW_LAYER_TARGETS)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(result "")
  foreach(link IN LISTS links)
    if(link IN_LIST all)
      list(APPEND result ${link})
    endif()
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

function(gw_check_layers)
  get_property(all GLOBAL PROPERTY GW_LAYER_TARGETS)
  set(table "")
  foreach(target IN LISTS all)
    # The closure of what the target links.
    set(reached "")
    set(pending ${target})
    while(pending)
      list(POP_FRONT pending current)
      gw_layer_direct_deps(${current} direct)
      foreach(dep IN LISTS direct)
        if(NOT dep IN_LIST reached)
          list(APPEND reached ${dep})
          list(APPEND pending ${dep})
        endif()
      endforeach()
    endwhile()
    get_target_property(dir ${target} SOURCE_DIR)
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
    set(allowed ${folder})
    foreach(dep IN LISTS reached)
      get_target_property(depdir ${dep} SOURCE_DIR)
      file(RELATIVE_PATH depfolder ${CMAKE_SOURCE_DIR} ${depdir})
      list(APPEND allowed ${depfolder})
    endforeach()
    list(JOIN allowed " " allowed_text)
    string(APPEND table "${folder} ${allowed_text}\n")
    if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${folder})
      string(APPEND table "tests/${folder} tests/${folder} ${allowed_text}\n")
    endif()
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/gw_layers.txt "${table}")
  add_custom_target(gw_check_layers ALL
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/check_layers.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/gw_layers.txt
    COMMENT "Checking that every include points down the layers")
endfunction()
