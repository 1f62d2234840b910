# SPDX-License-Identifier: MIT
# Builds the distribution packages with the README's own commands (the block
# under "Distribution packages", run in a copy of the source tree, whose
# build/dist then holds them for the dpkg test too), then checks them:
# the .tar.gz holds what the two .deb files hold together: the shared and
# static libraries, the headers, the CMake package, lists.pc, the manual and
# the licence as each Debian package's copyright file; liblistsMAJOR holds
# the shared library alone, with its shlibs file and its ldconfig trigger, and
# liblists-dev the rest, depending on that exact version; neither has a
# maintainer script; lintian finds no error and no warning in either; and
# consumers build and run against the packages' files, unpacked into a folder
# of their own, through pkg-config and through find_package.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
string(REGEX MATCH "^([0-9]+)\\.([0-9]+)" _ "${VERSION}")
set(major ${CMAKE_MATCH_1})
set(minor ${CMAKE_MATCH_2})
set(runtime liblists${major})

readme_blocks("### Distribution packages")
copy_source(${WORK_DIR}/source)
run(bash -euo pipefail -c "${block_0}" WORKING_DIRECTORY ${WORK_DIR}/source)
file(GLOB runtime_deb ${WORK_DIR}/source/build/dist/${runtime}_${VERSION}_*.deb)
file(GLOB dev_deb ${WORK_DIR}/source/build/dist/liblists-dev_${VERSION}_*.deb)
file(GLOB tarball ${WORK_DIR}/source/build/dist/lists-${VERSION}-*.tar.gz)
if(NOT runtime_deb OR NOT dev_deb OR NOT tarball)
  message(FATAL_ERROR "expected ${runtime}_${VERSION}_*.deb, liblists-dev_${VERSION}_*.deb "
          "and lists-${VERSION}-*.tar.gz in build/dist")
endif()

# The files of each package, relative to usr, and all of them unpacked in root.
foreach(package runtime dev)
  run(dpkg-deb -x ${${package}_deb} ${WORK_DIR}/${package})
  run(dpkg-deb -x ${${package}_deb} ${WORK_DIR}/root)
  file(GLOB_RECURSE ${package}_files RELATIVE ${WORK_DIR}/${package}/usr ${WORK_DIR}/${package}/usr/*)
  list(SORT ${package}_files)
endforeach()
set(deb_files ${runtime_files} ${dev_files})
list(SORT deb_files)
file(ARCHIVE_EXTRACT INPUT ${tarball} DESTINATION ${WORK_DIR}/tarball)
file(GLOB tarball_top ${WORK_DIR}/tarball/*)
file(GLOB_RECURSE tarball_files RELATIVE ${tarball_top} ${tarball_top}/*)
list(SORT tarball_files)
if(NOT deb_files STREQUAL tarball_files)
  message(FATAL_ERROR "the .deb files hold\n  ${deb_files}\nthe .tar.gz\n  ${tarball_files}")
endif()

set(lib "lib/[^/]+")
set(expected_runtime "${lib}/liblists\\.so\\.${VERSION}" "${lib}/liblists\\.so\\.${major}"
    "share/doc/${runtime}/changelog\\.gz" "share/doc/${runtime}/copyright")
list(JOIN expected_runtime "|" expected)
if(NOT runtime_files MATCHES "^(${expected})(;(${expected}))*$")
  message(FATAL_ERROR "${runtime} holds\n  ${runtime_files}")
endif()
list(LENGTH runtime_files count)
list(LENGTH expected_runtime expected_count)
if(NOT count EQUAL expected_count)
  message(FATAL_ERROR "${runtime} holds\n  ${runtime_files}")
endif()
foreach(expected
    "include/lists\\.h" "include/lists\\.hpp" "include/lists_ordering\\.hpp"
    "${lib}/liblists\\.so" "${lib}/liblists\\.a"
    "${lib}/pkgconfig/lists\\.pc" "${lib}/cmake/lists/lists-config\\.cmake"
    "${lib}/cmake/lists/lists-shared-targets\\.cmake" "${lib}/cmake/lists/lists-static-targets\\.cmake"
    "share/doc/liblists-dev/copyright" "share/doc/liblists-dev/changelog\\.gz"
    "share/man/man3/lists\\.3\\.gz" "share/man/man3/list_insert\\.3\\.gz")
  set(matching ${dev_files})
  list(FILTER matching INCLUDE REGEX "^${expected}$")
  if(NOT matching)
    message(FATAL_ERROR "liblists-dev lacks ${expected}:\n  ${dev_files}")
  endif()
endforeach()
file(READ ${SOURCE_DIR}/LICENSE licence)
foreach(package ${runtime} liblists-dev)
  file(READ ${WORK_DIR}/root/usr/share/doc/${package}/copyright copyright)
  if(NOT copyright STREQUAL licence)
    message(FATAL_ERROR "share/doc/${package}/copyright is not the licence")
  endif()
endforeach()

# The control files: the dependencies, the shlibs file, the trigger, and no
# maintainer scripts.
foreach(package runtime dev)
  execute_process(COMMAND dpkg-deb --ctrl-tarfile ${${package}_deb} COMMAND tar -t
                  OUTPUT_VARIABLE control_files COMMAND_ERROR_IS_FATAL ANY)
  if(control_files MATCHES "(preinst|postinst|prerm|postrm|config)\n")
    message(FATAL_ERROR "${${package}_deb} has maintainer scripts:\n${control_files}")
  endif()
endforeach()
run(dpkg-deb --field ${dev_deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends STREQUAL "${runtime} (= ${VERSION})")
  message(FATAL_ERROR "liblists-dev depends on ${depends}")
endif()
run(dpkg-deb --field ${runtime_deb} Depends OUTPUT_VARIABLE depends)
if(NOT depends MATCHES "^libc6 \\(>= [0-9.]+\\)$")
  message(FATAL_ERROR "${runtime} depends on ${depends}")
endif()
file(MAKE_DIRECTORY ${WORK_DIR}/control)
run(dpkg-deb --control ${runtime_deb} ${WORK_DIR}/control)
file(READ ${WORK_DIR}/control/shlibs shlibs)
file(READ ${WORK_DIR}/control/triggers triggers)
if(NOT shlibs STREQUAL "liblists ${major} ${runtime} (>= ${major}.${minor}.0)\n"
   OR NOT triggers STREQUAL "activate-noawait ldconfig\n")
  message(FATAL_ERROR "${runtime}: shlibs\n${shlibs}triggers\n${triggers}")
endif()

# lintian: no error and no warning (overrides, each with its reason, aside).
execute_process(COMMAND lintian ${runtime_deb} ${dev_deb} OUTPUT_VARIABLE findings
                ERROR_VARIABLE lintian_err)
message(STATUS "lintian:\n${findings}")
if(findings MATCHES "(^|\n)[EW]: " OR NOT lintian_err MATCHES "^(running with root privileges[^\n]*\n)?$")
  message(FATAL_ERROR "lintian reports errors or warnings:\n${findings}${lintian_err}")
endif()

# Consumers of the unpacked packages: their files are relocatable.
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
