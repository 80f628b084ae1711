// The flat exports of the tablebase analysis family. The program binds them
// by name; the declarations here serve the library's own tests and tools.
#pragma once

#include <cstdint>

#include "interface/export.h"

// Analysis setup: packs the 1759-value search mask and stores the criterion.
GALDRIK_EXPORT void DLL_TBAnaSetPos(const int32_t* suchmaske, int32_t kriterium);

// The analysis job: 0 started; -1 while a run goes on, before DLL_TBAnaPrep,
// or when no thread can be started; -4 for a criterion 90..92 while the
// linking holds the special database.
GALDRIK_EXPORT int32_t DLL_TBAnaStart();
// The threads the next runs use (0 = every core; below 0 counts as 0); the
// answer is the count a run will take.
GALDRIK_EXPORT int32_t DLL_TBAnaThreads(int32_t anzahl);
GALDRIK_EXPORT void DLL_TBAnaStopp();
GALDRIK_EXPORT int32_t DLL_TBAnaStatus();

// Results. The record and statistics exports answer as for no results while
// a run goes on.
GALDRIK_EXPORT int32_t DLL_TBAnaPrep();
GALDRIK_EXPORT int32_t DLL_TBAnaPost();
// The last run's result: 0 finished; -1 not one king per colour; -2 bare
// kings, no table for the class, or the side to move's file not registered;
// -3 both sides needed and one not registered; -4 stopped; -5 failed
// inside; -6 finished, but probes failed (DLL_TBAnaFehlzugriffe). Read while
// a run goes on it is -1.
GALDRIK_EXPORT int32_t DLL_TBAnaErgebnis(uint64_t* anzahl);
GALDRIK_EXPORT void DLL_TBAnaStatistik1(uint64_t* treffer, uint64_t* wGewonnen, uint64_t* wVerloren,
                                        uint64_t* wRemis, uint64_t* sVerloren, uint64_t* sGewonnen,
                                        uint64_t* sRemis, uint64_t* untersucht, double* sekunden,
                                        double* rate);
GALDRIK_EXPORT void DLL_TBAnaStatistik2(int32_t* aus, int32_t filter, int32_t typ, int32_t skala,
                                        int32_t stil, int32_t art);
GALDRIK_EXPORT int64_t DLL_TBAnaStatistik3(int32_t h, int32_t i);
GALDRIK_EXPORT void DLL_TBAnaStatistik4(int64_t* summe1, int64_t* anzahl1, int32_t* min1,
                                        int32_t* max1, int64_t* summe0, int64_t* anzahl0,
                                        int32_t* min0, int32_t* max0);
GALDRIK_EXPORT void DLL_TBAnaStatistik5(uint64_t* dame, uint64_t* turm, uint64_t* laeufer,
                                        uint64_t* springer);
GALDRIK_EXPORT void DLL_TBAnaGetPos(int32_t* stellung, int32_t n, int32_t* wert);
GALDRIK_EXPORT int32_t DLL_TBAnaGetPosStr(int32_t n);
GALDRIK_EXPORT void DLL_TBAnaGetMatt(int32_t* stellung, int32_t* wert);
GALDRIK_EXPORT int32_t DLL_TBAnaGetMattStr();
GALDRIK_EXPORT int32_t DLL_TBAnaFortschritt();
GALDRIK_EXPORT int32_t DLL_TBAnaZeitPrognose();
GALDRIK_EXPORT void DLL_TBAnaZwischenergebnis(uint64_t* untersucht, uint64_t* treffer);
// The same counts and the failed probes among them, all of one moment of
// the run (never more failed probes than probes); any pointer may be null.
GALDRIK_EXPORT void DLL_TBAnaZwischenstand(uint64_t* untersucht, uint64_t* treffer,
                                           uint64_t* fehlzugriffe);

// Failed probes of the last run (or of the run going on): the count into
// anzahl, the name of the first table that failed ("kqkr") into the output
// buffer, its length the result (0 and "" when none failed). A run whose
// class table is not registered (result -2 or -3) names that table with a
// count of 0. A run that ends with failed probes, and would otherwise have
// ended with 0, has the result -6 (DLL_TBAnaErgebnis); its counts and
// records are those of the probes that answered.
GALDRIK_EXPORT int32_t DLL_TBAnaFehlzugriffe(uint64_t* anzahl);
// The side to move of that table's file that failed, in the table's
// colours as DLL_TBTabellenSeiten counts them: 0 White to move, 1 Black to
// move, -1 none failed or not known (a results file written without it).
GALDRIK_EXPORT int32_t DLL_TBAnaFehlzugriffSeite();
// Why that table failed: 0 it could not be read (refused, damaged, shorter
// than registered, missing), 1 its file kept changing and the probe gave
// up waiting for it; -1 none failed or not known (a results file written
// without it).
GALDRIK_EXPORT int32_t DLL_TBAnaFehlzugriffArt();

// Whether the results (of the last run, or of the loaded file) are those of
// a whole run: 0 when they are; else the sum of TBAnaGestoppt (the run was
// stopped; promille says how far it got) and TBAnaMitFehlzugriffen (probes
// failed; fehlzugriffe counts them, DLL_TBAnaFehlzugriffe names the first
// table). -1 while a run goes on.
inline constexpr int32_t TBAnaGestoppt = 1;
inline constexpr int32_t TBAnaMitFehlzugriffen = 2;
GALDRIK_EXPORT int32_t DLL_TBAnaVollstaendigkeit(int32_t* promille, uint64_t* fehlzugriffe);

// Result files: the result list (.epd) and the statistics file (.stt).
GALDRIK_EXPORT int32_t DLL_TBAnaSpeichern(const char* listenPfad, const char* statistikPfad,
                                          int32_t grenze);
// Why the statistics file would be refused: a TBAnaDateiFehler (0 for a
// sound one) with its detail; -9 without a path. Nothing changes.
GALDRIK_EXPORT int32_t DLL_TBAnaDateiPruefen(const char* statistikPfad, int32_t* angabe);
// Loads a statistics file into the results: 0, -2 the file cannot be read,
// -4 a running analysis holds the results (nothing read), -9 a pointer is
// missing.
GALDRIK_EXPORT int32_t DLL_TBAnaLaden(const char* listenPfad, const char* statistikPfad,
                                      int32_t* stellung, int32_t* suchmaske, int32_t* kriterium);
