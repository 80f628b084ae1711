// The flat exports of libGaldrik.so, by family. The program binds them by
// name; the declarations here serve the library's own tests and tools.
//
// Threads. Every export may be called from any thread at any time. Starts,
// stops, joins and every change of shared state are serialized by one lock
// (BelegungSperren), which no job's own thread ever takes; a job's end is
// joined under it, so no two threads join one job. Every path, label,
// switch and limit an export sets is set under it, and read under it: a
// reader works on a copy taken under it, a job on what it copied at its
// start (or on state it holds, which no export changes meanwhile); so is
// the index of a PGN file. An export that checks
// that no job runs does so under the lock together with the change it
// guards. An export that works on the caller's thread with state a job
// would hold (the probing exports DLL_TBProbe, DLL_TBProbeReport,
// DLL_TBTabellenZustand, DLL_TBTabellenSeiten, DLL_TBWiderspruchPruefen,
// DLL_TBZugVorschlag, DLL_TBTBSGen and the RFEP
// move-model exports; the timing tests with the search's tables) holds it
// for its call as a job does. Getters read a job's results under the lock
// and answer as for no results while the job runs. The output buffer
// belongs to the calling thread: its text stays valid until that thread's
// next export that writes it. With one calling thread nothing of this
// shows. The one thing left to the caller is the current position and the
// game record: the exports that set, play, navigate or read them share
// them unguarded, so a caller that changes them on one thread while
// another thread sets, reads or probes them orders those calls itself (a
// job takes its own copy of the position at its start).
// DLL_PGNStatistikErstellen is among the exports that replace them: it loads
// every game of its file into the record in turn and leaves the last one
// there; a second call while one runs answers -11 at once and changes
// nothing.
//
// Jobs and the state they hold. A job (search, EPD test, move sequence,
// probe report, tablebase analysis, special-database linking, integrity
// check) holds the shared state it reads from its start until its running
// flag drops. An export that would change or free held state answers busy
// and changes nothing: with the code its own results have for a refusal,
// else -4. A second start of a running job answers -1. The stop exports and
// the status and progress polls never wait for the lock. DLL_EngineInit and
// DLL_EngineKill stop every job and wait for it, and for every call that
// holds state on another thread, first. What each job or call holds
// is kept in one register (interface/belegung.h):
//
//   state                 held by                       refused, with
//   tablebase files       search, EPD test, move        DLL_TBInit -4
//                         sequence, probe report,
//                         analysis, integrity check,
//                         probing exports, RFEP
//                         move-model exports, DLL_TBInit
//                         while it reads the files it
//                         registered unread
//   block cache           search, EPD test, move        DLL_TBInit, DLL_TBCache -4
//                         sequence, probe report,
//                         analysis, probing exports,
//                         RFEP move-model exports,
//                         DLL_TBInit while it reads
//   metric                move sequence, probe report,  DLL_TBInit, DLL_TBMetrik -4
//                         analysis, probing exports,
//                         RFEP move-model exports
//   manager class list    integrity check               DLL_TBManagInit -4
//   MD5 list and log      integrity check               DLL_MD5Pfad, DLL_MD5LogPfad -4
//   paths
//   special database      linking, analysis with        DLL_TBAnaSpezDB_DatenbankVorbereiten,
//                         criterion 90..92              _DatenbankFertig, _DatenbankLaden,
//                                                       _DatenbankSchliessen,
//                                                       _VernetzungStart -4;
//                                                       DLL_TBAnaStart of a criterion
//                                                       90..92 -4
//   RFEP matrix run       analysis with criterion 97    DLL_TBAnaRFEPMatrixInit,
//                                                       DLL_TBAnaRFEPMatrixFinish -4
//   metric and strategy   analysis with criterion       DLL_TBAnaMetrikPreset,
//   presets               93 or 94                      DLL_TBAnaStrategiePreset -4
//   Zobrist keys          search, EPD test, move        DLL_HashCodeGen -3
//                         sequence, linking, timing
//                         tests
//   analysis results      analysis                      DLL_TBAnaPrep -1, DLL_TBAnaPost -1,
//                                                       DLL_TBAnaLaden -4
//   search state          search, EPD test, timing      DLL_HashReAllok, DLL_GegenfeldReAllok,
//   (hash table, book)    tests                         DLL_BuchGen, timing tests -3;
//                                                       DLL_SuchStart, DLL_EPDTestStart -1;
//                                                       DLL_HashLeeren does nothing
//   RFEP move model       RFEP move-model exports       DLL_TBAnaRFEPMoveInit -4;
//                                                       DLL_TBAnaRFEPMoveStop does nothing
//
// The search and the EPD test hold the tables and the cache with the
// tablebase switch off too: the root's check probes a root of at most six
// men either way.
// A job's own outputs (the move-sequence line and texts, the found move) are
// refused with each export's failure result while it runs. Switches, labels
// and letters that a job reads (DLL_Einstellen, DLL_SetFigurName) wait for
// it; positions, setups and labels a job takes at its start (DLL_TBAnaSetPos,
// DLL_TBBezSet) may change while it runs.
#pragma once

