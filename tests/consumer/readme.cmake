# Runs the README's own commands for using the library, as they are written:
# the fenced blocks of its "Using the library" section, in order, an install
# (sh), a find_package use (cmake) and a pkg-config use (sh). HOME is a new
# folder, so that the install lands there.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(home ${WORK_DIR}/home)
file(MAKE_DIRECTORY ${home})

readme_blocks("## Using the library")
if(blocks LESS 3)
  message(FATAL_ERROR "expected an install, a find_package and a pkg-config block in README.md")
endif()
if(NOT "${language_0};${language_1};${language_2}" STREQUAL "sh;cmake;sh")
  message(FATAL_ERROR "the blocks are ${language_0}, ${language_1}, ${language_2}, not sh, cmake, sh")
endif()

run(${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c "${block_0}"
    WORKING_DIRECTORY ${SOURCE_DIR})

file(MAKE_DIRECTORY ${WORK_DIR}/app)
file(COPY_FILE ${SOURCE_DIR}/examples/example.c ${WORK_DIR}/app/app.c)
file(WRITE ${WORK_DIR}/app/CMakeLists.txt
     "cmake_minimum_required(VERSION 3.25)\nproject(app C)\nadd_executable(app app.c)\n${block_1}")
run(${CMAKE_COMMAND} -S ${WORK_DIR}/app -B ${WORK_DIR}/app/build -DCMAKE_PREFIX_PATH=${home}/.local)
run(${CMAKE_COMMAND} --build ${WORK_DIR}/app/build)
expect_output(${WORK_DIR}/app/build/app "${c_output}")

file(REMOVE ${WORK_DIR}/app/app)
run(${CMAKE_COMMAND} -E env HOME=${home} bash -euo pipefail -c "${block_2}"
    WORKING_DIRECTORY ${WORK_DIR}/app)
expect_output(${WORK_DIR}/app/app "${c_output}")
