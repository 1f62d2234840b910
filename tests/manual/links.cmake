# Installs the manual of BUILD_DIR into a new prefix under WORK_DIR and checks that each
# function that HEADER declares has an installed page of its own, which
# brings up the manual (a page holding ".so man3/lists.3" is read from the
# top of the manual tree, as man does) or is the function's own full page,
# that lists.hpp.3 brings up the C++ header's, and that no page is left over.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/declarations.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component manual --prefix ${WORK_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(mandir ${WORK_DIR}/${MANDIR})
read_header(${HEADER} header)

set(faults "")
foreach(name IN LISTS header_names)
  if(NOT EXISTS ${mandir}/man3/${name}.3)
    string(APPEND faults "${name}: no page man3/${name}.3\n")
    continue()
  endif()
  execute_process(COMMAND ${MANDOC} -Tascii man3/${name}.3 WORKING_DIRECTORY ${mandir}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  string(ASCII 8 backspace)
  string(REGEX REPLACE ".${backspace}" "" out "${out}")
  string(TOUPPER "${name}" title)
  if(NOT status EQUAL 0 OR NOT out MATCHES "^(LISTS|${title})\\(3\\)" OR NOT out MATCHES "\n +${name}\\(")
    string(APPEND faults "${name}: man3/${name}.3 shows neither lists(3) nor its own page: ${errors}\n")
  endif()
endforeach()

execute_process(COMMAND ${MANDOC} -Tascii man3/lists.hpp.3 WORKING_DIRECTORY ${mandir}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
if(NOT status EQUAL 0 OR NOT out MATCHES "^LISTS\\.HPP\\(3\\)")
  string(APPEND faults "man3/lists.hpp.3 does not show lists.hpp(3): ${errors}\n")
endif()

file(GLOB pages RELATIVE ${mandir}/man3 ${mandir}/man3/*.3)
foreach(page IN LISTS pages)
  string(REGEX REPLACE "\\.3$" "" name ${page})
  if(NOT name MATCHES "^lists(\\.hpp)?$" AND NOT name IN_LIST header_names)
    string(APPEND faults "man3/${page}: no such function in the header\n")
  endif()
endforeach()

if(NOT faults STREQUAL "")
  message(FATAL_ERROR "${faults}")
endif()
