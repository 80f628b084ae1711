// A stand-in for the engine library: the program's binding loads it like the
// real one. It records every call with its arguments (except the byte
// fetches of the output buffer), answers what the test scripted, keeps a
// position record the test can set, and writes scripted texts into its
// output buffer. Built also without its tablebase exports and without
// DLL_EngineInit, for the cases where the real library lacks them.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <thread>

namespace {

char puffer[65536];
int32_t laenge = 0;
int32_t aufrufe = 0;

// One line per call: name(arguments), texts in quotes.
std::string protokoll;
// Scripted answers per export, taken from the front; the last one stays.
std::map<std::string, std::deque<int64_t>> antworten;
// The program calls some exports on threads of its own: the record and the
// answers are kept under this lock.
std::recursive_mutex sperre;

int64_t antwort64(const char* name, int64_t sonst) {
  const std::lock_guard lock(sperre);
  auto it = antworten.find(name);
  if (it == antworten.end() || it->second.empty()) return sonst;
  const int64_t wert = it->second.front();
  if (it->second.size() > 1) it->second.pop_front();
  return wert;
}

int32_t antwort(const char* name, int32_t sonst) {
  return static_cast<int32_t>(antwort64(name, sonst));
}

std::string text(const char* s) { return s ? "\"" + std::string(s) + "\"" : "NULL"; }

void notieren(const std::string& name, const std::string& argumente = {}) {
  const std::lock_guard lock(sperre);
  protokoll += name + "(" + argumente + ")\n";
}

std::string zahlen(std::initializer_list<int32_t> werte) {
  std::string s;
  for (int32_t w : werte) s += (s.empty() ? "" : ",") + std::to_string(w);
  return s;
}

std::string texte(std::initializer_list<const char*> werte) {
  std::string s;
  for (const char* w : werte) s += (s.empty() ? "" : ",") + text(w);
  return s;
}

// Scripted output texts by key (an export's name, or "name(i)" for an
// indexed one); each stays until it is set again.
std::map<std::string, std::string> ausgaben;

int32_t schreiben(const std::string& s) {
  laenge = static_cast<int32_t>(std::min(s.size(), sizeof puffer - 1));
  std::memcpy(puffer, s.data(), static_cast<size_t>(laenge));
  puffer[laenge] = 0;
  return laenge;
}

int32_t ausgeben(const std::string& schluessel, const std::string& sonst) {
  auto it = ausgaben.find(schluessel);
  return schreiben(it != ausgaben.end() ? it->second : sonst);
}

// The engine position as the records carry it: 64 piece codes, side to move,
// en-passant square, four castling rights, fifty-move counter, move number.
int32_t stellung[72];
int32_t zug[4];

void grundstellung() {
  static const int32_t reihe[8] = {4, 2, 3, 5, 6, 3, 2, 4};
  std::memset(stellung, 0, sizeof stellung);
  for (int f = 0; f < 8; ++f) {
    stellung[f] = reihe[f];
    stellung[8 + f] = 1;
    stellung[48 + f] = -1;
    stellung[56 + f] = -reihe[f];
  }
  stellung[64] = 1;
  stellung[65] = 255;
  for (int i = 66; i < 70; ++i) stellung[i] = 1;
  stellung[71] = 1;
}

const char kBuchstaben[] = "PNBRQK";

// Placement and side to move of a FEN text; the rest is left as it was.
void fenLesen(const char* fen, int32_t halbzug) {
  int32_t neu[64] = {};
  int feld = 56;
  const char* c = fen;
  for (; *c && *c != ' '; ++c) {
    if (*c == '/') {
      feld = (feld / 8 - 2) * 8;
    } else if (*c >= '1' && *c <= '8') {
      feld += *c - '0';
    } else if (feld >= 0 && feld < 64) {
      const char* b = std::strchr(kBuchstaben, *c & ~0x20);
      if (b) neu[feld] = static_cast<int32_t>(b - kBuchstaben + 1) * (*c & 0x20 ? -1 : 1);
      ++feld;
    }
  }
  std::memcpy(stellung, neu, sizeof neu);
  stellung[64] = (*c && c[1] == 'b') ? 0 : 1;
  stellung[65] = 255;
  for (int i = 66; i < 70; ++i) stellung[i] = 0;
  stellung[71] = (halbzug + 1) / 2;
}

std::string fenSchreiben(int32_t halbzug) {
  std::string s;
  for (int r = 7; r >= 0; --r) {
    int leer = 0;
    for (int f = 0; f < 8; ++f) {
      const int32_t p = stellung[r * 8 + f];
      if (p == 0) {
        ++leer;
        continue;
      }
      if (leer) s += static_cast<char>('0' + leer);
      leer = 0;
      const char b = kBuchstaben[(p < 0 ? -p : p) - 1];
      s += p < 0 ? static_cast<char>(b | 0x20) : b;
    }
    if (leer) s += static_cast<char>('0' + leer);
    if (r) s += '/';
  }
  return s + (stellung[64] ? " w" : " b") + " - - 0 " + std::to_string((halbzug + 1) / 2);
}

struct Start {
  Start() { grundstellung(); }
} start;

}  // namespace

#define STANDIN_EXPORT extern "C" __attribute__((visibility("default")))

STANDIN_EXPORT int32_t DLL_CheckMMX() {
  notieren("DLL_CheckMMX");
  return antwort("DLL_CheckMMX", 1);
}

STANDIN_EXPORT int32_t DLL_LogDatei(const char* log, const char* fen) {
  notieren("DLL_LogDatei", texte({log, fen}));
  return antwort("DLL_LogDatei", 0);
}
STANDIN_EXPORT int32_t DLL_BuchPfad(const char* pfad) {
  notieren("DLL_BuchPfad", text(pfad));
  return antwort("DLL_BuchPfad", 0);
}
STANDIN_EXPORT int32_t DLL_HashPfad(const char* pfad) {
  notieren("DLL_HashPfad", text(pfad));
  return antwort("DLL_HashPfad", 0);
}
STANDIN_EXPORT int32_t DLL_MD5Pfad(const char* pfad) {
  notieren("DLL_MD5Pfad", text(pfad));
  return antwort("DLL_MD5Pfad", 0);
}
STANDIN_EXPORT int32_t DLL_MD5LogPfad(const char* pfad) {
  notieren("DLL_MD5LogPfad", text(pfad));
  return antwort("DLL_MD5LogPfad", 0);
}
STANDIN_EXPORT void DLL_HashParam(int32_t index, int32_t eintraege, int32_t gegenfeld) {
  notieren("DLL_HashParam", zahlen({index, eintraege, gegenfeld}));
}

#ifndef STANDIN_OHNE_ENGINEINIT
STANDIN_EXPORT int32_t DLL_EngineInit() {
  notieren("DLL_EngineInit");
  return antwort("DLL_EngineInit", 0);
}
#endif

STANDIN_EXPORT int32_t DLL_EngineKill() {
  notieren("DLL_EngineKill");
  return 0;
}

STANDIN_EXPORT void DLL_Einstellen(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f,
                                   int32_t g, int32_t h, int32_t i) {
  notieren("DLL_Einstellen", zahlen({a, b, c, d, e, f, g, h, i}));
}

STANDIN_EXPORT void DLL_SetFigurName(const char* buchstaben) {
  notieren("DLL_SetFigurName", text(buchstaben));
}

