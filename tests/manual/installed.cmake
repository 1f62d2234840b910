# SPDX-License-Identifier: MIT
# Installs the manual of BUILD_DIR into a new prefix under WORK_DIR and checks
# that each function that HEADER declares has an installed page of its own,
# which shows that function's page (not the overview's), that lists.3 and
# lists.hpp.3 show the overview and the C++ header's, and that no page is
# left over.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/declarations.cmake)

file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --component manual --prefix ${WORK_DIR}
                OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
set(mandir ${WORK_DIR}/${MANDIR})
read_header(${HEADER} header)
string(ASCII 8 backspace)

# Fails unless page, rendered as man would from the top of the manual tree,
# has the title given and names name in its NAME section.
set(faults "")
function(expect_page page title name)
  execute_process(COMMAND ${MANDOC} -Tascii man3/${page} WORKING_DIRECTORY ${mandir}
                  RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE errors)
  string(REGEX REPLACE ".${backspace}" "" out "${out}")
  if(NOT status EQUAL 0 OR NOT out MATCHES "^${title}\\(3\\)" OR NOT out MATCHES "\nNAME\n +${name}")
    set(faults "${faults}man3/${page} does not show the page ${title}(3): ${errors}\n" PARENT_SCOPE)
  endif()
endfunction()

foreach(name IN LISTS header_names)
  if(NOT EXISTS ${mandir}/man3/${name}.3)
    string(APPEND faults "${name}: no page man3/${name}.3\n")
    continue()
  endif()
  string(TOUPPER ${name} title)
  expect_page(${name}.3 ${title} ${name})
endforeach()
expect_page(lists.3 LISTS lists)
expect_page(lists.hpp.3 "LISTS\\.HPP" lists)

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
