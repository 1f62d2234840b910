# SPDX-License-Identifier: MIT
# Runs the README's commands and program as they are written, each in a copy
# of the source tree (so that their build/ is the copy's), with HOME a new
# folder, so that the installs land there:
# - "Quick start": the first block, the demonstration's command, with only
#   CMake, make, the compilers and binutils on the PATH; it looks for no test
#   framework;
# - "A first program": the program (c), as app.c, and what it prints;
# - "Installing and linking", in order: an install of the static library
#   (sh), a find_package use (cmake), a pkg-config use (sh), an install of the
#   shared library beside it (sh), a pkg-config use with a run path (sh) and
#   the shared build's uninstall (sh), which keeps what the static install
#   uses; then the static build's uninstall leaves nothing of the library;
# - "Vendoring", in a program's folder beside the checkout.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(home ${WORK_DIR}/home)
set(source ${WORK_DIR}/source)
file(MAKE_DIRECTORY ${home})
copy_source(${source})

readme_blocks("## Quick start")
if(blocks LESS 2 OR NOT language_0 STREQUAL "sh" OR NOT language_1 STREQUAL "sh")
  message(FATAL_ERROR "expected the demonstration's and the tests' commands first under Quick start")
endif()
set(tools ${WORK_DIR}/tools)
file(MAKE_DIRECTORY ${tools})
foreach(tool cmake make ar ranlib as ld nm objcopy objdump strip readelf)
  find_program(path_of_${tool} ${tool} REQUIRED)
  file(CREATE_LINK ${path_of_${tool}} ${tools}/${tool} SYMBOLIC)
endforeach()
foreach(pair "cc;${C_COMPILER}" "c++;${CXX_COMPILER}")
  list(GET pair 0 name)
  list(GET pair 1 compiler)
  find_program(compiler_path ${compiler} REQUIRED NO_CACHE)
  file(CREATE_LINK ${compiler_path} ${tools}/${name} SYMBOLIC)
  get_filename_component(compiler_name ${compiler_path} NAME)
  if(NOT EXISTS ${tools}/${compiler_name})
    file(CREATE_LINK ${compiler_path} ${tools}/${compiler_name} SYMBOLIC)
  endif()
  unset(compiler_path)
endforeach()
run(${CMAKE_COMMAND} -E env PATH=${tools} HOME=${home} /bin/bash -euo pipefail -c "${block_0}"
    WORKING_DIRECTORY ${source} OUTPUT_VARIABLE demonstration)
if(NOT demonstration MATCHES "(^|\n)1 -> 99 -> 2 -> 3$")
  message(FATAL_ERROR "the quick start's command wrote:\n${demonstration}")
