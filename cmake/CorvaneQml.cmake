# QML modules of the presentation layer. Every module's files live in the resources under
# qrc:/corvane/qml/<URI as a path> (an import path of every engine the app makes), are compiled by
# qmlcachegen, and are linted by the `qml_lint` test, which fails on any warning.

set(CORVANE_QML_OUTPUT "${CMAKE_BINARY_DIR}/qml" CACHE INTERNAL "Where the QML modules' qmldir and qmltypes files go")

# corvane_add_qml_module(<target> URI <uri> [VERSION <v>] [BASE <dir>] [QML_FILES ...] [SINGLETONS ...]
#                        [QML_DEPENDS ...] [IMPORTS ...])
# The target is a module made by corvane_add_module. It has no plugin: whoever loads the module
# calls `qml_register_types_<URI with underscores>()` first (the module's register function does).
# SINGLETONS are QML files among QML_FILES that are singletons. BASE is the folder (relative to the
# current source folder) that the files' resource paths start from, so that `qml/shell/X.qml` with
# BASE qml is qrc:/corvane/qml/<URI as a path>/shell/X.qml. QML_DEPENDS names the modules whose C++
# types the module's own types use (a property of a value type of another module). IMPORTS names the
# modules that a document importing this one imports with it.
function(corvane_add_qml_module target)
  cmake_parse_arguments(Q "" "URI;VERSION;BASE" "QML_FILES;SINGLETONS;QML_DEPENDS;IMPORTS" ${ARGN})
  if(NOT Q_VERSION)
    set(Q_VERSION 1.0)
  endif()
  string(REPLACE "." "/" uri_path "${Q_URI}")
  foreach(file IN LISTS Q_SINGLETONS)
    set_source_files_properties(${file} PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
  endforeach()
  if(Q_BASE)
    foreach(file IN LISTS Q_QML_FILES)
      get_filename_component(absolute "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
      file(RELATIVE_PATH alias "${CMAKE_CURRENT_SOURCE_DIR}/${Q_BASE}" "${absolute}")
      set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS "${alias}")
    endforeach()
  endif()
  qt_add_qml_module(${target}
    URI ${Q_URI}
    VERSION ${Q_VERSION}
    RESOURCE_PREFIX /corvane/qml
    OUTPUT_DIRECTORY "${CORVANE_QML_OUTPUT}/${uri_path}"
    NO_PLUGIN
    NO_LINT
    DEPENDENCIES QtQuick ${Q_QML_DEPENDS}
    IMPORTS ${Q_IMPORTS}
    QML_FILES ${Q_QML_FILES})
  # qmlcachegen's C++ is generated code, compiled without the project's warnings in a library of its
  # own, in unity batches: each file alone would parse the QML engine's headers again.
  get_target_property(sources ${target} SOURCES)
  set(generated "")
  foreach(source IN LISTS sources)
    if(source MATCHES "/\\.rcc/qmlcache/.*\\.cpp$")
      list(APPEND generated "${source}")
    endif()
  endforeach()
  if(generated)
    list(REMOVE_ITEM sources ${generated})
    set_target_properties(${target} PROPERTIES SOURCES "${sources}")
    add_library(${target}_aot OBJECT ${generated})
    set_target_properties(${target}_aot PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD_BATCH_SIZE 16)
    target_compile_options(${target}_aot PRIVATE -w)
    target_include_directories(${target}_aot PRIVATE $<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target}_aot PRIVATE $<TARGET_PROPERTY:${target},COMPILE_DEFINITIONS>)
    target_link_libraries(${target}_aot PRIVATE Qt6::Qml)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_aot>)
  endif()
  foreach(file IN LISTS Q_QML_FILES)
    get_filename_component(absolute "${file}" ABSOLUTE BASE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
    set_property(GLOBAL APPEND PROPERTY CORVANE_QML_LINT_FILES "${absolute}")
  endforeach()
endfunction()

# The lint test over every module's QML files; called once all modules are declared.
function(corvane_add_qml_lint_test)
  get_property(files GLOBAL PROPERTY CORVANE_QML_LINT_FILES)
  if(NOT files OR NOT TARGET Qt6::qmllint)
    return()
  endif()
  add_test(NAME qml_lint
    COMMAND ${CMAKE_COMMAND} -DQMLLINT=$<TARGET_FILE:Qt6::qmllint> -DIMPORTS=${CORVANE_QML_OUTPUT}
            "-DFILES=${files}" -P "${PROJECT_SOURCE_DIR}/cmake/CorvaneQmlLint.cmake")
endfunction()

get_property(lint_deferred GLOBAL PROPERTY CORVANE_QML_LINT_DEFERRED)
if(NOT lint_deferred)
  set_property(GLOBAL PROPERTY CORVANE_QML_LINT_DEFERRED TRUE)
  set_property(GLOBAL PROPERTY CORVANE_QML_LINT_FILES "")
  cmake_language(DEFER DIRECTORY "${PROJECT_SOURCE_DIR}" CALL corvane_add_qml_lint_test)
endif()
