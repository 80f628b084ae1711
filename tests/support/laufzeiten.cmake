# Read by ctest after the library tests are discovered. The tests that run
# longest start first when ctest runs several at once and has no times of
# its own yet (a fresh build): a run then ends on short tests instead of
# waiting for a long one started last. Seconds, about, under the
# sanitizers' build.
set_tests_properties(TbDTM.SoundTablesNeverDisagree PROPERTIES COST 80)
set_tests_properties(Wertewiderspruch.GeneratedTablesAgreeWithTheirMoves PROPERTIES COST 70)
set_tests_properties(TbGenGleich.FilesKeepTheirDigestsOnOneThreadAndOnFour PROPERTIES COST 65)
set_tests_properties(TbGen.ThreeManTablesEqualAnExhaustiveSolve PROPERTIES COST 65)
set_tests_properties(TbDTM.KbnkLongestWinMatesInThirtyThree PROPERTIES COST 60)
set_tests_properties(TbDateien.ADamagedCompressedBlockGivesNoValueNeverAWrongOne PROPERTIES COST 60)
set_tests_properties(TbDTM.SuggestionIsOptimalOverWholeTables PROPERTIES COST 55)
set_tests_properties(TBAnaSchleife.ZuggeneratorTestFindetKeineAbweichung PROPERTIES COST 40)
set_tests_properties(Aufrufer.EinstellungenGegenLeser PROPERTIES COST 30)
set_tests_properties(Belegung.JedesExportUnterJedemLaufendenJob PROPERTIES COST 25)
set_tests_properties(TbSzenario.ConversionAndPawnPreferences PROPERTIES COST 25)
