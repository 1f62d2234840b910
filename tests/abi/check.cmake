# SPDX-License-Identifier: MIT
# The ABI guard: builds the shared library with debug information (which
# describes its types) in WORK_DIR, then compares it with the committed
# baseline, abi/liblists.abi, using libabigail's abidiff. Functions added
# since the baseline are reported and allowed; any other change (a removed
# function, a changed prototype, a changed struct list) fails, because it
# breaks programs built against the baseline.
#
# With UPDATE=ON it writes the baseline instead, from the same build. On an
# architecture other than the baseline's, the comparison means nothing: the
# check is skipped, saying so (CTest sees "ABI check skipped").
file(REMOVE_RECURSE ${WORK_DIR})
set(baseline ${SOURCE_DIR}/abi/liblists.abi)

function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "failed (${status}): ${ARGV}\n${out}${err}")
  endif()
endfunction()

run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR} -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    -DBUILD_SHARED_LIBS=ON -DLISTS_SANITIZE=OFF -DBUILD_TESTING=OFF
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON
    -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
run(${CMAKE_COMMAND} --build ${WORK_DIR} --target lists)
set(library ${WORK_DIR}/liblists.so)

if(UPDATE)
  # The types of lists.h alone, without this machine's paths.
  run(abidw --no-corpus-path --no-show-locs --headers-dir ${SOURCE_DIR}/utils
      --drop-private-types --out-file ${baseline} ${library})
  file(READ ${baseline} abi)
  string(REPLACE "'${SOURCE_DIR}/" "'" abi "${abi}")
  string(REPLACE "'${WORK_DIR}'" "'.'" abi "${abi}")
  file(WRITE ${baseline} "${abi}")
  message(STATUS "wrote ${baseline}")
  return()
endif()

execute_process(COMMAND abidw --no-corpus-path --no-show-locs ${library}
                OUTPUT_VARIABLE abi COMMAND_ERROR_IS_FATAL ANY)
file(STRINGS ${baseline} baseline_corpus LIMIT_COUNT 1 REGEX "<abi-corpus ")
string(REGEX MATCH "architecture='([^']*)'" _ "${baseline_corpus}")
set(baseline_architecture "${CMAKE_MATCH_1}")
string(REGEX MATCH "<abi-corpus [^>]*architecture='([^']*)'" _ "${abi}")
if(NOT CMAKE_MATCH_1 STREQUAL baseline_architecture)
  message(STATUS "ABI check skipped: abi/liblists.abi is for ${baseline_architecture}, "
          "this liblists.so for ${CMAKE_MATCH_1}")
  return()
endif()

# abidiff's status is a set of bits: 1 an error, 2 a usage error, 4 a change,
# 8 a change that is certainly incompatible.
execute_process(COMMAND abidiff ${baseline} ${library} RESULT_VARIABLE status OUTPUT_VARIABLE report)
message(STATUS "abidiff abi/liblists.abi liblists.so (status ${status}):\n${report}")
math(EXPR failed "${status} & 11")
execute_process(COMMAND abidiff --no-added-syms ${baseline} ${library}
                RESULT_VARIABLE breaking OUTPUT_VARIABLE breaking_report)
if(NOT failed EQUAL 0 OR NOT breaking EQUAL 0)
  message(FATAL_ERROR "the ABI of liblists.so breaks callers built against abi/liblists.abi:\n"
          "${breaking_report}\nA change like this needs a new major version and SONAME; "
          "see the README on the ABI baseline.")
endif()
