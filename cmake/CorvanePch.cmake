# Precompiled headers for Clang builds (the development preset turns them on): almost every target
# parses the same standard library, JSON, Qt and test framework headers, which is about a third of a
# clean build's compile time. A few donor targets precompile them once; every other target reads one
# donor's file. Clang takes a precompiled file only where the language options match and the reader
# defines every macro the file was built with, so each donor is built with one Qt module's macros
# alone and a target reads the widest donor whose module it reaches.

option(CORVANE_PCH "Share precompiled headers between targets (Clang only)" OFF)

set(_corvane_pch_std <algorithm> <array> <chrono> <cmath> <cstdint> <functional> <map> <memory>
    <optional> <set> <span> <string> <string_view> <unordered_map> <utility> <variant> <vector>
    <nlohmann/json.hpp>)
set(_corvane_pch_core <QtCore/QByteArray> <QtCore/QCoreApplication> <QtCore/QDateTime> <QtCore/QDir>
    <QtCore/QFuture> <QtCore/QHash> <QtCore/QList> <QtCore/QMetaObject> <QtCore/QObject>
    <QtCore/QPointer> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl>
    <QtCore/QVariant>)
set(_corvane_pch_qml <QtQml/qqmlprivate.h> <QtQml/QJSEngine> <QtQml/QJSValue> <QtQml/QQmlComponent>
    <QtQml/QQmlContext> <QtQml/QQmlEngine> <QtQml/qqmlregistration.h>)
set(_corvane_pch_quick <QtGui/QColor> <QtGui/QFont> <QtGui/QImage> <QtGui/QPainter> <QtGui/QPainterPath>
    <QtCore/QAbstractListModel> <QtQuick/QQuickItem> <QtQuick/QQuickPaintedItem>
    <QtQuick/QQuickWindow>)
set(_corvane_pch_test <gtest/gtest.h> <gmock/gmock.h>)

# _corvane_pch_donor(<name> [LINKS ...] HEADERS ...) — a target of nothing but the precompiled headers.
function(_corvane_pch_donor name)
  cmake_parse_arguments(D "" "" "LINKS;HEADERS" ${ARGN})
  set(source "${CMAKE_BINARY_DIR}/pch/${name}.cpp")
  if(NOT EXISTS "${source}")
    file(WRITE "${source}" "")
  endif()
  add_library(corvane_pch_${name} STATIC "${source}")
  set_target_properties(corvane_pch_${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF UNITY_BUILD OFF)
  target_link_libraries(corvane_pch_${name} PRIVATE nlohmann_json::nlohmann_json ${D_LINKS})
  target_precompile_headers(corvane_pch_${name} PRIVATE ${D_HEADERS})
endfunction()

function(corvane_add_pch_donors)
  if(NOT CORVANE_PCH OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    return()
  endif()
  set(std ${_corvane_pch_std})
  set(core ${std} ${_corvane_pch_core})
  set(qml ${core} ${_corvane_pch_qml})
  set(quick ${qml} ${_corvane_pch_quick})
  _corvane_pch_donor(std HEADERS ${std})
  # The modules whose arithmetic feeds the bake (see corvane_add_module's DETERMINISTIC).
  _corvane_pch_donor(deterministic HEADERS ${std})
  target_compile_options(corvane_pch_deterministic PRIVATE -ffp-contract=off $<$<CONFIG:Debug>:-O2>)
  _corvane_pch_donor(core LINKS Qt6::Core HEADERS ${core})
  _corvane_pch_donor(qml LINKS Qt6::Qml HEADERS ${qml})
  _corvane_pch_donor(quick LINKS Qt6::Quick HEADERS ${quick})
  if(CORVANE_BUILD_TESTS)
    set(gtest GTest::gtest GTest::gmock)
    _corvane_pch_donor(std_test LINKS ${gtest} HEADERS ${std} ${_corvane_pch_test})
    _corvane_pch_donor(core_test LINKS Qt6::Core ${gtest} HEADERS ${core} ${_corvane_pch_test})
    _corvane_pch_donor(quick_test LINKS Qt6::Quick ${gtest} HEADERS ${quick} ${_corvane_pch_test})
  endif()
  set_property(GLOBAL PROPERTY CORVANE_PCH_READY TRUE)
endfunction()

# The Qt and GoogleTest targets whose usage requirements reach a target's compile: its own links,
# and what its project dependencies pass on (their private links do not reach it).
function(_corvane_pch_reach target property out)
  get_property(known GLOBAL PROPERTY _CORVANE_PCH_${property}_${target} SET)
  if(known)
    get_property(found GLOBAL PROPERTY _CORVANE_PCH_${property}_${target})
    set(${out} "${found}" PARENT_SCOPE)
    return()
  endif()
  set(found "")
  get_target_property(links ${target} ${property})
  foreach(link IN LISTS links)
    if(link MATCHES "^(Qt6::|GTest::)")
      list(APPEND found ${link})
    elseif(TARGET ${link})
      get_target_property(imported ${link} IMPORTED)
      if(NOT imported)
        _corvane_pch_reach(${link} INTERFACE_LINK_LIBRARIES theirs)
        list(APPEND found ${theirs})
      endif()
    endif()
  endforeach()
  list(REMOVE_DUPLICATES found)
  set_property(GLOBAL PROPERTY _CORVANE_PCH_${property}_${target} "${found}")
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# Runs once every target exists. Targets compiled with options of their own that change the language
# (optimised modules other than the deterministic ones, hidden symbols, C sources) keep parsing their headers.
function(corvane_apply_pch)
  get_property(ready GLOBAL PROPERTY CORVANE_PCH_READY)
  if(NOT ready)
    return()
  endif()
  corvane_targets_of("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "^corvane_pch_")
      continue()
    endif()
    get_target_property(kind ${target} TYPE)
    if(NOT kind MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|MODULE_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$")
      continue()
    endif()
    get_target_property(options ${target} COMPILE_OPTIONS)
    get_target_property(visibility ${target} CXX_VISIBILITY_PRESET)
    get_target_property(sources ${target} SOURCES)
    get_target_property(no_pch ${target} DISABLE_PRECOMPILE_HEADERS)
    if(visibility OR no_pch OR sources MATCHES "\\.c(;|$)")
      continue()
    endif()
    _corvane_pch_reach(${target} LINK_LIBRARIES reach)
    if(options MATCHES "-ffp-contract" AND NOT reach)
      set(level deterministic)
    elseif(options MATCHES "-O2|-ffp-contract")
      continue()
    elseif(reach MATCHES "Qt6::Quick(;|$)")
      set(level quick)
    elseif(reach MATCHES "Qt6::Qml(;|$)" AND NOT reach MATCHES "GTest::")
      set(level qml)
    elseif(reach MATCHES "Qt6::")
      set(level core)
    else()
      set(level std)
    endif()
    if(reach MATCHES "GTest::")
      set(level ${level}_test)
    endif()
    # Executables compile position-independent as executables do (-fPIE), the donors as libraries.
    if(kind STREQUAL "EXECUTABLE")
      target_compile_options(${target} PRIVATE -fPIC)
    endif()
    target_precompile_headers(${target} REUSE_FROM corvane_pch_${level})
  endforeach()
endfunction()
