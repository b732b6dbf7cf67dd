# The Windows build's third-party parts, for a cross build with cmake/mingw-toolchain.cmake. Read
# as CMAKE_PROJECT_KavrinPDV_INCLUDE, right after project() and before the project looks for its packages:
# Debian ships none of them for MinGW, so each is made here from what Debian does ship.
#   nlohmann_json  header-only: the host's headers, copied alone into the build (never the whole
#                  of /usr/include, whose C library headers would shadow MinGW's)
#   pugixml        compiled from Debian's source package (fetched once into the user's cache)
#   simdjson       likewise, its one-file form
#   GoogleTest     compiled from Debian's googletest sources in /usr/src/googletest
# The SAT emulator hashes through Windows CNG instead of OpenSSL (src/sat-emulator); the sandbox
# backend is not part of the Windows build.
include_guard(GLOBAL)
if(NOT WIN32 OR NOT CMAKE_CROSSCOMPILING)
    message(FATAL_ERROR "cmake/KavrinWindows.cmake is for the MinGW cross build only")
endif()

set(KAVRIN_WINDOWS_DEPS ${CMAKE_BINARY_DIR}/windows-deps)
set(KAVRIN_CACHE_DIR "$ENV{XDG_CACHE_HOME}")
if(NOT KAVRIN_CACHE_DIR)
    set(KAVRIN_CACHE_DIR "$ENV{HOME}/.cache")
endif()
set(KAVRIN_CACHE_DIR "${KAVRIN_CACHE_DIR}/kavrin-pdv")

# Every package below is defined here; find_package() only needs to hear that it exists.
function(kavrin_windows_declare_package name version)
    set(dir ${KAVRIN_WINDOWS_DEPS}/cmake/${name})
    file(WRITE ${dir}/${name}Config.cmake "# Targets defined by cmake/KavrinWindows.cmake\n")
    file(WRITE ${dir}/${name}ConfigVersion.cmake
         "set(PACKAGE_VERSION ${version})\n"
         "set(PACKAGE_VERSION_COMPATIBLE TRUE)\n"
         "if(PACKAGE_FIND_VERSION VERSION_GREATER PACKAGE_VERSION)\n"
         "  set(PACKAGE_VERSION_COMPATIBLE FALSE)\n"
         "endif()\n")
    set(${name}_DIR ${dir} CACHE PATH "" FORCE)
endfunction()

# nlohmann_json
file(READ /usr/include/nlohmann/detail/abi_macros.hpp kavrin_json_abi)
string(REGEX MATCH "NLOHMANN_JSON_VERSION_MAJOR ([0-9]+)" _ "${kavrin_json_abi}")
set(kavrin_json_version ${CMAKE_MATCH_1})
string(REGEX MATCH "NLOHMANN_JSON_VERSION_MINOR ([0-9]+)" _ "${kavrin_json_abi}")
string(APPEND kavrin_json_version .${CMAKE_MATCH_1})
file(COPY /usr/include/nlohmann DESTINATION ${KAVRIN_WINDOWS_DEPS}/include)
add_library(nlohmann_json INTERFACE)
target_include_directories(nlohmann_json SYSTEM INTERFACE ${KAVRIN_WINDOWS_DEPS}/include)
add_library(nlohmann_json::nlohmann_json ALIAS nlohmann_json)
kavrin_windows_declare_package(nlohmann_json ${kavrin_json_version})

