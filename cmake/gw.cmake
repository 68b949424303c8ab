# The standard headers nearly every unit reads (through the run-time library's
# and the object model's headers): each library and test binary parses them
# once, into its precompiled header, instead of once per source file.
# Off by default: a cold two-core build took no less time with them, and they
# were a third of a Debug tree's disk.
option(GW_PRECOMPILE_HEADERS "Precompile the standard headers of each library and test binary" OFF)
# CI compiles each test binary's sources eight to a unit: the headers they
# share are read once per unit instead of once per source.
option(GW_UNITY_TESTS "Compile the test binaries' sources in batches of eight" OFF)
# The same for the project's libraries (CI): their sources parse the same
# headers too, and took half of a cold two-core build compiled one by one.
option(GW_UNITY_LIBS "Compile the libraries' sources in batches of eight" OFF)
set(GW_STANDARD_HEADERS
  <algorithm> <array> <cmath> <concepts> <cstddef> <cstdint> <cstring> <exception> <functional>
  <initializer_list> <limits> <map> <memory> <new> <optional> <span> <string> <string_view>
  <tuple> <type_traits> <typeinfo> <utility> <vector>)

# gw_precompile(<target> [<more headers>...]): the standard headers, and those
# named, precompiled for the target.
function(gw_precompile target)
  if(GW_PRECOMPILE_HEADERS)
    target_precompile_headers(${target} PRIVATE ${GW_STANDARD_HEADERS} ${ARGN})
  endif()
endfunction()

# The project's libraries as shared libraries: each program then links them
# instead of holding its own copy of their code, sanitizer data and debug
# information. On by default in a Debug sanitizer tree, where those copies
# made most of the disk; Release (benchmarks) and fuzzing builds stay static.
# The test support libraries stay static: they link GoogleTest, which is
# static, and a copy of it in a shared library would keep a test registry of
# its own.
if(GW_SANITIZE AND CMAKE_BUILD_TYPE STREQUAL "Debug")
  set(GW_SHARED_LIBS_DEFAULT ON)
else()
  set(GW_SHARED_LIBS_DEFAULT OFF)
endif()
option(GW_SHARED_LIBS "Build the project's libraries, not the test support, as shared libraries"
       ${GW_SHARED_LIBS_DEFAULT})

# gw_unity(<target> <sources>...): the target's sources compiled eight to a
# unit. A source that includes the X headers compiles alone: their macros
# (None, Below, Bool) and types (Screen) would reach its neighbours; so does
# one with compile settings of its own (a definition, an option), which its
# neighbours must not get. The units name their sources by paths relative to
# the unit, not absolute ones (as CMake's own unity build does): two clones
# at different paths then write the same units, and share them in the
# compiler cache.
function(gw_unity target)
  # A unit includes its sources, so GCC takes a class deriving from a helper
  # of a source's anonymous namespace for a header's mistake (clang does not
  # know the option).
  target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  # Batched when the folder's CMakeLists.txt is done: it may give a source
  # settings of its own after naming the target. A deferred call reads its
  # arguments when it runs, so they are spelled out now.
  list(JOIN ARGN "]] [[" sources)
  cmake_language(EVAL CODE "cmake_language(DEFER CALL gw_unity_batch [[${target}]] [[${sources}]])")
endfunction()

function(gw_unity_batch target)
  set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target}_unity)
  set(batch "")
  set(units "")
  foreach(source ${ARGN})
    file(STRINGS ${source} alone REGEX "^#include <X11/" LIMIT_COUNT 1)
    foreach(setting COMPILE_DEFINITIONS COMPILE_OPTIONS COMPILE_FLAGS INCLUDE_DIRECTORIES
                    SKIP_UNITY_BUILD_INCLUSION)
      get_source_file_property(value ${source} ${setting})
      if(value)
        set(alone ON)
      endif()
    endforeach()
    if(alone)
      continue()
    endif()
    list(APPEND batch ${source})
    list(LENGTH batch size)
    if(size EQUAL 8)
      gw_unity_write(${folder} "${batch}" units)
      set(batch "")
    endif()
  endforeach()
  # A source left alone compiles as itself.
  list(LENGTH batch size)
  if(size GREATER 1)
    gw_unity_write(${folder} "${batch}" units)
  endif()
  target_sources(${target} PRIVATE ${units})
endfunction()

