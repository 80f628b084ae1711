# The packages' version, so that a later build replaces an installed one:
# the project's version, "+" and the UTC date and time of the commit the
# sources are (0.1+20261214001253). dpkg orders those by that time, and
# orders every one of them above the plain 0.1 of earlier packages. The
# commit's time, unlike a count of commits, is known in a shallow clone
# too, and two builds of one commit give the same version whoever builds
# them, wherever and whenever.
#
# Sources that are no git checkout of their own take SOURCE_DATE_EPOCH
# instead (a distribution's build from an archive sets it); without either
# the version is the project's alone. A checkout of their own whose commit
# git does not give (a clone of another user, which git refuses to read;
# no git installed; no commit yet) has no version: a package of it would be
# the project's version, below every build before it, and its changelog
# would call it no checkout. The reason is kept, and no package is made.
#
# Included by packaging/CMakeLists.txt; run as a script,
#   cmake -DGALDRIK_QUELLE=DIR [-DGALDRIK_PROJEKTVERSION=0.1] -P paketversion.cmake
# prints the version the sources in DIR give (the project's version, when
# not given, as DIR/CMakeLists.txt names it), or fails with the reason they
# have none.

# galdrik_paket_version(QUELLE PROJEKTVERSION) sets in the caller's scope:
#   galdrik_paket_version  the packages' version
#   galdrik_paket_datum    the time it names, as a changelog gives it
#                          (RFC 5322, UTC); empty without one
#   galdrik_paket_herkunft what the version was taken from, for the
#                          changelog: lines of at most 70 characters
#   galdrik_paket_git      the files git changes at a commit or a checkout
#                          (a build depends on them to follow the commit)
#   galdrik_paket_fehler   empty, or why the sources, a git checkout of
#                          their own, have no version: no package may be
#                          made of them
function(galdrik_paket_version quelle projektversion)
  set(zeit "")
  set(commit "")
  set(git_dateien "")
  set(fehler "")
  # .git, a folder or (in a worktree or a submodule) a file, makes the
  # sources a checkout of their own, whatever git says of them.
  set(eigener_checkout FALSE)
  if(EXISTS "${quelle}/.git")
    set(eigener_checkout TRUE)
  endif()
  find_program(GALDRIK_GIT git)
  if(NOT GALDRIK_GIT AND eigener_checkout)
    set(fehler "${quelle} is a git checkout, but git is not installed")
  elseif(GALDRIK_GIT)
    # Git is asked of the sources, whatever repository its variables name:
    # a hook of another repository, or a build it starts, runs with GIT_DIR
    # (and maybe GIT_WORK_TREE, GIT_INDEX_FILE) set to that one's. Every
    # variable git keeps per repository (its own list) and those that steer
    # its search for one are left out of each call.
    set(ohne GIT_DIR GIT_WORK_TREE GIT_INDEX_FILE GIT_COMMON_DIR GIT_OBJECT_DIRECTORY
             GIT_ALTERNATE_OBJECT_DIRECTORIES GIT_NAMESPACE GIT_CEILING_DIRECTORIES
             GIT_DISCOVERY_ACROSS_FILESYSTEM)
    execute_process(COMMAND "${GALDRIK_GIT}" rev-parse --local-env-vars OUTPUT_VARIABLE namen
                    ERROR_QUIET)
    string(REGEX MATCHALL "GIT_[A-Z0-9_]+" namen "${namen}")
    list(APPEND ohne ${namen})
    list(REMOVE_DUPLICATES ohne)
    list(TRANSFORM ohne PREPEND --unset=)
    set(git "${CMAKE_COMMAND}" -E env ${ohne} "${GALDRIK_GIT}")
    # Only a checkout whose top the sources are: an unpacked archive inside
    # some other repository is not that repository's commit.
    execute_process(COMMAND ${git} -C "${quelle}" rev-parse --show-toplevel
                    OUTPUT_VARIABLE oben RESULT_VARIABLE ende ERROR_VARIABLE meldung
                    ERROR_STRIP_TRAILING_WHITESPACE)
    # Only the line end goes: a folder's name may end in a blank.
    string(REGEX REPLACE "\n$" "" oben "${oben}")
    if(ende EQUAL 0)
      file(REAL_PATH "${oben}" oben)
      file(REAL_PATH "${quelle}" quelle_echt)
    elseif(eigener_checkout)
      set(fehler "git refuses to read the checkout ${quelle}:\n${meldung}")
    endif()
    if(ende EQUAL 0 AND oben STREQUAL quelle_echt)
      execute_process(COMMAND ${git} -C "${quelle}" log -1 --format=%ct:%H
                      OUTPUT_VARIABLE zeile RESULT_VARIABLE ende ERROR_VARIABLE meldung
                      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
      if(ende EQUAL 0 AND zeile MATCHES "^([0-9]+):([0-9a-f]+)$")
        set(zeit ${CMAKE_MATCH_1})
        set(commit ${CMAKE_MATCH_2})
      else()
        set(fehler "git gives no commit of the checkout ${quelle}:\n${meldung}")
      endif()
      # HEAD (another branch), its reflog (a commit, a reset) and the branch
      # itself; a file that is not there now is none to depend on.
      execute_process(COMMAND ${git} -C "${quelle}" rev-parse --path-format=absolute
                              --git-path HEAD --git-path logs/HEAD --symbolic-full-name HEAD
                      OUTPUT_VARIABLE pfade ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
      string(REPLACE "\n" ";" pfade "${pfade}")
      foreach(pfad IN LISTS pfade)
        if(pfad MATCHES "^refs/")
          execute_process(COMMAND ${git} -C "${quelle}" rev-parse --path-format=absolute
                                  --git-path "${pfad}"
                          OUTPUT_VARIABLE pfad ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
        endif()
        if(IS_ABSOLUTE "${pfad}" AND EXISTS "${pfad}")
          list(APPEND git_dateien "${pfad}")
        endif()
      endforeach()
    endif()
  endif()
  # SOURCE_DATE_EPOCH stands for the commit of an archive, not for the one
  # git would not give.
  if(zeit STREQUAL "" AND fehler STREQUAL "" AND "$ENV{SOURCE_DATE_EPOCH}" MATCHES "^[0-9]+$")
    set(zeit "$ENV{SOURCE_DATE_EPOCH}")
  endif()

  if(NOT fehler STREQUAL "")
    set(version "${projektversion}")
    set(datum "")
    set(herkunft "Built from a git checkout whose commit git did not give:\n"
                 "    no package of it is made, and its version is ${projektversion} alone.")
  elseif(zeit STREQUAL "")
    set(version "${projektversion}")
    set(datum "")
    set(herkunft "Built from sources that are no git checkout, without\n"
                 "    SOURCE_DATE_EPOCH: every such build is version ${projektversion}.")
  else()
    # string(TIMESTAMP) gives the time of SOURCE_DATE_EPOCH when it is set:
    # set to the commit's for the moment. Day and month names from tables,
    # whatever the locale.
    set(vorher "$ENV{SOURCE_DATE_EPOCH}")
    set(ENV{SOURCE_DATE_EPOCH} "${zeit}")
    string(TIMESTAMP stempel "%Y%m%d%H%M%S" UTC)
    string(TIMESTAMP lesbar "%Y-%m-%d %H:%M:%S" UTC)
    string(TIMESTAMP tag "%w" UTC)
    string(TIMESTAMP monat "%m" UTC)
    string(TIMESTAMP rest "%d ~ %Y %H:%M:%S +0000" UTC)
    if(vorher STREQUAL "")
      unset(ENV{SOURCE_DATE_EPOCH})
    else()
      set(ENV{SOURCE_DATE_EPOCH} "${vorher}")
    endif()
    set(tage Sun Mon Tue Wed Thu Fri Sat)
    set(monate Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    math(EXPR monat "${monat} - 1")
    list(GET tage ${tag} tag)
    list(GET monate ${monat} monat)
    string(REPLACE "~" "${monat}" rest "${rest}")
    set(datum "${tag}, ${rest}")
    set(version "${projektversion}+${stempel}")
    if(commit STREQUAL "")
      set(herkunft "Built from sources dated ${lesbar} UTC (SOURCE_DATE_EPOCH):\n"
                   "    the version is ${projektversion} and, after the \"+\", that date and time.")
    else()
      set(herkunft "Built from commit ${commit} of\n"
                   "    ${lesbar} UTC: the version is ${projektversion} and, after the \"+\",\n"
                   "    the commit's date and time.")
    endif()
  endif()
  string(CONCAT herkunft ${herkunft})
  set(galdrik_paket_version "${version}" PARENT_SCOPE)
  set(galdrik_paket_datum "${datum}" PARENT_SCOPE)
  set(galdrik_paket_herkunft "${herkunft}" PARENT_SCOPE)
  set(galdrik_paket_git "${git_dateien}" PARENT_SCOPE)
  set(galdrik_paket_fehler "${fehler}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT DEFINED GALDRIK_PROJEKTVERSION)
    file(STRINGS "${GALDRIK_QUELLE}/CMakeLists.txt" GALDRIK_PROJEKTVERSION
         REGEX "^project\\(Galdrik VERSION [0-9.]+ " LIMIT_COUNT 1)
    if(NOT GALDRIK_PROJEKTVERSION MATCHES "VERSION ([0-9.]+) ")
      message(FATAL_ERROR "${GALDRIK_QUELLE}/CMakeLists.txt names no project version")
    endif()
    set(GALDRIK_PROJEKTVERSION ${CMAKE_MATCH_1})
  endif()
  galdrik_paket_version("${GALDRIK_QUELLE}" "${GALDRIK_PROJEKTVERSION}")
  if(NOT galdrik_paket_fehler STREQUAL "")
    message(FATAL_ERROR "${galdrik_paket_fehler}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "${galdrik_paket_version}")
endif()
