# The suite's own temporary folder and runtime folder, and the check that the suite leaves
# nothing behind: not in them, not in the build tree. Every test runs with TMPDIR and
# XDG_RUNTIME_DIR naming these folders, so that what a test leaves in a temporary folder (or
# Qt's runtime folder, which it makes when none is named) lands where the check sees it,
# beside no other session's files.
#   cmake -DMODE=setup -DBUILD_DIR=<build tree> -P leftovers.cmake   before the first test
#   cmake -DMODE=check -DBUILD_DIR=<build tree> -P leftovers.cmake   after the last one
set(temporary ${BUILD_DIR}/test-tmp)
set(runtime ${BUILD_DIR}/test-runtime)
set(listing ${BUILD_DIR}/Testing/build-tree-before-tests.txt)

# Every file and folder of the build tree but ctest's own (Testing), the settings the tests
# keep on purpose (test-config) and the two folders above.
function(build_tree_entries out)
  file(GLOB_RECURSE entries LIST_DIRECTORIES true RELATIVE ${BUILD_DIR} ${BUILD_DIR}/*)
  list(FILTER entries EXCLUDE REGEX "^(Testing|test-config|test-tmp|test-runtime)(/|$)")
  set(${out} "${entries}" PARENT_SCOPE)
endfunction()

if(MODE STREQUAL "setup")
  file(REMOVE_RECURSE ${temporary} ${runtime})
  file(MAKE_DIRECTORY ${temporary} ${runtime})
  # Open to every user as /tmp is (a test that goes on as nobody keeps its files here too),
  # and a runtime folder as the session's is: the user's own, closed to others.
  execute_process(COMMAND chmod 1777 ${temporary} COMMAND_ERROR_IS_FATAL ANY)
  execute_process(COMMAND chmod 0700 ${runtime} COMMAND_ERROR_IS_FATAL ANY)
  build_tree_entries(before)
  file(WRITE ${listing} "${before}")
elseif(MODE STREQUAL "check")
  set(left)
  foreach(folder ${temporary} ${runtime})
    file(GLOB_RECURSE entries LIST_DIRECTORIES true ${folder}/*)
    list(APPEND left ${entries})
  endforeach()
  if(EXISTS ${listing})
    file(READ ${listing} before)
    build_tree_entries(after)
    list(REMOVE_ITEM after ${before})
    foreach(entry IN LISTS after)
      list(APPEND left ${BUILD_DIR}/${entry})
    endforeach()
  endif()
  # The next run starts clean whatever this one reports.
  foreach(entry IN LISTS left)
    file(REMOVE_RECURSE ${entry})
  endforeach()
  file(REMOVE_RECURSE ${temporary} ${runtime} ${listing})
  if(left)
    list(JOIN left "\n  " lines)
    message(FATAL_ERROR "The tests left behind:\n  ${lines}")
  endif()
else()
  message(FATAL_ERROR "MODE must be setup or check")
endif()
