; The Windows installer of Kavrin PDV: Kavrin-PDV-Setup-<version>.exe, built by scripts/windows
; with NSIS from the folder the CMake install step lays out.
;   makensis -DVERSION=<x.y.z> -DSTAGE=<installed folder> -DUNINSTALL_LIST=<file> -DOUTFILE=<exe>
;            [-DWITH_PROGRAM] kavrin-pdv.nsi
; WITH_PROGRAM: the folder holds kavrin-pdv.exe (a Start-menu shortcut to it is made); without it
; the installer carries kavrin-fiscal and the SAT emulator alone.
; Per-user (no administrator needed; the default) or per-machine (Program Files, for every user
; of the counter). Silent: Setup.exe /S [/CurrentUser | /AllUsers] [/D=<folder>].
; The uninstaller removes what the installer put in place, and nothing else: the operator's
; settings, session and kept fiscal documents live in the user's application-data folder and
; stay; a unit's SAT library put in data\assets\dlls stays too.
; A 64-bit installer, as the program is: it needs no 32-bit Windows layer (nor Wine's).
Target amd64-unicode
SetCompressor /SOLID lzma

!ifndef VERSION | STAGE | UNINSTALL_LIST | OUTFILE
  !error "VERSION, STAGE, UNINSTALL_LIST and OUTFILE must be defined"
!endif

!define PRODUCT "Kavrin PDV"
!define PROGRAM "kavrin-pdv.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\KavrinPDV"

!define MULTIUSER_EXECUTIONLEVEL Highest
!define MULTIUSER_MUI
!define MULTIUSER_INSTALLMODE_COMMANDLINE
!define MULTIUSER_INSTALLMODE_INSTDIR "${PRODUCT}"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_KEY "Software\Kavrin\PDV"
!define MULTIUSER_INSTALLMODE_INSTDIR_REGISTRY_VALUENAME "InstallFolder"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_KEY "Software\Kavrin\PDV"
!define MULTIUSER_INSTALLMODE_DEFAULT_REGISTRY_VALUENAME "InstallMode"
!define MULTIUSER_USE_PROGRAMFILES64
!include MultiUser.nsh
!include MUI2.nsh
!include x64.nsh

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
BrandingText "${PRODUCT} ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1046 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1046 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "FileDescription" "Instalador do ${PRODUCT}"
VIAddVersionKey /LANG=1046 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1046 "CompanyName" "Kavrin"
VIAddVersionKey /LANG=1046 "LegalCopyright" "Kavrin"

; Paths are relative to this folder: makensis works in the folder of its script.
!define MUI_ICON "kavrin-pdv.ico"
!define MUI_UNICON "kavrin-pdv.ico"
!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Este assistente instala o ${PRODUCT} ${VERSION}, o ponto de venda para salões e barbearias.$\r$\n$\r$\nFeche o ${PRODUCT} antes de continuar, se ele estiver aberto."
!ifdef WITH_PROGRAM
  !define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
  !define MUI_FINISHPAGE_RUN_TEXT "Abrir o ${PRODUCT} agora"
!endif
!define MUI_UNCONFIRMPAGE_TEXT_TOP "O ${PRODUCT} será removido desta pasta. As configurações do operador, a sessão e os documentos fiscais guardados ficam no computador, assim como a biblioteca do SAT da unidade."

!insertmacro MUI_PAGE_WELCOME
!insertmacro MULTIUSER_PAGE_INSTALLMODE
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "PortugueseBR"

Function .onInit
  ${IfNot} ${RunningX64}
    MessageBox MB_OK|MB_ICONSTOP "O ${PRODUCT} precisa do Windows de 64 bits."
    Abort
  ${EndIf}
  SetRegView 64
  !insertmacro MULTIUSER_INIT
FunctionEnd

Function un.onInit
  SetRegView 64
  !insertmacro MULTIUSER_UNINIT
FunctionEnd

Section "${PRODUCT}" SectionProgram
  SectionIn RO
  SetOutPath "$INSTDIR"
  File /r "${STAGE}/*"
  ; The folder where the unit's SAT library goes (the emulated device's is already there).
  CreateDirectory "$INSTDIR\data\assets\dlls"

  WriteUninstaller "$INSTDIR\Desinstalar.exe"
  WriteRegStr SHCTX "Software\Kavrin\PDV" "InstallFolder" "$INSTDIR"
  WriteRegStr SHCTX "Software\Kavrin\PDV" "InstallMode" "$MultiUser.InstallMode"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "Publisher" "Kavrin"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM}"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Desinstalar.exe" /$MultiUser.InstallMode'
  WriteRegStr SHCTX "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Desinstalar.exe" /$MultiUser.InstallMode /S'
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD SHCTX "${UNINSTALL_KEY}" "NoRepair" 1

!ifdef WITH_PROGRAM
  ; The program starts in its own folder: it finds data\assets\dlls there.
  SetOutPath "$INSTDIR"
  CreateShortcut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
!endif
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  !include "${UNINSTALL_LIST}"
  Delete "$INSTDIR\Desinstalar.exe"
  ; Removed only when empty: a unit's SAT library keeps data\assets\dlls and the folder.
  RMDir "$INSTDIR\data\assets\dlls"
  RMDir "$INSTDIR\data\assets"
  RMDir "$INSTDIR\data"
  RMDir "$INSTDIR"
  DeleteRegKey SHCTX "${UNINSTALL_KEY}"
  DeleteRegKey SHCTX "Software\Kavrin\PDV"
  DeleteRegKey /ifempty SHCTX "Software\Kavrin"
SectionEnd
