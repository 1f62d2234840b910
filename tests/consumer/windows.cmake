# SPDX-License-Identifier: MIT
# lists.h for a Windows DLL, checked with clang in its MSVC-compatible mode
# (CLANG), as far as that goes without MSVC, its headers or a Windows linker:
# the header compiles as C11 and as C++20, for the DLL's own build
# (LISTS_BUILDING_SHARED: its functions are dllexport), for a program using
# the DLL (LISTS_SHARED: dllimport, calls through __imp_) and for the static
# library (neither); and with __cplusplus at MSVC's 199711L, _MSVC_LANG still
# gives C++20's [[nodiscard]]. windows_stdio/ stands in for the C library's
# <stdio.h>, which clang does not bring.
include(${CMAKE_CURRENT_LIST_DIR}/common.cmake)
set(unit ${CMAKE_CURRENT_LIST_DIR}/windows_dll.c)
set(msvc ${CLANG} --target=x86_64-pc-windows-msvc -Wall -Wextra -Werror -I${SOURCE_DIR}/utils
    -isystem ${CMAKE_CURRENT_LIST_DIR}/windows_stdio)

foreach(language c c++)
  if(language STREQUAL c)
    set(standard -std=c11)
  else()
    set(standard -std=c++20)
  endif()
  foreach(kind static LISTS_SHARED LISTS_BUILDING_SHARED)
    set(out ${WORK_DIR}/${language}_${kind}.s)
    set(define "")
    if(NOT kind STREQUAL static)
      set(define -D${kind})
    endif()
    run(${msvc} -x ${language} ${standard} ${define} -S ${unit} -o ${out})
    file(READ ${out} assembly)
    if(kind STREQUAL LISTS_BUILDING_SHARED)
      set(expected "/EXPORT:list_get_version")
    elseif(kind STREQUAL LISTS_SHARED)
      set(expected "__imp_list_count")
    else()
      set(expected "list_count")
    endif()
    string(FIND "${assembly}" "${expected}" at)
    string(FIND "${assembly}" "__imp_" imported)
    if(at EQUAL -1 OR kind STREQUAL static AND NOT imported EQUAL -1)
      message(FATAL_ERROR "${language}, ${kind}: no ${expected} in\n${assembly}")
    endif()
  endforeach()
endforeach()

execute_process(COMMAND ${msvc} -x c++ -std=c++20 -Wno-builtin-macro-redefined -U__cplusplus
                        -D__cplusplus=199711L -DDROP_RESULT -fsyntax-only ${unit}
                RESULT_VARIABLE status ERROR_VARIABLE errors)
if(status EQUAL 0 OR NOT errors MATCHES "nodiscard")
  message(FATAL_ERROR "a dropped result passed with __cplusplus at 199711L (${status}):\n${errors}")
endif()
