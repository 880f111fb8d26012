; The Colonnix installer: the portable folder into Program Files, an entry in
; the Start menu, an uninstaller and its line in the list of installed programs.
;
;   makensis -INPUTCHARSET UTF8 -DVERSION=4.0.0 -DPORTABLE=<folder> -DLISTE=<file list>
;            -DICONE=<.ico> -DSORTIE=<installer.exe> -DEDITEUR=<name> -DSITE=<url or ""> colonnix.nsi
;
; LISTE is written by liste.cmake from the portable folder: the uninstaller
; removes those files and nothing else, so a folder chosen by mistake (the
; root of a disk, a folder of documents) never loses anything of its own.

; A 64-bit installer for a 64-bit program, sharp at every display scale.
Target amd64-unicode
ManifestDPIAware true
!include "MUI2.nsh"
!include "FileFunc.nsh"

!define CLE "Software\Microsoft\Windows\CurrentVersion\Uninstall\Colonnix"

Name "Colonnix"
; The interface appends a blank page caption to the title: the pages set the
; title whole instead (titre below).
Caption "Installation de Colonnix"
UninstallCaption "Désinstallation de Colonnix"
OutFile "${SORTIE}"
InstallDir "$PROGRAMFILES64\Colonnix"
InstallDirRegKey HKLM "Software\Colonnix" "Dossier"
RequestExecutionLevel admin
SetCompressor /SOLID lzma
BrandingText "Colonnix ${VERSION}"
VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1036 "ProductName" "Colonnix"
VIAddVersionKey /LANG=1036 "FileDescription" "Installation de Colonnix"
VIAddVersionKey /LANG=1036 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1036 "CompanyName" "${EDITEUR}"
VIAddVersionKey /LANG=1036 "LegalCopyright" "${EDITEUR}"

!define MUI_ICON "${ICONE}"
!define MUI_UNICON "${ICONE}"
!define MUI_ABORTWARNING
; The program is not started from the installer: it would run with the
; installer's rights, and write its files into Program Files.
!define MUI_PAGE_CUSTOMFUNCTION_SHOW titre
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_CUSTOMFUNCTION_SHOW titre
!insertmacro MUI_PAGE_INSTFILES
!define MUI_PAGE_CUSTOMFUNCTION_SHOW titre
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.titre
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.titre
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "French"

Function titre
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:Installation de Colonnix"
FunctionEnd
Function un.titre
  SendMessage $HWNDPARENT ${WM_SETTEXT} 0 "STR:Désinstallation de Colonnix"
FunctionEnd

Section "Colonnix"
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  File /r "${PORTABLE}/*"
  WriteUninstaller "$INSTDIR\desinstaller.exe"
  CreateShortcut "$SMPROGRAMS\Colonnix.lnk" "$INSTDIR\colonnix.exe" "" "$INSTDIR\colonnix.exe" 0
  WriteRegStr HKLM "Software\Colonnix" "Dossier" "$INSTDIR"
  WriteRegStr HKLM "${CLE}" "DisplayName" "Colonnix"
  WriteRegStr HKLM "${CLE}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${CLE}" "Publisher" "${EDITEUR}"
!if "${SITE}" != ""
  WriteRegStr HKLM "${CLE}" "URLInfoAbout" "${SITE}"
!endif
  WriteRegStr HKLM "${CLE}" "DisplayIcon" "$INSTDIR\colonnix.exe"
  WriteRegStr HKLM "${CLE}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${CLE}" "UninstallString" '"$INSTDIR\desinstaller.exe"'
  WriteRegStr HKLM "${CLE}" "QuietUninstallString" '"$INSTDIR\desinstaller.exe" /S'
  WriteRegDWORD HKLM "${CLE}" "NoModify" 1
  WriteRegDWORD HKLM "${CLE}" "NoRepair" 1
  ; In KiB, as Settings shows it.
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegDWORD HKLM "${CLE}" "EstimatedSize" "$0"
SectionEnd

; The sheets saved by each user stay in that user's own folder.
Section "Uninstall"
  SetShellVarContext all
  Delete "$SMPROGRAMS\Colonnix.lnk"
  !include "${LISTE}"
  Delete "$INSTDIR\desinstaller.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKLM "${CLE}"
  DeleteRegKey HKLM "Software\Colonnix"
SectionEnd
