# SPDX-License-Identifier: MIT
# Reading C declarations, from the header and from the rendered manual, into
# one comparable form.

# Removes /* */ and // comments from text.
function(strip_comments text out)
  set(result "")
  string(FIND "${text}" "/*" start)
  while(NOT start EQUAL -1)
    string(SUBSTRING "${text}" 0 ${start} before)
    string(APPEND result "${before} ")
    string(SUBSTRING "${text}" ${start} -1 text)
    string(FIND "${text}" "*/" end)
    if(end EQUAL -1)
      message(FATAL_ERROR "unterminated comment: ${text}")
    endif()
    math(EXPR end "${end} + 2")
    string(SUBSTRING "${text}" ${end} -1 text)
    string(FIND "${text}" "/*" start)
  endwhile()
  string(APPEND result "${text}")
  string(REGEX REPLACE "//[^\n]*" "" result "${result}")
  set(${out} "${result}" PARENT_SCOPE)
endfunction()

# One space between words, none around punctuation.
function(normalise text out)
  string(REGEX REPLACE "[ \t\n]+" " " text "${text}")
  string(REGEX REPLACE " ?([*(),;{}]) ?" "\\1" text "${text}")
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Splits C text, comments and preprocessor lines gone, into the members of
# struct list (set in <prefix>_struct, empty if the text does not define it)
# and the function prototypes: the names in <prefix>_names and each
# prototype in <prefix>_<name>.
function(read_declarations text prefix)
  set(members "")
  if(text MATCHES "struct list *{([^}]*)} *;")
    normalise("${CMAKE_MATCH_1}" members)
  endif()
  set(${prefix}_struct "${members}" PARENT_SCOPE)
  string(REGEX REPLACE "struct list *{[^}]*} *;" "" text "${text}")

  set(names "")
  foreach(declaration IN LISTS text)
    normalise("${declaration}" declaration)
    if(declaration STREQUAL "")
      continue()
    endif()
    if(NOT declaration MATCHES "([A-Za-z_][A-Za-z0-9_]*)\\(")
      message(FATAL_ERROR "not a function declaration: ${declaration}")
    endif()
    set(name ${CMAKE_MATCH_1})
    if(name IN_LIST names)
      message(FATAL_ERROR "${name} is declared twice")
    endif()
    list(APPEND names ${name})
    set(${prefix}_${name} "${declaration}" PARENT_SCOPE)
  endforeach()
  set(${prefix}_names "${names}" PARENT_SCOPE)
endfunction()

# The declarations of the header file: export and other LISTS_ macros are
# taken out, so that the plain C declarations remain.
function(read_header file prefix)
  file(READ ${file} text)
  strip_comments("${text}" text)
  string(REGEX REPLACE "\\\\\n" " " text "${text}")
  string(REGEX REPLACE "(^|\n)[ \t]*#[^\n]*" "\\1" text "${text}")
  string(REGEX REPLACE "extern \"C\" *{" "" text "${text}")
  string(REGEX REPLACE "(^|[^A-Za-z0-9_])LISTS_[A-Z_]*" "\\1" text "${text}")
  # What is left of extern "C" is its closing brace, after the last ';'.
  string(REGEX REPLACE "}[ \t\n]*$" "" text "${text}")
  read_declarations("${text}" ${prefix})
  if(${prefix}_struct STREQUAL "")
    message(FATAL_ERROR "${file} does not define struct list")
  endif()
  foreach(name IN LISTS ${prefix}_names ITEMS names struct)
    set(${prefix}_${name} "${${prefix}_${name}}" PARENT_SCOPE)
  endforeach()
endfunction()