# Unpacks Debian's source package `package` into the user's cache (once) and sets `out` to it.
function(kavrin_windows_debian_source package out)
    set(source ${KAVRIN_CACHE_DIR}/sources/${package})
    if(NOT EXISTS ${source}/debian/changelog)
        message(STATUS "Fetching Debian's ${package} source into ${source}")
        set(download ${KAVRIN_CACHE_DIR}/sources/${package}-download)
        file(REMOVE_RECURSE ${download} ${source})
        file(MAKE_DIRECTORY ${download})
        execute_process(COMMAND apt-get source --download-only ${package}
                        WORKING_DIRECTORY ${download} RESULT_VARIABLE failed OUTPUT_QUIET)
        file(GLOB dsc ${download}/*.dsc)
        if(failed OR NOT dsc)
            message(FATAL_ERROR "Could not fetch Debian's ${package} source (scripts/bootstrap "
                                "adds the deb-src entry apt-get source needs)")
        endif()
        execute_process(COMMAND dpkg-source --no-check -x ${dsc} ${source}
                        RESULT_VARIABLE failed OUTPUT_QUIET)
        file(REMOVE_RECURSE ${download})
        if(failed)
            message(FATAL_ERROR "Could not unpack Debian's ${package} source")
        endif()
    endif()
    set(${out} ${source} PARENT_SCOPE)
endfunction()

# pugixml, from Debian's source package.
kavrin_windows_debian_source(pugixml KAVRIN_PUGIXML_SOURCE)
add_library(pugixml STATIC EXCLUDE_FROM_ALL ${KAVRIN_PUGIXML_SOURCE}/src/pugixml.cpp)
target_include_directories(pugixml SYSTEM PUBLIC ${KAVRIN_PUGIXML_SOURCE}/src)
set_target_properties(pugixml PROPERTIES UNITY_BUILD OFF)
add_library(pugixml::pugixml ALIAS pugixml)
kavrin_windows_declare_package(pugixml 1.0)

# simdjson, from Debian's source package: its one-file form (singleheader/).
kavrin_windows_debian_source(simdjson KAVRIN_SIMDJSON_SOURCE)
add_library(simdjson STATIC EXCLUDE_FROM_ALL ${KAVRIN_SIMDJSON_SOURCE}/singleheader/simdjson.cpp)
target_include_directories(simdjson SYSTEM PUBLIC ${KAVRIN_SIMDJSON_SOURCE}/singleheader)
set_target_properties(simdjson PROPERTIES UNITY_BUILD OFF)
add_library(simdjson::simdjson ALIAS simdjson)
kavrin_windows_declare_package(simdjson 3.0.1)

# GoogleTest, for the tests that run under Wine.
if(EXISTS /usr/src/googletest/CMakeLists.txt)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    foreach(lib gtest gtest_main gmock gmock_main)
        set_target_properties(${lib} PROPERTIES UNITY_BUILD OFF)
        if(NOT TARGET GTest::${lib})
            add_library(GTest::${lib} ALIAS ${lib})
        endif()
    endforeach()
    kavrin_windows_declare_package(GTest 1.12)
endif()

# -O2 as the host's builds use (CMake's Release default -O3 compiles slower for little gain here).
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")

# GCC 12 warns of an overlapping memcpy inside std::string's operator+ once it is inlined: a known
# false positive of that version (it is fixed in GCC 13), which -Werror would turn into a failure.
add_compile_options(-Wno-restrict)

# Windows back ends that the core and the programs link.
function(kavrin_windows_finish)
    if(TARGET pdv_core)
        target_link_libraries(pdv_core PRIVATE winspool)
    endif()
    # The SAT emulator DLL and kavrin-fiscal carry the C and C++ runtimes inside, as a device
    # maker's DLL does, so that they need no MinGW DLL beside them. The Qt program shares the
    # runtime DLLs with Qt instead.
    foreach(target SAT_EMULADOR kavrin-fiscal)
        if(TARGET ${target})
            target_link_options(${target} PRIVATE -static-libgcc -static-libstdc++ -static)
        endif()
    endforeach()
    if(KAVRIN_WINDOWS_TESTS)
        include(${CMAKE_SOURCE_DIR}/tests/windows/cross/windows_tests.cmake)
    endif()
    include(${CMAKE_SOURCE_DIR}/cmake/KavrinWindowsDeploy.cmake)
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL kavrin_windows_finish)
