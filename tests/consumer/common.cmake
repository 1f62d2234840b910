# SPDX-License-Identifier: MIT
# Helpers of the consumer scripts: each runs as cmake -P with SOURCE_DIR (the
# library's source), WORK_DIR (its own scratch folder, emptied first),
# C_COMPILER and CXX_COMPILER set.
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

set(c_output "took 20 out of 3 nodes\n10 -> 30\n10 -> 20 -> 30\n30 -> 20 -> 10\n")
set(cpp_output "3 values, sum 70, largest 40\n10 -> 20 -> 40\n")
set(warnings -Wall -Wextra -Wpedantic -Werror)

# Copies the source tree, without its build/ and .git, to dest: commands that
# write into the source tree's build/, as the README's do, run in the copy.
function(copy_source dest)
  file(GLOB entries LIST_DIRECTORIES true RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*)
  list(FILTER entries EXCLUDE REGEX "^(build|\\.git)$")
  file(MAKE_DIRECTORY ${dest})
  foreach(entry IN LISTS entries)
    file(COPY ${SOURCE_DIR}/${entry} DESTINATION ${dest})
  endforeach()
endfunction()

# Runs a command; fails the test if it fails. OUTPUT_VARIABLE names a
# variable to receive what it wrote to standard output.
function(run)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "OUTPUT_VARIABLE;WORKING_DIRECTORY" "")
  if(NOT arg_WORKING_DIRECTORY)
    set(arg_WORKING_DIRECTORY ${WORK_DIR})
  endif()
  execute_process(COMMAND ${arg_UNPARSED_ARGUMENTS} WORKING_DIRECTORY ${arg_WORKING_DIRECTORY}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  message(STATUS "${arg_UNPARSED_ARGUMENTS}\n${out}${err}")
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${arg_UNPARSED_ARGUMENTS}")
  endif()
  if(arg_OUTPUT_VARIABLE)
    string(STRIP "${out}" out)
    set(${arg_OUTPUT_VARIABLE} "${out}" PARENT_SCOPE)
  endif()
endfunction()

# Runs program and fails unless it exits 0 having written exactly expected.
function(expect_output program expected)
  execute_process(COMMAND ${program} ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out)
  if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
    message(FATAL_ERROR "${program} exited ${status} and wrote:\n${out}")
  endif()
endfunction()

# Configures the library from SOURCE_DIR in WORK_DIR/name, builds it and
# installs it into prefix, with the extra cache settings given; needs only a
# compiler and CMake (no test or benchmark framework is looked for).
function(build_and_install name prefix)
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/${name} -G Ninja
      -DCMAKE_BUILD_TYPE=Release -DLISTS_SANITIZE=OFF -DBUILD_TESTING=OFF
      -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${ARGN})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${name})
  run(${CMAKE_COMMAND} --install ${WORK_DIR}/${name} --prefix ${prefix})
endfunction()

# The compiler flags that pkg-config gives for lists, with the environment
# entries given (NAME=value).
function(pkg_config_flags result)
  run(${CMAKE_COMMAND} -E env ${ARGN} pkg-config --cflags --libs lists OUTPUT_VARIABLE flags)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  set(${result} ${flags} PARENT_SCOPE)
endfunction()

# The fenced blocks of the README's section under heading (a whole line, as
# "## Name"; the section ends at the next heading):
# sets blocks to their number, and language_I and block_I for each.
function(readme_blocks heading)
  file(READ ${SOURCE_DIR}/README.md readme)
  string(REPLACE ";" "<semicolon>" readme "${readme}") # kept out of CMake's lists
  string(FIND "${readme}" "\n${heading}\n" start)
  if(start EQUAL -1)
    message(FATAL_ERROR "README.md has no heading ${heading}")
  endif()
  string(SUBSTRING "${readme}" ${start} -1 section)
  string(LENGTH "\n${heading}\n" skip)
  string(SUBSTRING "${section}" ${skip} -1 section)
  string(REGEX REPLACE "\n#+ .*" "" section "${section}")
  string(REGEX MATCHALL "```[a-z]*\n[^`]*```" found "${section}")
  list(LENGTH found count)
  set(blocks ${count} PARENT_SCOPE)
  set(i 0)
  foreach(block IN LISTS found)
    string(REGEX MATCH "^```([a-z]*)\n(.*)```$" _ "${block}")
    set(language_${i} "${CMAKE_MATCH_1}" PARENT_SCOPE)
    string(REPLACE "<semicolon>" ";" text "${CMAKE_MATCH_2}")
    set(block_${i} "${text}" PARENT_SCOPE)
    math(EXPR i "${i} + 1")
  endforeach()
endfunction()

# Fails unless, of the symbols that the shared object exports (defines in its
# dynamic symbol table), those matching regex are exactly the functions given.
function(expect_exports object regex)
  run(nm --dynamic --defined-only --format=just-symbols ${object} OUTPUT_VARIABLE exported)
  string(REGEX REPLACE "\n" ";" exported "${exported}")
  list(FILTER exported INCLUDE REGEX "${regex}")
  list(SORT exported)
  set(expected ${ARGN})
  list(SORT expected)
  if(NOT exported STREQUAL expected)
    message(FATAL_ERROR "${object} exports\n  ${exported}\nnot\n  ${expected}")
  endif()
endfunction()

# Builds plugin_user against the shared object plugin (a path), found
# through its run path, and checks that it runs.
function(expect_plugin_works plugin)
  get_filename_component(dir ${plugin} DIRECTORY)
  run(${C_COMPILER} -std=c11 ${warnings} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/plugin_user.c ${plugin}
      -Wl,-rpath,${dir} -o ${dir}/plugin_user)
  expect_output(${dir}/plugin_user "5\n")
endfunction()
