# SPDX-License-Identifier: MIT
# Installs the library from BUILD_DIR (a static, uninstrumented build) into a
# new prefix, then builds and runs the consumer project as another project
# would: with find_package, with add_subdirectory of SOURCE_DIR, and the C
# example with pkg-config and the compiler alone, from the prefix where it
# was installed and from a copy of it moved elsewhere. The installed
# liblists.a linked into a shared object built with hidden visibility
# exports none of the library's functions. The installed lists_ordering.hpp
# builds without exceptions and works. The licence and the change log go
# to share/doc/lists, not to the Debian packages' folders.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(prefix ${WORK_DIR}/prefix)

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
file(GLOB docs RELATIVE ${prefix}/share/doc ${prefix}/share/doc/*/*)
if(NOT docs STREQUAL "lists/CHANGELOG.md;lists/LICENSE")
  message(FATAL_ERROR "expected share/doc/lists/CHANGELOG.md and LICENSE, not: ${docs}")
endif()

file(MAKE_DIRECTORY ${WORK_DIR}/hidden)
run(${C_COMPILER} -std=c11 ${warnings} -fvisibility=hidden -fPIC -shared -I${prefix}/include
    ${CMAKE_CURRENT_LIST_DIR}/plugin.c ${prefix}/lib/liblists.a -o ${WORK_DIR}/hidden/libplugin.so)
expect_exports(${WORK_DIR}/hidden/libplugin.so "^(list|plugin)_" plugin_count)
expect_plugin_works(${WORK_DIR}/hidden/libplugin.so)

run(${CXX_COMPILER} -std=c++20 ${warnings} -fno-exceptions -I${prefix}/include
    ${CMAKE_CURRENT_LIST_DIR}/ordering.cpp ${prefix}/lib/liblists.a -o ${WORK_DIR}/ordering)
expect_output(${WORK_DIR}/ordering "3 -> 2 -> 1\n1 removed\n")

foreach(way find_package add_subdirectory)
  if(way STREQUAL add_subdirectory)
    set(source -DLISTS_SOURCE_DIR=${SOURCE_DIR})
  endif()
  run(${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK_DIR}/${way} -G Ninja ${source}
      -DCMAKE_PREFIX_PATH=${prefix} -DEXAMPLES_DIR=${SOURCE_DIR}/examples
      -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_CXX_COMPILER=${CXX_COMPILER}
      -DCMAKE_COMPILE_WARNING_AS_ERROR=ON "-DCMAKE_C_FLAGS=-Wall -Wextra -Wpedantic"
      "-DCMAKE_CXX_FLAGS=-Wall -Wextra -Wpedantic")
  run(${CMAKE_COMMAND} --build ${WORK_DIR}/${way})
  expect_output(${WORK_DIR}/${way}/example_c "${c_output}")
  expect_output(${WORK_DIR}/${way}/example_cpp "${cpp_output}")
  expect_output(${WORK_DIR}/${way}/cxx17 "17\n")
  expect_output(${WORK_DIR}/${way}/plugin_user "5\n")
endforeach()
run(${WORK_DIR}/find_package/version_check)

file(READ ${prefix}/lib/pkgconfig/lists.pc pc)
if(pc MATCHES "//")
  message(FATAL_ERROR "lists.pc has an empty path component:\n${pc}")
endif()
file(COPY ${prefix}/ DESTINATION ${WORK_DIR}/moved)
file(REMOVE_RECURSE ${prefix})
pkg_config_flags(flags PKG_CONFIG_PATH=${WORK_DIR}/moved/lib/pkgconfig)
run(${C_COMPILER} -std=c11 ${warnings} ${SOURCE_DIR}/examples/example.c ${flags}
    -o ${WORK_DIR}/example_c_pkg_config)
expect_output(${WORK_DIR}/example_c_pkg_config "${c_output}")
