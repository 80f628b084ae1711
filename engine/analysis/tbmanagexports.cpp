// The manager's exports: argument checks and the step into the manager's
// routines.
#include "analysis/tbmanagexports.h"

#include <string>

#include "analysis/md5liste.h"
#include "analysis/tbmanager.h"
#include "analysis/tbmanagpruefung.h"
#include "analysis/tbmanagtabellen.h"
#include "interface/belegung.h"
#include "interface/enginestate.h"
#include "tablebase/descriptor.h"

using namespace galdrik;

namespace {

// A null pointer from the caller becomes the empty string, so every text of TBManagTexte is
// defined whatever the program passes.
std::string Text(const char* s) { return s ? s : ""; }

// Fills only the letter and designation texts and leaves the status texts empty, which is all
// TBManagBezeichnung is given; DLL_TBManagElement adds the status texts itself.
TBManagTexte Texte(const char* buchstaben, const char* bezWeiss, const char* bezSchwarz) {
  TBManagTexte t;
  t.buchstaben = Text(buchstaben);
  t.bezWeiss = Text(bezWeiss);
  t.bezSchwarz = Text(bezSchwarz);
  return t;
}

}  // namespace

// The rebuild goes through WennFrei with Bestand::Klassenliste, while the readers below only take
// BelegungSperren for the length of their call.
GALDRIK_EXPORT int32_t DLL_TBManagInit(int32_t maenner, int32_t metrik, int32_t filter) {
  return WennFrei(Bestand::Klassenliste, Beschaeftigt,
                  [&] { return TBManagInit(maenner, metrik, filter); });
}

GALDRIK_EXPORT int32_t DLL_TBManagCheckStatus(int32_t element, int32_t seite, int32_t slot) {
  auto sperre = BelegungSperren();
  return TBManagCheckStatus(element, seite, slot);
}

GALDRIK_EXPORT int32_t DLL_TBManagElement(int32_t element, int32_t seite, int32_t slot,
                                          const char* buchstaben, const char* bezWeiss,
                                          const char* bezSchwarz, const char* registriert,
                                          const char* fehlt, const char* intakt,
                                          const char* fehlerhaft, const char* unklar,
                                          int32_t mitDatum) {
  auto sperre = BelegungSperren();
  TBManagTexte t = Texte(buchstaben, bezWeiss, bezSchwarz);
  t.registriert = Text(registriert);
  t.fehlt = Text(fehlt);
  t.intakt = Text(intakt);
  t.fehlerhaft = Text(fehlerhaft);
  t.unklar = Text(unklar);
  // Only a mitDatum of exactly 1 asks for the date; any other value, 2 included, gives the row
  // without it.
  return AusgabeSchreiben(TBManagZeilentext(element, seite, slot, t, mitDatum == 1));
}

GALDRIK_EXPORT int32_t DLL_TBManagDateiInfo(int32_t element, int32_t* symmetrisch, int32_t* bit16,
                                            int32_t* extentsWeiss, int32_t* extentsSchwarz) {
  auto sperre = BelegungSperren();
  // All outputs start at 0, so an element outside the list reports zeros and the call still
  // returns 0; geteilt and the counts n0 and n1 are fetched but not passed on.
  int32_t sym = 0, b16 = 0, geteilt = 0, e0 = 0, e1 = 0;
  uint64_t n0 = 0, n1 = 0;
  if (const TBManagElement* e = TBManagElementLesen(element))
    TbFileInfo(e->index, &sym, &b16, &geteilt, &n0, &n1, &e0, &e1);
  // Each output pointer may be null; only the non-null ones are written.
  if (symmetrisch) *symmetrisch = sym;
  if (bit16) *bit16 = b16;
  if (extentsWeiss) *extentsWeiss = e0;
  if (extentsSchwarz) *extentsSchwarz = e1;
  return 0;
}

