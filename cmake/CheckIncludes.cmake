# Run by the build (cmake -P) for one module or test program: every
# `#include "folder/..."` of its files must name a module it links, and every
# module it links must be included somewhere. A wrong-way include, or a library
# linked in case, fails the build here with the file and the line.
#
# The manifest (written at configure time by woofden_check_includes) sets:
#   CHECK_TARGET   the target checked
#   CHECK_FILES    its sources and headers
#   CHECK_FOLDERS  "folder=target" for every module, the folder relative to src/
#   CHECK_ALLOWED  the modules its files may include (itself and what it links)
#   CHECK_LINKED   the modules it must use (what it links, itself left out)
#   CHECK_LOCAL    folders where an include is the program's own file, not a module's
#   CHECK_STAMP    touched when everything holds
cmake_minimum_required(VERSION 3.25)
include("${MANIFEST}")

set(folders "")
foreach(pair IN LISTS CHECK_FOLDERS)
  string(REPLACE "=" ";" parts "${pair}")
  list(GET parts 0 folder)
  list(GET parts 1 module)
  list(APPEND folders "${folder}")
  set("module_of_${folder}" "${module}")
endforeach()

# The module that owns an included path: the deepest module folder above it.
function(owner_of path out)
  get_filename_component(dir "${path}" DIRECTORY)
  set(${out} "" PARENT_SCOPE)
  while(NOT dir STREQUAL "")
    if(DEFINED "module_of_${dir}")
      set(${out} "${module_of_${dir}}" PARENT_SCOPE)
      return()
    endif()
    get_filename_component(dir "${dir}" DIRECTORY)
  endwhile()
endfunction()

set(errors "")
set(used "")
foreach(file IN LISTS CHECK_FILES)
  file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" included "${line}")
    set(local FALSE)
    foreach(root IN LISTS CHECK_LOCAL)
      if(EXISTS "${root}/${included}")
        set(local TRUE)
      endif()
    endforeach()
    if(local)
      continue()
    endif()
    owner_of("${included}" module)
    if(module STREQUAL "")
      continue()
    endif()
    list(APPEND used "${module}")
    if(NOT module IN_LIST CHECK_ALLOWED)
      string(APPEND errors "  ${file}: includes \"${included}\" of ${module}, which ${CHECK_TARGET} does not link\n")
    endif()
  endforeach()
endforeach()

foreach(module IN LISTS CHECK_LINKED)
  if(NOT module IN_LIST used)
    string(APPEND errors "  ${CHECK_TARGET} links ${module} but none of its files includes it\n")
  endif()
endforeach()

if(NOT errors STREQUAL "")
  message(FATAL_ERROR "${CHECK_TARGET} must link exactly the modules it uses:\n${errors}"
                      "Link the module of each include, or turn the call round so that the dependency runs one way "
                      "(a small interface or event that the scene connects); drop a link that nothing uses.")
endif()
file(TOUCH "${CHECK_STAMP}")
