# Lints the given QML files (cmake -DQMLLINT=… -DIMPORTS=… -DFILES=a;b -P CorvaneQmlLint.cmake) and
# fails when qmllint reports anything: a warning in project QML is an error.
execute_process(
  COMMAND "${QMLLINT}" -I "${IMPORTS}" ${FILES}
  RESULT_VARIABLE status
  OUTPUT_VARIABLE out
  ERROR_VARIABLE err)
string(STRIP "${out}${err}" report)
if(NOT status EQUAL 0 OR report MATCHES "Warning|Error|Info")
  message(FATAL_ERROR "qmllint reported:\n${report}")
endif()
list(LENGTH FILES count)
message(STATUS "qmllint: ${count} files clean")
