# The app (everything under app/) is the composition root: no source outside it includes one of its
# headers (corvane_check_layers refuses the links). Run as a script, cmake -DROOT=<source dir> -P
# CorvaneAppRoot.cmake, it fails when a source outside app/ (runner/ hosts the app and may include its
# entry point) includes a header of app/.
if(CMAKE_SCRIPT_MODE_FILE AND ROOT)
  set(offenders "")
  foreach(tree core shared features l10n)
    file(GLOB_RECURSE sources "${ROOT}/${tree}/*.h" "${ROOT}/${tree}/*.cpp")
    foreach(source IN LISTS sources)
      file(STRINGS "${source}" hits REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]app/")
      if(hits)
        file(RELATIVE_PATH shown "${ROOT}" "${source}")
        list(APPEND offenders "${shown}: ${hits}")
      endif()
    endforeach()
  endforeach()
  if(offenders)
    list(JOIN offenders "\n  " listed)
    message(FATAL_ERROR "Only app/ may include app/:\n  ${listed}")
  endif()
endif()
