# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages and the documents that an install carries.
#
# Every page in man/ is installed to share/man/man1, compressed as Debian wants its pages
# (gzip -9n: no name or time inside, so the same page gives the same bytes). A page that
# serves a second program too gets a link under that program's name.
file(GLOB MAN_PAGES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/man/*.1)
set(MAN_LINKS "qt34x.1=qt74x.1")  # link=page
set(MAN_BUILD_DIR ${CMAKE_BINARY_DIR}/man)
set(MAN_COMPRESSED)
foreach(page ${MAN_PAGES})
  get_filename_component(name ${page} NAME)
  set(out ${MAN_BUILD_DIR}/${name}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MAN_BUILD_DIR}
    COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${page} ${out}
    DEPENDS ${page} VERBATIM)
  list(APPEND MAN_COMPRESSED ${out})
endforeach()
add_custom_target(man_pages ALL DEPENDS ${MAN_COMPRESSED})
install(FILES ${MAN_COMPRESSED} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
foreach(pair ${MAN_LINKS})
  string(REPLACE "=" ";" pair ${pair})
  list(GET pair 0 link)
  list(GET pair 1 page)
  install(CODE "file(CREATE_LINK ${page}.gz
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man1/${link}.gz\" SYMBOLIC)")
endforeach()

# The documents, as Debian keeps them: the licence in its machine-readable form, the changelog
# in Debian's own form (made from CHANGELOG.md), and each document of more than 4 kB
# compressed (gzip -9n again, so that two builds give the same bytes).
set(DOC_BUILD_DIR ${CMAKE_BINARY_DIR}/doc)
set(DOC_FILES ${CMAKE_CURRENT_SOURCE_DIR}/packaging/copyright)
set(DOC_COMPRESSED ${DOC_BUILD_DIR}/changelog.gz)
add_custom_command(OUTPUT ${DOC_BUILD_DIR}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${DOC_BUILD_DIR}
  COMMAND ${CMAKE_COMMAND} -DIN=${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
    -DOUT=${DOC_BUILD_DIR}/changelog "-DMAINTAINER=${QTEDIT_PACKAGE_MAINTAINER}"
    -P ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian_changelog.cmake
  COMMAND gzip -9nf ${DOC_BUILD_DIR}/changelog
  DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/debian_changelog.cmake
    ${CMAKE_CURRENT_SOURCE_DIR}/cmake/release_date.cmake VERBATIM)
foreach(doc README.md CHANGELOG.md)
  set(source ${CMAKE_CURRENT_SOURCE_DIR}/${doc})
  file(SIZE ${source} size)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${source})
  if(size GREATER 4096)
    set(out ${DOC_BUILD_DIR}/${doc}.gz)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${DOC_BUILD_DIR}
      COMMAND sh -c "gzip -9nc \"$0\" > \"$1\"" ${source} ${out}
      DEPENDS ${source} VERBATIM)
    list(APPEND DOC_COMPRESSED ${out})
  else()
    list(APPEND DOC_FILES ${source})
  endif()
endforeach()
add_custom_target(documents ALL DEPENDS ${DOC_COMPRESSED})
install(FILES ${DOC_FILES} ${DOC_COMPRESSED} DESTINATION ${CMAKE_INSTALL_DOCDIR})
