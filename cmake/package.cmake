# `make deb`: a Debian package of what `cmake --install` installs, built by CPack. Its Depends
# line comes from dpkg-shlibdeps, from the libraries the binaries really link. Configure with
# CMAKE_INSTALL_PREFIX=/usr for a package (the Makefile does), so that the bank's path compiled
# into the program is the one the package installs.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME skelvane)
set(CPACK_PACKAGE_VENDOR "Skelvane")
set(CPACK_PACKAGE_CONTACT "Skelvane maintainers <maintainers@users.noreply.c-seed-519a17cd.example>")
set(CPACK_PACKAGE_VERSION ${SKELVANE_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "drill program for the FAA private pilot knowledge test")
# The extended description, one line of the control file each (lintian wants them within 80
# columns).
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A full-screen terminal program for practising the multiple-choice FAA
private pilot knowledge test: random tests from its bank of 900 questions,
answers on single keys, verdicts and explanations, scoring against 70
percent, retrying the questions missed, and saved sessions.
.
With skelvane-report, a score report by subject over saved sessions, and
skelvane-check, which reports every problem of a question bank.")
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A study program, not a game; in the non-free area, since its licence does not allow passing
# it on for profit (packaging/copyright).
set(CPACK_DEBIAN_PACKAGE_SECTION non-free/education)
# lintian, default profile: no error and no warning (make test checks it). Informational tags
# left, on purpose: hardening-no-bindnow (binding every symbol at load would slow each start for
# no gain: the programs load no plugin and run with no privilege), hardening-no-fortify-functions
# (the few libc calls it would check take lengths the code has already bounded), and
# binary-has-unneeded-section .comment (the compiler's version stamp, a few hundred bytes).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The program loads libasound when it first opens the sound card, so the binaries do not name
# it: without it the program runs silent.
get_target_property(platform_definitions skelvane_platform INTERFACE_COMPILE_DEFINITIONS)
if(SKELVANE_HAVE_ALSA IN_LIST platform_definitions)
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS libasound2)
endif()
include(CPack)
