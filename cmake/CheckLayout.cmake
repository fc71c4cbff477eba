# Holds the source tree against the order of its folders (folders.cmake in that tree):
#
#   cmake -DSOURCE_DIR=<the src folder> -P CheckLayout.cmake
#
# A file may include from its own folder and from folders before it in the order. The check
# fails, naming every offence, when an include points to a later folder (two folders that
# include each other always do so on one side), when a core file includes Qt or ui/, when a
# quoted include is not written from src/ or names no file there, when a file sits in a
# folder the order does not name, and when a folder holds more files than the order allows.
# It needs nothing but CMake, so that it runs wherever the build does.
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED SOURCE_DIR)
  message(FATAL_ERROR "usage: cmake -DSOURCE_DIR=<the src folder> -P CheckLayout.cmake")
endif()
include(${SOURCE_DIR}/folders.cmake)

set(problems)
set(include_count 0)

foreach(folder IN LISTS CALVERDON_FOLDERS)
  if(NOT IS_DIRECTORY ${SOURCE_DIR}/${folder})
    list(APPEND problems "${folder} is in the order but is no folder")
    continue()
  endif()
  file(GLOB entries LIST_DIRECTORIES false RELATIVE ${SOURCE_DIR}/${folder} ${SOURCE_DIR}/${folder}/*)
  list(REMOVE_ITEM entries CMakeLists.txt)
  list(LENGTH entries count)
  if(count GREATER CALVERDON_FOLDER_MAX_FILES)
    list(APPEND problems
         "${folder} holds ${count} files, more than ${CALVERDON_FOLDER_MAX_FILES}: give part of it a folder of its own")
  endif()
endforeach()

file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR} ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp ${SOURCE_DIR}/*.h.in)
list(SORT sources)
foreach(source IN LISTS sources)
  get_filename_component(folder ${source} DIRECTORY)
  list(FIND CALVERDON_FOLDERS "${folder}" rank)
  if(rank EQUAL -1)
    list(APPEND problems "${source} sits in ${folder}/, a folder the order does not name")
    continue()
  endif()
  file(STRINGS ${SOURCE_DIR}/${source} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line IN LISTS lines)
    math(EXPR include_count "${include_count} + 1")
    if(line MATCHES "include[ \t]*<([^>]+)>")
      # Kept before the next MATCHES, which sets CMAKE_MATCH_1 anew.
      set(header ${CMAKE_MATCH_1})
      if(folder MATCHES "^core/" AND header MATCHES "^Q")
        list(APPEND problems "${source} includes <${header}>: the core is plain C++ without Qt")
      endif()
      continue()
    endif()
    if(NOT line MATCHES "include[ \t]*\"([^\"]+)\"")
      continue()
    endif()
    set(included ${CMAKE_MATCH_1})
    # The file moc makes of a source for its own Q_OBJECT classes.
    if(included MATCHES "\\.moc$")
      continue()
    endif()
    get_filename_component(included_folder ${included} DIRECTORY)
    list(FIND CALVERDON_FOLDERS "${included_folder}" included_rank)
    if(NOT EXISTS ${SOURCE_DIR}/${included} AND NOT EXISTS ${SOURCE_DIR}/${included}.in)
      list(APPEND problems "${source} includes \"${included}\", which is no file of src/: write includes from src/")
    elseif(included_rank EQUAL -1)
      list(APPEND problems "${source} includes \"${included}\", from a folder the order does not name")
    elseif(folder MATCHES "^core/" AND included_folder MATCHES "^ui/")
      list(APPEND problems "${source} includes \"${included}\": the core never includes the windows")
    elseif(included_rank GREATER rank)
      list(APPEND problems
           "${source} includes \"${included}\", which points back up: ${folder} comes before ${included_folder} in the order")
    endif()
  endforeach()
endforeach()

if(problems)
  list(LENGTH problems problem_count)
  list(JOIN problems "\n  " listed)
  # The list is indented so that CMake prints it as it is, without rewrapping its lines.
  message(FATAL_ERROR "The source tree breaks its order (faults: ${problem_count}):\n"
                      "  ${listed}\n  (the order: ${SOURCE_DIR}/folders.cmake)")
endif()
list(LENGTH CALVERDON_FOLDERS folder_count)
list(LENGTH sources source_count)
message(STATUS "${source_count} files in ${folder_count} folders, ${include_count} includes: all in order")
