# SPDX-License-Identifier: MIT
# Builds the shared library with a compiler and CMake alone, linked with
# --no-as-needed, installs it, and checks its names, dependencies and exports:
# liblists.so.VERSION, the SONAME liblists.so.MAJOR, the C library as its one
# NEEDED entry, and exactly the functions that lists.h declares. Then
# builds consumers against it with find_package and pkg-config, and, with the
# static library of BUILD_DIR installed beside it, lets lists_SHARED_LIBS
# choose between the two; and the uninstall target removes what only the
# shared build uses, keeping what the static install beside it still needs,
# with a warning; a shared install alone goes whole, its folders with it.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(prefix ${WORK_DIR}/prefix)
string(REGEX MATCH "^[0-9]+" major "${VERSION}")

build_and_install(build ${prefix} -DBUILD_SHARED_LIBS=ON -DCMAKE_SHARED_LINKER_FLAGS=-Wl,--no-as-needed)

set(library ${prefix}/lib/liblists.so.${VERSION})
if(NOT EXISTS ${library} OR NOT IS_SYMLINK ${prefix}/lib/liblists.so.${major}
   OR NOT IS_SYMLINK ${prefix}/lib/liblists.so)
  message(FATAL_ERROR "expected liblists.so.${VERSION} and the links liblists.so.${major} and liblists.so")
endif()
run(readelf --dynamic ${library} OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "Library soname: \\[liblists\\.so\\.${major}\\]")
  message(FATAL_ERROR "the SONAME is not liblists.so.${major}:\n${dynamic}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*" needed "${dynamic}")
if(NOT needed MATCHES "^\\(NEEDED\\) +Shared library: \\[libc\\.so\\.6\\]$")
  message(FATAL_ERROR "liblists.so needs more than the C library:\n${needed}")
endif()

file(READ ${SOURCE_DIR}/utils/lists.h header)
# A declaration starts a line; comments and macros do not start with a letter.
string(REGEX MATCHALL "\n[A-Za-z][^\n]*[ *]list_[a-z_]+\\(" declared "${header}")
list(TRANSFORM declared REPLACE "^.*[ *](list_[a-z_]+)\\($" "\\1")
expect_exports(${library} "" ${declared})

function(build_consumer name)
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/${name} -G Ninja
      -DCMAKE_PREFIX_PATH=${prefix} -DEXAMPLES_DIR=${SOURCE_DIR}/examples
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${ARGN})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name} --target example_c example_cpp)
  expect_output(${WORK_DIR}/${name}/example_c "${c_output}")
  expect_output(${WORK_DIR}/${name}/example_cpp "${cpp_output}")
endfunction()

# Whether program loads liblists.so.MAJOR.
function(expect_linked program shared)
  run(readelf --dynamic ${program} OUTPUT_VARIABLE dynamic)
  string(FIND "${dynamic}" "[liblists.so.${major}]" at)
  if(shared AND at EQUAL -1 OR NOT shared AND NOT at EQUAL -1)
    message(FATAL_ERROR "${program}: expected shared=${shared}:\n${dynamic}")
  endif()
endfunction()

build_consumer(find_package)
expect_linked(${WORK_DIR}/find_package/example_c ON)

pkg_config_flags(flags PKG_CONFIG_PATH=${prefix}/lib/pkgconfig)
run(${C_COMPILER} -std=c11 ${warnings} ${SOURCE_DIR}/examples/example.c ${flags}
    -o ${WORK_DIR}/example_c_pkg_config)
expect_linked(${WORK_DIR}/example_c_pkg_config ON)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${prefix}/lib
                        ${WORK_DIR}/example_c_pkg_config
                OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
if(NOT out STREQUAL c_output)
  message(FATAL_ERROR "example_c through pkg-config wrote:\n${out}")
endif()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
build_consumer(both_default)
expect_linked(${WORK_DIR}/both_default/example_c ON)
build_consumer(both_static -Dlists_SHARED_LIBS=OFF)
expect_linked(${WORK_DIR}/both_static/example_c OFF)

file(STRINGS ${WORK_DIR}/build/install_manifest.txt installed)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target uninstall
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out MATCHES "kept [0-9]+ files that the static library")
  message(FATAL_ERROR "the uninstall beside a static install exited ${status}, saying:\n${out}")
endif()
foreach(file IN LISTS installed)
  set(shared_only FALSE)
  if(file MATCHES "/liblists\\.so|/lists-shared-targets")
    set(shared_only TRUE)
  endif()
  if(EXISTS ${file} OR IS_SYMLINK ${file})
    if(shared_only)
      message(FATAL_ERROR "uninstall left ${file}")
    endif()
  elseif(NOT shared_only)
    message(FATAL_ERROR "uninstall removed ${file}, which the static install uses")
  endif()
endforeach()
if(NOT EXISTS ${prefix}/lib/liblists.a)
  message(FATAL_ERROR "uninstalling the shared build removed the static library")
endif()

# Alone in its prefix, the shared install goes whole, its own folders with it.
set(alone ${WORK_DIR}/alone)
run(${CMAKE_COMMAND} --install ${WORK_DIR}/build --prefix ${alone})
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build --target uninstall)
file(GLOB_RECURSE left LIST_DIRECTORIES true ${alone}/*)
list(FILTER left INCLUDE REGEX "lists")
if(left)
  message(FATAL_ERROR "the uninstall of a shared install alone left:\n${left}")
endif()