#include <cstdint>

#include "interface/export.h"

// Start-up, paths, switches, labels, automatic FEN log
GALDRIK_EXPORT int32_t DLL_CheckMMX();
// The path setters: 0, or -1 for a path longer than its store (1023
// characters for the logs and the MD5 paths, 999 for the book and the key
// file) or than the system's limit; the store is left refused then, and
// nothing is read or written in its name.
GALDRIK_EXPORT int32_t DLL_LogDatei(const char* log, const char* fenLog);
GALDRIK_EXPORT int32_t DLL_BuchPfad(const char* pfad);
GALDRIK_EXPORT int32_t DLL_HashPfad(const char* pfad);
// The path setters of the MD5 list and the manager log: 0, -1, or -4.
GALDRIK_EXPORT int32_t DLL_MD5Pfad(const char* pfad);
GALDRIK_EXPORT int32_t DLL_MD5LogPfad(const char* pfad);
GALDRIK_EXPORT void DLL_HashParam(int32_t exponent, int32_t breite, int32_t gegenfeld);
GALDRIK_EXPORT int32_t DLL_EngineInit();
GALDRIK_EXPORT int32_t DLL_EngineKill();
GALDRIK_EXPORT void DLL_Einstellen(int32_t nullzug, int32_t futility, int32_t erweiterungen,
                                   int32_t hashtabelle, int32_t buch, int32_t gegenfeld,
                                   int32_t ponder, int32_t still, int32_t tablebases);
GALDRIK_EXPORT void DLL_SetFigurName(const char* buchstaben);
GALDRIK_EXPORT void DLL_SetStatBez(const char* l0, const char* l1, const char* l2, const char* l3,
                                   const char* l4, const char* l5, const char* l6, const char* l7,
                                   const char* l8, const char* l9, const char* l10, const char* l11,
                                   const char* l12, const char* l13, const char* l14,
                                   const char* l15, const char* l16, const char* l17,
                                   const char* l18, const char* l19);
// The labels of the tablebase reports (19), and the two of the move
// sequence's PGN game: failed probes, values that disagree.
GALDRIK_EXPORT int32_t DLL_TBBezSet(const char* l1, const char* l2, const char* l3, const char* l4,
                                    const char* l5, const char* l6, const char* l7, const char* l8,
                                    const char* l9, const char* l10, const char* l11,
                                    const char* l12, const char* l13, const char* l14,
                                    const char* l15, const char* l16, const char* l17,
                                    const char* l18, const char* l19);
GALDRIK_EXPORT int32_t DLL_TBBezSetZusatz(const char* fehlzugriffe, const char* widerspruch);
GALDRIK_EXPORT void DLL_AutoFENLog();
GALDRIK_EXPORT int32_t DLL_AutoFENAnz();
GALDRIK_EXPORT int32_t DLL_AutoFENFEN(int32_t nummer);

