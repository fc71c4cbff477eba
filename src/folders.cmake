# The folders of src/, lowest first: the one declaration of the source tree's order. A file
# includes only from its own folder and from folders before it in this list, so that no
# include points back up and no two folders need each other; core/ comes before ui/ and
# links no Qt. src/CMakeLists.txt builds the folders from this list, tests/ mirrors it, and
# the test source_layout (cmake/CheckLayout.cmake) holds every include of src/ against it.
set(CALVERDON_FOLDERS
  core/format     # number formats, reading numeric entries
  core/files      # file bytes, safe save and its target, session folder, file names
  core/saveas     # the Save As dialog's file types, the form a name is written in, a name's checks
  core/program    # the application globals, the documents' and the case log's folders, messages
  core/jobs       # a long job's wait window and cancel token, one at a time, the progress percentage
  core/tvm        # the quantities, reading the entries, the five solvers, the case log
  core/schedule   # row store, report, plain tables, CSV, clipboard text, yearly totals
  core/chart      # ticks, scale, reduction to pixel columns, chart texts
  core/printing   # the page surface, print job and setup, printing text and schedules
  core/documents  # the viewer's Find: searching a document's text
  core/detail     # the views the Detail window's Save As, Print and Copy work on
  ui/kit          # controls, look, keys, placement, the message box, the number locale
  ui/jobs         # progress and wait windows, the one way to run a long job, exit
  ui/printing     # the Qt printer, PDF pages, the print service, the printer chosen
  ui/documents    # the viewer and its commands, the Save As dialog, the help key
  ui/detail       # the Detail window, its panes and commands, grid models, the balance chart
  ui/about        # the About window
  ui/calculator   # the calculator window
  ui/app          # main, the application's settings, the end on signals; the desktop files
)

# The most files a folder of src/ holds, its CMakeLists.txt not counted.
set(CALVERDON_FOLDER_MAX_FILES 20)