endif()
file(GLOB caches ${source}/build/*/CMakeCache.txt)
foreach(cache IN LISTS caches)
  file(STRINGS ${cache} searched REGEX "^(GTest|GTEST|benchmark)[A-Za-z_]*:")
  if(searched)
    message(FATAL_ERROR "the quick start's configure looked for a test framework:\n${searched}")
  endif()
endforeach()
file(REMOVE_RECURSE ${source}/build)

readme_blocks("## A first program")
if(NOT blocks EQUAL 2 OR NOT language_0 STREQUAL "c")
  message(FATAL_ERROR "expected a C program and its output under A first program in README.md")
endif()
set(program "${block_0}")
set(c_output "${block_1}")

readme_blocks("## Installing and linking")
set(languages "")
foreach(i RANGE 5)
  list(APPEND languages "${language_${i}}")
endforeach()
if(NOT blocks EQUAL 6 OR NOT languages STREQUAL "sh;cmake;sh;sh;sh;sh")
  message(FATAL_ERROR "expected the blocks sh, cmake, sh, sh, sh, sh in README.md, not ${languages}")
endif()

run(${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c "${block_0}"
    WORKING_DIRECTORY ${source})

file(MAKE_DIRECTORY ${WORK_DIR}/app)
file(WRITE ${WORK_DIR}/app/app.c "${program}")
# The program is warning-free C11 as it stands.
run(${C_COMPILER} -std=c11 ${warnings} -I${SOURCE_DIR}/utils -fsyntax-only ${WORK_DIR}/app/app.c)
file(WRITE ${WORK_DIR}/app/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\nproject(app C)\nadd_executable(app app.c)\n${block_1}")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/app -B ${WORK_DIR}/app/build -DCMAKE_PREFIX_PATH=${home}/.local)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/app/build)
expect_output(${WORK_DIR}/app/build/app "${c_output}")

file(REMOVE ${WORK_DIR}/app/app)
run(${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c "${block_2}"
    WORKING_DIRECTORY ${WORK_DIR}/app)
expect_output(${WORK_DIR}/app/app "${c_output}")

# The shared library beside the static one: the program linked with it finds
# it through its run path.
run(${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c "${block_3}"
    WORKING_DIRECTORY ${source})
file(REMOVE ${WORK_DIR}/app/app)
# (PKG_CONFIG_PATH as the pkg-config block exported it.)
run(${CMAKE_COMMAND} -E env HOME=${home} PKG_CONFIG_PATH=${home}/.local/lib/pkgconfig
    bash -euo pipefail -c "${block_4}"
    WORKING_DIRECTORY ${WORK_DIR}/app)
run(readelf --dynamic ${WORK_DIR}/app/app OUTPUT_VARIABLE dynamic)
if(NOT dynamic MATCHES "\\[liblists\\.so\\.[0-9]+\\]")
  message(FATAL_ERROR "app is not linked with the shared library:\n${dynamic}")
endif()
expect_output(${WORK_DIR}/app/app "${c_output}")

file(GLOB shared_libraries ${home}/.local/lib/liblists.so*)
run(${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c "${block_5}"
    WORKING_DIRECTORY ${source})
foreach(library IN LISTS shared_libraries)
  if(EXISTS ${library} OR IS_SYMLINK ${library})
    message(FATAL_ERROR "the uninstall left ${library}")
  endif()
endforeach()
if(NOT shared_libraries)
  message(FATAL_ERROR "the shared install put no liblists.so* into ${home}/.local/lib")
endif()
# What the static install uses stays, and a consumer still builds with it.
foreach(kept lib/liblists.a include/lists.h include/lists.hpp lib/pkgconfig/lists.pc
        lib/cmake/lists/lists-config.cmake lib/cmake/lists/lists-static-targets.cmake)
  if(NOT EXISTS ${home}/.local/${kept})
    message(FATAL_ERROR "uninstalling the shared build removed ${kept}, which the static install uses")
  endif()
endforeach()
if(EXISTS ${home}/.local/lib/cmake/lists/lists-shared-targets.cmake)
  message(FATAL_ERROR "uninstalling the shared build left its CMake targets")
endif()
file(REMOVE_RECURSE ${WORK_DIR}/app/build)
run(${CMAKE_COMMAND} -S ${WORK_DIR}/app -B ${WORK_DIR}/app/build -DCMAKE_PREFIX_PATH=${home}/.local)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/app/build)
expect_output(${WORK_DIR}/app/build/app "${c_output}")

# The static build's uninstall then leaves nothing of the library, and none
# of its folders.
run(${CMAKE_COMMAND} --build ${source}/build/package --target uninstall)
file(GLOB_RECURSE left LIST_DIRECTORIES true ${home}/.local/*)
list(FILTER left INCLUDE REGEX "lists")
if(left)
  message(FATAL_ERROR "the uninstalls left:\n${left}")
endif()

readme_blocks("### Vendoring")
if(NOT blocks EQUAL 1 OR NOT language_0 STREQUAL "sh")
  message(FATAL_ERROR "expected one sh block under Vendoring in README.md")
endif()
file(MAKE_DIRECTORY ${WORK_DIR}/vendoring/app)
file(CREATE_LINK ${source} ${WORK_DIR}/vendoring/lists SYMBOLIC)
file(WRITE ${WORK_DIR}/vendoring/app/app.c "${program}")
run(bash -euo pipefail -c "${block_0}" WORKING_DIRECTORY ${WORK_DIR}/vendoring/app)
expect_output(${WORK_DIR}/vendoring/app/app "${c_output}")
