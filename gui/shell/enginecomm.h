// The program's binding to the engine library libGaldrik.so: the library is
// loaded by name (the program's folder first, then the normal search path),
// and each export is looked up by name at its first call. A missing library
// or export is reported once through the box service; every call of it then
// answers the export's failure value, so the program keeps running.
#pragma once

#include <QByteArray>
#include <QString>
#include <array>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace galdrik::EngineComm {

// The engine library's file name, looked for beside the program and then on
// the normal search path.
inline const QString kBibliotheksname = QStringLiteral("libGaldrik.so");

// An explicit library file, for tests and stand-ins; empty restores the
// lookup by name. Forgets the library loaded so far and every bound export.
void setBibliothek(const QString& pfad);
// Whether a failure is shown to the user at once or left to the caller, who
// may want to report it later in the user's own language.
enum class Melden { Ja, Nein };

// Loads the library unless that was already tried; false (after one message,
// unless told not to report) when it cannot be loaded.
bool laden(Melden melden = Melden::Ja);
bool geladen();
// The file that was loaded, or the name that was looked for.
QString bibliothek();
// Why the library could not be loaded; empty when it was.
QString ladefehler();
// Whether the library has the export of that name; looks quietly, so a
// missing library or export is not reported here.
bool vorhanden(const char* name);
// Unloads the library and forgets every bound export; the next call loads
// it again.
void entladen();

namespace detail {

// One export's place in the table: its name and, once looked up, its address.
class Bindung {
 public:
  explicit Bindung(const char* name);
  Bindung(const Bindung&) = delete;
  Bindung& operator=(const Bindung&) = delete;

  const char* name() const { return name_; }
  // The export's address, looked up at the first call; nullptr when the
  // library or the export is missing (reported once, if asked to).
  void* adresse(Melden melden = Melden::Ja);
  bool vorhanden() { return adresse(Melden::Nein) != nullptr; }
  void vergessen();

 private:
  const char* name_;
  void* adresse_ = nullptr;
  bool versucht_ = false;
};

// A text argument: the engine takes NUL-terminated UTF-8. Callers pass a
// QString, a QByteArray or a C string; the bytes live until the call returns.
class TextArgument {
 public:
  TextArgument(const QString& text) : bytes_(text.toUtf8()) {}
  TextArgument(QByteArray bytes) : bytes_(std::move(bytes)) {}
  TextArgument(const char* text) : roh_(text), istRoh_(true) {}
  TextArgument(const TextArgument&) = delete;
  TextArgument& operator=(const TextArgument&) = delete;
  operator const char*() const { return istRoh_ ? roh_ : bytes_.constData(); }

 private:
  QByteArray bytes_;
  const char* roh_ = nullptr;
  bool istRoh_ = false;
};

template <typename A>
struct Argument {
  using Typ = A;
};
template <>
struct Argument<const char*> {
  using Typ = const TextArgument&;
};

// The value a call answers when its export cannot be reached; exports without
// a result have none.
template <typename R>
struct Fehlwert {
  Fehlwert(R w) : wert(w) {}
  R wert;
};
template <>
struct Fehlwert<void> {};

template <std::size_t>
using Text = const char*;
template <typename Folge>
struct TexteFolge;
template <std::size_t... I>
struct TexteFolge<std::index_sequence<I...>> {
  using Typ = void(Text<I>...);
};

}  // namespace detail

// The signature of an export that takes n texts and answers nothing (the
// label sets).
template <std::size_t N>
using TexteSignatur = typename detail::TexteFolge<std::make_index_sequence<N>>::Typ;

template <typename Signatur>
class Export;

// One export with its C signature. Calling it calls the library function;
// without one it answers the failure value given in the table.
template <typename R, typename... A>
class Export<R(A...)> : detail::Bindung {
 public:
  Export(const char* name, detail::Fehlwert<R> fehlwert = {})
      : Bindung(name), fehlwert_(fehlwert) {}

  using Bindung::name;
  using Bindung::vorhanden;
  // Looks the export up now, reporting a missing library or export as a
  // call does: a call on another thread then only reads its address.
  bool binden() { return adresse() != nullptr; }

  R operator()(typename detail::Argument<A>::Typ... argumente) {
    using Funktion = R (*)(A...);
    void* a = adresse();
    if (!a) {
      if constexpr (std::is_void_v<R>)
        return;
      else
        return fehlwert_.wert;
    }
    return reinterpret_cast<Funktion>(a)(static_cast<A>(argumente)...);
  }

