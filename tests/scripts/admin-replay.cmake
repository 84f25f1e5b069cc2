# Replays tests/scripts/admin.txt in administrator mode on a copy of the demo pack, with changed
# tables staged inside the copy (staged/): the script copies them over the pack's own and reloads
# them in place, once with an events table that no longer loads, once with an edited text.
# Run by ctest as script.admin; QUILLMARK, SOURCE_DIR, WORK_DIR and SHOTS are given on the command
# line.
set(pack ${WORK_DIR}/admin-pack)
file(REMOVE_RECURSE ${pack})
file(COPY ${SOURCE_DIR}/games/demo/ DESTINATION ${pack})
file(MAKE_DIRECTORY ${pack}/staged)

# The events table as shipped, and one without a single row.
file(COPY ${pack}/tables/events.tsv DESTINATION ${pack}/staged)
file(WRITE ${pack}/staged/events-empty.tsv "")

# The localization table with the opening event's Russian text edited (by sed, which keeps the
# table's CR LF row ends and the bare line feeds inside its cells; CMake's file() would not).
file(COPY ${pack}/tables/localization.tsv DESTINATION ${pack}/staged)
execute_process(COMMAND sed -i "s/В доме фонарщика пахнет сажей и рассолом\\./ПРАВКА АВТОРА: в доме фонарщика пахнет сажей./"
                        ${pack}/staged/localization.tsv RESULT_VARIABLE edited)
file(STRINGS ${pack}/staged/localization.tsv changed REGEX "ПРАВКА АВТОРА" ENCODING UTF-8)
list(LENGTH changed found)
if(NOT edited EQUAL 0 OR found EQUAL 0)
  message(FATAL_ERROR "the opening event's text is not where the test expects it")
endif()

execute_process(
  COMMAND ${QUILLMARK} --admin --lang ru_RU --headless --seed 1 --script ${SOURCE_DIR}/tests/scripts/admin.txt --screenshots ${SHOTS} ${pack}
  RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the administrator script failed (${result})")
endif()
