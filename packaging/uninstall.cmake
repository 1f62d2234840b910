# The uninstall target: removes each file that the last cmake --install of
# the build in the working folder installed, as listed in its
# install_manifest.txt (under DESTDIR, as the install was). Folders stay.
if(NOT EXISTS install_manifest.txt)
  message(FATAL_ERROR "nothing to uninstall: no install_manifest.txt in this build (cmake --install writes it)")
endif()
file(STRINGS install_manifest.txt installed)
foreach(file IN LISTS installed)
  if(IS_SYMLINK "$ENV{DESTDIR}${file}" OR EXISTS "$ENV{DESTDIR}${file}")
    message(STATUS "Removing: $ENV{DESTDIR}${file}")
    file(REMOVE "$ENV{DESTDIR}${file}")
  endif()
endforeach()
