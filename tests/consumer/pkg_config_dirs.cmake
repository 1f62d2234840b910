# SPDX-License-Identifier: MIT
# lists.pc with absolute library and include directories, as distributions
# set them: written as they are, and usable, from a staged install (DESTDIR)
# read through pkg-config's sysroot.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(root ${WORK_DIR}/root)
set(libdir /opt/lists-test/lib/x86_64-linux-gnu)
set(includedir /opt/lists-test/include)

set(ENV{DESTDIR} ${root})
build_and_install(build /opt/lists-test -DCMAKE_INSTALL_PREFIX=/opt/lists-test
                  -DCMAKE_INSTALL_LIBDIR=${libdir} -DCMAKE_INSTALL_INCLUDEDIR=${includedir})
unset(ENV{DESTDIR})

file(STRINGS ${root}${libdir}/pkgconfig/lists.pc lines REGEX "^(libdir|includedir)=")
if(NOT lines STREQUAL "libdir=${libdir};includedir=${includedir}")
  message(FATAL_ERROR "lists.pc has ${lines}")
endif()
pkg_config_flags(flags PKG_CONFIG_PATH=${root}${libdir}/pkgconfig PKG_CONFIG_SYSROOT_DIR=${root})
run(${C_COMPILER} -std=c11 ${warnings} ${SOURCE_DIR}/examples/example.c ${flags}
    -o ${WORK_DIR}/example_c)
expect_output(${WORK_DIR}/example_c "${c_output}")