// Positions
GALDRIK_EXPORT void DLL_Grundstellung(int32_t* feld);
GALDRIK_EXPORT void DLL_Leerstellung(int32_t* feld);
GALDRIK_EXPORT void DLL_StellungGet(int32_t* feld);
GALDRIK_EXPORT int32_t DLL_StellungSet(const int32_t* feld);
GALDRIK_EXPORT void DLL_StellungSave();
GALDRIK_EXPORT void DLL_StellungLoad();
GALDRIK_EXPORT void DLL_StellungKill();
GALDRIK_EXPORT int32_t DLL_StellungLegal();
GALDRIK_EXPORT int32_t DLL_FENInput(const char* fen);
GALDRIK_EXPORT int32_t DLL_FENOutput(int32_t halbzug);
GALDRIK_EXPORT int32_t DLL_FENPruefen(const char* fen, int32_t* angaben);
GALDRIK_EXPORT void DLL_PartieBeginn();
GALDRIK_EXPORT void DLL_PositionFix(int32_t halbzug);

// Moves
GALDRIK_EXPORT int32_t DLL_ZugAnz();
GALDRIK_EXPORT void DLL_ZugGet(int32_t* zug);
GALDRIK_EXPORT void DLL_ZugSet(const int32_t* zug);
GALDRIK_EXPORT int32_t DLL_ZugLegal();
GALDRIK_EXPORT int32_t DLL_ZugMachen(int32_t index);
GALDRIK_EXPORT int32_t DLL_PGNInput(const char* text, const char* buchstaben);
// Why DLL_PGNInput finds the text or not: it names one legal move, several,
// none, or none while the side to move is in check. -9 for a missing text.
enum : int32_t {
  PGNInputEindeutig = 0,
  PGNInputMehrdeutig = 1,
  PGNInputKeinZug = 2,
  PGNInputImSchach = 3,
};
GALDRIK_EXPORT int32_t DLL_PGNInputGrund(const char* text, const char* buchstaben);
GALDRIK_EXPORT int32_t DLL_PGNOutput(int32_t index);

// Text buffer
GALDRIK_EXPORT int32_t DLL_StringByte(int32_t index);
GALDRIK_EXPORT char* DLL_String();

// Search control
GALDRIK_EXPORT void DLL_SuchParam(int32_t tiefe, int32_t weich, int32_t hart);
GALDRIK_EXPORT int32_t DLL_SuchStart();
GALDRIK_EXPORT int32_t DLL_SuchFertig();
GALDRIK_EXPORT int32_t DLL_SuchStatus();
GALDRIK_EXPORT void DLL_SuchTermin();
GALDRIK_EXPORT int32_t DLL_SuchInfo1(int32_t index);
GALDRIK_EXPORT void DLL_SuchInfo2();
GALDRIK_EXPORT int32_t DLL_SuchInfo3(int32_t zeile);
GALDRIK_EXPORT void DLL_GaldrikSet();

// EPD files and the EPD test
GALDRIK_EXPORT int32_t DLL_EPDLaden(const char* pfad);
GALDRIK_EXPORT int32_t DLL_EPDString(int32_t zeile);
GALDRIK_EXPORT int32_t DLL_EPDInterpret(int32_t zeile);
GALDRIK_EXPORT int32_t DLL_EPDPruefen(int32_t zeile, int32_t* angaben);
GALDRIK_EXPORT int32_t DLL_EPDTestStart(int32_t weich, int32_t hart);
GALDRIK_EXPORT void DLL_EPDTestStopp();
GALDRIK_EXPORT int32_t DLL_EPDTestFertig();
GALDRIK_EXPORT int32_t DLL_EPDTestStatus();
GALDRIK_EXPORT int32_t DLL_EPDTestInfo(int32_t zeile);
GALDRIK_EXPORT int32_t DLL_EPDTestStatistik(int32_t* geloest, int32_t* bearbeitet, int32_t* zeit);
GALDRIK_EXPORT int32_t DLL_EPDSpeichern(const char* pfad, const char* zeile, int32_t anhaengen);

