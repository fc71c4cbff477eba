# The Debian package, made by CPack from the install rules: `cpack -G DEB` in the build folder
# (scripts/package does it) writes calverdon_<version>_<architecture>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME calverdon)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Calverdon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${CALVERDON_SUMMARY}")
set(CPACK_PACKAGE_DESCRIPTION "${CALVERDON_DESCRIPTION}")
set(CPACK_PACKAGE_CONTACT "${CALVERDON_SUPPORT_EMAIL}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Calverdon developers <${CALVERDON_SUPPORT_EMAIL}>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CALVERDON_HOMEPAGE}")
# The libraries come from the program's links; the fonts of its dialogs and printed text are
# looked up by name at run time, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS fonts-liberation)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

include(CPack)