STANDIN_EXPORT void DLL_SetStatBez(const char* l0, const char* l1, const char* l2, const char* l3,
                                   const char* l4, const char* l5, const char* l6, const char* l7,
                                   const char* l8, const char* l9, const char* l10, const char* l11,
                                   const char* l12, const char* l13, const char* l14,
                                   const char* l15, const char* l16, const char* l17,
                                   const char* l18, const char* l19) {
  notieren("DLL_SetStatBez", texte({l0,  l1,  l2,  l3,  l4,  l5,  l6,  l7,  l8,  l9,
                                    l10, l11, l12, l13, l14, l15, l16, l17, l18, l19}));
}

#ifndef STANDIN_OHNE_TB
STANDIN_EXPORT void DLL_TBBezSet(const char* l0, const char* l1, const char* l2, const char* l3,
                                 const char* l4, const char* l5, const char* l6, const char* l7,
                                 const char* l8, const char* l9, const char* l10, const char* l11,
                                 const char* l12, const char* l13, const char* l14, const char* l15,
                                 const char* l16, const char* l17, const char* l18) {
  notieren("DLL_TBBezSet", texte({l0, l1, l2, l3, l4, l5, l6, l7, l8, l9, l10, l11, l12, l13, l14,
                                  l15, l16, l17, l18}));
}

STANDIN_EXPORT void DLL_TBBezSetZusatz(const char* l0, const char* l1) {
  notieren("DLL_TBBezSetZusatz", texte({l0, l1}));
}

STANDIN_EXPORT int32_t DLL_TBInit(const char* pfad, int32_t satz) {
  notieren("DLL_TBInit", text(pfad) + "," + std::to_string(satz));
  return antwort("DLL_TBInit", 0);
}

STANDIN_EXPORT int32_t DLL_TBError() {
  notieren("DLL_TBError");
  return antwort("DLL_TBError", 0);
}

// Not noted: the names only fill the message of a count above 0.
STANDIN_EXPORT int32_t DLL_TBErrorDateien() { return ausgeben("DLL_TBErrorDateien", ""); }
// Asked at every OK of the settings dialog: not noted, so that the calls
// the tests compare stay those that change something.
STANDIN_EXPORT int32_t DLL_TBAbgewiesen(int32_t set) {
  return antwort(("DLL_TBAbgewiesen(" + std::to_string(set) + ")").c_str(), 0);
}

STANDIN_EXPORT int32_t DLL_TBCache(int32_t bytes) {
  notieren("DLL_TBCache", zahlen({bytes}));
  return antwort("DLL_TBCache", 0);
}

