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

# kavrin_add_gtest(<name> SOURCES ... LIBS ... [ENV ...] [LABELS ...]): one GoogleTest executable
# registered case by case with CTest.
function(kavrin_add_gtest name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS;ENV;LABELS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock kavrin_warnings)
    target_compile_definitions(${name} PRIVATE
        KAVRIN_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
        KAVRIN_BINARY_DIR="${PROJECT_BINARY_DIR}")
    gtest_discover_tests(${name}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT 60
        PROPERTIES ENVIRONMENT "${T_ENV}" LABELS "${T_LABELS}")
endfunction()
