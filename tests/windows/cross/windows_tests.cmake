# The tests that run under Wine, in the MinGW cross build (cmake/KavrinWindows.cmake reads this
# file when KAVRIN_WINDOWS_TESTS is on). Each test program is one executable with the runtimes
# linked in, run whole by the host build's CTest (tests/windows/CMakeLists.txt): one Wine start
# per program, not per case.
#   test_core_<area>  the core's own tests (tests/core/<area>), as on Linux, less those that are
#                     POSIX by nature: the CUPS spooler, a child process by fork(), a FIFO as the
#                     session file
#   test_windows      the Windows back ends: device loader, print spooler, folders
set(windows_test_programs)

function(kavrin_add_windows_test name)
    cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gmock GTest::gtest_main
                                          kavrin_warnings)
    kavrin_link_build_paths(${name})
    # The tests themselves barely optimised: they compile in far less time; the code under test
    # keeps its optimisation. (Not -O0: with GCC 12, unoptimised C++23 code emits its own
    # std::type_info::operator==, which clashes with the static libstdc++'s.)
    target_compile_options(${name} PRIVATE -O1
                           -include ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/posix_shims.h)
    target_link_options(${name} PRIVATE -static-libgcc -static-libstdc++ -static)
    set(windows_test_programs ${windows_test_programs} ${name} PARENT_SCOPE)
endfunction()

file(GLOB core_areas LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/tests/core/*)
foreach(area_dir ${core_areas})
    if(IS_DIRECTORY ${area_dir})
        get_filename_component(area ${area_dir} NAME)
        kavrin_glob_sources(area_sources ${area_dir})
        list(FILTER area_sources EXCLUDE REGEX
             "(cups|/emulator_bridge_test\\.cpp|/session_file_test\\.cpp)")
        if(area_sources)
            kavrin_add_windows_test(test_core_${area} SOURCES ${area_sources}
                                    LIBS pdv_core pugixml::pugixml)
        endif()
    endif()
endforeach()
if(TARGET test_core_sat)
    target_link_libraries(test_core_sat PRIVATE sat_emulator_core)
    add_dependencies(test_core_sat SAT_EMULADOR)
endif()

kavrin_glob_sources(windows_test_sources ${CMAKE_CURRENT_LIST_DIR})
if(windows_test_sources)
    kavrin_add_windows_test(test_windows SOURCES ${windows_test_sources} LIBS pdv_core)
    add_dependencies(test_windows SAT_EMULADOR)
endif()

# What the host build runs: every test program, and kavrin-fiscal with the emulator DLL.
add_custom_target(windows_tests ALL DEPENDS ${windows_test_programs} kavrin-fiscal SAT_EMULADOR)
list(JOIN windows_test_programs "\n" program_lines)
file(WRITE ${PROJECT_BINARY_DIR}/windows-test-programs.txt "${program_lines}\n")