GALDRIK_EXPORT int32_t DLL_TBManagZeitLetztenTests(int32_t element, int32_t seite, int32_t slot,
                                                   int32_t* zeit) {
  auto sperre = BelegungSperren();
  const uint32_t t = TBManagPruefzeit(element, seite, slot);
  // The time is passed as int32_t, so a check time above 2147483647 reaches the caller as a
  // negative number.
  if (zeit) *zeit = static_cast<int32_t>(t);
  // A file that never passed has no date to show.
  return AusgabeSchreiben(t == 0 ? std::string() : TBManagZeittext(t));
}

GALDRIK_EXPORT int32_t DLL_TBManagDateiname(int32_t element, int32_t seite, int32_t slot) {
  auto sperre = BelegungSperren();
  const TBManagElement* e = TBManagElementLesen(element);
  // An element outside the list and a file with no name both show as "?".
  const std::string name = e ? TBManagDateiname(e->index, seite, slot) : std::string();
  return AusgabeSchreiben(name.empty() ? "?" : name);
}

GALDRIK_EXPORT int32_t DLL_TBManagDirektBez(int32_t index, int32_t seite, int32_t slot,
                                            const char* buchstaben, const char* bezWeiss,
                                            const char* bezSchwarz) {
  auto sperre = BelegungSperren();
  return AusgabeSchreiben(
      TBManagBezeichnung(index, seite, slot, Texte(buchstaben, bezWeiss, bezSchwarz)));
}

GALDRIK_EXPORT int32_t DLL_TBManagDateiZuordnen(const char* pfad, int32_t* index, int32_t* seite,
                                                int32_t* slot) {
  // A null path returns 0, the same as "not found", and not the -1 of an empty path.
  if (!pfad) return 0;
  std::string liste;
  {
    auto sperre = BelegungSperren();
    // Only reading the path needs the lock; the copy in liste lets the digest run after the lock
    // is released.
    liste = MD5ListePfad();
  }
  // Hashed without the lock: a large file takes seconds, and no other
  // export waits for it.
  int32_t i = 0, s = 0, x = 0;
  const int32_t r = TBManagDateiZuordnen(pfad, liste, i, s, x);
  // The outputs are written only on a hit; on 0 or a negative result they keep what the caller put
  // there.
  if (r == 1) {
    if (index) *index = i;
    if (seite) *seite = s;
    if (slot) *slot = x;
  }
  return r;
}

GALDRIK_EXPORT int32_t DLL_TBManagMD5LogSchreiben() {
  auto sperre = BelegungSperren();
  // The log path is read and the log written under one lock.
  return TBManagLogSchreiben(TBManagLogPfad());
}

GALDRIK_EXPORT int32_t DLL_TBManagIntegerStart(int32_t element, int32_t seite, int32_t slot,
                                               int32_t modus) {
  // No lock here: TBManagIntegerStart takes BelegungSperren itself before it looks at the running
  // worker.
  return TBManagIntegerStart(element, seite, slot, modus);
}

// Stop, status and value only touch the run's atomics, so they take no lock and answer while a
// file is being checked.
GALDRIK_EXPORT void DLL_TBManagIntegerStopp() { TBManagIntegerStopp(); }
GALDRIK_EXPORT int32_t DLL_TBManagIntegerStatus() { return TBManagIntegerStatus(); }
GALDRIK_EXPORT int32_t DLL_TBManagIntegerWert() { return TBManagIntegerWert(); }

GALDRIK_EXPORT int32_t DLL_TBManagMD5Doppelcheck() {
  std::string liste;
  {
    auto sperre = BelegungSperren();
    liste = MD5ListePfad();
  }
  // As with the file assignment, the path is copied under the lock and MD5ListeDoppelcheck runs
  // without it.
  return MD5ListeDoppelcheck(liste);
}

GALDRIK_EXPORT int32_t DLL_MD5Kollektor(const char* textPfad, const char* listePfad) {
  // A null text path is -1 before anything is read; a null list path is passed on as "".
  if (!textPfad) return -1;
  return MD5Kollektor(textPfad, Text(listePfad));
}
