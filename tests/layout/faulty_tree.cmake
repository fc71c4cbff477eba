# The layout check run on a small tree with one fault of each kind it knows: it must fail
# and name every one, so that a check that quietly stopped looking cannot pass for a tidy
# tree.
#   cmake -DCHECK=<CheckLayout.cmake> -DWORK_DIR=<a folder of the build> -P faulty_tree.cmake
set(tree ${WORK_DIR}/faulty_tree)
file(REMOVE_RECURSE ${tree})
file(WRITE ${tree}/folders.cmake "set(CALVERDON_FOLDERS core/low core/high ui/window core/gone)\n"
                                 "set(CALVERDON_FOLDER_MAX_FILES 3)\n")
file(WRITE ${tree}/core/low/low.h "#include \"core/high/high.h\"\n")
file(WRITE ${tree}/core/high/high.h "#include \"core/low/low.h\"\n#include <vector>\n#include <QString>\n")
file(WRITE ${tree}/core/high/high.cpp "#include \"core/high/high.h\"\n  #  include \"ui/window/window.h\"\n")
file(WRITE ${tree}/core/high/local.cpp "#include \"high.h\"\n#include \"core/high/local.moc\"\n")
file(WRITE ${tree}/core/high/settings.h.in "")
file(WRITE ${tree}/core/high/settings.cpp "#include \"core/high/settings.h\"\n#include \"stray/stray.h\"\n")
file(WRITE ${tree}/ui/window/window.h "#include \"core/high/high.h\"\n#include <QWidget>\n")
file(WRITE ${tree}/stray/stray.h "")

execute_process(COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${tree} -P ${CHECK}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(result EQUAL 0)
  message(FATAL_ERROR "The check passed a faulty tree:\n${output}")
endif()
set(expected
  "core/gone is in the order but is no folder"
  "core/high holds 5 files, more than 3"
  "core/low/low.h includes \"core/high/high.h\", which points back up: core/low comes before core/high"
  "core/high/high.h includes <QString>: the core is plain C++ without Qt"
  "core/high/high.cpp includes \"ui/window/window.h\": the core never includes the windows"
  "core/high/local.cpp includes \"high.h\", which is no file of src/"
  "core/high/settings.cpp includes \"stray/stray.h\", from a folder the order does not name"
  "stray/stray.h sits in stray/, a folder the order does not name"
  "(faults: 8)")
foreach(message IN LISTS expected)
  string(FIND "${output}" "${message}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "The check did not say \"${message}\":\n${output}")
  endif()
endforeach()
file(REMOVE_RECURSE ${tree})
