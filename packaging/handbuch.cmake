# Part of the install: the manual pages, each naming the data folder of the
# install it comes with (the prefix is the one given to this install, so
# `cmake --install build --prefix ~/.local` gets pages that name
# ~/.local/share/galdrik), compressed without name and time stamp so that
# two builds give the same bytes.
#
# Set by the install step that includes this: galdrik_handbuch_quelle (the
# folder of the pages' templates), galdrik_handbuch_programme, galdrik_gzip,
# galdrik_datenordner and galdrik_mandir (each relative to the prefix, or
# absolute). Its own names begin with galdrik_ too: the install script runs
# in one scope, whose later steps compare quoted words such as a
# component's name, which a variable of that name would replace.
foreach(galdrik_name datenordner mandir)
  if(NOT IS_ABSOLUTE "${galdrik_${galdrik_name}}")
    set(galdrik_${galdrik_name} "${CMAKE_INSTALL_PREFIX}/${galdrik_${galdrik_name}}")
  endif()
endforeach()
# A relative prefix (`--prefix ../inst`) puts the files below the folder the
# install runs in, which is this script's binary folder: the pages name the
# absolute folder they went to, not a path that depends on where the reader
# stands.
if(NOT IS_ABSOLUTE "${galdrik_datenordner}")
  execute_process(COMMAND realpath -m -- "${galdrik_datenordner}"
                  WORKING_DIRECTORY "${CMAKE_CURRENT_BINARY_DIR}" OUTPUT_VARIABLE galdrik_datenordner
                  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
endif()
# A "//" the prefix was spelled with ("/opt//galdrik", "/opt/galdrik/") is
# one "/" to the kernel, and to the reader.
string(REGEX REPLACE "/+" "/" GALDRIK_DATEN "${galdrik_datenordner}")

# Made outside the build tree: a `sudo cmake --install` would otherwise
# leave files there that the user's next install cannot overwrite.
execute_process(COMMAND mktemp -d -t galdrik-handbuch.XXXXXX OUTPUT_VARIABLE galdrik_arbeit
                OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
set(galdrik_seiten "")
foreach(galdrik_programm IN LISTS galdrik_handbuch_programme)
  configure_file("${galdrik_handbuch_quelle}/${galdrik_programm}.6.in"
                 "${galdrik_arbeit}/${galdrik_programm}.6" @ONLY)
  execute_process(COMMAND "${galdrik_gzip}" -9n "${galdrik_programm}.6"
                  WORKING_DIRECTORY "${galdrik_arbeit}" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND galdrik_seiten "${galdrik_arbeit}/${galdrik_programm}.6.gz")
endforeach()
file(INSTALL DESTINATION "${galdrik_mandir}/man6" TYPE FILE FILES ${galdrik_seiten})
file(REMOVE_RECURSE "${galdrik_arbeit}")
