; The Windows installer of Korvet, made by scripts/package-windows with Debian's NSIS:
;   makensis -DVERSION=1.05 -DSTAGE=<folder with the program> -DOUTFILE=<setup.exe> [-DLICENSE=<file>]
; Installs into Program Files, adds a Start-menu entry and an uninstaller, and offers
; Korvet in «Открыть с помощью» for P-CAD (.sch) and KiCad (.kicad_sch) schematics.

; A 64-bit installer for the 64-bit program (it also runs where only 64-bit programs can).
Target amd64-unicode
!include "MUI2.nsh"

!define APP "Корвет"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvet"
!define APP_KEY "Software\Classes\Applications\korvet.exe"

Name "${APP} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\Korvet"
InstallDirRegKey HKLM "${UNINST_KEY}" "InstallLocation"
RequestExecutionLevel admin
SetCompressor /SOLID lzma

!define MUI_ABORTWARNING
!define MUI_FINISHPAGE_RUN "$INSTDIR\korvet.exe"
!ifdef LICENSE
!insertmacro MUI_PAGE_LICENSE "${LICENSE}"
!endif
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Russian"

Section "${APP}"
  SetShellVarContext all  ; the Start-menu entry for every user of the computer
  SetOutPath "$INSTDIR"
  File /r "${STAGE}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "$SMPROGRAMS\${APP}"
  CreateShortcut "$SMPROGRAMS\${APP}\${APP}.lnk" "$INSTDIR\korvet.exe"
  CreateShortcut "$SMPROGRAMS\${APP}\Удалить ${APP}.lnk" "$INSTDIR\uninstall.exe"

  ; «Открыть с помощью» for schematics, without taking the files over from P-CAD or KiCad.
  WriteRegStr HKLM "${APP_KEY}" "FriendlyAppName" "${APP}"
  WriteRegStr HKLM "${APP_KEY}\shell\open\command" "" '"$INSTDIR\korvet.exe" "%1"'
  WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".sch" ""
  WriteRegStr HKLM "${APP_KEY}\SupportedTypes" ".kicad_sch" ""
  WriteRegStr HKLM "Software\Classes\.sch\OpenWithList\korvet.exe" "" ""
  WriteRegStr HKLM "Software\Classes\.kicad_sch\OpenWithList\korvet.exe" "" ""

  WriteRegStr HKLM "${UNINST_KEY}" "DisplayName" "${APP}"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINST_KEY}" "Publisher" "Korvet"
  WriteRegStr HKLM "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINST_KEY}" "DisplayIcon" "$INSTDIR\korvet.exe"
  WriteRegStr HKLM "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINST_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  SetShellVarContext all
  ; The user's databases and documents live elsewhere (%APPDATA%, beside the schematics).
  RMDir /r "$INSTDIR\plugins"
  RMDir /r "$INSTDIR\translations"
  RMDir /r "$INSTDIR\fonts"
  RMDir /r "$INSTDIR\examples"
  Delete "$INSTDIR\*.exe"
  Delete "$INSTDIR\*.dll"
  Delete "$INSTDIR\qt.conf"
  Delete "$INSTDIR\*.txt"
  RMDir "$INSTDIR"
  RMDir /r "$SMPROGRAMS\${APP}"
  DeleteRegKey HKLM "${APP_KEY}"
  DeleteRegKey HKLM "Software\Classes\.sch\OpenWithList\korvet.exe"
  DeleteRegKey HKLM "Software\Classes\.kicad_sch\OpenWithList\korvet.exe"
  DeleteRegKey HKLM "${UNINST_KEY}"
SectionEnd
