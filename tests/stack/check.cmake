# SPDX-License-Identifier: MIT
# Builds the library and the stack test (tests/stack) with one compiler at one
# optimisation level, without instrumentation, in BUILD_DIR, and runs the
# sort's stack tests there:
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DCC=gcc -DCXX=g++ -DLEVEL=-O2 -P check.cmake
foreach(variable SOURCE_DIR BUILD_DIR CC CXX LEVEL)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "check.cmake needs -D${variable}=...")
  endif()
endforeach()

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "failed (${result}): ${command}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/stack -B ${BUILD_DIR} -G Ninja
    -DCMAKE_BUILD_TYPE=None -DCMAKE_C_COMPILER=${CC} -DCMAKE_CXX_COMPILER=${CXX}
    "-DCMAKE_C_FLAGS=${LEVEL}" "-DCMAKE_CXX_FLAGS=${LEVEL}" -DLISTS_SANITIZE=OFF)
run(${CMAKE_COMMAND} --build ${BUILD_DIR})
run(${BUILD_DIR}/stack_test --gtest_filter=SmallStack.Sort*)
