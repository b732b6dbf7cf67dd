# The Linux package: `cpack -G DEB` in the build folder makes kavrin-pdv_<version>_amd64.deb with
#   /usr/bin/kavrin-pdv, /usr/bin/kavrin-fiscal
#   /usr/lib/kavrin-pdv/data/assets/dlls/SAT_EMULADOR.so   the emulated SAT device; a unit puts
#                                                          its maker's library beside it
#   /usr/share/applications/kavrin-pdv.desktop             starts the program in /usr/lib/kavrin-pdv,
#                                                          where it finds data/assets/dlls
#   /usr/share/icons/hicolor/256x256/apps/kavrin-pdv.png
# The libraries it links are declared by dpkg-shlibdeps; the Qt plugins, texts and fonts the
# program loads at run time are declared by name.
if(WIN32 OR NOT TARGET kavrin-pdv)
    return()
endif()

install(TARGETS kavrin-pdv RUNTIME DESTINATION bin COMPONENT program)
if(TARGET kavrin-fiscal)
    install(TARGETS kavrin-fiscal RUNTIME DESTINATION bin COMPONENT program)
endif()
if(TARGET SAT_EMULADOR)
    install(TARGETS SAT_EMULADOR LIBRARY DESTINATION lib/kavrin-pdv/data/assets/dlls
                                 COMPONENT program)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/kavrin-pdv.desktop
        DESTINATION share/applications COMPONENT program)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/linux/kavrin-pdv.png
        DESTINATION share/icons/hicolor/256x256/apps COMPONENT program)

set(CPACK_PACKAGE_NAME kavrin-pdv)
set(CPACK_PACKAGE_VENDOR Kavrin)
set(CPACK_PACKAGE_CONTACT "Kavrin <suporte@kavrin.com.br>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Ponto de venda para salões e barbearias")
set(CPACK_PACKAGE_DESCRIPTION
    "Kavrin PDV: abertura de caixa, vendas de serviços, produtos e combos, pagamentos, cupom\n"
    "fiscal pelo SAT (CF-e) ou pelo servidor (NFC-e) e recibos ESC/POS. Traz o emulador do SAT\n"
    "e a ferramenta kavrin-fiscal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the X11 platform plugin and Qt's texts
# in Brazilian Portuguese; libcups (opened at the first print) and CUPS for the receipt printer's
# queue; Roboto from the system. The JSON reader of the large answers (libsimdjson14) is linked,
# and named here as well.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libcups2, libsimdjson14")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-roboto, cups-client")
set(CPACK_DEB_COMPONENT_INSTALL OFF)
include(CPack)
