# Builds the distribution packages with the README's own commands (the block
# under "Distribution packages", run in the source tree), then checks them:
# the .tar.gz and the .deb hold the same files: the shared and static
# libraries, the headers, the CMake package, lists.pc, the manual and the
# licence as the Debian copyright file; lintian finds no error in the .deb; and consumers
# build and run against the .deb's files, unpacked into a folder of their
# own, through pkg-config and through find_package.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REGEX MATCH "^[0-9]+" major "${VERSION}")

readme_blocks("### Distribution packages")
run(bash -euo pipefail -c "${block_0}" WORKING_DIRECTORY ${SOURCE_DIR})
file(GLOB deb ${SOURCE_DIR}/build/dist/lists_${VERSION}_*.deb)
file(GLOB tarball ${SOURCE_DIR}/build/dist/lists-${VERSION}-*.tar.gz)
if(NOT deb OR NOT tarball)
  message(FATAL_ERROR "expected lists_${VERSION}_*.deb and lists-${VERSION}-*.tar.gz")
endif()

run(dpkg-deb -x ${deb} ${WORK_DIR}/root)
file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${WORK_DIR}/tarball)
file(GLOB_RECURSE deb_files RELATIVE ${WORK_DIR}/root/usr ${WORK_DIR}/root/usr/*)
file(GLOB tarball_top ${WORK_DIR}/tarball/*)
file(GLOB_RECURSE tarball_files RELATIVE ${tarball_top} ${tarball_top}/*)
list(SORT deb_files)
list(SORT tarball_files)
if(NOT deb_files STREQUAL tarball_files)
  message(FATAL_ERROR "the .deb holds\n  ${deb_files}\nthe .tar.gz\n  ${tarball_files}")
endif()
foreach(expected
    "include/lists\\.h" "include/lists\\.hpp" "include/lists_version\\.h"
    "lib/[^/]*/liblists\\.so\\.${VERSION}" "lib/[^/]*/liblists\\.so\\.${major}"
    "lib/[^/]*/liblists\\.so" "lib/[^/]*/liblists\\.a" "lib/[^/]*/pkgconfig/lists\\.pc"
    "lib/[^/]*/cmake/lists/lists-config\\.cmake" "lib/[^/]*/cmake/lists/lists-shared-targets\\.cmake"
    "lib/[^/]*/cmake/lists/lists-static-targets\\.cmake" "share/doc/lists/copyright"
    "share/man/man3/lists\\.3\\.gz" "share/man/man3/list_insert\\.3\\.gz")
  set(matching ${deb_files})
  list(FILTER matching INCLUDE REGEX "^${expected}$")
  if(NOT matching)
    message(FATAL_ERROR "the packages lack ${expected}:\n  ${deb_files}")
  endif()
endforeach()
file(READ ${SOURCE_DIR}/LICENSE licence)
file(READ ${WORK_DIR}/root/usr/share/doc/lists/copyright copyright)
if(NOT copyright STREQUAL licence)
  message(FATAL_ERROR "share/doc/lists/copyright is not the licence")
endif()

execute_process(COMMAND lintian ${deb} OUTPUT_VARIABLE findings ERROR_VARIABLE lintian_err)
message(STATUS "lintian:\n${findings}")
if(findings MATCHES "(^|\n)E: " OR NOT lintian_err MATCHES "^(running with root privileges[^\n]*\n)?$")
  message(FATAL_ERROR "lintian reports errors:\n${findings}${lintian_err}")
endif()

# Consumers of the unpacked .deb: its files are relocatable.
set(usr ${WORK_DIR}/root/usr)
file(GLOB pc_dir ${usr}/lib/*/pkgconfig)
pkg_config_flags(flags PKG_CONFIG_PATH=${pc_dir})
run(${C_COMPILER} -std=c11 ${warnings} ${SOURCE_DIR}/examples/example.c ${flags}
    -o ${WORK_DIR}/example_c_pkg_config)
get_filename_component(libdir ${pc_dir} DIRECTORY)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LD_LIBRARY_PATH=${libdir}
                        ${WORK_DIR}/example_c_pkg_config
                OUTPUT_VARIABLE out COMMAND_ERROR_IS_FATAL ANY)
if(NOT out STREQUAL c_output)
  message(FATAL_ERROR "example_c through pkg-config wrote:\n${out}")
endif()
foreach(shared ON OFF)
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/find_package_${shared} -G Ninja
      -DCMAKE_PREFIX_PATH=${usr} -Dlists_SHARED_LIBS=${shared} -DEXAMPLES_DIR=${SOURCE_DIR}/examples
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER})
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/find_package_${shared})
  expect_output(${WORK_DIR}/find_package_${shared}/example_c "${c_output}")
  expect_output(${WORK_DIR}/find_package_${shared}/example_cpp "${cpp_output}")
  run(${WORK_DIR}/find_package_${shared}/version_check)
endforeach()
