# Runs PROGRAM and compares what it writes with the file EXPECTED.
file(READ ${EXPECTED} expected)
execute_process(COMMAND ${PROGRAM} RESULT_VARIABLE status OUTPUT_VARIABLE out)
if(NOT status EQUAL 0 OR NOT out STREQUAL expected)
  message(FATAL_ERROR "${PROGRAM} exited ${status} and wrote:\n${out}\nThe manual says:\n${expected}")
endif()
