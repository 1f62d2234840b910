# SPDX-License-Identifier: MIT
# Installs the Debian packages of PACKAGES_DIR (made by the packages test)
# into this machine's own system with dpkg -i, checks that a
# C program builds with pkg-config and runs, with no path given, that the
# trigger added the library to ldconfig's cache, and that a CMake project
# finds the package with no path given; then removes them with
# dpkg -r and checks that nothing is left: no file of theirs, no state in
# dpkg's database (not even rc, configuration left to purge), no cache entry.
#
# This changes the real system, so: it runs only when asked, with
# LISTS_TEST_SYSTEM_INSTALL=1 in the environment (CI sets it), and fails
# then unless it runs as root; one copy at a time
# on the machine (a lock in /tmp); it skips, saying why, if any lists package
# is known to dpkg or any file of the packages is already there, as another
# copy of the library would be; and once dpkg -i has started, the packages
# are removed whatever happens (the checks on the installed system run in a
# child process, CHECK_INSTALLED).
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(packages liblists1 liblists-dev)

if(CHECK_INSTALLED)
  execute_process(COMMAND ldconfig -p OUTPUT_VARIABLE cache COMMAND_ERROR_IS_FATAL ANY)
  if(NOT cache MATCHES "liblists\\.so\\.[0-9]+ ")
    message(FATAL_ERROR "the trigger did not add liblists to ldconfig's cache")
  endif()
  pkg_config_flags(flags)
  run(${C_COMPILER} -std=c11 ${warnings} ${SOURCE_DIR}/examples/example.c ${flags}
      -o ${WORK_DIR}/example_c)
  expect_output(${WORK_DIR}/example_c "${c_output}")
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/find_package -G Ninja
      -DEXAMPLES_DIR=${SOURCE_DIR}/examples -DCMAKE_C_COMPILER=${C_COMPILER}
      -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/find_package --target example_cpp version_check)
  expect_output(${WORK_DIR}/find_package/example_cpp "${cpp_output}")
  run(${WORK_DIR}/find_package/version_check)
  return()
endif()

# The state of package in dpkg's database, "" if dpkg knows nothing of it.
function(package_state package result)
  execute_process(COMMAND dpkg-query -W -f=\${db:Status-Abbrev} ${package}
                  OUTPUT_VARIABLE state ERROR_QUIET)
  string(STRIP "${state}" state)
  set(${result} "${state}" PARENT_SCOPE)
endfunction()

# The files and links (not folders) that the .deb files hold, as absolute paths.
function(package_files result)
  set(files "")
  foreach(deb IN LISTS ARGN)
    execute_process(COMMAND dpkg-deb --fsys-tarfile ${deb} COMMAND tar -t
                    OUTPUT_VARIABLE listing COMMAND_ERROR_IS_FATAL ANY)
    string(REGEX MATCHALL "[^\n]+" entries "${listing}")
    list(FILTER entries EXCLUDE REGEX "/$")
    list(TRANSFORM entries REPLACE "^\\." "")
    list(APPEND files ${entries})
  endforeach()
  set(${result} ${files} PARENT_SCOPE)
endfunction()

# What is left of the packages: states, files and cache entries.
function(leftovers files result)
  set(left "")
  foreach(package IN LISTS packages)
    package_state(${package} state)
    if(NOT state STREQUAL "" AND NOT state MATCHES "^un")
      list(APPEND left "${package} in state ${state}")
    endif()
  endforeach()
  foreach(file IN LISTS files)
    if(EXISTS ${file} OR IS_SYMLINK ${file})
      list(APPEND left ${file})
    endif()
  endforeach()
  execute_process(COMMAND ldconfig -p OUTPUT_VARIABLE cache)
  if(cache MATCHES "liblists\\.so[^\n]*")
    list(APPEND left "ldconfig's cache: ${CMAKE_MATCH_0}")
  endif()
  set(${result} "${left}" PARENT_SCOPE)
endfunction()

if(NOT "$ENV{LISTS_TEST_SYSTEM_INSTALL}" STREQUAL "1")
  message(STATUS "dpkg test skipped: it installs packages into this system; "
          "LISTS_TEST_SYSTEM_INSTALL=1 in the environment asks for it")
  return()
endif()
execute_process(COMMAND id -u OUTPUT_VARIABLE user OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT user STREQUAL "0")
  message(FATAL_ERROR "LISTS_TEST_SYSTEM_INSTALL=1, but installing packages needs root")
endif()
file(GLOB debs ${PACKAGES_DIR}/liblists1_${VERSION}_*.deb
     ${PACKAGES_DIR}/liblists-dev_${VERSION}_*.deb)
list(LENGTH debs count)
if(NOT count EQUAL 2)
  message(FATAL_ERROR "expected liblists1 and liblists-dev ${VERSION} in ${PACKAGES_DIR}: ${debs}")
endif()

file(LOCK /tmp/lists-dpkg-test.lock GUARD PROCESS TIMEOUT 1200)
package_files(files ${debs})
leftovers("${files}" present)
if(present)
  list(JOIN present "\n  " present)
  message(STATUS "dpkg test skipped: another copy of lists is installed:\n  ${present}")
  return()
endif()

execute_process(COMMAND dpkg -i ${debs} RESULT_VARIABLE install_status
                OUTPUT_VARIABLE install_out ERROR_VARIABLE install_out)
message(STATUS "dpkg -i (${install_status}):\n${install_out}")
set(check_status "not run")
if(install_status EQUAL 0)
  execute_process(COMMAND ${CMAKE_COMMAND} -DCHECK_INSTALLED=ON -DSOURCE_DIR=${SOURCE_DIR}
                          -DWORK_DIR=${WORK_DIR}/installed -DC_COMPILER=${C_COMPILER}
                          -DCXX_COMPILER=${CXX_COMPILER} -P ${CMAKE_CURRENT_LIST_FILE}
                  RESULT_VARIABLE check_status)
endif()

execute_process(COMMAND dpkg -r ${packages} RESULT_VARIABLE remove_status
                OUTPUT_VARIABLE remove_out ERROR_VARIABLE remove_out)
message(STATUS "dpkg -r (${remove_status}):\n${remove_out}")
leftovers("${files}" left)
if(left)
  execute_process(COMMAND dpkg --purge ${packages})
  leftovers("${files}" after_purge)
  list(JOIN left "\n  " left)
  list(JOIN after_purge "\n  " after_purge)
  message(FATAL_ERROR "dpkg -r left\n  ${left}\nand after dpkg --purge\n  ${after_purge}")
endif()
if(NOT install_status EQUAL 0 OR NOT check_status EQUAL 0 OR NOT remove_status EQUAL 0)
  message(FATAL_ERROR "dpkg -i exited ${install_status}, the checks ${check_status}, "
          "dpkg -r ${remove_status} (all removed)")
endif()
