# Helpers that keep the per-area build files short: every area folder is globbed, so adding a
# source or test file never needs an edit of a shared CMakeLists.txt.

# kavrin_glob_sources(<out-var> <dir>...): the .cpp files below the given folders.
function(kavrin_glob_sources out)
    set(files)
    foreach(dir ${ARGN})
        file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND files ${found})
    endforeach()
    list(SORT files)
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# kavrin_add_gtest(<name> SOURCES ... LIBS ... [ENV NAME=VALUE...] [LABELS ...]
#                  [PRECOMPILED <target>]): one GoogleTest executable registered case by case with
# CTest; every ENV entry reaches every case; its sources use the precompiled header <target> built.
function(kavrin_add_gtest name)
    cmake_parse_arguments(T "" "PRECOMPILED" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kavrin_warnings)
    kavrin_test_optimisation(${name})
    if(T_PRECOMPILED)
        kavrin_reuse_precompiled(${name} ${T_PRECOMPILED})
    endif()
    kavrin_link_build_paths(${name})
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES LABELS "${T_LABELS}")
    # gtest_discover_tests flattens its PROPERTIES into one list, which splits a list value such
    # as ENVIRONMENT apart. The environment is therefore set by a script CTest reads after the
    # discovered cases: a bracket argument keeps the list whole.
    if(T_ENV)
        set(env_script "${CMAKE_CURRENT_BINARY_DIR}/${name}_environment.cmake")
        file(WRITE "${env_script}"
             "if(DEFINED ${name}_TESTS AND ${name}_TESTS)\n"
             "  set_tests_properties(\${${name}_TESTS} PROPERTIES ENVIRONMENT [==[${T_ENV}]==])\n"
             "endif()\n")
        set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${env_script}")
    endif()
endfunction()

# kavrin_link_build_paths(<target>): <target> reads the fixtures' folder and the build folder
# through tests/support/build_paths.h. The paths are compiled once, into the generated source of
# the `kavrin_build_paths` library, and never into the target's own compile lines: those stay the
# same in every checkout, so the compiler cache serves a fresh clone.
function(kavrin_link_build_paths target)
    if(NOT TARGET kavrin_build_paths)
        set(KAVRIN_FIXTURES_DIR ${PROJECT_SOURCE_DIR}/tests/fixtures)
        set(source ${PROJECT_BINARY_DIR}/kavrin_build_paths.cpp)
        configure_file(${PROJECT_SOURCE_DIR}/tests/support/build_paths.cpp.in ${source} @ONLY)
        add_library(kavrin_build_paths STATIC ${source})
        target_include_directories(kavrin_build_paths PUBLIC ${PROJECT_SOURCE_DIR}/tests/support)
        set_target_properties(kavrin_build_paths PROPERTIES UNITY_BUILD OFF)
    endif()
    target_link_libraries(${target} PRIVATE kavrin_build_paths)
endfunction()

# kavrin_qt_test_without_folders(): Qt Test's imported target defines each program's source and
# build folders (QT_TESTCASE_SOURCEDIR, QT_TESTCASE_BUILDDIR) for QFINDTESTDATA and QTEST_MAIN,
# which nothing here uses; without them a Qt test's objects no longer depend on where the
# checkout lies. Call it after find_package(Qt6 ... Test) in the same folder.
macro(kavrin_qt_test_without_folders)
    if(TARGET Qt6::Test)
        set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)
    endif()
endmacro()
