# What the Debian package holds beside the two programs, and how CPack builds it: `make package`.

# The release this build is; the metainfo and the manual pages carry it.
set(VELMORA_RELEASE_DATE "2026-12-13")

configure_file(packaging/velmora.metainfo.xml.in ${CMAKE_BINARY_DIR}/packaging/velmora.metainfo.xml @ONLY)
configure_file(packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
foreach(page velmora velmora-cli)
    configure_file(packaging/man/${page}.1 ${CMAKE_BINARY_DIR}/packaging/man/${page}.1 @ONLY)
endforeach()
# Debian wants manual pages and the changelog compressed with their time stamps left out, so packages
# build alike.
foreach(file man/velmora.1 man/velmora-cli.1 changelog)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/packaging/${file}.gz
        COMMAND gzip -9nf -k ${CMAKE_BINARY_DIR}/packaging/${file}
        DEPENDS ${CMAKE_BINARY_DIR}/packaging/${file})
    list(APPEND velmora_compressed_files ${CMAKE_BINARY_DIR}/packaging/${file}.gz)
endforeach()
add_custom_target(velmora_package_files ALL DEPENDS ${velmora_compressed_files})

install(FILES ${CMAKE_BINARY_DIR}/packaging/man/velmora-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/velmora-cli.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME velmora-cli)
install(FILES packaging/copyright ${CMAKE_BINARY_DIR}/packaging/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/velmora)
if(VELMORA_BUILD_UI)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/man/velmora.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
    install(FILES ${CMAKE_BINARY_DIR}/packaging/velmora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmora)
set(CPACK_PACKAGE_VENDOR "Velmora")
set(CPACK_PACKAGE_CONTACT "Velmora <info@velmora.de>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Web-Shops erstellen, pflegen und veröffentlichen")
# CPack puts the summary above this text and indents it.
string(CONCAT CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Velmora ist ein Baukasten für Web-Shops kleiner Händler: Produkte, Kategorien,\n"
    "Preise, Versand, Zahlung und Aussehen werden in einer deutschen Oberfläche\n"
    "gepflegt; daraus entsteht ein statischer Web-Shop, der im Browser als Vorschau\n"
    "erscheint und per FTP, FTPS oder SFTP veröffentlicht wird.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION web)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.velmora.de/")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The order script runs on the trader's web space, not here; PHP only helps to try it locally.
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "php-cli")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# Only the programs and their data; tests and benchmarks install nothing.
set(CPACK_INSTALL_CMAKE_PROJECTS "${CMAKE_BINARY_DIR};Velmora;ALL;/")
include(CPack)
