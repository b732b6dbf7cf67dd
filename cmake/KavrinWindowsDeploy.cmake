# The installed folder of the Windows build (what windeployqt would copy), as install rules:
#   kavrin-pdv.exe, kavrin-fiscal.exe          the programs
#   Qt6*.dll, the MinGW runtime DLLs           beside them
#   platforms\qwindows.dll, styles\, imageformats\, tls\, networkinformation\   Qt's plugins
#   translations\qtbase_pt_BR.qm               Qt's own texts in Brazilian Portuguese
#   qt.conf                                    tells Qt that its plugins and texts are here
#   data\assets\dlls\SAT_EMULADOR.dll          the emulated SAT device; a unit puts its maker's
#                                              library beside it
# The fonts the program draws with (Roboto, the icon font) are inside kavrin-pdv.exe. Read by
# cmake/KavrinWindows.cmake at the end of the configuration; without the Qt program (no Qt for
# Windows at hand) the folder holds kavrin-fiscal and the emulator alone.
set(KAVRIN_INSTALL_SAT_DIR data/assets/dlls)
if(TARGET kavrin-fiscal)
    install(TARGETS kavrin-fiscal RUNTIME DESTINATION . COMPONENT program)
endif()
if(TARGET SAT_EMULADOR)
    install(TARGETS SAT_EMULADOR RUNTIME DESTINATION ${KAVRIN_INSTALL_SAT_DIR} COMPONENT program
                                 LIBRARY DESTINATION ${KAVRIN_INSTALL_SAT_DIR} COMPONENT program)
endif()
if(NOT TARGET kavrin-pdv)
    return()
endif()
install(TARGETS kavrin-pdv RUNTIME DESTINATION . COMPONENT program)

# Qt's DLLs and plugins, from the Qt the program was built against.
# Qt's imported targets are known only in the folder that found them; its package folder
# (<prefix>/lib/cmake/Qt6) is in the cache for everyone.
get_filename_component(kavrin_qt_prefix "${Qt6_DIR}/../../.." ABSOLUTE)
set(kavrin_qt_bin ${kavrin_qt_prefix}/bin)
if(NOT EXISTS ${kavrin_qt_bin}/Qt6Core.dll)
    message(FATAL_ERROR "No Qt6Core.dll in ${kavrin_qt_bin} (Qt6_DIR is ${Qt6_DIR})")
endif()
foreach(module Core Gui Widgets Network)
    install(FILES ${kavrin_qt_bin}/Qt6${module}.dll DESTINATION . COMPONENT program)
endforeach()
foreach(plugin platforms/qwindows styles/qwindowsvistastyle imageformats/qjpeg
               imageformats/qico imageformats/qgif tls/qschannelbackend
               networkinformation/qnetworklistmanager)
    if(EXISTS ${kavrin_qt_prefix}/plugins/${plugin}.dll)
        get_filename_component(folder ${plugin} DIRECTORY)
        install(FILES ${kavrin_qt_prefix}/plugins/${plugin}.dll
                DESTINATION plugins/${folder} COMPONENT program)
    elseif(plugin MATCHES "^(platforms|styles|imageformats/qjpeg|tls)")
        message(FATAL_ERROR "The Qt in ${kavrin_qt_prefix} has no ${plugin} plugin")
    endif()
endforeach()

# Qt's texts (dialog buttons, context menus) in Brazilian Portuguese: the files are the same on
# every platform, so Debian's qt6-translations-l10n gives them.
foreach(catalogue qtbase_pt_BR.qm qt_pt_BR.qm)
    if(EXISTS /usr/share/qt6/translations/${catalogue})
        install(FILES /usr/share/qt6/translations/${catalogue} DESTINATION translations
                COMPONENT program)
    endif()
endforeach()

file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION . COMPONENT program)

# The MinGW runtime the program and Qt share.
foreach(runtime libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtime}
                    OUTPUT_VARIABLE runtime_path OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(NOT IS_ABSOLUTE "${runtime_path}" OR NOT EXISTS "${runtime_path}")
        message(FATAL_ERROR "MinGW runtime ${runtime} not found")
    endif()
    install(FILES ${runtime_path} DESTINATION . COMPONENT program)
endforeach()

# The program's icon on its .exe.
target_sources(kavrin-pdv PRIVATE ${CMAKE_SOURCE_DIR}/packaging/windows/kavrin-pdv.rc)
set_target_properties(kavrin-pdv PROPERTIES WIN32_EXECUTABLE ON)
