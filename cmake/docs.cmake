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

install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/README.md ${CMAKE_CURRENT_SOURCE_DIR}/CHANGELOG.md
  DESTINATION ${CMAKE_INSTALL_DOCDIR})
