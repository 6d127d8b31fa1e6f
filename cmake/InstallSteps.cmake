# `cmake --install` copies out of the build what was built: first it checks
# that all of it is there, so a skipped build step stops it before any file
# is in place. Each folder names what it builds for installing with
# kalova_built_for_install(TARGET FILE...), which also makes the target part
# of `installable`, all that installing needs built (no tests, no
# benchmarks); kalova_finish_install_steps() comes last.
#
# Every install is listed in the build's install_manifest.txt, and the
# `uninstall` target removes exactly those files, then the folders that
# became empty, never going above the prefix. The art and sounds live in
# share/games/kalova, apart from the profiles in $XDG_DATA_HOME/kalova.

add_custom_target(installable)
function(kalova_built_for_install target)
  add_dependencies(installable ${target})
  set_property(GLOBAL APPEND PROPERTY KALOVA_BUILT_FOR_INSTALL ${ARGN})
endfunction()

install(CODE "include(\"${CMAKE_BINARY_DIR}/install-check.cmake\")")

function(kalova_finish_install_steps)
  get_property(built GLOBAL PROPERTY KALOVA_BUILT_FOR_INSTALL)
  list(JOIN built "\"\n  \"" listed)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/install-check.cmake CONTENT
"set(missing \"\")
foreach(file IN ITEMS
  \"${listed}\")
  if(NOT EXISTS \"\${file}\")
    string(APPEND missing \"\\n  \${file}\")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR \"Nothing was installed: these are not built yet:\${missing}\\n\"
    \"Build them first with: cmake --build ${CMAKE_BINARY_DIR} --target installable\")
endif()
")
  # Where the files went, for the uninstall to stop at.
  install(CODE "file(WRITE \"${CMAKE_BINARY_DIR}/install-prefix.txt\" \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")")
  add_custom_target(uninstall
    COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -P ${CMAKE_SOURCE_DIR}/cmake/Uninstall.cmake
    VERBATIM)
endfunction()
