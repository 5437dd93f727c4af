# Build conventions shared by every folder.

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
endfunction()

# brelvo_add_test(<target> [LIBS <libs>...] [SANITIZE])
# One GoogleTest executable from every *_test.cpp of the folder, discovered by ctest.
# SANITIZE marks the tests that the sanitizer build runs too; that build creates no other test.
function(brelvo_add_test target)
    cmake_parse_arguments(ARG "SANITIZE" "" "LIBS" ${ARGN})
    if(BRELVO_SANITIZE AND NOT ARG_SANITIZE)
        return()
    endif()
    file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp")
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE testsupport ${ARG_LIBS})
    # Qt values print readably in every failure message.
    target_compile_options(${target} PRIVATE -include "${PROJECT_SOURCE_DIR}/tests/support/QtPrinters.h")
    set(labels ${target})
    if(ARG_SANITIZE)
        list(APPEND labels sanitize)
    endif()
    # Discovery at test time: the engine variables of the test run decide, not those of the build.
    gtest_discover_tests(${target}
        DISCOVERY_MODE PRE_TEST
        NO_PRETTY_VALUES
        DISCOVERY_TIMEOUT 60
        TEST_LIST ${target}_TESTS)
    # gtest_discover_tests would split these list-valued properties apart: set them once the
    # tests are known.
    set(properties_script "${CMAKE_CURRENT_BINARY_DIR}/${target}_properties.cmake")
    file(WRITE "${properties_script}"
        "if(${target}_TESTS)\n"
        "    set_tests_properties(\${${target}_TESTS} PROPERTIES\n"
        "        ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin\"\n"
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
