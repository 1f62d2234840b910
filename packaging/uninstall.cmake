# SPDX-License-Identifier: MIT
# The uninstall target: removes each file that the last cmake --install of
# the build in the working folder installed, as listed in its
# install_manifest.txt (under DESTDIR, as the install was), then each of the
# library's own folders (lists, liblists...) that is left empty. KIND is the
# build's kind, static or shared. While the other kind's CMake targets are
# installed beside this one's, the files that both use stay: only this
# kind's library and targets go, so that the other install keeps working.
if(NOT EXISTS install_manifest.txt)
  message(FATAL_ERROR "nothing to uninstall: no install_manifest.txt in this build (cmake --install writes it)")
endif()
if(KIND STREQUAL "shared")
  set(other static)
else()
  set(other shared)
endif()
file(STRINGS install_manifest.txt installed)
set(own_regex "/liblists\\.(a|so(\\.[0-9]+)*)$|/lists-${KIND}-targets(-[A-Za-z]+)?\\.cmake$")

set(other_installed FALSE)
foreach(file IN LISTS installed)
  if(file MATCHES "/lists-${KIND}-targets\\.cmake$")
    get_filename_component(dir "$ENV{DESTDIR}${file}" DIRECTORY)
    if(EXISTS "${dir}/lists-${other}-targets.cmake")
      set(other_installed TRUE)
    endif()
  endif()
endforeach()

set(kept "")
set(folders "")
foreach(file IN LISTS installed)
  set(path "$ENV{DESTDIR}${file}")
  if(other_installed AND NOT file MATCHES "${own_regex}")
    if(EXISTS "${path}")
      list(APPEND kept "${path}")
    endif()
    continue()
  endif()
  if(IS_SYMLINK "${path}" OR EXISTS "${path}")
    message(STATUS "Removing: ${path}")
    file(REMOVE "${path}")
  endif()
  get_filename_component(dir "${path}" DIRECTORY)
  list(APPEND folders "${dir}")
endforeach()

# The library's own folders, deepest first, while empty.
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)
foreach(dir IN LISTS folders)
  while(IS_DIRECTORY "${dir}")
    get_filename_component(name "${dir}" NAME)
    file(GLOB left "${dir}/*")
    if(left OR NOT name MATCHES "^(lib)?lists")
      break()
    endif()
    message(STATUS "Removing the empty folder: ${dir}")
    file(REMOVE_RECURSE "${dir}")
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endforeach()

if(kept)
  list(LENGTH kept count)
  message(WARNING "lists: kept ${count} files that the ${other} library installed beside this "
          "one still uses (headers, CMake package, lists.pc, manual, documents); the uninstall "
          "target of the ${other} build removes them.")
endif()
