# The platform tests talk to real loopback HTTP and HTTPS servers (cpp-httplib, built with
# OpenSSL by Debian; its compile definitions must match the library's).
find_package(PkgConfig REQUIRED)
pkg_check_modules(KAVRIN_TEST_HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib)
find_package(OpenSSL REQUIRED)
find_package(Threads REQUIRED)
target_link_libraries(${area_target} PRIVATE PkgConfig::KAVRIN_TEST_HTTPLIB OpenSSL::SSL
                                             OpenSSL::Crypto Threads::Threads)
