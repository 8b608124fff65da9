# Installing as a Linux desktop program: the programs, the engine library
# in a private folder, the desktop entry, the icon, the project file type,
# the AppStream file and Qt's Spanish translation; and the Debian package.
include(GNUInstallDirs)

set(NIMB_APP_ID org.okrnimb.nimb5ve)
set(NIMB_PRIVATE_LIBDIR ${CMAKE_INSTALL_LIBDIR}/nimb5ve)

set_target_properties(nimb5 PROPERTIES INSTALL_RPATH "")
install(TARGETS nimb5 LIBRARY DESTINATION ${NIMB_PRIVATE_LIBDIR} COMPONENT runtime)
foreach(program nimb nimb5ve)
  if(TARGET ${program})
    set_target_properties(${program} PROPERTIES INSTALL_RPATH "$ORIGIN/../${NIMB_PRIVATE_LIBDIR}")
    install(TARGETS ${program} RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT runtime)
  endif()
endforeach()

if(NIMB_BUILD_UI)
  set(pkg ${PROJECT_SOURCE_DIR}/packaging)
  install(FILES ${pkg}/${NIMB_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT runtime)
  install(FILES ${pkg}/${NIMB_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT runtime)
  install(FILES ${pkg}/${NIMB_APP_ID}.mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          RENAME ${NIMB_APP_ID}.xml COMPONENT runtime)
  install(FILES ${PROJECT_SOURCE_DIR}/src/ui/resources/images/nimb.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${NIMB_APP_ID}.svg COMPONENT runtime)
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${CMAKE_INSTALL_DATADIR}/nimb5ve/examples
          COMPONENT runtime)

  # Qt's own Spanish texts (file dialogs, message box buttons), found next
  # to the program before Qt's translations folder is asked.
  find_package(Qt6 REQUIRED COMPONENTS Core)
  set(qt_translations "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_TRANSLATIONS}")
  if(EXISTS "${qt_translations}/qtbase_es.qm")
    install(FILES ${qt_translations}/qtbase_es.qm DESTINATION ${CMAKE_INSTALL_DATADIR}/nimb5ve/translations
            COMPONENT runtime)
  else()
    message(WARNING "qtbase_es.qm not found (Debian package qt6-translations-l10n): Qt's dialogs stay in English")
  endif()
endif()

# cpack -G DEB in the build folder makes the Debian package; its
# dependencies are found by dpkg-shlibdeps among Debian's own packages.
set(CPACK_PACKAGE_NAME nimb5ve)
set(CPACK_PACKAGE_VENDOR "OKRNIMB")
set(CPACK_PACKAGE_CONTACT "OKRNIMB <nimb5ve@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Design and simulation of urban drainage networks")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_GENERATOR DEB)
set(CPACK_COMPONENTS_ALL runtime)
set(CPACK_DEB_COMPONENT_INSTALL OFF)
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};${PROJECT_NAME};runtime;/")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/src/engine)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, fonts-dejavu-core")
include(CPack)
