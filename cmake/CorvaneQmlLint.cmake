# Lints the given QML files (cmake -DQMLLINT=… -DIMPORTS=… -DFILES=a;b -P CorvaneQmlLint.cmake) and
# fails when qmllint reports anything: a warning in project QML is an error.
execute_process(
  COMMAND "${QMLLINT}" -I "${IMPORTS}" ${FILES}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(STRIP "${out}${err}" report)
set(unfiltered "${report}")
# Debian's Qt5Compat.GraphicalEffects ships without its private plugin's types file: a fault of the
# installed module, not of project QML (the importing lines say so to the linter). It alone sets
# the exit status, so the status counts only when nothing was filtered.
string(REGEX REPLACE "Warning: QML types file does not exist: [^\n]*/Qt5Compat/GraphicalEffects/[^\n]*" "" report "${report}")
string(REGEX REPLACE "(^|\n)---(\n|$)" "\\1" report "${report}")
string(STRIP "${report}" report)
if(NOT report STREQUAL "" OR (NOT status EQUAL 0 AND report STREQUAL unfiltered))
  message(FATAL_ERROR "qmllint reported:\n${report}")
endif()
list(LENGTH FILES count)
message(STATUS "qmllint: ${count} files clean")