// Tablebase access: directories of a metric set, metric, corrupt files, cache
GALDRIK_EXPORT int32_t DLL_TBInit(const char* liste, int32_t set);
// 0, or -4 while a job holds the metric.
GALDRIK_EXPORT int32_t DLL_TBMetrik(int32_t metrik);
GALDRIK_EXPORT uint32_t DLL_TBError();
// The names of the first five corrupt files DLL_TBError counts, one per
// line, into the output buffer; the result is the text's length.
GALDRIK_EXPORT int32_t DLL_TBErrorDateien();
// Table files of a metric set (-1: of every set) refused since its last
// registration and not found intact since.
GALDRIK_EXPORT int32_t DLL_TBAbgewiesen(int32_t set);
GALDRIK_EXPORT int32_t DLL_TBCache(int32_t groesse);

// Whether the current position's value in a metric is one its moves
// contradict (1, else 0), for the probe report; which sides of a table
// ("kqkr") have a file, registered or left out as faulty (bit 0 White to
// move, bit 1 Black to move; -1 no such table).
GALDRIK_EXPORT int32_t DLL_TBWiderspruchPruefen(int32_t metrik);
GALDRIK_EXPORT int32_t DLL_TBTabellenSeiten(const char* name, int32_t metrik);
// The probe report of the database output as a job, so that the caller
// never waits while a probe waits for a table file: started on a copy of the
// current position (0; -1 while one runs or when its thread cannot start);
// its state (1 running, 0 the whole report, -1 none yet or stopped before
// it was whole); each metric's value as DLL_TBProbe gives it (32767 while
// it runs or for a metric outside 0..6) and whether its moves contradict it
// (1, else 0); and its stop, which also ends its probes' waits.
GALDRIK_EXPORT int32_t DLL_TBDTXStart();
GALDRIK_EXPORT int32_t DLL_TBDTXStatus();
GALDRIK_EXPORT int32_t DLL_TBDTXWert(int32_t metrik);
GALDRIK_EXPORT int32_t DLL_TBDTXWiderspruch(int32_t metrik);
GALDRIK_EXPORT void DLL_TBDTXStopp();
// Why the last report has no value in a metric: the first table whose probe
// failed into the output buffer (its length the result; "" for none), the
// side of its file and why it failed (as DLL_TBZugfolgeFehlzugriffArt says
// it) into seite and art; -1 each for none.
GALDRIK_EXPORT int32_t DLL_TBDTXFehlzugriff(int32_t metrik, int32_t* seite, int32_t* art);
// The side to move of the file of the first table that failed in the last
// move-sequence job (DLL_TBZugfolgeFehlzugriffe names the table), counted
// as DLL_TBTabellenSeiten counts it: 0 White to move, 1 Black to move, -1
// none or not known. The analysis has DLL_TBAnaFehlzugriffSeite.
GALDRIK_EXPORT int32_t DLL_TBZugfolgeFehlzugriffSeite();
// Why that table failed: 0 it could not be read (refused, damaged, shorter
// than registered, missing), 1 its file kept changing and the probe gave
// up waiting for it, 2 the job's stop cut short a probe that waited for
// it (its value unknown in the line); -1 none. The analysis has
// DLL_TBAnaFehlzugriffArt.
GALDRIK_EXPORT int32_t DLL_TBZugfolgeFehlzugriffArt();

// Keys and transposition table
GALDRIK_EXPORT int32_t DLL_HashCodeGen();
GALDRIK_EXPORT void DLL_HashLeeren();
GALDRIK_EXPORT int32_t DLL_HashReAllok();

// Opening book: compiles a book source (.bk1) into a compiled book (.bk2).
// -9 when a path is missing; else 0 done, 1 source not readable, 2 source
// malformed or no memory, 3 log not writable, 4 target not writable.
GALDRIK_EXPORT int32_t DLL_BuchGen(const char* quelle, const char* ziel);

// Evaluation
GALDRIK_EXPORT int32_t DLL_GegenfeldReAllok();

