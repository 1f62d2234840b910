# Runs the README's own program and commands for using the library, as they
# are written: the program of "A first program" (c) and what it prints, as
# app.c; the fenced blocks of "Installing and linking", in order, an install
# of the static library (sh), a find_package use (cmake), a pkg-config use
# (sh), an install of the shared library beside it (sh), a pkg-config use
# with a run path (sh) and the shared build's uninstall (sh); then the block
# of "Vendoring", in a program's folder beside the checkout. HOME is a new
# folder, so that the installs land there.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${home})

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
    WORKING_DIRECTORY ${SOURCE_DIR})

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
    WORKING_DIRECTORY ${SOURCE_DIR})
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
    WORKING_DIRECTORY ${SOURCE_DIR})
foreach(library IN LISTS shared_libraries)
  if(EXISTS ${library} OR IS_SYMLINK ${library})
    message(FATAL_ERROR "the uninstall left ${library}")
  endif()
endforeach()
if(NOT shared_libraries OR NOT EXISTS ${home}/.local/lib/liblists.a)
  message(FATAL_ERROR "expected the shared library removed and the static one kept, "
          "after installing ${shared_libraries}")
endif()

readme_blocks("### Vendoring")
if(NOT blocks EQUAL 1 OR NOT language_0 STREQUAL "sh")
  message(FATAL_ERROR "expected one sh block under Vendoring in README.md")
endif()
file(MAKE_DIRECTORY ${WORK_DIR}/vendoring/app)
file(CREATE_LINK ${SOURCE_DIR} ${WORK_DIR}/vendoring/lists SYMBOLIC)
file(WRITE ${WORK_DIR}/vendoring/app/app.c "${program}")
run(bash -euo pipefail -c "${block_0}" WORKING_DIRECTORY ${WORK_DIR}/vendoring/app)
expect_output(${WORK_DIR}/vendoring/app/app "${c_output}")