STANDIN_EXPORT int32_t DLL_TBMetrik(int32_t metrik) {
  notieren("DLL_TBMetrik", zahlen({metrik}));
  return antwort("DLL_TBMetrik", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaThreads(int32_t anzahl) {
  notieren("DLL_TBAnaThreads", zahlen({anzahl}));
  return antwort("DLL_TBAnaThreads", 1);
}

// The tablebase jobs

STANDIN_EXPORT void DLL_TBAnaStopp() { notieren("DLL_TBAnaStopp"); }

STANDIN_EXPORT int32_t DLL_TBAnaStatus() {
  notieren("DLL_TBAnaStatus");
  return antwort("DLL_TBAnaStatus", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaGetPosStr(int32_t n) {
  notieren("DLL_TBAnaGetPosStr", zahlen({n}));
  return ausgeben("DLL_TBAnaGetPosStr(" + std::to_string(n) + ")", "");
}

STANDIN_EXPORT void DLL_TBZugfolgeStopp() { notieren("DLL_TBZugfolgeStopp"); }

// The length of the empty text, unless the test sets an ending result.
STANDIN_EXPORT int32_t DLL_TBZugfolgeStatus(int32_t* tiefe) {
  notieren("DLL_TBZugfolgeStatus");
  if (tiefe) *tiefe = antwort("DLL_TBZugfolgeStatus", -1);
  const int32_t laenge = schreiben("");
  const int32_t ergebnis = antwort("DLL_TBZugfolgeStatus.Ergebnis", 0);
  return ergebnis != 0 ? ergebnis : laenge;
}

STANDIN_EXPORT void DLL_TBAnaSpezDB_VernetzungStopp() {
  notieren("DLL_TBAnaSpezDB_VernetzungStopp");
}

STANDIN_EXPORT int64_t DLL_TBAnaSpezDB_VernetzungStatus() {
  notieren("DLL_TBAnaSpezDB_VernetzungStatus");
  return antwort64("DLL_TBAnaSpezDB_VernetzungStatus", -1);
}

STANDIN_EXPORT int32_t DLL_TBAnaSpezDB_VernetzungStart(const char* pfad, int32_t extra,
                                                       int32_t schleife) {
  notieren("DLL_TBAnaSpezDB_VernetzungStart", text(pfad) + "," + zahlen({extra, schleife}));
  return antwort("DLL_TBAnaSpezDB_VernetzungStart", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaFortschritt() {
  notieren("DLL_TBAnaFortschritt");
  return antwort("DLL_TBAnaFortschritt", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaZeitPrognose() {
  notieren("DLL_TBAnaZeitPrognose");
  return antwort("DLL_TBAnaZeitPrognose", 1);
}

STANDIN_EXPORT void DLL_TBAnaZwischenergebnis(int64_t* geprueft, int64_t* gefunden) {
  notieren("DLL_TBAnaZwischenergebnis");
  if (geprueft) *geprueft = antwort64("DLL_TBAnaZwischenergebnis.Geprueft", 0);
  if (gefunden) *gefunden = antwort64("DLL_TBAnaZwischenergebnis.Gefunden", 0);
}

STANDIN_EXPORT void DLL_TBAnaZwischenstand(uint64_t* geprueft, uint64_t* gefunden,
                                           uint64_t* fehlzugriffe) {
  notieren("DLL_TBAnaZwischenstand");
  const auto zahl = [](const char* name) { return static_cast<uint64_t>(antwort64(name, 0)); };
  if (geprueft) *geprueft = zahl("DLL_TBAnaZwischenergebnis.Geprueft");
  if (gefunden) *gefunden = zahl("DLL_TBAnaZwischenergebnis.Gefunden");
  if (fehlzugriffe) *fehlzugriffe = zahl("DLL_TBAnaFehlzugriffe.Anzahl");
}

STANDIN_EXPORT int32_t DLL_TBAnaErgebnis(int64_t* anzahl) {
  notieren("DLL_TBAnaErgebnis");
  if (anzahl) *anzahl = antwort64("DLL_TBAnaErgebnis.Anzahl", 0);
  return antwort("DLL_TBAnaErgebnis", 0);
}

// No failed probes unless the test sets a count and a table.
STANDIN_EXPORT int32_t DLL_TBAnaVollstaendigkeit(int32_t* promille, uint64_t* anzahl) {
  if (promille) *promille = antwort("DLL_TBAnaVollstaendigkeit.Promille", 1000);
  if (anzahl) *anzahl = static_cast<uint64_t>(antwort64("DLL_TBAnaFehlzugriffe.Anzahl", 0));
  return antwort("DLL_TBAnaVollstaendigkeit", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaFehlzugriffe(uint64_t* anzahl) {
  notieren("DLL_TBAnaFehlzugriffe");
  if (anzahl) *anzahl = static_cast<uint64_t>(antwort64("DLL_TBAnaFehlzugriffe.Anzahl", 0));
  return ausgeben("DLL_TBAnaFehlzugriffe", "");
}

STANDIN_EXPORT int32_t DLL_TBZugfolgeFehlzugriffe(uint64_t* anzahl) {
  notieren("DLL_TBZugfolgeFehlzugriffe");
  if (anzahl) *anzahl = static_cast<uint64_t>(antwort64("DLL_TBZugfolgeFehlzugriffe.Anzahl", 0));
  return ausgeben("DLL_TBZugfolgeFehlzugriffe", "");
}

// The side of the first failed table: not known unless the test says.
STANDIN_EXPORT int32_t DLL_TBAnaFehlzugriffSeite() {
  notieren("DLL_TBAnaFehlzugriffSeite");
  return antwort("DLL_TBAnaFehlzugriffSeite", -1);
}

STANDIN_EXPORT int32_t DLL_TBZugfolgeFehlzugriffSeite() {
  notieren("DLL_TBZugfolgeFehlzugriffSeite");
  return antwort("DLL_TBZugfolgeFehlzugriffSeite", -1);
}

// Why it failed: not known unless the test says.
STANDIN_EXPORT int32_t DLL_TBAnaFehlzugriffArt() {
  notieren("DLL_TBAnaFehlzugriffArt");
  return antwort("DLL_TBAnaFehlzugriffArt", -1);
}

STANDIN_EXPORT int32_t DLL_TBZugfolgeFehlzugriffArt() {
  notieren("DLL_TBZugfolgeFehlzugriffArt");
  return antwort("DLL_TBZugfolgeFehlzugriffArt", -1);
}

STANDIN_EXPORT int32_t DLL_TBZugfolgeWiderspruch() {
  notieren("DLL_TBZugfolgeWiderspruch");
  return ausgeben("DLL_TBZugfolgeWiderspruch", "");
}

STANDIN_EXPORT int32_t DLL_TBTabellenZustand(const char* name, int32_t metrik) {
  notieren("DLL_TBTabellenZustand", text(name) + "," + std::to_string(metrik));
  return antwort("DLL_TBTabellenZustand", 0);
}

STANDIN_EXPORT int32_t DLL_TBTabellenSeiten(const char* name, int32_t metrik) {
  notieren("DLL_TBTabellenSeiten", text(name) + "," + std::to_string(metrik));
  return antwort("DLL_TBTabellenSeiten", 3);
}

// Result n is the position the test set, with the value n.
STANDIN_EXPORT void DLL_TBAnaGetPos(int32_t* feld, int32_t n, int32_t* wert) {
  notieren("DLL_TBAnaGetPos", zahlen({n}));
  if (feld) std::memcpy(feld, stellung, sizeof stellung);
  if (wert) *wert = n;
}

STANDIN_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankFertig(const char* pfad) {
  notieren("DLL_TBAnaSpezDB_DatenbankFertig", text(pfad));
  return antwort("DLL_TBAnaSpezDB_DatenbankFertig", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPMatrixFinish(const char* pfad) {
  notieren("DLL_TBAnaRFEPMatrixFinish", text(pfad));
  return antwort("DLL_TBAnaRFEPMatrixFinish", 0);
}

// The analysis run: its result store, its setup (the criterion and the
// side to move are recorded), its start.
STANDIN_EXPORT int32_t DLL_TBAnaPrep() {
  notieren("DLL_TBAnaPrep");
  return antwort("DLL_TBAnaPrep", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaPost() {
  notieren("DLL_TBAnaPost");
  return antwort("DLL_TBAnaPost", 0);
}

STANDIN_EXPORT void DLL_TBAnaSetPos(const int32_t* maske, int32_t kriterium) {
  notieren("DLL_TBAnaSetPos", zahlen({kriterium, maske ? maske[393] : -1}));
}

STANDIN_EXPORT int32_t DLL_TBAnaStart() {
  notieren("DLL_TBAnaStart");
  return antwort("DLL_TBAnaStart", 0);
}

STANDIN_EXPORT int32_t DLL_TBZugfolgePGN(const char* pfad) {
  notieren("DLL_TBZugfolgePGN", text(pfad));
  return antwort("DLL_TBZugfolgePGN", 0);
}

STANDIN_EXPORT int32_t DLL_TBStatGet(int32_t i) {
  notieren("DLL_TBStatGet", zahlen({i}));
  return ausgeben("DLL_TBStatGet(" + std::to_string(i) + ")", "");
}

// The analysis statistics: nothing analysed. The square diagram is all
// white, the histograms are empty, the extreme record holds no piece.
STANDIN_EXPORT void DLL_TBAnaStatistik1(uint64_t* a, uint64_t* b, uint64_t* c, uint64_t* d,
                                        uint64_t* e, uint64_t* f, uint64_t* g, uint64_t* h,
                                        double* sekunden, double* rate) {
  notieren("DLL_TBAnaStatistik1");
  for (uint64_t* p : {a, b, c, d, e, f, g, h})
    if (p) *p = 0;
  if (sekunden) *sekunden = 0;
  if (rate) *rate = 0;
}

STANDIN_EXPORT void DLL_TBAnaStatistik2(int32_t* aus, int32_t filter, int32_t typ, int32_t skala,
                                        int32_t stil, int32_t art) {
  notieren("DLL_TBAnaStatistik2", zahlen({filter, typ, skala, stil, art}));
  if (!aus) return;
  std::fill(aus, aus + 128, 0);
  std::fill(aus + 128, aus + 192, 0xFFFFFF);
  std::fill(aus + 192, aus + 256, 0);
}

STANDIN_EXPORT int64_t DLL_TBAnaStatistik3(int32_t h, int32_t i) {
  notieren("DLL_TBAnaStatistik3", zahlen({h, i}));
  return 0;
}

STANDIN_EXPORT void DLL_TBAnaStatistik4(int64_t* s1, int64_t* n1, int32_t* min1, int32_t* max1,
                                        int64_t* s0, int64_t* n0, int32_t* min0, int32_t* max0) {
  notieren("DLL_TBAnaStatistik4");
  for (int64_t* p : {s1, n1, s0, n0})
    if (p) *p = 0;
  for (int32_t* p : {min1, min0})
    if (p) *p = 512;
  for (int32_t* p : {max1, max0})
    if (p) *p = 0;
}

STANDIN_EXPORT void DLL_TBAnaStatistik5(uint64_t* a, uint64_t* b, uint64_t* c, uint64_t* d) {
  notieren("DLL_TBAnaStatistik5");
  for (uint64_t* p : {a, b, c, d})
    if (p) *p = 0;
}

STANDIN_EXPORT void DLL_TBAnaGetMatt(int32_t* feld, int32_t* wert) {
  notieren("DLL_TBAnaGetMatt");
  if (feld) {
    std::fill(feld, feld + 72, 0);
    feld[64] = 1;
    feld[65] = 255;
    feld[71] = 1;
  }
  if (wert) *wert = 32767;
}

STANDIN_EXPORT int32_t DLL_TBAnaGetMattStr() {
  notieren("DLL_TBAnaGetMattStr");
  return ausgeben("DLL_TBAnaGetMattStr", "");
}

STANDIN_EXPORT void DLL_TBManagIntegerStopp() { notieren("DLL_TBManagIntegerStopp"); }

STANDIN_EXPORT int32_t DLL_TBManagIntegerStatus() {
  notieren("DLL_TBManagIntegerStatus");
  return antwort("DLL_TBManagIntegerStatus", -1);
}

// The manager's list: the element count answers as scripted; row texts,
// file names and designations come from the texts set under
// "DLL_TBManagElement(k,side)", "DLL_TBManagDateiname(k,side,slot)" and
// "DLL_TBManagDirektBez"; the file details' four values from the answers
// of "DLL_TBManagDateiInfo.symmetrisch", ".bit16", ".weiss", ".schwarz".
STANDIN_EXPORT int32_t DLL_TBManagInit(int32_t maenner, int32_t metrik, int32_t filter) {
  notieren("DLL_TBManagInit", zahlen({maenner, metrik, filter}));
  return antwort("DLL_TBManagInit", 0);
}

STANDIN_EXPORT int32_t DLL_TBManagElement(int32_t element, int32_t seite, int32_t slot,
                                          const char* l0, const char* l1, const char* l2,
                                          const char* l3, const char* l4, const char* l5,
                                          const char* l6, const char* l7, int32_t datum) {
  notieren("DLL_TBManagElement", zahlen({element, seite, slot}) + "," +
                                     texte({l0, l1, l2, l3, l4, l5, l6, l7}) + "," +
                                     std::to_string(datum));
  const std::string k = std::to_string(element) + "," + std::to_string(seite);
  return ausgeben("DLL_TBManagElement(" + k + ")", "Element " + k);
}

STANDIN_EXPORT int32_t DLL_TBManagCheckStatus(int32_t element, int32_t seite, int32_t slot) {
  notieren("DLL_TBManagCheckStatus", zahlen({element, seite, slot}));
  return antwort("DLL_TBManagCheckStatus", 1);
}

STANDIN_EXPORT int32_t DLL_TBManagDateiInfo(int32_t element, int32_t* symmetrisch, int32_t* bit16,
                                            int32_t* weiss, int32_t* schwarz) {
  notieren("DLL_TBManagDateiInfo", zahlen({element}));
  if (symmetrisch) *symmetrisch = antwort("DLL_TBManagDateiInfo.symmetrisch", 0);
  if (bit16) *bit16 = antwort("DLL_TBManagDateiInfo.bit16", 0);
  if (weiss) *weiss = antwort("DLL_TBManagDateiInfo.weiss", 1);
  if (schwarz) *schwarz = antwort("DLL_TBManagDateiInfo.schwarz", 1);
  return 0;
}

STANDIN_EXPORT int32_t DLL_TBManagDateiname(int32_t element, int32_t seite, int32_t slot) {
  notieren("DLL_TBManagDateiname", zahlen({element, seite, slot}));
  return ausgeben("DLL_TBManagDateiname(" + zahlen({element, seite, slot}) + ")", "?");
}

STANDIN_EXPORT int32_t DLL_TBManagDirektBez(int32_t index, int32_t seite, int32_t slot,
                                            const char* l0, const char* l1, const char* l2) {
  notieren("DLL_TBManagDirektBez", zahlen({index, seite, slot}) + "," + texte({l0, l1, l2}));
  return ausgeben("DLL_TBManagDirektBez", "?");
}

STANDIN_EXPORT int32_t DLL_TBManagDateiZuordnen(const char* pfad, int32_t* index, int32_t* seite,
                                                int32_t* slot) {
  notieren("DLL_TBManagDateiZuordnen", text(pfad));
  if (index) *index = antwort("DLL_TBManagDateiZuordnen.index", 0);
  if (seite) *seite = antwort("DLL_TBManagDateiZuordnen.seite", 0);
  if (slot) *slot = antwort("DLL_TBManagDateiZuordnen.slot", 0);
  return antwort("DLL_TBManagDateiZuordnen", 0);
}

STANDIN_EXPORT int32_t DLL_TBManagMD5LogSchreiben() {
  notieren("DLL_TBManagMD5LogSchreiben");
  return antwort("DLL_TBManagMD5LogSchreiben", 0);
}

STANDIN_EXPORT int32_t DLL_TBManagIntegerStart(int32_t element, int32_t seite, int32_t slot,
                                               int32_t modus) {
  notieren("DLL_TBManagIntegerStart", zahlen({element, seite, slot, modus}));
  return antwort("DLL_TBManagIntegerStart", 0);
}

STANDIN_EXPORT int32_t DLL_TBManagIntegerWert() {
  notieren("DLL_TBManagIntegerWert");
  return antwort("DLL_TBManagIntegerWert", -3);
}

STANDIN_EXPORT int32_t DLL_TBManagMD5Doppelcheck() {
  notieren("DLL_TBManagMD5Doppelcheck");
  return antwort("DLL_TBManagMD5Doppelcheck", 1);
}

// The database output: the move-sequence job (the two weights recorded as
// the floats their bits are), its line added to the game, the probe in one
// metric, the men's paths (none); the analysis results saved; the presets
// of the special criteria.
STANDIN_EXPORT int32_t DLL_TBZugfolgeStart(int32_t schritt, int32_t flags, int32_t min, int32_t max,
                                           int32_t a, int32_t b) {
  const auto gewicht = [](int32_t bits) {
    float f;
    std::memcpy(&f, &bits, sizeof f);
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
    return std::string(text);
  };
  notieren("DLL_TBZugfolgeStart",
           zahlen({schritt, flags, min, max}) + "," + gewicht(a) + "," + gewicht(b));
  return antwort("DLL_TBZugfolgeStart", 0);
}

STANDIN_EXPORT int32_t DLL_TBZugfolgeHinzu(int32_t optionen) {
  notieren("DLL_TBZugfolgeHinzu", zahlen({optionen}));
  return antwort("DLL_TBZugfolgeHinzu", 0);
}

STANDIN_EXPORT int32_t DLL_TBProbe(int32_t metrik) {
  notieren("DLL_TBProbe", zahlen({metrik}));
  return antwort(("DLL_TBProbe(" + std::to_string(metrik) + ")").c_str(), 32767);
}

STANDIN_EXPORT int32_t DLL_TBWiderspruchPruefen(int32_t metrik) {
  notieren("DLL_TBWiderspruchPruefen", zahlen({metrik}));
  return antwort(("DLL_TBWiderspruchPruefen(" + std::to_string(metrik) + ")").c_str(), 0);
}

// The probe-report job: started at once, and done at once unless the test
// keeps its status at 1 until it lets it finish.
STANDIN_EXPORT int32_t DLL_TBDTXStart() {
  notieren("DLL_TBDTXStart");
  return antwort("DLL_TBDTXStart", 0);
}

STANDIN_EXPORT int32_t DLL_TBDTXStatus() {
  notieren("DLL_TBDTXStatus");
  return antwort("DLL_TBDTXStatus", 0);
}

STANDIN_EXPORT void DLL_TBDTXStopp() { notieren("DLL_TBDTXStopp"); }

STANDIN_EXPORT int32_t DLL_TBDTXWert(int32_t metrik) {
  notieren("DLL_TBDTXWert", zahlen({metrik}));
  return antwort(("DLL_TBDTXWert(" + std::to_string(metrik) + ")").c_str(), 32767);
}

STANDIN_EXPORT int32_t DLL_TBDTXWiderspruch(int32_t metrik) {
  notieren("DLL_TBDTXWiderspruch", zahlen({metrik}));
  return antwort(("DLL_TBDTXWiderspruch(" + std::to_string(metrik) + ")").c_str(), 0);
}

// No table failed unless the test names one for the metric.
STANDIN_EXPORT int32_t DLL_TBDTXFehlzugriff(int32_t metrik, int32_t* seite, int32_t* art) {
  notieren("DLL_TBDTXFehlzugriff", zahlen({metrik}));
  const std::string m = std::to_string(metrik);
  if (seite) *seite = antwort(("DLL_TBDTXFehlzugriff(" + m + ").Seite").c_str(), -1);
  if (art) *art = antwort(("DLL_TBDTXFehlzugriff(" + m + ").Art").c_str(), -1);
  return ausgeben("DLL_TBDTXFehlzugriff(" + m + ")", "");
}

STANDIN_EXPORT void DLL_TBAnaPfade(int32_t* pfade) {
  notieren("DLL_TBAnaPfade");
  if (pfade) std::fill(pfade, pfade + 6 * 1024, -1);
}

STANDIN_EXPORT int32_t DLL_TBAnaSpeichern(const char* liste, const char* statistik,
                                          int32_t grenze) {
  notieren("DLL_TBAnaSpeichern", text(liste) + "," + text(statistik) + "," + zahlen({grenze}));
  return antwort("DLL_TBAnaSpeichern", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaLaden(const char* liste, const char* statistik, int32_t*, int32_t*,
                                      int32_t*) {
  notieren("DLL_TBAnaLaden", text(liste) + "," + text(statistik));
  return antwort("DLL_TBAnaLaden", -2);
}

STANDIN_EXPORT int32_t DLL_TBAnaMetrikPreset(int32_t a, int32_t b, int32_t c, int32_t d, int32_t ab,
                                             int32_t cd) {
  notieren("DLL_TBAnaMetrikPreset", zahlen({a, b, c, d, ab, cd}));
  return antwort("DLL_TBAnaMetrikPreset", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaStrategiePreset(int32_t m1, int32_t w1, int32_t m2, int32_t w2,
                                                int32_t rest, int32_t modus1, int32_t modus2,
                                                int32_t grenze) {
  notieren("DLL_TBAnaStrategiePreset", zahlen({m1, w1, m2, w2, rest, modus1, modus2, grenze}));
  return antwort("DLL_TBAnaStrategiePreset", 0);
}
#endif

// Positions and moves

STANDIN_EXPORT void DLL_PartieBeginn() {
  notieren("DLL_PartieBeginn");
  grundstellung();
}

STANDIN_EXPORT void DLL_StellungGet(int32_t* feld) {
  notieren("DLL_StellungGet");
  if (feld) std::memcpy(feld, stellung, sizeof stellung);
}

STANDIN_EXPORT void DLL_StellungSet(const int32_t* feld) {
  notieren("DLL_StellungSet");
  if (feld) std::memcpy(stellung, feld, sizeof stellung);
}

STANDIN_EXPORT void DLL_Leerstellung(int32_t* feld) {
  notieren("DLL_Leerstellung");
  if (!feld) return;
  std::memset(feld, 0, sizeof stellung);
  feld[64] = 1;
  feld[65] = 255;
  feld[71] = 1;
}

// Takes the placement and side of an accepted text (answer 0 or more; by
// default the half-move of move 1 for the side to move).
STANDIN_EXPORT int32_t DLL_FENInput(const char* fen) {
  notieren("DLL_FENInput", text(fen));
  if (!fen) return -9;
  const char* seite = std::strchr(fen, ' ');
  const int32_t r = antwort("DLL_FENInput", seite && seite[1] == 'b' ? 2 : 1);
  if (r >= 0) fenLesen(fen, r);
  return r;
}

// Why a FEN is refused: "DLL_FENPruefen" with its ".reihe" and ".angabe".
STANDIN_EXPORT int32_t DLL_FENPruefen(const char* fen, int32_t* angaben) {
  notieren("DLL_FENPruefen", text(fen));
  if (angaben) {
    angaben[0] = antwort("DLL_FENPruefen.reihe", 0);
    angaben[1] = antwort("DLL_FENPruefen.angabe", 0);
  }
  return antwort("DLL_FENPruefen", 0);
}

STANDIN_EXPORT int32_t DLL_FENOutput(int32_t halbzug) {
  notieren("DLL_FENOutput", zahlen({halbzug}));
  return ausgeben("DLL_FENOutput", fenSchreiben(halbzug));
}

STANDIN_EXPORT void DLL_PositionFix(int32_t halbzug) {
  notieren("DLL_PositionFix", zahlen({halbzug}));
}

STANDIN_EXPORT int32_t DLL_ZugAnz() {
  notieren("DLL_ZugAnz");
  return antwort("DLL_ZugAnz", 20);
}

STANDIN_EXPORT void DLL_ZugGet(int32_t* z) {
  notieren("DLL_ZugGet");
  if (z) std::memcpy(z, zug, sizeof zug);
}

STANDIN_EXPORT void DLL_ZugSet(const int32_t* z) {
  if (!z) return;
  std::memcpy(zug, z, sizeof zug);
  notieren("DLL_ZugSet", zahlen({z[0], z[1], z[2], z[3]}));
}

STANDIN_EXPORT int32_t DLL_ZugLegal() {
  notieren("DLL_ZugLegal");
  return antwort("DLL_ZugLegal", 0);
}

// A played move moves the piece, so the board shows it.
STANDIN_EXPORT void DLL_ZugMachen(int32_t index) {
  notieren("DLL_ZugMachen", zahlen({index}));
  if (index < 0 || zug[0] < 0 || zug[0] > 63 || zug[1] < 0 || zug[1] > 63) return;
  stellung[zug[1]] = stellung[zug[0]];
  stellung[zug[0]] = 0;
  stellung[64] = 1 - stellung[64];
}

namespace {
// The saved positions, newest first, five at most as in the engine.
std::deque<std::array<int32_t, 72>> gesichert;
}  // namespace

STANDIN_EXPORT void DLL_StellungSave() {
  notieren("DLL_StellungSave");
  std::array<int32_t, 72> kopie;
  std::memcpy(kopie.data(), stellung, sizeof stellung);
  gesichert.push_front(kopie);
  if (gesichert.size() > 5) gesichert.pop_back();
}
STANDIN_EXPORT void DLL_StellungLoad() {
  notieren("DLL_StellungLoad");
  if (gesichert.empty()) return;
  std::memcpy(stellung, gesichert.front().data(), sizeof stellung);
  gesichert.pop_front();
}
STANDIN_EXPORT void DLL_StellungKill() {
  notieren("DLL_StellungKill");
  if (!gesichert.empty()) gesichert.pop_front();
}
STANDIN_EXPORT void DLL_AutoFENLog() { notieren("DLL_AutoFENLog"); }
// The position set is legal unless the test scripted the engine's code.
STANDIN_EXPORT int32_t DLL_StellungLegal() {
  notieren("DLL_StellungLegal");
  return antwort("DLL_StellungLegal", 0);
}
// The FEN log holds the lines scripted as "DLL_AutoFENFEN(i)"; the count
// of reads to its end is scripted, no log by default.
STANDIN_EXPORT int32_t DLL_AutoFENAnz() {
  notieren("DLL_AutoFENAnz");
  return antwort("DLL_AutoFENAnz", 0);
}
STANDIN_EXPORT int32_t DLL_AutoFENFEN(int32_t i) {
  notieren("DLL_AutoFENFEN", zahlen({i}));
  return ausgeben("DLL_AutoFENFEN(" + std::to_string(i) + ")", "");
}

// No move matches unless the test scripted an index.
STANDIN_EXPORT int32_t DLL_PGNInput(const char* zugtext, const char* buchstaben) {
  notieren("DLL_PGNInput", texte({zugtext, buchstaben}));
  if (!zugtext || !buchstaben) return -9;
  return antwort("DLL_PGNInput", -1);
}

// No move matches unless the test scripted a reason.
STANDIN_EXPORT int32_t DLL_PGNInputGrund(const char* zugtext, const char* buchstaben) {
  notieren("DLL_PGNInputGrund", texte({zugtext, buchstaben}));
  if (!zugtext || !buchstaben) return -9;
  return antwort("DLL_PGNInputGrund", 2);
}

// Moving through the game record and editing it

STANDIN_EXPORT void DLL_ZugKlick(int32_t position) { notieren("DLL_ZugKlick", zahlen({position})); }
STANDIN_EXPORT void DLL_ZugMinus() { notieren("DLL_ZugMinus"); }
STANDIN_EXPORT void DLL_ZugPlus() { notieren("DLL_ZugPlus"); }
STANDIN_EXPORT void DLL_SetNAG(int32_t code) { notieren("DLL_SetNAG", zahlen({code})); }
STANDIN_EXPORT void DLL_SetComment(const char* kommentar) {
  notieren("DLL_SetComment", text(kommentar));
}
STANDIN_EXPORT int32_t DLL_GetComment() {
  notieren("DLL_GetComment");
  return ausgeben("DLL_GetComment", "");
}
STANDIN_EXPORT void DLL_ZugKill() { notieren("DLL_ZugKill"); }
STANDIN_EXPORT void DLL_ZugAufwerten() { notieren("DLL_ZugAufwerten"); }

// Game record and evaluation

STANDIN_EXPORT int32_t DLL_PartieNotation(const char* buchstaben) {
  notieren("DLL_PartieNotation", text(buchstaben));
  return ausgeben("DLL_PartieNotation", "");
}

// Leaves the outputs untouched unless the test scripted them, as the engine
// does at the root of the game.
STANDIN_EXPORT void DLL_ZugMark(int32_t* anfang, int32_t* ende) {
  notieren("DLL_ZugMark");
  if (antworten.count("DLL_ZugMark.Anfang")) *anfang = antwort("DLL_ZugMark.Anfang", 0);
  if (antworten.count("DLL_ZugMark.Ende")) *ende = antwort("DLL_ZugMark.Ende", 0);
}

STANDIN_EXPORT int32_t DLL_PartieStatus() {
  notieren("DLL_PartieStatus");
  return antwort("DLL_PartieStatus", 0);
}

STANDIN_EXPORT void DLL_PartieStruktSave() { notieren("DLL_PartieStruktSave"); }
STANDIN_EXPORT void DLL_PartieStruktLoad() { notieren("DLL_PartieStruktLoad"); }

STANDIN_EXPORT int32_t DLL_Bewertung() {
  notieren("DLL_Bewertung");
  return antwort("DLL_Bewertung", 0);
}

// Search

STANDIN_EXPORT void DLL_SuchParam(int32_t tiefe, int32_t weich, int32_t hart) {
  notieren("DLL_SuchParam", zahlen({tiefe, weich, hart}));
}

STANDIN_EXPORT int32_t DLL_SuchStart() {
  notieren("DLL_SuchStart");
  return antwort("DLL_SuchStart", 0);
}

STANDIN_EXPORT int32_t DLL_SuchFertig() {
  notieren("DLL_SuchFertig");
  return antwort("DLL_SuchFertig", 1);
}

STANDIN_EXPORT int32_t DLL_SuchStatus() {
  notieren("DLL_SuchStatus");
  return antwort("DLL_SuchStatus", 0);
}

STANDIN_EXPORT void DLL_SuchTermin() { notieren("DLL_SuchTermin"); }

STANDIN_EXPORT int32_t DLL_SuchInfo1(int32_t i) {
  notieren("DLL_SuchInfo1", zahlen({i}));
  return ausgeben("DLL_SuchInfo1(" + std::to_string(i) + ")", "Info " + std::to_string(i));
}

STANDIN_EXPORT void DLL_SuchInfo2() { notieren("DLL_SuchInfo2"); }

STANDIN_EXPORT int32_t DLL_SuchInfo3(int32_t i) {
  notieren("DLL_SuchInfo3", zahlen({i}));
  return ausgeben("DLL_SuchInfo3(" + std::to_string(i) + ")", "Statistik " + std::to_string(i));
}

STANDIN_EXPORT void DLL_GaldrikSet() { notieren("DLL_GaldrikSet"); }

// The EPD test job

// A started test runs until it is stopped, unless the test scripts the
// finished report; its counts and per-record results are scripted as
// "DLL_EPDTestStatistik.geloest" (.bearbeitet, .zeit) and "DLL_EPDTestInfo(i)".
namespace {
bool epdTestLaeuft = false;
}  // namespace

STANDIN_EXPORT void DLL_EPDTestStopp() {
  notieren("DLL_EPDTestStopp");
  epdTestLaeuft = false;
}

STANDIN_EXPORT int32_t DLL_EPDTestFertig() {
  notieren("DLL_EPDTestFertig");
  return antwort("DLL_EPDTestFertig", epdTestLaeuft ? 0 : 1);
}

STANDIN_EXPORT int32_t DLL_EPDTestStart(int32_t minimum, int32_t maximum) {
  notieren("DLL_EPDTestStart", zahlen({minimum, maximum}));
  const int32_t r = antwort("DLL_EPDTestStart", 0);
  epdTestLaeuft = r == 0;
  return r;
}

STANDIN_EXPORT int32_t DLL_EPDTestStatistik(int32_t* geloest, int32_t* bearbeitet, int32_t* zeit) {
  notieren("DLL_EPDTestStatistik");
  const int32_t b = antwort("DLL_EPDTestStatistik.bearbeitet", 0);
  if (geloest) *geloest = antwort("DLL_EPDTestStatistik.geloest", 0);
  if (bearbeitet) *bearbeitet = b;
  if (zeit) *zeit = antwort("DLL_EPDTestStatistik.zeit", 0);
  return b;
}

STANDIN_EXPORT int32_t DLL_EPDTestInfo(int32_t i) {
  return antwort(("DLL_EPDTestInfo(" + std::to_string(i) + ")").c_str(), -3);
}

// A suite's records are the texts scripted as "DLL_EPDString(i)"; the load
// answers the scripted count.
STANDIN_EXPORT int32_t DLL_EPDLaden(const char* pfad) {
  notieren("DLL_EPDLaden", text(pfad));
  return antwort("DLL_EPDLaden", 0);
}

STANDIN_EXPORT int32_t DLL_EPDString(int32_t i) {
  notieren("DLL_EPDString", zahlen({i}));
  return ausgeben("DLL_EPDString(" + std::to_string(i) + ")", "");
}

// Why record i cannot be read: "DLL_EPDPruefen(i)" with its ".reihe" and
// ".angabe".
STANDIN_EXPORT int32_t DLL_EPDPruefen(int32_t i, int32_t* angaben) {
  const std::string name = "DLL_EPDPruefen(" + std::to_string(i) + ")";
  if (angaben) {
    angaben[0] = antwort((name + ".reihe").c_str(), 0);
    angaben[1] = antwort((name + ".angabe").c_str(), 0);
  }
  return antwort(name.c_str(), 0);
}

STANDIN_EXPORT int32_t DLL_EPDInterpret(int32_t i) {
  notieren("DLL_EPDInterpret", zahlen({i}));
  return antwort("DLL_EPDInterpret", 1);
}

// The byte at position i of the buffer; 0 outside it.
STANDIN_EXPORT int32_t DLL_StringByte(int32_t i) {
  ++aufrufe;
  if (i < 0 || i >= static_cast<int32_t>(sizeof puffer)) return 0;
  return static_cast<unsigned char>(puffer[i]);
}

STANDIN_EXPORT void DLL_PartiePGNSet(const char* event, const char* site, const char* date,
                                     const char* white, const char* black, const char* round,
                                     const char* result) {
  notieren("DLL_PartiePGNSet", texte({event, site, date, white, black, round, result}));
  // Kept as the game's tags, in the numbering DLL_PartiePGNGet reads them.
  const char* felder[] = {event, site, date, round, white, black, result};
  for (int feld = 1; feld <= 7; ++feld)
    if (felder[feld - 1])
      ausgaben["DLL_PartiePGNGet(" + std::to_string(feld) + ")"] = felder[feld - 1];
}

// The tags set last, or those scripted under "DLL_PartiePGNGet(field)". Not
// logged: it only reads.
STANDIN_EXPORT int32_t DLL_PartiePGNGet(int32_t feld) {
  return ausgeben("DLL_PartiePGNGet(" + std::to_string(feld) + ")", "");
}

STANDIN_EXPORT int32_t DLL_DateiSpeichern(const char* pfad, int32_t anhaengen) {
  notieren("DLL_DateiSpeichern", text(pfad) + "," + std::to_string(anhaengen));
  return antwort("DLL_DateiSpeichern", 0);
}

// The PGN database: the game count and the loads answer what the test
// scripted; a field writes the text scripted under "DLL_PGNDateiPartieInfo(game,field)".

STANDIN_EXPORT int32_t DLL_PGNDateiLaden(const char* pfad) {
  notieren("DLL_PGNDateiLaden", text(pfad));
  return antwort("DLL_PGNDateiLaden", 0);
}

STANDIN_EXPORT int32_t DLL_PGNDateiFehlerZeile() {
  notieren("DLL_PGNDateiFehlerZeile");
  return antwort("DLL_PGNDateiFehlerZeile", 0);
}

STANDIN_EXPORT int32_t DLL_PGNDateiPartieInfo(int32_t spiel, int32_t feld) {
  notieren("DLL_PGNDateiPartieInfo", zahlen({spiel, feld}));
  return ausgeben("DLL_PGNDateiPartieInfo(" + zahlen({spiel, feld}) + ")", "");
}

STANDIN_EXPORT int32_t DLL_PGNDateiPartieLoad(const char* pfad, int32_t spiel) {
  notieren("DLL_PGNDateiPartieLoad", text(pfad) + "," + std::to_string(spiel));
  return antwort("DLL_PGNDateiPartieLoad", 0);
}

STANDIN_EXPORT int32_t DLL_PGNDateiPartieAbbruch() {
  notieren("DLL_PGNDateiPartieAbbruch", "");
  return ausgeben("DLL_PGNDateiPartieAbbruch", "");
}

STANDIN_EXPORT int32_t DLL_PGNDateiSchliessen() {
  notieren("DLL_PGNDateiSchliessen");
  return 0;
}

STANDIN_EXPORT int32_t DLL_EPDSpeichern(const char* pfad, const char* zeile, int32_t anhaengen) {
  notieren("DLL_EPDSpeichern", texte({pfad, zeile}) + "," + std::to_string(anhaengen));
  return antwort("DLL_EPDSpeichern", 0);
}

// The transposition table

STANDIN_EXPORT int32_t DLL_HashReAllok() {
  notieren("DLL_HashReAllok");
  return antwort("DLL_HashReAllok", 0);
}

STANDIN_EXPORT void DLL_HashLeeren() { notieren("DLL_HashLeeren"); }

// The Tests menu's: the timing tests, the piece-square statistics, the MD5
// tools and the probe report, whose out-values are scripted as
// "DLL_TBProbeReport.<value>" (the library's presets when not).

STANDIN_EXPORT int32_t DLL_SpeedTestEval(int32_t n) {
  notieren("DLL_SpeedTestEval", zahlen({n}));
  return antwort("DLL_SpeedTestEval", 1);
}

STANDIN_EXPORT int32_t DLL_SpeedTestMovegen(int32_t n) {
  notieren("DLL_SpeedTestMovegen", zahlen({n}));
  return antwort("DLL_SpeedTestMovegen", 1);
}

STANDIN_EXPORT int32_t DLL_TestLK() {
  notieren("DLL_TestLK");
  return antwort("DLL_TestLK", 1);
}

STANDIN_EXPORT int32_t DLL_TestZL() {
  notieren("DLL_TestZL");
  return antwort("DLL_TestZL", 1);
}

STANDIN_EXPORT int32_t DLL_Fenograph(const char* quelle, const char* ziel) {
  notieren("DLL_Fenograph", texte({quelle, ziel}));
  return antwort("DLL_Fenograph", 0);
}

STANDIN_EXPORT int32_t DLL_MD5Kollektor(const char* quelle, const char* ziel) {
  notieren("DLL_MD5Kollektor", texte({quelle, ziel}));
  return antwort("DLL_MD5Kollektor", 0);
}

STANDIN_EXPORT int32_t DLL_MD5Dateisumme(const char* pfad) {
  notieren("DLL_MD5Dateisumme", text(pfad));
  return ausgeben("DLL_MD5Dateisumme", "");
}

STANDIN_EXPORT int32_t DLL_TBProbeReport(int32_t* metrik, int32_t* nurKoenige, int32_t* abgebrochen,
                                         int32_t* tabelle, int32_t* nichtRegistriert,
                                         int32_t* epFeld, int64_t* index) {
  notieren("DLL_TBProbeReport");
  if (metrik) *metrik = antwort("DLL_TBProbeReport.Metrik", 0);
  if (nurKoenige) *nurKoenige = antwort("DLL_TBProbeReport.NurKoenige", 0);
  if (abgebrochen) *abgebrochen = antwort("DLL_TBProbeReport.Abgebrochen", 1);
  if (tabelle) *tabelle = antwort("DLL_TBProbeReport.Tabelle", 0);
  if (nichtRegistriert) *nichtRegistriert = antwort("DLL_TBProbeReport.NichtRegistriert", 1);
  if (epFeld) *epFeld = antwort("DLL_TBProbeReport.EPFeld", 127);
  if (index) *index = antwort64("DLL_TBProbeReport.Index", -1);
  return antwort("DLL_TBProbeReport", 32767);
}

// The settings dialog's: the corresponding-squares hash, the book compiler
// and the key generator.

STANDIN_EXPORT int32_t DLL_GegenfeldReAllok() {
  notieren("DLL_GegenfeldReAllok");
  return antwort("DLL_GegenfeldReAllok", 0);
}

STANDIN_EXPORT int32_t DLL_BuchGen(const char* quelle, const char* ziel) {
  notieren("DLL_BuchGen", texte({quelle, ziel}));
  return antwort("DLL_BuchGen", 0);
}

STANDIN_EXPORT int32_t DLL_HashCodeGen() {
  notieren("DLL_HashCodeGen");
  return antwort("DLL_HashCodeGen", 0);
}

// The research tools: PGN statistics, the tablebase's move choice, the RFEP
// model and its runs, the analysis start. A player's move is scripted as
// "<export>.von" and "<export>.nach" (e2-e4 when not). Without the Markov
// matrix service, which the program must cope without.

namespace {

std::string kommazahl(double wert) {
  char zahl[32];
  std::snprintf(zahl, sizeof zahl, "%g", wert);
  return zahl;
}

void zugGeben(const std::string& name, int32_t* z) {
  if (!z) return;
  z[0] = antwort((name + ".von").c_str(), 12);
  z[1] = antwort((name + ".nach").c_str(), 28);
  z[2] = z[3] = 0;
}

}  // namespace

// A report of one line unless a code of 0 or less is scripted.
STANDIN_EXPORT int32_t DLL_PGNStatistikErstellen(const char* pgn, const char* log) {
  notieren("DLL_PGNStatistikErstellen", texte({pgn, log}));
  const int32_t r = antwort("DLL_PGNStatistikErstellen", 1);
  if (r <= 0) return r;
  return ausgeben("DLL_PGNStatistikErstellen", "Anzahl Partien: 1\n");
}

// Takes as long as scripted under "DLL_TBZugVorschlag.ms", as a call
// beside tables that keep changing does.
STANDIN_EXPORT int32_t DLL_TBZugVorschlag(int32_t* z, int32_t f1, int32_t f2, int32_t grenze) {
  notieren("DLL_TBZugVorschlag", zahlen({f1, f2, grenze}));
  zugGeben("DLL_TBZugVorschlag", z);
  std::this_thread::sleep_for(std::chrono::milliseconds(antwort("DLL_TBZugVorschlag.ms", 0)));
  return 0;
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPLogfile(const char* pfad) {
  notieren("DLL_TBAnaRFEPLogfile", text(pfad));
  return antwort("DLL_TBAnaRFEPLogfile", 0);
}

STANDIN_EXPORT void DLL_TBAnaRFEPRandSeed(int32_t saat) {
  notieren("DLL_TBAnaRFEPRandSeed", zahlen({saat}));
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPMoveInit(int32_t maxD, double csim, double kappa,
                                             int32_t horizon, int32_t att, int32_t noD, int32_t noL,
                                             int32_t drD, int32_t lsD, int32_t cnum, double cmin,
                                             double cstp) {
  notieren("DLL_TBAnaRFEPMoveInit", zahlen({maxD}) + "," + kommazahl(csim) + "," +
                                        kommazahl(kappa) + "," +
                                        zahlen({horizon, att, noD, noL, drD, lsD, cnum}) + "," +
                                        kommazahl(cmin) + "," + kommazahl(cstp));
  return antwort("DLL_TBAnaRFEPMoveInit", 0);
}

STANDIN_EXPORT void DLL_TBAnaRFEPMoveStop() { notieren("DLL_TBAnaRFEPMoveStop"); }

STANDIN_EXPORT void DLL_TBAnaRFEPMoveDo(int32_t* z) {
  notieren("DLL_TBAnaRFEPMoveDo");
  zugGeben("DLL_TBAnaRFEPMoveDo", z);
}

STANDIN_EXPORT void DLL_TBAnaRFEPMoveEmul(int32_t* z) {
  notieren("DLL_TBAnaRFEPMoveEmul");
  zugGeben("DLL_TBAnaRFEPMoveEmul", z);
}

STANDIN_EXPORT void DLL_TBAnaRFEPPredator(int32_t* z, int32_t alle) {
  notieren("DLL_TBAnaRFEPPredator", zahlen({alle}));
  zugGeben("DLL_TBAnaRFEPPredator", z);
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPAddMove() {
  notieren("DLL_TBAnaRFEPAddMove");
  return 0;
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPDetermineGame(const char* bericht, int32_t zuege,
                                                  int32_t predator) {
  notieren("DLL_TBAnaRFEPDetermineGame", text(bericht) + "," + zahlen({zuege, predator}));
  return antwort("DLL_TBAnaRFEPDetermineGame", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPDeterminePGN(const char* pgn, const char* bericht,
                                                 int32_t zuege, int32_t partien, int32_t reset,
                                                 int32_t zeilen) {
  notieren("DLL_TBAnaRFEPDeterminePGN",
           texte({pgn, bericht}) + "," + zahlen({zuege, partien, reset, zeilen}));
  return antwort("DLL_TBAnaRFEPDeterminePGN", 1);
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPMatrixInit(int32_t maxD, double c, double kappa,
                                               int32_t horizon, int32_t att, int32_t noD,
                                               int32_t noL, int32_t drD, int32_t lsD) {
  notieren("DLL_TBAnaRFEPMatrixInit", zahlen({maxD}) + "," + kommazahl(c) + "," + kommazahl(kappa) +
                                          "," + zahlen({horizon, att, noD, noL, drD, lsD}));
  return antwort("DLL_TBAnaRFEPMatrixInit", 0);
}

STANDIN_EXPORT int32_t DLL_TBTBSGen(const char* name, const char* pfad) {
  notieren("DLL_TBTBSGen", texte({name, pfad}));
  return antwort("DLL_TBTBSGen", 0);
}

STANDIN_EXPORT int32_t DLL_TBAnaRFEPMatrixDepths(const char* pfad, int32_t n) {
  notieren("DLL_TBAnaRFEPMatrixDepths", text(pfad) + "," + zahlen({n}));
  return antwort("DLL_TBAnaRFEPMatrixDepths", 0);
}

// Copies the bytes into the buffer, returns their count and starts counting
// the byte fetches afresh.
STANDIN_EXPORT int32_t Standin_PufferSetzen(const char* text) {
  aufrufe = 0;
  laenge = text ? static_cast<int32_t>(std::strlen(text)) : 0;
  if (laenge >= static_cast<int32_t>(sizeof puffer)) laenge = sizeof puffer - 1;
  if (text) std::memcpy(puffer, text, static_cast<size_t>(laenge));
  puffer[laenge] = 0;
  return laenge;
}

STANDIN_EXPORT int32_t Standin_Aufrufe() { return aufrufe; }

// The calls so far, one per line.
STANDIN_EXPORT const char* Standin_Protokoll() { return protokoll.c_str(); }

// Appends an answer for the export; several make a sequence.
STANDIN_EXPORT void Standin_Antwort(const char* name, int32_t wert) {
  const std::lock_guard lock(sperre);
  antworten[name].push_back(wert);
}

STANDIN_EXPORT void Standin_Antwort64(const char* name, int64_t wert) {
  const std::lock_guard lock(sperre);
  antworten[name].push_back(wert);
}

// Puts a position record (72 values) in place of the engine's.
STANDIN_EXPORT void Standin_StellungSetzen(const int32_t* feld) {
  if (feld) std::memcpy(stellung, feld, sizeof stellung);
}

// The text an export writes into the output buffer from now on; the key is
// the export's name, or "name(i)" for an export that takes an index.
STANDIN_EXPORT void Standin_TextSetzen(const char* schluessel, const char* text) {
  ausgaben[schluessel] = text ? text : "";
}

// Forgets the calls, the scripted answers and texts, and sets up the
// initial position.
STANDIN_EXPORT void Standin_Zuruecksetzen() {
  const std::lock_guard lock(sperre);
  protokoll.clear();
  antworten.clear();
  ausgaben.clear();
  grundstellung();
  std::memset(zug, 0, sizeof zug);
  gesichert.clear();
  epdTestLaeuft = false;
}
