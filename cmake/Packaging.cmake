# Installation layout and the Debian package (CPack). The programs go to
# bin/, their help and resources to share/quorvia/, and the desktop
# integration (menu entry, icons, AppStream data, man pages, completion) where
# desktops look for it.
include(GNUInstallDirs)

set(QUORVIA_APP_ID org.quorvia.Quorvia)
set(linux_dir ${PROJECT_SOURCE_DIR}/resources/linux)

install(TARGETS quorvia quorvia-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/resources/help DESTINATION ${CMAKE_INSTALL_DATADIR}/quorvia)
install(FILES ${linux_dir}/${QUORVIA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${linux_dir}/${QUORVIA_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${QUORVIA_APP_ID}.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size 16 32 48 64 128 256)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/${QUORVIA_APP_ID}-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${QUORVIA_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/resources/completion/quorvia-cli
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
install(FILES ${linux_dir}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvia)

# Man pages and the changelog are installed compressed, as Debian wants them.
find_program(GZIP gzip REQUIRED)
set(compressed)
foreach(page quorvia.1 quorvia-cli.1)
  set(out ${CMAKE_BINARY_DIR}/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
                     COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/resources/man/${page} > ${out}
                     DEPENDS ${PROJECT_SOURCE_DIR}/resources/man/${page} VERBATIM)
  list(APPEND compressed ${out})
  install(FILES ${out} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
set(changelog ${CMAKE_BINARY_DIR}/doc/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/doc
                   COMMAND ${GZIP} -9n -c ${linux_dir}/changelog > ${changelog}
                   DEPENDS ${linux_dir}/changelog VERBATIM)
list(APPEND compressed ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quorvia)
add_custom_target(quorvia_compressed_docs ALL DEPENDS ${compressed})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorvia)
set(CPACK_PACKAGE_VENDOR "The Quorvia developers")
set(CPACK_PACKAGE_CONTACT "The Quorvia developers <developers@quorvia.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "bookkeeping for landlords and property managers")
set(CPACK_PACKAGE_DESCRIPTION
    "Quorvia keeps a landlord's properties and tenants, bills every property\n"
    "once a period with its charges, tax, late fees and previous balance,\n"
    "prints bills with a letterhead and remittance slip, takes receipts and\n"
    "keeps one ledger per company. It comes with quorvia-cli, a command-line\n"
    "companion for scripting and batch runs.")
string(REPLACE ";" "" CPACK_PACKAGE_DESCRIPTION "${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://quorvia.org)
# Library dependencies come from dpkg-shlibdeps; the print fonts are data.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation")
include(CPack)
