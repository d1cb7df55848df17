# Build helpers shared by every library, program, test suite and benchmark.
include(GenerateExportHeader)

# One INTERFACE target carries the warning flags for all our code.
add_library(vx_warnings INTERFACE)
# GCC 12 reports -Wrestrict inside libstdc++'s string code at -O3 where no overlap can happen.
target_compile_options(vx_warnings INTERFACE -Wall -Wextra $<$<BOOL:${VX_WERROR}>:-Werror>
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>)

# vx_add_library(<Name> SOURCES ... [PUBLIC_LIBS ...] [PRIVATE_LIBS ...])
# A shared library with hidden symbols; exports go through <NAME>_API from the generated
# header <Name>Export.h.
function(vx_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC_LIBS;PRIVATE_LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  string(TOUPPER ${name} upper)
  generate_export_header(${name}
    BASE_NAME ${name}
    EXPORT_MACRO_NAME ${upper}_API
    EXPORT_FILE_NAME ${CMAKE_CURRENT_BINARY_DIR}/export/${name}Export.h)
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_BINARY_DIR}/export)
  target_link_libraries(${name} PUBLIC ${ARG_PUBLIC_LIBS} PRIVATE vx_warnings ${ARG_PRIVATE_LIBS})
  # Every symbol a library uses must come from the libraries it links, so that its link list is
  # the whole truth about what it needs. Clang links a sanitizer's runtime into programs only, so
  # its instrumented builds leave the check out.
  if(NOT (CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND (VX_SANITIZE OR VX_BUILD_FUZZ)))
    target_link_options(${name} PRIVATE LINKER:--no-undefined)
  endif()
  # Every shared library goes into the program folder of an installed tree.
  install(TARGETS ${name} LIBRARY DESTINATION bin)
  vx_installed_search_path(${name})
endfunction()

# vx_installed_search_path(<target>)
# A shipped library or program finds its libraries beside itself, in the build tree as installed.
# A build path that the install step rewrites in place is padded, and the padding is an empty
# entry: the current folder, searched for libraries.
function(vx_installed_search_path target)
  set_target_properties(${target} PROPERTIES BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# vx_add_test(<target> SOURCES ... LIBS ... [RESOURCE_LOCK <name>])
# One GoogleTest binary per library, with the shared main (C locale, temporary registry,
# prompt script), registered with CTest.
function(vx_add_test target)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VX_PROGRAM_DIR})
  target_link_libraries(${target} PRIVATE vx_warnings vx_testmain ${ARG_LIBS} GTest::gtest GTest::gmock)
  # Tests that write a shared file (the default setting files of the program folder) hold a lock
  # of that name, so CTest never runs them beside each other.
  set(lock)
  if(ARG_RESOURCE_LOCK)
    set(lock RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
  endif()
  include(GoogleTest)
  gtest_discover_tests(${target}
    WORKING_DIRECTORY ${VX_PROGRAM_DIR}
    DISCOVERY_TIMEOUT 60
    # A hang guard only: no test asserts how long it takes (timing belongs to the benchmarks).
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 600 ${lock})
endfunction()

# vx_add_bench(<target> SOURCES ... LIBS ...): a Google Benchmark program, never run by CTest.
function(vx_add_bench target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE vx_warnings ${ARG_LIBS} benchmark::benchmark)
endfunction()

# vx_unity_build(<target> [SKIP <sources> ...])
# Compiles the target's sources in batches of eight: the standard and platform headers every
# source includes are read once for the batch, where reading them is most of a source's
# compilation. A source whose file-local names are also another source's is compiled alone.
function(vx_unity_build target)
  cmake_parse_arguments(ARG "" "" "SKIP" ${ARGN})
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
  if(ARG_SKIP)
    set_source_files_properties(${ARG_SKIP} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
endfunction()
