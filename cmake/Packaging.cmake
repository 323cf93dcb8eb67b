# Installing the two programs (cmake --install) with their manual pages,
# desktop entries, icons, the file type of saved reports and the tax-rate
# files, and a Debian package of the whole (cpack -G DEB). Debian's triggers
# refresh the MIME, desktop and icon caches after installation, so no
# maintainer scripts.
include(GNUInstallDirs)

install(TARGETS QuenbyTallowby QuenbyReportView RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES data/desktop/QuenbyTallowby.desktop data/desktop/QuenbyReportView.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES data/icons/app.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME quenbytallowby.svg)
install(FILES data/desktop/quenbyreportview.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES data/desktop/quenby-report.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
install(FILES data/man/QuenbyTallowby.1 data/man/QuenbyReportView.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Tax-rate files for the Tax Import Wizard, to pick from its file dialog.
install(DIRECTORY data/tax/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quenbytallowby/tax)
# Debian's policy: the copyright file and a compressed changelog in the
# package's documentation folder.
set(PACKAGE_CHANGELOG ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_command(OUTPUT ${PACKAGE_CHANGELOG}
  COMMAND gzip -n -9 -c ${PROJECT_SOURCE_DIR}/data/package/changelog > ${PACKAGE_CHANGELOG}
  DEPENDS ${PROJECT_SOURCE_DIR}/data/package/changelog)
add_custom_target(package_changelog ALL DEPENDS ${PACKAGE_CHANGELOG})
install(FILES data/package/copyright ${PACKAGE_CHANGELOG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/quenbytallowby)

set(CPACK_PACKAGE_NAME quenbytallowby)
set(CPACK_PACKAGE_VENDOR "Quenby Tallowby")
set(CPACK_PACKAGE_CONTACT "Quenby Tallowby developers <dev@quenby.local>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "household budgeting and investment-property bookkeeping")
set(CPACK_PACKAGE_DESCRIPTION
    "Quenby Tallowby keeps a household's accounts, budget and actual transactions, people and\n\
investment properties with ownership shares, and stepped tax rates, and reports budget\n\
against actual, budgets and the tax effect of each property. Quenby Report View shows,\n\
prints and e-mails a saved report.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY QuenbyTallowby)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The shared libraries (Qt 6, SQLite, libxml2, libzip) come from
# dpkg-shlibdeps; these are the programs they start (xdg-email) and the
# MIME database that makes saved reports open in the viewer.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils, shared-mime-info")
# Sending a report without the compose window needs a local mail system.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "default-mta | mail-transport-agent")
include(CPack)
