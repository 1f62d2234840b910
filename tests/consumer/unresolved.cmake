# SPDX-License-Identifier: MIT
# The shared library does not link with a symbol left undefined: each source
# of a shared build, given unresolved.h (in the Release flags, which the
# compiler checks do not use), calls a function that nothing
# defines, and the link of liblists.so must fail, naming it. (Without
# -z defs it would link, and fail only when a program loads it.)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -G Ninja
                  -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON -DBUILD_TESTING=OFF
                  -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
                  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -include ${CMAKE_CURRENT_LIST_DIR}/unresolved.h"
                COMMAND_ERROR_IS_FATAL ANY OUTPUT_QUIET)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR}/build --target lists
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(status EQUAL 0 OR NOT out MATCHES "undefined (reference to|symbol:) [`']?lists_test_undefined_function")
  message(FATAL_ERROR "the shared library linked with an undefined symbol (${status}):\n${out}")
endif()
message(STATUS "the link failed as it should:\n${out}")
