# SPDX-License-Identifier: MIT
# Writes the program of the README's section HEADING (its first fenced block,
# of LANGUAGE) to PROGRAM, and what the README says it prints (the next
# fenced block, without a language) to OUTPUT.
file(READ ${README} readme)
string(REPLACE ";" "<semicolon>" readme "${readme}") # kept out of CMake's lists
string(FIND "${readme}" "\n${HEADING}\n" start)
if(start EQUAL -1)
  message(FATAL_ERROR "${README} has no heading ${HEADING}")
endif()
string(SUBSTRING "${readme}" ${start} -1 section)
string(LENGTH "\n${HEADING}\n" skip)
string(SUBSTRING "${section}" ${skip} -1 section)
string(REGEX REPLACE "\n#+ .*" "" section "${section}")
string(REGEX MATCH "```${LANGUAGE}\n([^`]*)```[^`]*```\n([^`]*)```" found "${section}")
if(NOT found)
  message(FATAL_ERROR "${HEADING} needs a ${LANGUAGE} block and a block of what it prints")
endif()
foreach(part IN ITEMS "PROGRAM;1" "OUTPUT;2")
  list(GET part 0 file)
  list(GET part 1 group)
  string(REPLACE "<semicolon>" ";" text "${CMAKE_MATCH_${group}}")
  file(WRITE ${${file}} "${text}")
endforeach()
