# SPDX-License-Identifier: MIT
# Runs COMMAND (a compiler invocation, | between its arguments) and passes
# only if it fails with exactly one error, whose line matches EXPECT, and, if
# NOTE is given, with NOTE matching somewhere in what the compiler wrote (as a
# name that only its notes give).
string(REPLACE | ";" COMMAND "${COMMAND}")
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" "," output "${out}${err}") # one list item per error line
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
list(LENGTH errors count)
if(status EQUAL 0 OR NOT count EQUAL 1 OR NOT errors MATCHES "${EXPECT}")
  message(FATAL_ERROR "expected one error matching '${EXPECT}', got status ${status}:\n${out}${err}")
endif()
if(DEFINED NOTE AND NOT output MATCHES "${NOTE}")
  message(FATAL_ERROR "expected the diagnostics to match '${NOTE}':\n${out}${err}")
endif()
message(STATUS "${errors}")
