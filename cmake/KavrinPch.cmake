# Precompiled headers: the large outside headers every batch includes (the JSON library, Qt,
# GoogleTest, the standard library's) are parsed once per set instead of once per batch. Only
# outside headers go in, so an edit of the project's own headers never rebuilds them.
#
# Three sets: the core's (pdv_core, the sandbox, the emulator, the tools, the core benchmarks),
# the application's (pdv_app and the Qt benchmarks), and the tests' (every test program reuses
# the header its kind's support target built: pdv_app_test_support for the Qt tests,
# kavrin_core_test_headers for the others).
option(KAVRIN_PCH "Precompile the outside headers the sources share" ON)

set(KAVRIN_PCH_CORE_HEADERS
    <nlohmann/json.hpp> <algorithm> <chrono> <cstdint> <expected> <filesystem> <functional> <map>
    <memory> <optional> <sstream> <string> <string_view> <utility> <vector>)
set(KAVRIN_PCH_QT_HEADERS ${KAVRIN_PCH_CORE_HEADERS}
    <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets> <QtNetwork/QtNetwork>)
set(KAVRIN_PCH_TEST_HEADERS <gtest/gtest.h>)

# kavrin_precompile(<target> CORE|QT|QT_TESTS|CORE_TESTS): <target> builds the set's header.
function(kavrin_precompile target set)
    if(NOT KAVRIN_PCH)
        return()
    endif()
    if(set STREQUAL "CORE")
        set(headers ${KAVRIN_PCH_CORE_HEADERS})
    elseif(set STREQUAL "QT")
        set(headers ${KAVRIN_PCH_QT_HEADERS})
    elseif(set STREQUAL "QT_TESTS")
        set(headers ${KAVRIN_PCH_QT_HEADERS} ${KAVRIN_PCH_TEST_HEADERS} <QtTest/QtTest>)
    elseif(set STREQUAL "CORE_TESTS")
        set(headers ${KAVRIN_PCH_CORE_HEADERS} ${KAVRIN_PCH_TEST_HEADERS})
    else()
        message(FATAL_ERROR "kavrin_precompile: unknown set ${set}")
    endif()
    target_precompile_headers(${target} PRIVATE ${headers})
    _kavrin_pch_warning(${target})
endfunction()

# kavrin_reuse_precompiled(<target> <from>): <target> uses the header <from> built (same compiler
# options where they matter; GCC says so, without failing the build, when they do not match).
function(kavrin_reuse_precompiled target from)
    if(NOT KAVRIN_PCH OR NOT TARGET ${from})
        return()
    endif()
    target_precompile_headers(${target} REUSE_FROM ${from})
    _kavrin_pch_warning(${target})
    # The header was built for a library (-fPIC); a program's sources would otherwise be compiled
    # with -fPIE, which GCC counts as other settings. -fPIC code links into a program all the same.
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND NOT WIN32)
        target_compile_options(${target} PRIVATE -fPIC)
    endif()
endfunction()

function(_kavrin_pch_warning target)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Winvalid-pch -Wno-error=invalid-pch)
    endif()
endfunction()

# The tests' own sources compile at -O1: they are not what is measured, and -O2 cost a quarter
# more time on them. The code under test keeps the build's level.
function(kavrin_test_optimisation target)
    target_compile_options(${target} PRIVATE $<$<NOT:$<CONFIG:Debug>>:-O1>)
endfunction()
