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
    target_compile_definitions(${name} PRIVATE
        KAVRIN_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        KAVRIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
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