 private:
  [[no_unique_address]] detail::Fehlwert<R> fehlwert_;
};

// The records that cross the boundary: a position (64 piece codes by square,
// then the fields below) and a move (from, to, promotion code twice).
using GUIStellung = std::array<int32_t, 72>;
using GUIZug = std::array<int32_t, 4>;
namespace GS {
inline constexpr int AmZug = 64;   // 1 White, 0 Black
inline constexpr int EPFeld = 65;  // above 63: none
inline constexpr int RochadeWeissLang = 66, RochadeWeissKurz = 67, RochadeSchwarzLang = 68,
                     RochadeSchwarzKurz = 69;
inline constexpr int Halbzuege = 70;
inline constexpr int Zugnummer = 71;
}  // namespace GS

// The exports the program calls, one line each: name, C signature and the
// value a call answers when the export cannot be reached.

// Start-up
inline Export<int32_t()> DLL_CheckMMX{"DLL_CheckMMX", 0};
// The path setters: 0, or -1 for a path too long for the engine to keep.
inline Export<int32_t(const char*, const char*)> DLL_LogDatei{"DLL_LogDatei", 0};
inline Export<int32_t(const char*)> DLL_BuchPfad{"DLL_BuchPfad", 0};
inline Export<int32_t(const char*)> DLL_HashPfad{"DLL_HashPfad", 0};
inline Export<void(int32_t, int32_t, int32_t)> DLL_HashParam{"DLL_HashParam"};
inline Export<int32_t(const char*)> DLL_MD5Pfad{"DLL_MD5Pfad", -1};
inline Export<int32_t(const char*)> DLL_MD5LogPfad{"DLL_MD5LogPfad", -1};
inline Export<int32_t()> DLL_EngineInit{"DLL_EngineInit", -1};
inline Export<int32_t()> DLL_EngineKill{"DLL_EngineKill", -1};
inline Export<void(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>
    DLL_Einstellen{"DLL_Einstellen"};

// Labels of the language in force
inline Export<void(const char*)> DLL_SetFigurName{"DLL_SetFigurName"};
inline Export<TexteSignatur<20>> DLL_SetStatBez{"DLL_SetStatBez"};
inline Export<TexteSignatur<19>> DLL_TBBezSet{"DLL_TBBezSet"};
// The two labels of the move sequence's PGN game: failed probes, values
// that disagree.
inline Export<TexteSignatur<2>> DLL_TBBezSetZusatz{"DLL_TBBezSetZusatz"};

// Tablebases
inline Export<int32_t(const char*, int32_t)> DLL_TBInit{"DLL_TBInit", 0};
inline Export<int32_t()> DLL_TBError{"DLL_TBError", 0};
// The names of the first faulty files DLL_TBError counts, one per line.
inline Export<int32_t()> DLL_TBErrorDateien{"DLL_TBErrorDateien", 0};
// Files of a metric set refused at its registration and not found intact
// since; an engine without the export reports none.
inline Export<int32_t(int32_t)> DLL_TBAbgewiesen{"DLL_TBAbgewiesen", 0};
inline Export<int32_t(int32_t)> DLL_TBCache{"DLL_TBCache", -2};
inline Export<int32_t(int32_t)> DLL_TBMetrik{"DLL_TBMetrik", -1};

// Keys
inline Export<int32_t()> DLL_HashCodeGen{"DLL_HashCodeGen", -1};

// Output buffer
inline Export<int32_t(int32_t)> DLL_StringByte{"DLL_StringByte", -1};

// Positions and moves
inline Export<void(int32_t*)> DLL_StellungGet{"DLL_StellungGet"};
inline Export<void(const int32_t*)> DLL_StellungSet{"DLL_StellungSet"};
inline Export<void(int32_t*)> DLL_Leerstellung{"DLL_Leerstellung"};
inline Export<int32_t(const char*)> DLL_FENInput{"DLL_FENInput", -1};
inline Export<int32_t(int32_t)> DLL_FENOutput{"DLL_FENOutput", 0};
inline Export<int32_t(const char*, int32_t*)> DLL_FENPruefen{"DLL_FENPruefen", 0};
inline Export<void()> DLL_PartieBeginn{"DLL_PartieBeginn"};
inline Export<void(int32_t)> DLL_PositionFix{"DLL_PositionFix"};
inline Export<int32_t()> DLL_ZugAnz{"DLL_ZugAnz", 0};
inline Export<void(int32_t*)> DLL_ZugGet{"DLL_ZugGet"};
inline Export<void(const int32_t*)> DLL_ZugSet{"DLL_ZugSet"};
inline Export<int32_t()> DLL_ZugLegal{"DLL_ZugLegal", -2};
inline Export<void(int32_t)> DLL_ZugMachen{"DLL_ZugMachen"};

// Saved positions, typed moves and the automatic FEN log
inline Export<void()> DLL_StellungSave{"DLL_StellungSave"};
inline Export<void()> DLL_StellungLoad{"DLL_StellungLoad"};
inline Export<void()> DLL_StellungKill{"DLL_StellungKill"};
inline Export<int32_t(const char*, const char*)> DLL_PGNInput{"DLL_PGNInput", -1};
inline Export<int32_t(const char*, const char*)> DLL_PGNInputGrund{"DLL_PGNInputGrund", -9};
inline Export<void()> DLL_AutoFENLog{"DLL_AutoFENLog"};

// The position setup: the engine's verdict on the position set (0 legal;
// 1 a king missing or the record broken; 2 the side not to move in check
// or a pawn on an edge rank), and the automatic FEN log read back (the
// number of line reads to its end, 0 without a log; line i into the
// output buffer, its length).
inline Export<int32_t()> DLL_StellungLegal{"DLL_StellungLegal", 1};
inline Export<int32_t()> DLL_AutoFENAnz{"DLL_AutoFENAnz", 0};
inline Export<int32_t(int32_t)> DLL_AutoFENFEN{"DLL_AutoFENFEN", 0};

// Moving through the game record and editing it
inline Export<void(int32_t)> DLL_ZugKlick{"DLL_ZugKlick"};
inline Export<void()> DLL_ZugMinus{"DLL_ZugMinus"};
inline Export<void()> DLL_ZugPlus{"DLL_ZugPlus"};
inline Export<void(int32_t)> DLL_SetNAG{"DLL_SetNAG"};
inline Export<void(const char*)> DLL_SetComment{"DLL_SetComment"};
inline Export<int32_t()> DLL_GetComment{"DLL_GetComment", 0};
inline Export<void()> DLL_ZugKill{"DLL_ZugKill"};
inline Export<void()> DLL_ZugAufwerten{"DLL_ZugAufwerten"};

// Game record and evaluation
inline Export<int32_t(const char*)> DLL_PartieNotation{"DLL_PartieNotation", 0};
inline Export<void(int32_t*, int32_t*)> DLL_ZugMark{"DLL_ZugMark"};
inline Export<int32_t()> DLL_PartieStatus{"DLL_PartieStatus", 0};
inline Export<int32_t()> DLL_PartieEndergebnis{"DLL_PartieEndergebnis", 0};
inline Export<void()> DLL_PartieStruktSave{"DLL_PartieStruktSave"};
inline Export<void()> DLL_PartieStruktLoad{"DLL_PartieStruktLoad"};
inline Export<int32_t()> DLL_Bewertung{"DLL_Bewertung", 0};

// Search
inline Export<void(int32_t, int32_t, int32_t)> DLL_SuchParam{"DLL_SuchParam"};
inline Export<int32_t()> DLL_SuchStart{"DLL_SuchStart", -1};
inline Export<int32_t()> DLL_SuchFertig{"DLL_SuchFertig", 1};
inline Export<int32_t()> DLL_SuchStatus{"DLL_SuchStatus", 0};
inline Export<void()> DLL_SuchTermin{"DLL_SuchTermin"};
inline Export<int32_t(int32_t)> DLL_SuchInfo1{"DLL_SuchInfo1", 0};
inline Export<void()> DLL_SuchInfo2{"DLL_SuchInfo2"};
inline Export<int32_t(int32_t)> DLL_SuchInfo3{"DLL_SuchInfo3", 0};
inline Export<void()> DLL_GaldrikSet{"DLL_GaldrikSet"};

// The other long jobs: their stop and their idle report
inline Export<void()> DLL_EPDTestStopp{"DLL_EPDTestStopp"};
inline Export<int32_t()> DLL_EPDTestFertig{"DLL_EPDTestFertig", 1};

// EPD suites and the EPD test: a suite loaded (its record count, below 0 on
// failure), a record's text into the output buffer, a record made the
// current position (its operation kind 0..3, -1 when it cannot be read),
// the test started (0) over the loaded suite with the seconds per position,
// a record's result, and the counts: solved, done, total seconds.
inline Export<int32_t(const char*)> DLL_EPDLaden{"DLL_EPDLaden", -1};
inline Export<int32_t(int32_t)> DLL_EPDString{"DLL_EPDString", 0};
inline Export<int32_t(int32_t)> DLL_EPDInterpret{"DLL_EPDInterpret", -1};
inline Export<int32_t(int32_t, int32_t*)> DLL_EPDPruefen{"DLL_EPDPruefen", 0};
inline Export<int32_t(int32_t, int32_t)> DLL_EPDTestStart{"DLL_EPDTestStart", -1};
inline Export<int32_t(int32_t)> DLL_EPDTestInfo{"DLL_EPDTestInfo", -3};
inline Export<int32_t(int32_t*, int32_t*, int32_t*)> DLL_EPDTestStatistik{"DLL_EPDTestStatistik",
                                                                          0};
inline Export<void()> DLL_TBAnaStopp{"DLL_TBAnaStopp"};
inline Export<int32_t()> DLL_TBAnaStatus{"DLL_TBAnaStatus", 0};
inline Export<void()> DLL_TBZugfolgeStopp{"DLL_TBZugfolgeStopp"};
inline Export<int32_t(int32_t*)> DLL_TBZugfolgeStatus{"DLL_TBZugfolgeStatus", 0};
inline Export<void()> DLL_TBAnaSpezDB_VernetzungStopp{"DLL_TBAnaSpezDB_VernetzungStopp"};
inline Export<int64_t()> DLL_TBAnaSpezDB_VernetzungStatus{"DLL_TBAnaSpezDB_VernetzungStatus", -1};
inline Export<void()> DLL_TBManagIntegerStopp{"DLL_TBManagIntegerStopp"};
inline Export<int32_t()> DLL_TBManagIntegerStatus{"DLL_TBManagIntegerStatus", -1};

// Tablebase analysis: progress, results, and the files its runs end in
inline Export<int32_t()> DLL_TBAnaFortschritt{"DLL_TBAnaFortschritt", 0};
inline Export<int32_t()> DLL_TBAnaZeitPrognose{"DLL_TBAnaZeitPrognose", 1};
inline Export<void(int64_t*, int64_t*)> DLL_TBAnaZwischenergebnis{"DLL_TBAnaZwischenergebnis"};
// The same counts and the failed probes among them, of one moment.
inline Export<void(uint64_t*, uint64_t*, uint64_t*)> DLL_TBAnaZwischenstand{
    "DLL_TBAnaZwischenstand"};
inline Export<int32_t(int64_t*)> DLL_TBAnaErgebnis{"DLL_TBAnaErgebnis", -1};
inline Export<void(int32_t*, int32_t, int32_t*)> DLL_TBAnaGetPos{"DLL_TBAnaGetPos"};
inline Export<int32_t(int32_t)> DLL_TBAnaGetPosStr{"DLL_TBAnaGetPosStr", 0};
inline Export<int32_t(const char*)> DLL_TBAnaSpezDB_DatenbankFertig{
    "DLL_TBAnaSpezDB_DatenbankFertig", -3};
inline Export<int32_t(const char*)> DLL_TBAnaRFEPMatrixFinish{"DLL_TBAnaRFEPMatrixFinish", -1};
inline Export<int32_t(const char*)> DLL_TBZugfolgePGN{"DLL_TBZugfolgePGN", -1};
inline Export<int32_t(int32_t)> DLL_TBStatGet{"DLL_TBStatGet", 0};
// Failed probes of the last analysis and of the last move-sequence job: the
// count, and the first table that failed as text (its length the result,
// 0 when none failed); why a table ("kqkr") gives no value in a metric
// (-1 the one in force): 0 registered, 1 the metric has no table, 2 no
// file of the table, 3 its file left out as faulty, -1 no such table.
inline Export<int32_t(uint64_t*)> DLL_TBAnaFehlzugriffe{"DLL_TBAnaFehlzugriffe", 0};
inline Export<int32_t(uint64_t*)> DLL_TBZugfolgeFehlzugriffe{"DLL_TBZugfolgeFehlzugriffe", 0};
// The side to move of that table's file that failed: 0 White to move, 1
// Black to move, -1 none or not known (as a library without them answers).
inline Export<int32_t()> DLL_TBAnaFehlzugriffSeite{"DLL_TBAnaFehlzugriffSeite", -1};
inline Export<int32_t()> DLL_TBZugfolgeFehlzugriffSeite{"DLL_TBZugfolgeFehlzugriffSeite", -1};
// Why that table failed: 0 not read (refused, damaged, missing), 1 its
// file kept changing and the probe gave up waiting; -1 none or not known.
inline Export<int32_t()> DLL_TBAnaFehlzugriffArt{"DLL_TBAnaFehlzugriffArt", -1};
inline Export<int32_t()> DLL_TBZugfolgeFehlzugriffArt{"DLL_TBZugfolgeFehlzugriffArt", -1};
inline Export<int32_t()> DLL_TBZugfolgeWiderspruch{"DLL_TBZugfolgeWiderspruch", 0};
// Whether the analysis results are a whole run's: 0 yes; else 1 stopped
// (how far in per mille) plus 2 failed probes (their count); -1 running.
inline Export<int32_t(int32_t*, uint64_t*)> DLL_TBAnaVollstaendigkeit{"DLL_TBAnaVollstaendigkeit",
                                                                      0};
inline Export<int32_t(const char*, int32_t)> DLL_TBTabellenZustand{"DLL_TBTabellenZustand", -1};
// Which sides of a table ("kqkr") have a file in a metric (-1 the one in
// force), registered or left out as faulty: bit 0 White to move, bit 1
// Black to move; -1 no such table.
inline Export<int32_t(const char*, int32_t)> DLL_TBTabellenSeiten{"DLL_TBTabellenSeiten", -1};
// The analysis run itself: its result store reserved and freed with
// tablebase mode (0 = done), the setup record and criterion handed over,
// the run started (0 = started; -1 while one runs or without a store), and
// a result file read back with its position, mask and criterion (0 = read).
inline Export<int32_t()> DLL_TBAnaPrep{"DLL_TBAnaPrep", -1};
inline Export<int32_t()> DLL_TBAnaPost{"DLL_TBAnaPost", -1};
inline Export<void(const int32_t*, int32_t)> DLL_TBAnaSetPos{"DLL_TBAnaSetPos"};
inline Export<int32_t()> DLL_TBAnaStart{"DLL_TBAnaStart", -1};
// The threads the next runs take (0 = every core); the answer is the count.
inline Export<int32_t(int32_t)> DLL_TBAnaThreads{"DLL_TBAnaThreads", 1};
inline Export<int32_t(const char*, int32_t*)> DLL_TBAnaDateiPruefen{"DLL_TBAnaDateiPruefen", -1};
// 0 loaded, -2 the file cannot be read, kTBAnaLadenBelegt a running
// analysis holds the results.
inline Export<int32_t(const char*, const char*, int32_t*, int32_t*, int32_t*)> DLL_TBAnaLaden{
    "DLL_TBAnaLaden", -1};
inline constexpr int32_t kTBAnaLadenBelegt = -4;

// The statistics of the last analysis (or of a loaded statistics file): the
// overview counts, seconds and rate; the square diagram (64 sums, fill and
// text colours); a depth histogram's entry and both histograms' summaries;
// the four promotion counts; the extreme record as a position and as text.
inline Export<void(uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*, uint64_t*,
                   uint64_t*, double*, double*)>
    DLL_TBAnaStatistik1{"DLL_TBAnaStatistik1"};
inline Export<void(int32_t*, int32_t, int32_t, int32_t, int32_t, int32_t)> DLL_TBAnaStatistik2{
    "DLL_TBAnaStatistik2"};
inline Export<int64_t(int32_t, int32_t)> DLL_TBAnaStatistik3{"DLL_TBAnaStatistik3", 0};
inline Export<void(int64_t*, int64_t*, int32_t*, int32_t*, int64_t*, int64_t*, int32_t*, int32_t*)>
    DLL_TBAnaStatistik4{"DLL_TBAnaStatistik4"};
inline Export<void(uint64_t*, uint64_t*, uint64_t*, uint64_t*)> DLL_TBAnaStatistik5{
    "DLL_TBAnaStatistik5"};
inline Export<void(int32_t*, int32_t*)> DLL_TBAnaGetMatt{"DLL_TBAnaGetMatt"};
inline Export<int32_t()> DLL_TBAnaGetMattStr{"DLL_TBAnaGetMattStr", 0};

// The special database: made ready for step 1 with its capacity (0 =
// done), loaded from a file (0 = loaded) and closed, its six piece codes
// and record count, a record read (0 = read: six squares, en-passant
// square, side to move, value, level, moving slot, target square, move
// kind); and step 2, the linking of a file, started (0 = started).
inline Export<int32_t(int32_t)> DLL_TBAnaSpezDB_DatenbankVorbereiten{
    "DLL_TBAnaSpezDB_DatenbankVorbereiten", -1};
inline Export<int32_t(const char*)> DLL_TBAnaSpezDB_DatenbankLaden{"DLL_TBAnaSpezDB_DatenbankLaden",
                                                                   -3};
inline Export<int32_t()> DLL_TBAnaSpezDB_DatenbankSchliessen{"DLL_TBAnaSpezDB_DatenbankSchliessen",
                                                             -1};
inline Export<int32_t(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*)>
    DLL_TBAnaSpezDB_DatenbankGrundInfo{"DLL_TBAnaSpezDB_DatenbankGrundInfo", 0};
inline Export<int32_t(int32_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                      int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*)>
    DLL_TBAnaSpezDB_DatenbankElement{"DLL_TBAnaSpezDB_DatenbankElement", -1};
inline Export<int32_t(const char*, int32_t, int32_t)> DLL_TBAnaSpezDB_VernetzungStart{
    "DLL_TBAnaSpezDB_VernetzungStart", -1};

// The tablebase manager: the list of one men count's classes and metric,
// each listed class's files and their state, the integrity check of one
// file or of every listed class in the engine's worker, the assignment of a
// file by its digest, and the log of last-success times.
inline Export<int32_t(int32_t, int32_t, int32_t)> DLL_TBManagInit{"DLL_TBManagInit", 0};
inline Export<int32_t(int32_t, int32_t, int32_t)> DLL_TBManagCheckStatus{"DLL_TBManagCheckStatus",
                                                                         0};
inline Export<int32_t(int32_t, int32_t, int32_t, const char*, const char*, const char*, const char*,
                      const char*, const char*, const char*, const char*, int32_t)>
    DLL_TBManagElement{"DLL_TBManagElement", 0};
inline Export<int32_t(int32_t, int32_t*, int32_t*, int32_t*, int32_t*)> DLL_TBManagDateiInfo{
    "DLL_TBManagDateiInfo", -1};
inline Export<int32_t(int32_t, int32_t, int32_t)> DLL_TBManagDateiname{"DLL_TBManagDateiname", 0};
inline Export<int32_t(int32_t, int32_t, int32_t, const char*, const char*, const char*)>
    DLL_TBManagDirektBez{"DLL_TBManagDirektBez", 0};
inline Export<int32_t(const char*, int32_t*, int32_t*, int32_t*)> DLL_TBManagDateiZuordnen{
    "DLL_TBManagDateiZuordnen", -1};
inline Export<int32_t()> DLL_TBManagMD5LogSchreiben{"DLL_TBManagMD5LogSchreiben", -1};
inline Export<int32_t(int32_t, int32_t, int32_t, int32_t)> DLL_TBManagIntegerStart{
    "DLL_TBManagIntegerStart", -1};
inline Export<int32_t()> DLL_TBManagIntegerWert{"DLL_TBManagIntegerWert", -3};
inline Export<int32_t()> DLL_TBManagMD5Doppelcheck{"DLL_TBManagMD5Doppelcheck", -1};
// An md5sum listing turned into one metric's block of the reference list
// (0 = written).
inline Export<int32_t(const char*, const char*)> DLL_MD5Kollektor{"DLL_MD5Kollektor", -1};

// ---- The Tests menu: the timing tests (a rate per second; -1 when the run
// took under a second, -3 while a job of the engine runs), the
// piece-square statistics of a FEN list (0 = written), the probe report of
// the current position (the probe value; metric, kings-only mark, count
// broken off, signed table number, table missing, en-passant square and
// the 64-bit index through the pointers; the library writes the index as
// two 32-bit halves, low half first, which is the 64-bit value on this
// platform) and a file's MD5 digest into the output buffer (its length).
inline Export<int32_t(int32_t)> DLL_SpeedTestEval{"DLL_SpeedTestEval", -3};
inline Export<int32_t(int32_t)> DLL_SpeedTestMovegen{"DLL_SpeedTestMovegen", -3};
inline Export<int32_t()> DLL_TestLK{"DLL_TestLK", -3};
inline Export<int32_t()> DLL_TestZL{"DLL_TestZL", -3};
inline Export<int32_t(const char*, const char*)> DLL_Fenograph{"DLL_Fenograph", -9};
inline Export<int32_t(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int64_t*)>
    DLL_TBProbeReport{"DLL_TBProbeReport", 32767};
inline Export<int32_t(const char*)> DLL_MD5Dateisumme{"DLL_MD5Dateisumme", 0};
// ---- end of the Tests menu

// PGN files: the seven tags (Round is the sixth), and the current game
// appended to a file (0 = written).
inline Export<TexteSignatur<7>> DLL_PartiePGNSet{"DLL_PartiePGNSet"};
// One tag of the game record into the output buffer (1 Event, 2 Site,
// 3 Date, 4 Round, 5 White, 6 Black, 7 Result); its length.
inline Export<int32_t(int32_t)> DLL_PartiePGNGet{"DLL_PartiePGNGet", 0};
inline Export<int32_t(const char*, int32_t)> DLL_DateiSpeichern{"DLL_DateiSpeichern", -1};

// The PGN database: a file's index (the game count, 0 or below on failure),
// a field of a game's tags into the output buffer, a game loaded into the
// record (below 0 on failure), the index freed.
inline Export<int32_t(const char*)> DLL_PGNDateiLaden{"DLL_PGNDateiLaden", -1};
inline Export<int32_t()> DLL_PGNDateiFehlerZeile{"DLL_PGNDateiFehlerZeile", 0};
inline Export<int32_t(int32_t, int32_t)> DLL_PGNDateiPartieInfo{"DLL_PGNDateiPartieInfo", 0};
inline Export<int32_t(const char*, int32_t)> DLL_PGNDateiPartieLoad{"DLL_PGNDateiPartieLoad", -1};
// The move the last load stopped reading at, as text (its length; 0 when
// the game was read whole).
inline Export<int32_t()> DLL_PGNDateiPartieAbbruch{"DLL_PGNDateiPartieAbbruch", 0};
inline Export<int32_t()> DLL_PGNDateiSchliessen{"DLL_PGNDateiSchliessen", 0};

// A line appended to an EPD file (0 = written).
inline Export<int32_t(const char*, const char*, int32_t)> DLL_EPDSpeichern{"DLL_EPDSpeichern", -1};

// The transposition table made anew in its set size (0 = done; otherwise
// no table exists), and emptied.
inline Export<int32_t()> DLL_HashReAllok{"DLL_HashReAllok", -1};
inline Export<void()> DLL_HashLeeren{"DLL_HashLeeren"};

// The settings dialog's: the corresponding-squares hash made anew in its set
// size (0 = done), and an opening-book source compiled (0 = done).
inline Export<int32_t()> DLL_GegenfeldReAllok{"DLL_GegenfeldReAllok", -1};
inline Export<int32_t(const char*, const char*)> DLL_BuchGen{"DLL_BuchGen", -9};

// ---- The research tools: PGN statistics, the RFEP model and its runs, the
// tablebase's move choice, and the Markov matrix service.
// The statistics report of a PGN file into the output buffer (its length),
// or a code of 0 or less.
inline Export<int32_t(const char*, const char*)> DLL_PGNStatistikErstellen{
    "DLL_PGNStatistikErstellen", -1};
// The best move of the position by the tablebases, into the move record.
inline Export<int32_t(int32_t*, int32_t, int32_t, int32_t)> DLL_TBZugVorschlag{"DLL_TBZugVorschlag",
                                                                               -1};
// The RFEP model: its log, random numbers, move model (0 = made) with the
// players' moves and the Bayesian update, the analyses of the current game
// and of a PGN file (below 0 on failure), the matrix run (0 = made) and the
// expected depths of a matrix file.
inline Export<int32_t(const char*)> DLL_TBAnaRFEPLogfile{"DLL_TBAnaRFEPLogfile", 0};
inline Export<void(int32_t)> DLL_TBAnaRFEPRandSeed{"DLL_TBAnaRFEPRandSeed"};
inline Export<int32_t(int32_t, double, double, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t, double, double)>
    DLL_TBAnaRFEPMoveInit{"DLL_TBAnaRFEPMoveInit", -1};
inline Export<void()> DLL_TBAnaRFEPMoveStop{"DLL_TBAnaRFEPMoveStop"};
inline Export<void(int32_t*)> DLL_TBAnaRFEPMoveDo{"DLL_TBAnaRFEPMoveDo"};
inline Export<void(int32_t*)> DLL_TBAnaRFEPMoveEmul{"DLL_TBAnaRFEPMoveEmul"};
inline Export<void(int32_t*, int32_t)> DLL_TBAnaRFEPPredator{"DLL_TBAnaRFEPPredator"};
inline Export<int32_t()> DLL_TBAnaRFEPAddMove{"DLL_TBAnaRFEPAddMove", -1};
inline Export<int32_t(const char*, int32_t, int32_t)> DLL_TBAnaRFEPDetermineGame{
    "DLL_TBAnaRFEPDetermineGame", -1};
inline Export<int32_t(const char*, const char*, int32_t, int32_t, int32_t, int32_t)>
    DLL_TBAnaRFEPDeterminePGN{"DLL_TBAnaRFEPDeterminePGN", -1};
inline Export<int32_t(int32_t, double, double, int32_t, int32_t, int32_t, int32_t, int32_t,
                      int32_t)>
    DLL_TBAnaRFEPMatrixInit{"DLL_TBAnaRFEPMatrixInit", -1};
inline Export<int32_t(const char*, int32_t)> DLL_TBAnaRFEPMatrixDepths{"DLL_TBAnaRFEPMatrixDepths",
                                                                       -1};
// The depth counts of one table into a text file (0 written, -1 the file
// cannot be written, -2 no table of that name).
inline Export<int32_t(const char*, const char*)> DLL_TBTBSGen{"DLL_TBTBSGen", -1};
// The Markov matrix service: a matrix read from its rows (below 0 when it
// cannot be), kept aside, multiplied by the kept copy, its expected state
// from a state, the kept copy made current again, both released.
inline Export<int32_t(const char*, int32_t, int32_t)> DLL_MatrixRead{"DLL_MatrixRead", -1};
inline Export<void()> DLL_MatrixMind{"DLL_MatrixMind"};
inline Export<void()> DLL_MatrixMulMind{"DLL_MatrixMulMind"};
inline Export<double(int32_t)> DLL_MatrixExpec{"DLL_MatrixExpec", 0.0};
inline Export<void()> DLL_MatrixRecall{"DLL_MatrixRecall"};
inline Export<void()> DLL_MatrixKill{"DLL_MatrixKill"};
// ---- end of the research tools

// The database output: the move-sequence job started on the current
// position (0 = started; the two weights go as the bits of 32-bit floats),
// its line added to the game record at the current move (0 or more =
// added), the current position probed in one metric (32767 = no value),
// the men's paths along the line (six rows of 1024 squares, -1 ends a
// row). The analysis results saved as a statistics file and its position
// list (0 = written), and the presets of the metric comparison and of the
// strategy criterion.
inline Export<int32_t(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)> DLL_TBZugfolgeStart{
    "DLL_TBZugfolgeStart", -1};
inline Export<int32_t(int32_t)> DLL_TBZugfolgeHinzu{"DLL_TBZugfolgeHinzu", -1};
inline Export<int32_t(int32_t)> DLL_TBProbe{"DLL_TBProbe", 32767};
// 1 when the current position's value in a metric is one its moves
// contradict, else 0.
inline Export<int32_t(int32_t)> DLL_TBWiderspruchPruefen{"DLL_TBWiderspruchPruefen", 0};
// The probe report as a job of the engine, which the window polls: started
// on the current position (0 = started), its state (1 running, 0 the whole
// report, -1 none or stopped before it was whole), a metric's value (32767
// = no value) and whether its moves contradict it (1), and its stop.
inline Export<int32_t()> DLL_TBDTXStart{"DLL_TBDTXStart", -1};
inline Export<int32_t()> DLL_TBDTXStatus{"DLL_TBDTXStatus", -1};
inline Export<int32_t(int32_t)> DLL_TBDTXWert{"DLL_TBDTXWert", 32767};
inline Export<int32_t(int32_t)> DLL_TBDTXWiderspruch{"DLL_TBDTXWiderspruch", 0};
inline Export<void()> DLL_TBDTXStopp{"DLL_TBDTXStopp"};
// Why the last report has no value in a metric: the first table whose
// probe failed into the output buffer (its length; 0 for none), its file's
// side and why it failed (as DLL_TBZugfolgeFehlzugriffArt) into the two
// out values.
inline Export<int32_t(int32_t, int32_t*, int32_t*)> DLL_TBDTXFehlzugriff{"DLL_TBDTXFehlzugriff", 0};
inline Export<void(int32_t*)> DLL_TBAnaPfade{"DLL_TBAnaPfade"};
inline Export<int32_t(const char*, const char*, int32_t)> DLL_TBAnaSpeichern{"DLL_TBAnaSpeichern",
                                                                             -1};
inline Export<int32_t(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)> DLL_TBAnaMetrikPreset{
    "DLL_TBAnaMetrikPreset", -1};
inline Export<int32_t(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t)>
    DLL_TBAnaStrategiePreset{"DLL_TBAnaStrategiePreset", -1};

}  // namespace galdrik::EngineComm
