# Build helpers shared by every library, program, test suite and benchmark.
include(GenerateExportHeader)

# One INTERFACE target carries the warning flags for all our code.
add_library(vx_warnings INTERFACE)
# GCC 12 reports -Wrestrict inside libstdc++'s string code at -O3 where no overlap can happen.
# A printf-style format must be written at its call, where the compiler checks it against the
# arguments; a format made at run time goes through CString::Format, which carries each argument's
# type (only its own source, base/String.cpp, hands the C library a format it built). A result
# declared not to be dropped (a number scanner's) fails every build that drops it, with or without
# warnings as errors.
target_compile_options(vx_warnings INTERFACE -Wall -Wextra $<$<BOOL:${VX_WERROR}>:-Werror>
  -Wformat-nonliteral -Werror=format-nonliteral -Werror=unused-result
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<VERSION_LESS:$<CXX_COMPILER_VERSION>,13>>:-Wno-restrict>
  # In a batch every source is an included file, where GCC warns of each class that uses a type of
  # the source's own unnamed namespace (every test fixture's test does).
  $<$<AND:$<CXX_COMPILER_ID:GNU>,$<BOOL:$<TARGET_PROPERTY:UNITY_BUILD>>>:-Wno-subobject-linkage>)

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
  cmake_parse_arguments(ARG "" "RESOURCE_LOCK" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  # Without the suites the program is still declared, for the settings its folder gives it, but
  # never built.
  if(NOT VX_BUILD_TESTS)
    set_target_properties(${target} PROPERTIES EXCLUDE_FROM_ALL ON)
    return()
  endif()
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${VX_PROGRAM_DIR})
  target_link_libraries(${target} PRIVATE vx_warnings vx_testmain ${ARG_LIBS} GTest::gtest GTest::gmock)
  # The suites' own code (test bodies, fixtures, the assertion macros' expansions) is compiled with
  # light optimisation: the code under test comes optimised from its libraries, and the suites
  # compile in little more than half the time.
  target_compile_options(${target} PRIVATE $<$<CONFIG:RelWithDebInfo,Release>:-O1>)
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

# vx_add_overflow_test(<target> SOURCES ... CHECKED <library sources>... OBJECTS <object library> LIBS ...)
# A test program whose own sources, and a second copy of the library sources it checks, are
# built to stop at the first signed overflow (naming its line), so that a sum that leaves the
# 32-bit range in the code it runs fails it. The rest of the library comes whole from an archive
# of its object library, linked after the program's own objects: the checked copies, met first,
# stand in for the library's own copies of the same functions. Only these few sources are
# compiled again, each alone.
function(vx_add_overflow_test target)
  cmake_parse_arguments(ARG "" "OBJECTS" "SOURCES;CHECKED;LIBS" ${ARGN})
  vx_add_test(${target} SOURCES ${ARG_SOURCES} ${ARG_CHECKED} LIBS ${ARG_LIBS})
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  add_library(${target}_library STATIC)
  target_link_libraries(${target}_library PUBLIC ${ARG_OBJECTS})
  target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_library>")
  set(sanitize -fsanitize=signed-integer-overflow -fno-sanitize-recover=all)
  target_compile_options(${target} PRIVATE ${sanitize})
  target_link_options(${target} PRIVATE ${sanitize} LINKER:--allow-multiple-definition)
  # The checked sources compile as their library compiles them.
  target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${ARG_OBJECTS},INCLUDE_DIRECTORIES>)
  target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${ARG_OBJECTS},COMPILE_DEFINITIONS>)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF)
endfunction()

# vx_add_bench(<target> SOURCES ... LIBS ... [RUN_ARGS ...] [RUN_BEFORE <args>...] [RUN_SKIP <regex>]
#              [RUN_WHOLE])
# A Google Benchmark program. With the test suites it is also a test (bench.<target>) that runs
# it once on the smallest case of each of its benchmarks, so that a benchmark that crashes or
# fails fails the suite; the timings are not looked at. RUN_ARGS are the program's own arguments
# before the benchmark flags, each RUN_BEFORE (one string) the arguments of a run before it that
# writes its input,
# RUN_SKIP a pattern of the benchmarks whose smallest case is still too slow to run there, and
# RUN_WHOLE runs the program once with RUN_ARGS alone (its arguments choose what it runs);
# "{tmp}" in them stands for a folder of the run's own (bench/common/run-smallest.py).
function(vx_add_bench target)
  cmake_parse_arguments(ARG "RUN_WHOLE" "RUN_SKIP" "SOURCES;LIBS;RUN_ARGS;RUN_BEFORE" ${ARGN})
  find_package(benchmark REQUIRED)
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE vx_warnings ${ARG_LIBS} benchmark::benchmark)
  if(NOT VX_BUILD_TESTS)
    return()
  endif()
  set(options)
  foreach(before IN LISTS ARG_RUN_BEFORE)
    list(APPEND options --before "${before}")
  endforeach()
  if(ARG_RUN_SKIP)
    list(APPEND options --skip "${ARG_RUN_SKIP}")
  endif()
  if(ARG_RUN_WHOLE)
    list(APPEND options --whole)
  endif()
  add_test(NAME bench.${target}
           COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/bench/common/run-smallest.py ${options}
                   $<TARGET_FILE:${target}> ${ARG_RUN_ARGS}
           WORKING_DIRECTORY ${VX_PROGRAM_DIR})
  # A hang guard only, as for the suites.
  set_tests_properties(bench.${target} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300 LABELS bench)
endfunction()

# vx_compile_alone(<list file>)
# The sources the list names (one path from the top of the tree per line, # starts a remark) are
# left out of the batches and compile alone, in every folder that builds them: their file-local
# names are also another source's of the same batch.
function(vx_compile_alone list_file)
  file(STRINGS ${list_file} lines REGEX "^[^#]")
  set(dirs ${CMAKE_SOURCE_DIR})
  set(pending ${CMAKE_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND dirs ${subdirs})
    list(APPEND pending ${subdirs})
  endwhile()
  set(sources)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" path)
    list(APPEND sources ${CMAKE_SOURCE_DIR}/${path})
  endforeach()
  set_source_files_properties(${sources} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endfunction()
