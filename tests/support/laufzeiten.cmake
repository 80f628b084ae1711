# Read by ctest after the library tests are discovered. The tests that run
# longest start first when ctest runs several at once and has no times of
# its own yet (a fresh build): a run then ends on short tests instead of
# waiting for a long one started last. Seconds, about, under the
# sanitizers' build.
foreach(eintrag IN ITEMS
    "TbDTM.SoundTablesNeverDisagree 80" "Wertewiderspruch.GeneratedTablesAgreeWithTheirMoves 70"
    "TbGenGleich.FilesKeepTheirDigestsOnOneThreadAndOnFour 65"
    "TbGen.ThreeManTablesEqualAnExhaustiveSolve 65" "TbDTM.KbnkLongestWinMatesInThirtyThree 60"
    "TbDateien.ADamagedCompressedBlockGivesNoValueNeverAWrongOne 60"
    "TbDTM.SuggestionIsOptimalOverWholeTables 55"
    "TBAnaSchleife.ZuggeneratorTestFindetKeineAbweichung 40" "Aufrufer.EinstellungenGegenLeser 30"
    "Belegung.JedesExportUnterJedemLaufendenJob 25" "TbSzenario.ConversionAndPawnPreferences 25")
  string(REPLACE " " ";" paar "${eintrag}")
  list(GET paar 0 name)
  list(GET paar 1 sekunden)
  set_tests_properties(${name} PROPERTIES COST ${sekunden})
endforeach()