// Game record
GALDRIK_EXPORT int32_t DLL_PartieNotation(const char* buchstaben);
GALDRIK_EXPORT void DLL_ZugMark(int32_t* anfang, int32_t* ende);
GALDRIK_EXPORT void DLL_ZugKlick(int32_t position);
GALDRIK_EXPORT void DLL_SetNAG(int32_t code);
GALDRIK_EXPORT void DLL_SetComment(const char* text);
GALDRIK_EXPORT int32_t DLL_GetComment();
GALDRIK_EXPORT void DLL_ZugKill();
GALDRIK_EXPORT void DLL_ZugAufwerten();
GALDRIK_EXPORT void DLL_PartiePGNSet(const char* event, const char* site, const char* date,
                                     const char* white, const char* black, const char* round,
                                     const char* result);
// One tag of the game record into the output buffer, numbered as
// DLL_PGNDateiPartieInfo numbers them (1 Event .. 7 Result); its length.
// Any other number gives "".
GALDRIK_EXPORT int32_t DLL_PartiePGNGet(int32_t feld);
GALDRIK_EXPORT int32_t DLL_PartieStatus();
// The result the end of the main line decides ("1-0", "0-1" for a mate,
// "1/2-1/2" for a stalemate), or ""; its length.
GALDRIK_EXPORT int32_t DLL_PartieEndergebnis();
GALDRIK_EXPORT void DLL_ZugMinus();
GALDRIK_EXPORT void DLL_ZugPlus();
GALDRIK_EXPORT void DLL_ZugNummer(int32_t ply);
GALDRIK_EXPORT void DLL_PartieStruktSave();
GALDRIK_EXPORT void DLL_PartieStruktLoad();

// PGN files and game database
GALDRIK_EXPORT int32_t DLL_DateiSpeichern(const char* pfad, int32_t anhaengen);
GALDRIK_EXPORT int32_t DLL_PGNDateiLaden(const char* pfad);
// The line (1-based) at which the last DLL_PGNDateiLaden refused the file;
// 0 when it did not refuse it for a line.
GALDRIK_EXPORT int32_t DLL_PGNDateiFehlerZeile();
GALDRIK_EXPORT int32_t DLL_PGNDateiPartieInfo(int32_t spiel, int32_t feld);
GALDRIK_EXPORT int32_t DLL_PGNDateiPartieText(const char* pfad, int32_t spiel);
GALDRIK_EXPORT int32_t DLL_PGNDateiPartieLoad(const char* pfad, int32_t spiel);
// The move at which the last DLL_PGNDateiPartieLoad stopped reading the
// movetext, with its move number ("2. Qxf7"), into the output buffer; its
// length, 0 when the game was read whole.
GALDRIK_EXPORT int32_t DLL_PGNDateiPartieAbbruch();
GALDRIK_EXPORT int32_t DLL_PGNDateiSchliessen();

// Statistics and timing tests
GALDRIK_EXPORT int32_t DLL_Bewertung();
GALDRIK_EXPORT int32_t DLL_SpeedTestEval(int32_t n);
GALDRIK_EXPORT int32_t DLL_SpeedTestMovegen(int32_t n);
GALDRIK_EXPORT int32_t DLL_TestZL();
GALDRIK_EXPORT int32_t DLL_TestLK();
// Statistics of a PGN file's games into the output buffer: its length, or
// -1..-4 the file cannot be indexed, -9 no path or a game that cannot be
// loaded, -10 no game. Creates the second file empty when one is named.
GALDRIK_EXPORT int32_t DLL_PGNStatistikErstellen(const char* pgnPfad, const char* zweiterPfad);
// Piece-square statistics of a FEN list: 0 written, -9 a path is missing,
// -1 the list cannot be read, -2 no memory for the counters, -3 the output
// cannot be written.
GALDRIK_EXPORT int32_t DLL_Fenograph(const char* fenListe, const char* ausgabe);
// The file's MD5 as 32 hex digits into the output buffer; "" and 0 when it
// cannot be read, -9 without a path.
GALDRIK_EXPORT int32_t DLL_MD5Dateisumme(const char* pfad);