# One unit of gw_unity: <folder>/unity_<n>.cpp including <sources>, appended
# to the list named <unit_list>. Written only when its text changes, so a fresh
# configure recompiles nothing.
function(gw_unity_write folder sources unit_list)
  list(LENGTH ${unit_list} index)
  set(text "")
  foreach(source ${sources})
    file(RELATIVE_PATH path ${folder} ${source})
    string(APPEND text "#include \"${path}\"\n")
    set_property(SOURCE ${source} PROPERTY HEADER_FILE_ONLY ON)
  endforeach()
  set(unit ${folder}/unity_${index}.cpp)
  file(CONFIGURE OUTPUT ${unit} CONTENT "${text}" @ONLY)
  list(APPEND ${unit_list} ${unit})
  set(${unit_list} ${${unit_list}} PARENT_SCOPE)
endfunction()

# gw_library(<target> [DEPS <libs>...])
# Builds every .cpp of the current folder into one library: static, or
# shared with GW_SHARED_LIBS outside tests/.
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
  set(type STATIC)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  if(GW_SHARED_LIBS AND NOT folder MATCHES "^tests/")
    set(type SHARED)
  endif()
  add_library(${target} ${type} ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  gw_precompile(${target})
  if(GW_UNITY_LIBS)
    gw_unity(${target} ${sources})
  endif()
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
  gw_precompile(${target} <gtest/gtest.h>)
  if(GW_UNITY_TESTS)
    gw_unity(${target} ${sources})
  endif()
  if(NOT ARG_OWN_MAIN)
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  add_test(NAME ${target} COMMAND ${target} WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY GW_TEST_TARGETS ${target})
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/gw_resources.cmake OPTIONAL)

# --- Layering -------------------------------------------------------------------
# A library's layer is what it links: gw_library(<target> DEPS ...) plus any
# target_link_libraries of its folder. Its sources, and those of its tests
# folder, may include only headers of its own folder and of the folders of the
# libraries it links, directly or through them; no project header is named in
# angle brackets or through "..". The layer order is the order in which the
# root adds the folders: a library links only libraries added before it.
# gw_check_layers() (called once from the root after every folder is added)
# writes both tables and adds a build step that fails on a wrong-way include
# or link.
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

# One line of the layer table: the target's folder, then the folders it may
# include from: its own and those of every library it links, directly or
# through them.
function(gw_layer_allowed_folders target out)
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
  gw_layer_folder(${target} folder)
  # The first word names the folder; the rest, itself included, is allowed.
  set(allowed ${folder} ${folder})
  foreach(dep IN LISTS reached)
    gw_layer_folder(${dep} depfolder)
    list(APPEND allowed ${depfolder})
  endforeach()
  list(JOIN allowed " " allowed_text)
  set(${out} "${allowed_text}" PARENT_SCOPE)
endfunction()

# The folder of a target, relative to the source root.
function(gw_layer_folder target out)
  get_target_property(dir ${target} SOURCE_DIR)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${dir})
  set(${out} ${folder} PARENT_SCOPE)
endfunction()

# Tests may also include from what their own binary links (a lower layer used
# as a fixture, such as the memory table under the data controller's tests).
# The second table lists each library, in the order the root adds them, with
# the folders of the libraries it links itself: a link to a later one (a
# higher layer) fails the check.
function(gw_check_layers)
  get_property(libraries GLOBAL PROPERTY GW_LAYER_TARGETS)
  get_property(tests GLOBAL PROPERTY GW_TEST_TARGETS)
  set(table "")
  foreach(target IN LISTS libraries tests)
    gw_layer_allowed_folders(${target} line)
    string(APPEND table "${line}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/gw_layers.txt "${table}")
  set(links "")
  foreach(target IN LISTS libraries)
    gw_layer_folder(${target} line)
    gw_layer_direct_deps(${target} direct)
    foreach(dep IN LISTS direct)
      gw_layer_folder(${dep} depfolder)
      string(APPEND line " ${depfolder}")
    endforeach()
    string(APPEND links "${line}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/gw_links.txt "${links}")
  add_custom_target(gw_check_layers ALL
    COMMAND bash ${CMAKE_SOURCE_DIR}/cmake/check_layers.sh ${CMAKE_SOURCE_DIR}
            ${CMAKE_BINARY_DIR}/gw_layers.txt ${CMAKE_BINARY_DIR}/gw_links.txt
    COMMENT "Checking that every include and link points down the layers")
endfunction()
