# Run by CTest (cmake -P): dependencies that must run one way only. The puppy
# knows nothing of the home (the home answers the puppy's PuppyHome), and a
# carousel panel knows nothing of the carousel (the carousel connects its
# panels' events). The link check of the build already refuses an include of a
# module a library does not link; this holds the direction even if someone
# links the other way round to make an include build.
#
#   SOURCE_ROOT  the folder that holds src/
cmake_minimum_required(VERSION 3.25)

# Each rule: the files it covers (globs under SOURCE_ROOT) | a regular expression no include of theirs may match.
set(rules
  "src/puppy/*.h;src/puppy/*.cpp|^home/"
  "src/selection/PuppySelectionPanelController.*|^selection/DogSelectionController\\.h$")

set(errors "")
foreach(rule IN LISTS rules)
  string(REPLACE "|" ";" parts "${rule}")
  list(GET parts -1 forbidden)
  list(REMOVE_AT parts -1)
  set(files "")
  foreach(pattern IN LISTS parts)
    file(GLOB_RECURSE found "${SOURCE_ROOT}/${pattern}")
    list(APPEND files ${found})
  endforeach()
  foreach(file IN LISTS files)
    file(STRINGS "${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
    foreach(line IN LISTS lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]+)[\">].*" "\\1" included "${line}")
      if(included MATCHES "${forbidden}")
        file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${file}")
        string(APPEND errors "  ${shown}: includes \"${included}\"\n")
      endif()
    endforeach()
  endforeach()
endforeach()

if(NOT errors STREQUAL "")
  message(FATAL_ERROR "A dependency runs the wrong way:\n${errors}"
                      "Report what happened through the interface or event the other side connects instead.")
endif()
message(STATUS "Every one-way dependency holds.")
