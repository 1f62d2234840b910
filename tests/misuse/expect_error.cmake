# Runs COMMAND (a compiler invocation, | between its arguments) and passes
# only if it fails with exactly one error, whose line matches EXPECT.
string(REPLACE | ";" COMMAND "${COMMAND}")
execute_process(COMMAND ${COMMAND} RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(REPLACE ";" "," output "${out}${err}") # one list item per error line
string(REGEX MATCHALL "[^\n]*error:[^\n]*" errors "${output}")
list(LENGTH errors count)
if(status EQUAL 0 OR NOT count EQUAL 1 OR NOT errors MATCHES "${EXPECT}")
  message(FATAL_ERROR "expected one error matching '${EXPECT}', got status ${status}:\n${out}${err}")
endif()
message(STATUS "${errors}")
