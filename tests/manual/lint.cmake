# SPDX-License-Identifier: MIT
# Runs mandoc -Tlint on PAGE and fails on any message about the page.
# mandoc also looks each cross-reference (.Xr) up among the manuals installed
# on the machine, which vary (a minimal system has no malloc(3), and mandoc
# notes any manual that its database lacks), so those lookups are not counted.
execute_process(COMMAND ${MANDOC} -Tlint ${PAGE} RESULT_VARIABLE status
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
string(REGEX REPLACE "[^\n]*(: STYLE: referenced manual not found: |: outdated mandoc.db lacks )[^\n]*\n"
       "" reported "${out}")
# lists(3) names every function, so that man finds it for each, and points
# with .Xr to the functions that also have a page of their own: those
# references to its own names are meant. (Warnings make the status 2:
# any other is reported.)
string(REGEX REPLACE "[^\n]*lists\\.3:[0-9:]+ WARNING: cross reference to self: Xr list_[a-z_]+ 3\n"
       "" reported "${reported}")
if(NOT reported STREQUAL "" OR status GREATER 2)
  message(FATAL_ERROR "mandoc -Tlint exited ${status}:\n${reported}")
endif()
