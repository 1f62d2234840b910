# SPDX-License-Identifier: MIT
# An instrumented build (BUILD_DIR) refuses to install, saying how to get one
# that installs, and installs nothing.
set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${WORK_DIR})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(GLOB_RECURSE installed ${prefix}/*)
if(status EQUAL 0 OR NOT err MATCHES "instrumented.*cmake --preset package" OR installed)
  message(FATAL_ERROR "install exited ${status}, installed '${installed}':\n${out}${err}")
endif()
