# Build conventions shared by every folder.

# Nearly every file parses the same Qt and standard headers again; with clang a precompiled header
# per target halves a build from scratch. GCC's precompiled headers of this size load about as
# slowly as the headers parse, so they are left out there.
set(BRELVO_PROGRAM_PCH
    <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>
    <algorithm> <functional> <map> <memory> <optional> <set> <vector>)
set(BRELVO_TEST_PCH ${BRELVO_PROGRAM_PCH} <QtTest/QtTest> <gmock/gmock.h> <gtest/gtest.h>)

# brelvo_precompile_headers(<target> <headers>...)
# Without the headers' times in the precompiled header, a fresh clone's header has the same hash
# and its files hit the compiler cache.
function(brelvo_precompile_headers target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        target_precompile_headers(${target} PRIVATE ${ARGN})
        target_compile_options(${target} PRIVATE -Xclang -fno-pch-timestamp)
    endif()
endfunction()

# brelvo_library(<name> [LIBS <libs>...] [EXCLUDE <files>...])
# One static library per source folder, named after the folder; every .cpp, .h, .ui and .qrc of
# the folder belongs to it but the files named by EXCLUDE.
function(brelvo_library name)
    cmake_parse_arguments(ARG "" "" "LIBS;EXCLUDE" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS
        "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp" "${CMAKE_CURRENT_SOURCE_DIR}/*.h"
        "${CMAKE_CURRENT_SOURCE_DIR}/*.ui" "${CMAKE_CURRENT_SOURCE_DIR}/*.qrc")
    foreach(excluded IN LISTS ARG_EXCLUDE)
        list(REMOVE_ITEM sources "${CMAKE_CURRENT_SOURCE_DIR}/${excluded}")
    endforeach()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
    brelvo_precompile_headers(${name} ${BRELVO_PROGRAM_PCH})
endfunction()

# brelvo_add_test(<target> [LIBS <libs>...] [SANITIZE] [PROCESS_PER_TEST])
# One GoogleTest executable from every *_test.cpp of the folder. ctest runs it in a few shards
# (GTEST_SHARD_INDEX) rather than a process per test: starting a program that loads some eighty
# libraries costs more than most tests. Each shard writes its results to
# test-results/<target>-<shard>.xml. PROCESS_PER_TEST gives each test a process of its own, for
# tests that drive the whole program, whose state outlives a test.
# SANITIZE marks the tests that the sanitizer build runs too; that build creates no other test.
set(BRELVO_TEST_FILES_PER_SHARD 3)
function(brelvo_add_test target)
    cmake_parse_arguments(ARG "SANITIZE;PROCESS_PER_TEST" "" "LIBS" ${ARGN})
    if(BRELVO_SANITIZE AND NOT ARG_SANITIZE)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS})
    # Qt values print readably in every failure message.
    target_compile_options(${target} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h")
    brelvo_precompile_headers(${target} ${BRELVO_TEST_PCH})
    set(labels ${target})
    if(ARG_SANITIZE)
        list(APPEND labels sanitize)
    endif()
    set(environment "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin")
    if(ARG_PROCESS_PER_TEST)
        brelvo_discover_each_test(${target} "${labels}" "${environment}")
    else()
        list(LENGTH sources file_count)
        math(EXPR shards "(${file_count} + ${BRELVO_TEST_FILES_PER_SHARD} - 1) / ${BRELVO_TEST_FILES_PER_SHARD}")
        brelvo_add_test_shards(${target} ${shards} "${labels}" "${environment}")
    endif()
endfunction()

function(brelvo_add_test_shards target shards labels environment)
    math(EXPR last "${shards} - 1")
    foreach(shard RANGE ${last})
        add_test(NAME ${target}/${shard}
                 COMMAND ${target} "--gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/${target}-${shard}.xml"
                 WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}")
        set_tests_properties(${target}/${shard} PROPERTIES
            ENVIRONMENT "${environment};GTEST_TOTAL_SHARDS=${shards};GTEST_SHARD_INDEX=${shard}"
            LABELS "${labels}"
            TIMEOUT 1800)
    endforeach()
endfunction()

# Discovery at test time: the engine variables of the test run decide, not those of the build.
function(brelvo_discover_each_test target labels environment)
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        EXTRA_ARGS "--gtest_output=xml:${CMAKE_BINARY_DIR}/test-results/"
        TEST_LIST ${target}_TESTS)
    # gtest_discover_tests would split these list-valued properties apart: set them once the
    # tests are known.
    set(properties_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
    file(WRITE "${properties_script}"
        "if(${target}_TESTS)\n"
        "    set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
        "        ENVIRONMENT \"${environment}\"\n"
        "        LABELS \"${labels}\"\n"
        "        TIMEOUT 300)\n"
        "endif()\n")
    set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${properties_script}")
endfunction()

# brelvo_shipped_program_files(<target>)
# Compiles every file below resources/program into <target> as the resource collection
# shipped_program, below ":/program": the program installs from it what its folder lacks. The code
# reading them calls Q_INIT_RESOURCE(shipped_program) once.
function(brelvo_shipped_program_files target)
    set(shipped "${PROJECT_SOURCE_DIR}/resources/program")
    file(GLOB_RECURSE files CONFIGURE_DEPENDS RELATIVE "${shipped}" "${shipped}/*")
    list(SORT files)
    set(entries "")
    foreach(relative IN LISTS files)
        string(APPEND entries "        <file alias=\"${relative}\">${shipped}/${relative}</file>\n")
    endforeach()
    set(collection "${CMAKE_CURRENT_BINARY_DIR}/shipped_program.qrc")
    # Rewritten only when the list changes, so an unchanged list compiles nothing again.
    file(CONFIGURE OUTPUT "${collection}"
         CONTENT "<RCC>\n    <qresource prefix=\"/program\">\n${entries}    </qresource>\n</RCC>\n")
    target_sources(${target} PRIVATE "${collection}")
endfunction()

# brelvo_generated_pictures(<target> <set>)
# Draws the picture set <set> with the picture generator at build time and compiles the pictures
# into <target> as the resource collection <set>; the code reading them calls
# Q_INIT_RESOURCE(<set>) once, as a static library's resources are not registered by themselves.
function(brelvo_generated_pictures target set)
    set(folder "${CMAKE_CURRENT_BINARY_DIR}/${set}")
    set(source "${CMAKE_CURRENT_BINARY_DIR}/qrc_${set}.cpp")
    add_custom_command(OUTPUT "${source}"
        COMMAND picturegen ${set} "${folder}"
        COMMAND Qt6::rcc --name ${set} --output "${source}" "${folder}/${set}.qrc"
        DEPENDS picturegen
        COMMENT "Drawing the pictures of ${set}"
        VERBATIM)
    set_source_files_properties("${source}" PROPERTIES SKIP_AUTOGEN ON)
    target_sources(${target} PRIVATE "${source}")
endfunction()
