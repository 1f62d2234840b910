# SPDX-License-Identifier: MIT
# Runs PROGRAM and fails unless it exits 0 having written to standard output
# exactly what the file EXPECTED holds.
file(READ ${EXPECTED} expected)
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} exited ${status} and wrote:\n${out}\nexpected:\n${expected}")
endif()
