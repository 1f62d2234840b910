# SPDX-License-Identifier: MIT
# The headers and sources straight from the checkout, with no configure:
# the examples compile with the compiler alone and -I utils; and the
# library's sources compiled into a shared object of the consumer's own with
# hidden visibility (c++ -std=c++20 -I utils -fvisibility=hidden) export none
# of the library's functions. (Instances of the standard library's templates,
# which libstdc++ gives default visibility, are the standard library's
# concern.)
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)

run(${C_COMPILER} -std=c11 ${warnings} -I${SOURCE_DIR}/utils -c ${SOURCE_DIR}/examples/example.c
    -o ${WORK_DIR}/example_c.o)
run(${CXX_COMPILER} -std=c++20 ${warnings} -I${SOURCE_DIR}/utils -c ${SOURCE_DIR}/examples/example.cpp
    -o ${WORK_DIR}/example_cpp.o)

file(GLOB sources ${SOURCE_DIR}/Fundamentals/basics/*.cpp)
list(FILTER sources EXCLUDE REGEX "/main\\.cpp$") # the demonstration
run(${C_COMPILER} -std=c11 ${warnings} -I${SOURCE_DIR}/utils -fvisibility=hidden -fPIC
    -c ${CMAKE_CURRENT_LIST_DIR}/plugin.c -o ${WORK_DIR}/plugin.o)
run(${CXX_COMPILER} -std=c++20 -I${SOURCE_DIR}/utils -fvisibility=hidden -fPIC -shared ${sources}
    ${WORK_DIR}/plugin.o -o ${WORK_DIR}/libplugin.so)
expect_exports(${WORK_DIR}/libplugin.so "^(list|plugin)_" plugin_count)
expect_plugin_works(${WORK_DIR}/libplugin.so)
