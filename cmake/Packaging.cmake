# The Debian package, built by scripts/package.sh with CPack:
#   /usr/lib/qmhrm/          the programs and the files beside them (src/CMakeLists.txt), the
#                            shipped cfg.ini and the marker that sends the data to the user's folder
#   /usr/bin/qmhrm           a launcher script
#   /usr/share/applications/qmhrm.desktop, /usr/share/icons/hicolor/<n>x<n>/apps/qmhrm.png
#   /usr/share/doc/qmhrm/copyright
# The package writes nothing outside these files and has no maintainer scripts: removing it
# leaves every user's ~/.local/share/qmhrm (cfg.ini, qmhrm.db) as it is.

# The installed program folder is never written into (TDataFolder::kPackageMarker).
install(FILES ${CMAKE_SOURCE_DIR}/resources/installed-package DESTINATION ${QMHRM_INSTALL_DIR})
install(PROGRAMS ${CMAKE_SOURCE_DIR}/resources/qmhrm-launcher.sh DESTINATION bin RENAME qmhrm)
install(FILES ${CMAKE_SOURCE_DIR}/resources/qmhrm.desktop DESTINATION share/applications)
install(FILES ${CMAKE_SOURCE_DIR}/resources/copyright DESTINATION share/doc/qmhrm)

# The theme icons are the program's own icon (TProgramIcon), written at build time in every
# size it is drawn in by a small tool that is not installed.
add_executable(qmhrm-icons ${CMAKE_SOURCE_DIR}/src/tools/qmhrm-icons.cpp)
target_link_libraries(qmhrm-icons PRIVATE gui)
set(QM_ICON_THEME ${CMAKE_BINARY_DIR}/icons/hicolor)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/icons/hicolor.stamp
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${QM_ICON_THEME}
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0
        $<TARGET_FILE:qmhrm-icons> ${QM_ICON_THEME}
    COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/icons/hicolor.stamp
    DEPENDS qmhrm-icons
    VERBATIM)
add_custom_target(program_icons DEPENDS ${CMAKE_BINARY_DIR}/icons/hicolor.stamp)
install(DIRECTORY ${QM_ICON_THEME} DESTINATION share/icons)

# Everything the package holds; the install step builds nothing else (not the tests).
add_custom_target(package_files)
add_dependencies(package_files qmhrm qmhrm-sample qmhrm-xlsread program_files program_icons)
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME qmhrm)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "澄川人力资源管理系统 developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "澄川人力资源管理系统 - human resources management")
set(CPACK_PACKAGE_DESCRIPTION
    "A desktop human-resources system for one organisation with a Chinese user interface: personnel files, \
departments, personnel events, recruitment, contracts, certificates, training, rewards, appraisals, statistics, \
payroll, reports, Excel import and export. Its data live in an embedded database in each user's \
~/.local/share/qmhrm, or on a PostgreSQL or SQL Server.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "澄川人力资源管理系统 developers <qmhrm@example.com>")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time is named here:
# the embedded database's driver and the Chinese font the windows and the icon are drawn with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, fonts-noto-cjk")
# Database servers (drivers, SQL Server through FreeTDS, pg_dump for backups) and Qt's Chinese texts.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libqt6sql6-psql, libqt6sql6-odbc, tdsodbc, postgresql-client, qt6-translations-l10n")
include(CPack)
