# One helper creates every target, so that warnings, include folders and the layer rules are the same
# everywhere. Layers, lowest first: domain (standard C++ and nlohmann::json only), data (Qt Core,
# Network), presentation (Qt Gui and Quick), platform (adapters of what the machine provides).

set(CORVANE_LAYERS domain data presentation platform)
set_property(GLOBAL PROPERTY CORVANE_MODULES "")

# -Wsubobject-linkage is off: in a unity build every source is an included file to the compiler, which
# then takes a lambda capturing a file-local type for one declared in a header.
# -Wrestrict is off in optimised GCC builds: GCC 12 reports it falsely for string concatenation at
# -O3 (its bug 105329), in whichever unity batch inlines far enough.
set(CORVANE_WARNINGS -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast
    -Wcast-align -Woverloaded-virtual -Wimplicit-fallthrough -Werror
    $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>
    $<$<AND:$<CXX_COMPILER_ID:GNU>,$<CONFIG:Release>>:-Wno-restrict>)

function(corvane_add_module_dirs)
  foreach(root IN LISTS ARGN)
    file(GLOB_RECURSE lists CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/${root}/CMakeLists.txt")
    list(SORT lists)
    foreach(file IN LISTS lists)
      get_filename_component(dir "${file}" DIRECTORY)
      add_subdirectory("${dir}")
    endforeach()
  endforeach()
endfunction()

# Every target declared in `dir` and the folders below it.
function(corvane_targets_of dir out)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    corvane_targets_of("${sub}" more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# The object libraries Qt makes of resources and of the QML cache loader hold generated code
# without QObjects: run once every target exists, so that moc neither scans them nor compiles an
# empty file for each. (A QObject's source includes its "moc_<header>.cpp" at its end, so that
# the moc code compiles in the source's unity batch instead of parsing the headers again alone.)
function(corvane_skip_generated_moc)
  corvane_targets_of("${PROJECT_SOURCE_DIR}" targets)
  foreach(target IN LISTS targets)
    if(target MATCHES "_(resources_[0-9]+|qmlcache)$")
      set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    endif()
  endforeach()
endfunction()

function(_corvane_layer_index layer out)
  list(FIND CORVANE_LAYERS "${layer}" index)
  if(index LESS 0)
    message(FATAL_ERROR "Unknown layer '${layer}'; use one of ${CORVANE_LAYERS}")
  endif()
  set(${out} ${index} PARENT_SCOPE)
endfunction()

function(_corvane_apply_common target)
  target_compile_options(${target} PRIVATE ${CORVANE_WARNINGS})
  target_include_directories(${target} PUBLIC "${PROJECT_SOURCE_DIR}")
endfunction()

# Sources of a folder, leaving out folders below it that hold a CMakeLists.txt of their own.
function(_corvane_glob_sources out)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS ${ARGN})
  file(GLOB_RECURSE nested CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt")
  foreach(list_file IN LISTS nested)
    get_filename_component(dir "${list_file}" DIRECTORY)
    list(FILTER found EXCLUDE REGEX "^${dir}/")
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# corvane_add_module(NAME <target> LAYER <layer> [SHARED] [DETERMINISTIC] [OPTIMIZED] [SOURCES ...] [DEPENDS ...] [QT ...])
# Without SOURCES, every .cpp/.h below the module's folder belongs to it. DETERMINISTIC marks a module
# whose arithmetic feeds the bake: its results must be bit-identical on every machine and build.
# OPTIMIZED (implied by DETERMINISTIC) compiles a module optimised in the development build too.
function(corvane_add_module)
  cmake_parse_arguments(M "SHARED;DETERMINISTIC;OPTIMIZED" "NAME;LAYER" "SOURCES;DEPENDS;QT" ${ARGN})
  _corvane_layer_index("${M_LAYER}" layer_index)
  if(NOT M_SOURCES)
    _corvane_glob_sources(M_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  endif()
  set(has_cpp FALSE)
  foreach(source IN LISTS M_SOURCES)
    if(source MATCHES "\\.cpp$")
      set(has_cpp TRUE)
    endif()
  endforeach()
  if(M_SHARED)
    add_library(${M_NAME} SHARED ${M_SOURCES})
  elseif(has_cpp)
    add_library(${M_NAME} STATIC ${M_SOURCES})
  else()
    add_library(${M_NAME} INTERFACE ${M_SOURCES})
  endif()
  if(M_QT AND M_LAYER STREQUAL "domain")
    message(FATAL_ERROR "${M_NAME}: a domain module cannot use Qt")
  endif()
  set(qt_targets "")
  foreach(component IN LISTS M_QT)
    list(APPEND qt_targets Qt6::${component})
  endforeach()
  get_target_property(kind ${M_NAME} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${M_NAME} INTERFACE "${PROJECT_SOURCE_DIR}")
    target_link_libraries(${M_NAME} INTERFACE ${M_DEPENDS} ${qt_targets})
  else()
    _corvane_apply_common(${M_NAME})
    target_link_libraries(${M_NAME} PUBLIC ${M_DEPENDS} ${qt_targets})
  endif()
  set_target_properties(${M_NAME} PROPERTIES CORVANE_LAYER "${M_LAYER}")
  if(M_DETERMINISTIC)
    # A fused multiply-add rounds once where a multiply and an add round twice: contracting would
    # make a bake depend on the compiler's choices and the processor.
    target_compile_options(${M_NAME} PRIVATE -ffp-contract=off)
  endif()
  if(M_DETERMINISTIC OR M_OPTIMIZED)
    # The numeric modules and the pixel loops carry the work (fits, solvers, the bake, blurs) that the
    # tests run many times over: unoptimised, with the sanitizers, one camera fit would take minutes.
    target_compile_options(${M_NAME} PRIVATE $<$<CONFIG:Debug>:-O2>)
  endif()
  if(NOT M_QT)
    set_target_properties(${M_NAME} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  endif()
  set_property(GLOBAL APPEND PROPERTY CORVANE_MODULES ${M_NAME})
endfunction()

# A suite's time limit only catches a hang: a loaded or two-core machine may run a suite several times
# slower than an idle one, and every wait inside a test has its own hang bound of five minutes.
set(CORVANE_TEST_HANG_TIMEOUT 3600)

# corvane_add_test(NAME <suite> SOURCES ... LINKS ... [QT] [COST <seconds>]) — QT suites run under a
# QGuiApplication on the offscreen platform. COST, about how long the suite runs, lets ctest start the
# long suites first, so that on few cores no long one is left running alone at the end.
function(corvane_add_test)
  cmake_parse_arguments(T "QT" "NAME;COST" "SOURCES;LINKS" ${ARGN})
  if(NOT T_SOURCES)
    _corvane_glob_sources(T_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${T_NAME} ${T_SOURCES})
  _corvane_apply_common(${T_NAME})
  if(T_QT)
    target_link_libraries(${T_NAME} PRIVATE corvane_test_qt_main ${T_LINKS})
  else()
    target_link_libraries(${T_NAME} PRIVATE GTest::gtest_main GTest::gmock ${T_LINKS})
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_property(GLOBAL APPEND PROPERTY CORVANE_TESTS ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TZ=UTC;LC_ALL=C.UTF-8;QT_QUICK_BACKEND=software;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp:print_suppressions=0;XDG_RUNTIME_DIR=${CMAKE_BINARY_DIR}/runtime"
    TIMEOUT ${CORVANE_TEST_HANG_TIMEOUT})
  if(T_COST)
    set_tests_properties(${T_NAME} PROPERTIES COST ${T_COST})
  endif()
endfunction()

# corvane_add_benchmark(NAME <bench> SOURCES ... LINKS ...)
function(corvane_add_benchmark)
  cmake_parse_arguments(B "" "NAME" "SOURCES;LINKS" ${ARGN})
  if(NOT B_SOURCES)
    _corvane_glob_sources(B_SOURCES "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  add_executable(${B_NAME} ${B_SOURCES})
  _corvane_apply_common(${B_NAME})
  target_link_libraries(${B_NAME} PRIVATE benchmark::benchmark benchmark::benchmark_main ${B_LINKS})
  set_target_properties(${B_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/bench")
  set_property(GLOBAL APPEND PROPERTY CORVANE_BENCHMARKS ${B_NAME})
endfunction()

# A module may depend only on modules of its own layer or lower ones, and a domain module never
# reaches Qt, not even through another module.
function(_corvane_reaches_qt target out)
  get_target_property(kind ${target} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    get_target_property(links ${target} INTERFACE_LINK_LIBRARIES)
  else()
    get_target_property(links ${target} LINK_LIBRARIES)
  endif()
  set(${out} FALSE PARENT_SCOPE)
  if(NOT links)
    return()
  endif()
  foreach(link IN LISTS links)
    if(link MATCHES "^Qt6?::")
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
    if(TARGET ${link})
      get_target_property(layer ${link} CORVANE_LAYER)
      if(layer)
        _corvane_reaches_qt(${link} reaches)
        if(reaches)
          set(${out} TRUE PARENT_SCOPE)
          return()
        endif()
      endif()
    endif()
  endforeach()
endfunction()

# app/ is the composition root: it may link any module, and no module outside it links one of its.
function(corvane_check_layers)
  get_property(modules GLOBAL PROPERTY CORVANE_MODULES)
  set(app_root "${PROJECT_SOURCE_DIR}/app")
  foreach(module IN LISTS modules)
    get_target_property(layer ${module} CORVANE_LAYER)
    _corvane_layer_index("${layer}" own)
    get_target_property(dir ${module} SOURCE_DIR)
    cmake_path(IS_PREFIX app_root "${dir}" NORMALIZE in_app)
    get_target_property(kind ${module} TYPE)
    if(kind STREQUAL "INTERFACE_LIBRARY")
      get_target_property(links ${module} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(links ${module} LINK_LIBRARIES)
    endif()
    if(links)
      foreach(link IN LISTS links)
        if(TARGET ${link})
          get_target_property(dep_layer ${link} CORVANE_LAYER)
          if(dep_layer)
            _corvane_layer_index("${dep_layer}" theirs)
            if(theirs GREATER own)
              message(FATAL_ERROR "${module} (${layer}) must not depend on ${link} (${dep_layer})")
            endif()
            get_target_property(link_dir ${link} SOURCE_DIR)
            cmake_path(IS_PREFIX app_root "${link_dir}" NORMALIZE link_in_app)
            if(link_in_app AND NOT in_app)
              message(FATAL_ERROR "${module} must not depend on ${link}: app/ is the composition root")
            endif()
          endif()
        endif()
      endforeach()
    endif()
    if(layer STREQUAL "domain")
      _corvane_reaches_qt(${module} reaches)
      if(reaches)
        message(FATAL_ERROR "${module} is a domain module and must not reach Qt")
      endif()
    endif()
  endforeach()
endfunction()


# corvane_use_standin(<test>) — the test talks to the run's backend stand-in: CTest starts it once
# (the backend_standin fixture, tests/tools/backend) and the test finds it through
# CORVANE_STANDIN_INFO.
function(corvane_use_standin test)
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED backend_standin)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT "CORVANE_STANDIN_INFO=${CMAKE_BINARY_DIR}/standin/info.json")
endfunction()
