# SPDX-License-Identifier: MIT
# The library added to a parent project with add_subdirectory is a good
# guest: the parent's default build makes the library alone (no
# demonstration, tests, examples or CTest dashboard targets), its cache gains
# only the library's own LISTS_* options (and the entries that CMake's
# project() makes for a project with a version), and its install installs nothing of the library's.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

file(WRITE ${WORK_DIR}/parent/main.c [[
#include <lists.h>

int main(void)
{
    struct list *l = list_append(NULL, 1);
    int status = l == NULL || list_count(l) != 1;
    list_destroy(l);
    return status;
}
]])
file(WRITE ${WORK_DIR}/parent/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.25)
project(parent C CXX)
add_executable(parent main.c)
if(LISTS_SOURCE_DIR)
  add_subdirectory(${LISTS_SOURCE_DIR} lists)
  target_link_libraries(parent PRIVATE lists::lists)
endif()
]])

function(cache_names build result)
  file(STRINGS ${build}/CMakeCache.txt entries REGEX "^[A-Za-z_][^:]*:")
  list(TRANSFORM entries REPLACE ":.*" "")
  set(${result} ${entries} PARENT_SCOPE)
endfunction()

foreach(with alone with_lists)
  if(with STREQUAL with_lists)
    set(source -DLISTS_SOURCE_DIR=${SOURCE_DIR})
  endif()
  run(${CMAKE_COMMAND} -S ${WORK_DIR}/parent -B ${WORK_DIR}/${with} -G Ninja ${source}
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
endforeach()
cache_names(${WORK_DIR}/alone plain)
cache_names(${WORK_DIR}/with_lists added)
list(REMOVE_ITEM added ${plain} LISTS_SOURCE_DIR)
list(FILTER added EXCLUDE REGEX "^(LISTS_[A-Z_]+|lists_(BINARY_DIR|SOURCE_DIR|IS_TOP_LEVEL)|CMAKE_PROJECT_VERSION.*)$")
if(added)
  message(FATAL_ERROR "add_subdirectory added cache entries: ${added}")
endif()

run(${CMAKE_COMMAND} --build ${WORK_DIR}/with_lists)
run(${WORK_DIR}/with_lists/parent)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/with_lists --target help OUTPUT_VARIABLE targets)
foreach(unwanted basics lists_tests example_c Experimental Nightly Continuous)
  if(targets MATCHES "(^|\n)${unwanted}[:\n ]")
    message(FATAL_ERROR "the parent build has the target ${unwanted}:\n${targets}")
  endif()
endforeach()
if(EXISTS ${WORK_DIR}/with_lists/DartConfiguration.tcl OR EXISTS ${WORK_DIR}/with_lists/lists/CTestTestfile.cmake)
  message(FATAL_ERROR "the parent build has CTest's files")
endif()

run(${CMAKE_COMMAND} --install ${WORK_DIR}/with_lists --prefix ${WORK_DIR}/prefix)
file(GLOB_RECURSE installed ${WORK_DIR}/prefix/*)
if(installed)
  message(FATAL_ERROR "the parent's install installed: ${installed}")
endif()
