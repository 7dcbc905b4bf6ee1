# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer: the programs, the help files and the documents in one folder under
# Program Files, Start menu entries for the launcher and both editors, and an uninstaller that
# takes away exactly what was put there (a file the user saved in the folder stays, and the
# folder with it). PATH is left alone: the README says how to call qtedit from anywhere.
#
# makensis -DVERSION=1.22 -DFILES=<the zip's folder> -DSTAGE=<where files.nsh and unfiles.nsh
# are> -DSIZE_KB=<its size> -DOUTFILE=<setup.exe> qtedit.nsi (tools/package-windows does it):
# the files are those of the zip, listed one by one in files.nsh and unfiles.nsh.

Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel admin
ManifestDPIAware true

!define PRODUCT "QT channel data editor"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\qtedit"
!define MENU "$SMPROGRAMS\${PRODUCT}"

Name "${PRODUCT} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES64\qtedit"
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show
ShowUninstDetails show

LicenseData "${FILES}/COPYING.txt"
Page license
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

VIProductVersion "${VERSION}.0.0"
VIAddVersionKey "ProductName" "${PRODUCT}"
VIAddVersionKey "FileVersion" "${VERSION}"
VIAddVersionKey "ProductVersion" "${VERSION}"
VIAddVersionKey "FileDescription" "${PRODUCT} setup"
VIAddVersionKey "LegalCopyright" "GNU General Public License, version 3 or later"

Function .onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

Function un.onInit
  SetShellVarContext all
  SetRegView 64
FunctionEnd

# A Start menu entry that starts in the user's Documents folder, where the editors' file
# selector then begins and where a new data file is saved (Program Files is no place for data
# files, and cannot be written without the administrator). %USERPROFILE% is left for Windows to
# fill in when the entry is started, as its own Command Prompt entry has it, so that each user
# of this install for all users starts in their own Documents.
!macro ENTRY NAME PROGRAM
  StrCpy $OUTDIR "%USERPROFILE%\Documents"
  CreateShortcut "${MENU}\${NAME}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0
!macroend

Section "install"
  SetOutPath "$INSTDIR"
  !include "${STAGE}/files.nsh"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  CreateDirectory "${MENU}"
  !insertmacro ENTRY "Model selection (QT341, QT741)" "modelsel.exe"
  !insertmacro ENTRY "QT-740 and QT-741 editor (UHF)" "qt74x.exe"
  !insertmacro ENTRY "QT-340 and QT-341 editor (VHF)" "qt34x.exe"
  StrCpy $OUTDIR "$INSTDIR"
  CreateShortcut "${MENU}\Read me.lnk" "$INSTDIR\README.txt"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "qtedit"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\modelsel.exe"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" ${SIZE_KB}
SectionEnd

Section "uninstall"
  !include "${STAGE}/unfiles.nsh"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"  # only when nothing else is left in it

  Delete "${MENU}\Model selection (QT341, QT741).lnk"
  Delete "${MENU}\QT-740 and QT-741 editor (UHF).lnk"
  Delete "${MENU}\QT-340 and QT-341 editor (VHF).lnk"
  Delete "${MENU}\Read me.lnk"
  RMDir "${MENU}"

  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
