# Run by cpack before it packs (CPACK_PRE_BUILD_SCRIPTS): compresses the
# manual pages of the staged install, as distributions ship them, and turns
# each page that only sources another (".so man3/lists.3") into a symbolic
# link to the compressed page.
file(GLOB_RECURSE pages ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.3)
list(FILTER pages INCLUDE REGEX "/man3/[^/]+\\.3$")
foreach(page IN LISTS pages)
  file(READ ${page} text)
  if(text MATCHES "^\\.so man3/([^\n]+)\n$")
    file(REMOVE ${page})
    file(CREATE_LINK ${CMAKE_MATCH_1}.gz ${page}.gz SYMBOLIC)
  else()
    execute_process(COMMAND gzip -9n ${page} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
