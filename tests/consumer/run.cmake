# Installs the library from BUILD_DIR into a new prefix under WORK_DIR, then
# builds and runs the examples as another project would: with find_package,
# with add_subdirectory of SOURCE_DIR, and the C example with pkg-config and
# the compiler alone.
file(REMOVE_RECURSE ${WORK_DIR})
set(prefix ${WORK_DIR}/prefix)

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  message(STATUS "${ARGV}\n${out}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGV}")
  endif()
endfunction()

function(expect_output program expected)
  execute_process(COMMAND ${program} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${program} exited ${status} and wrote:\n${out}")
  endif()
endfunction()

set(c_output "took 20 out of 3 nodes\n10 -> 30\n10 -> 20 -> 30\n30 -> 20 -> 10\n")
set(cpp_output "4 values, sum 10, largest 4\n4 -> 1 -> 3 -> 2\n")

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})

foreach(way find_package add_subdirectory)
  if(way STREQUAL add_subdirectory)
    set(source -DLISTS_SOURCE_DIR=${SOURCE_DIR})
  endif()
  run(${CMAKE_COMMAND} -S ${CONSUMER_DIR} -B ${WORK_DIR}/${way} -G Ninja ${source}
      -DCMAKE_PREFIX_PATH=${prefix} -DEXAMPLES_DIR=${SOURCE_DIR}/examples
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "-DCMAKE_C_FLAGS=-Wall -Wextra -Wpedantic"
      "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic")
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${way} --target example_c example_cpp)
  expect_output(${WORK_DIR}/${way}/example_c "${c_output}")
  expect_output(${WORK_DIR}/${way}/example_cpp "${cpp_output}")
endforeach()

file(GLOB_RECURSE pc_file ${prefix}/lists.pc)
get_filename_component(pc_dir "${pc_file}" DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env PKG_CONFIG_PATH=${pc_dir}
                        pkg-config --cflags --libs lists
                OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
run(${C_COMPILER} -std=c11 -Wall -Wextra -Wpedantic -Werror ${SOURCE_DIR}/examples/example.c ${flags}
    -o ${WORK_DIR}/example_c_pkg_config)
expect_output(${WORK_DIR}/example_c_pkg_config "${c_output}")
