# SPDX-License-Identifier: MIT
# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS): compresses the
# manual pages of the staged install, as distributions ship them.
file(GLOB_RECURSE pages ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.3)
list(FILTER pages INCLUDE REGEX "/man3/[^/]+\\.3$")
foreach(page IN LISTS pages)
  execute_process(COMMAND gzip -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
