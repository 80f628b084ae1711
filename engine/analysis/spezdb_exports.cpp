// The special database's exports: a thin skin over the module in spezdb.h
// that keeps the program's calls away from a database a job is working on.
#include "analysis/spezdb_exports.h"

#include <atomic>
#include <string>

#include "analysis/spezdb.h"
#include "analysis/spezdbzugfolge.h"
#include "analysis/tbanazustand.h"
#include "analysis/vernetzung.h"
#include "interface/belegung.h"
#include "interface/enginestate.h"

using namespace galdrik;

namespace {

// Writes through an out pointer only when the caller passed one, so any out of the exports below
// may be null.
void Setzen(int32_t* aus, int32_t wert) {
  if (aus) *aus = wert;
}

}  // namespace

// WennFrei runs the module call only while no job holds Bestand::SpezDB; otherwise the answer is
// SpezDBBelegt and the database is left as it is.
GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankVorbereiten(int32_t kapazitaet) {
  return WennFrei(Bestand::SpezDB, SpezDBBelegt, [&] { return SpezDBVorbereiten(kapazitaet); });
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankFertig(const char* pfad) {
  return WennFrei(Bestand::SpezDB, SpezDBBelegt, [&] { return SpezDBSchreiben(pfad); });
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankLaden(const char* pfad) {
  return WennFrei(Bestand::SpezDB, SpezDBBelegt, [&] { return SpezDBLaden(pfad); });
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankSchliessen() {
  // SpezDBSchliessen returns nothing, so a free database always answers 0 here.
  return WennFrei(Bestand::SpezDB, SpezDBBelegt, [] {
    SpezDBSchliessen();
    return 0;
  });
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankGrundInfo(int32_t* c0, int32_t* c1, int32_t* c2,
                                                          int32_t* c3, int32_t* c4, int32_t* c5) {
  // The occupancy lock stays held through every read below, so a job cannot take the database
  // between the Belegt test and the reads.
  auto sperre = BelegungSperren();
  // While a job holds the database, this answers 0 with the outs untouched, as for no database.
  if (Belegt(Bestand::SpezDB)) return 0;
  const int32_t* codes = SpezDBFigurcodes();
  int32_t* aus[AnaSlots] = {c0, c1, c2, c3, c4, c5};
  for (int k = 0; k < AnaSlots; ++k) Setzen(aus[k], codes[k]);
  // The count comes from under the module's own lock, after the codes were copied out.
  return SpezDBAnzahl();
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankElement(int32_t i, int32_t* f0, int32_t* f1,
                                                        int32_t* f2, int32_t* f3, int32_t* f4,
                                                        int32_t* f5, int32_t* epFeld,
                                                        int32_t* amZug, int32_t* wert,
                                                        int32_t* stufe, int32_t* zugFigur,
                                                        int32_t* zugZiel, int32_t* zugArt) {
  auto sperre = BelegungSperren();
  // An occupied database is treated like a missing record, so the caller gets -1 and no outs are
  // written.
  const TBAnaEintrag* r = Belegt(Bestand::SpezDB) ? nullptr : SpezDBEintrag(i);
  if (!r) return -1;
  // Every byte field is widened with its sign, as the program expects.
  auto S = [](uint8_t b) { return static_cast<int32_t>(static_cast<int8_t>(b)); };
  int32_t* felder[AnaSlots] = {f0, f1, f2, f3, f4, f5};
  // Bytes are widened with their sign: a square of 63 comes out as 63, and an epFeld of 127 (none)
  // comes out as 127.
  for (int k = 0; k < AnaSlots; ++k) Setzen(felder[k], S(r->feld[k]));
  Setzen(epFeld, S(r->epFeld));
  Setzen(amZug, S(r->amZug));
  Setzen(wert, r->wert);
  Setzen(stufe, S(r->stufe));
  Setzen(zugFigur, S(r->zugFigur));
  Setzen(zugZiel, S(r->zugZiel));
  Setzen(zugArt, S(r->zugArt));
  return 0;
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_DatenbankZugfolge(int32_t i, int32_t modus, int32_t, int32_t,
                                                         int32_t) {
  // The empty text from SpezDBZugfolge (job at work, bad index) still goes out, so the result is
  // then the empty text's length.
  auto sperre = BelegungSperren();
  std::string text;
  SpezDBZugfolge(i, modus, text);
  return AusgabeSchreiben(text);
}

GALDRIK_EXPORT int32_t DLL_TBAnaSpezDB_StellungPGNSpeichern(int32_t i, const char* pfad, int32_t,
                                                            int32_t, int32_t) {
  auto sperre = BelegungSperren();
  // The module repeats the job test and passes its own result codes straight through.
  return SpezDBStellungPGNSpeichern(i, pfad);
}
