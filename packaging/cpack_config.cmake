# SPDX-License-Identifier: MIT
# Read by cpack for each generator (CPACK_PROJECT_CONFIG_FILE), with
# LISTS_SHARED_LIBRARY the shared library of the build. For the Debian
# packages: the runtime package's dependencies, as dpkg-shlibdeps finds them
# for that library (the C library alone); and each package's description
# starts with its own summary, which the project's would otherwise precede.
if(CPACK_GENERATOR STREQUAL "DEB")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CPACK_DEFAULT_PACKAGE_DESCRIPTION_SUMMARY}")
  set(work ${CPACK_PACKAGE_DIRECTORY}/_CPack_Packages/shlibdeps)
  file(REMOVE_RECURSE ${work})
  file(WRITE ${work}/debian/control "")
  execute_process(COMMAND dpkg-shlibdeps -O ${LISTS_SHARED_LIBRARY} WORKING_DIRECTORY ${work}
                  RESULT_VARIABLE status OUTPUT_VARIABLE substitution ERROR_VARIABLE errors)
  if(NOT status EQUAL 0 OR NOT substitution MATCHES "^shlibs:Depends=([^\n]+)")
    message(FATAL_ERROR "dpkg-shlibdeps ${LISTS_SHARED_LIBRARY} failed (${status}):\n${substitution}${errors}")
  endif()
  set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
