# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package: `cpack -G DEB` in the build directory (or tools/make-deb) gives
# qtedit_<version>_<arch>.deb. Nothing of it is built by the ordinary build.
set(QTEDIT_PACKAGE_MAINTAINER "QT channel data editor developers <maintainers@qtedit.invalid>"
  CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qtedit)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The directories the package makes, whatever the umask of whoever builds it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
  GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${QTEDIT_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "cups-client")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
  "channel data editor for Corvane QT-740/741 and QT-340/341 FM transceivers")
# The long description: CPack sets the summary above it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The editors qt74x (UHF: QT-740, QT-741) and qt34x (VHF: QT-340, QT-341)
program the radio's 42 channels, its options, auto-dialer memories and, in
factory mode, its factory and alignment data on an 80 x 25 text screen in
any terminal. They read the radio and write it over a serial cable (USB
adapters included), save and load channel data files, print, and show
on-line help. The launcher modelsel asks which family is used and starts its
editor. qtedit does the same from a shell (reads, writes and verifies radios,
one after another too, compares and prints data files, converts channels to
and from CSV channel lists), lists the serial ports and checks what stands in
the way of a transfer. qtedit-radiosim plays a radio on a pseudo-terminal, for
trying the editors without one.")
# Every file in the package is dated on the release's day (its changelog entry's), not when it
# was built, so that the same sources give the same package byte for byte; a builder's own
# SOURCE_DATE_EPOCH is taken as it is.
include(${CMAKE_CURRENT_LIST_DIR}/release_date.cmake)
newest_release_epoch(${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md QTEDIT_RELEASE_EPOCH)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_BINARY_DIR}/CPackProjectConfig.cmake)
file(WRITE ${CPACK_PROJECT_CONFIG_FILE} "if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} ${QTEDIT_RELEASE_EPOCH})
endif()
")
include(CPack)
