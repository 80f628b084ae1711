// The manager's element list, its row texts and designations, the
// assignment by digest and the check log.
#include "analysis/tbmanager.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "core/dateischreiber.h"
#include "analysis/md5liste.h"
#include "analysis/tbmanagtabellen.h"
#include "core/datadir.h"
#include "core/md5datei.h"
#include "interface/config.h"
#include "tablebase/descriptor.h"
#include "tablebase/registration.h"
#include "tablebase/tbpruefung.h"

namespace galdrik {

namespace {

// Only the first anzahl elements are valid; TBManagInit sets anzahl back to 0 and refills the
// array from the front.
struct TBManagZustand {
  std::array<TBManagElement, TBManagElementeMax> elemente{};
  int32_t anzahl = 0;
};

TBManagZustand& Manager() {
  static TBManagZustand zustand;
  return zustand;
}

// Probe sides count 0 for White to move, manager sides 1.
constexpr int32_t ProbeSeite(int32_t seite) { return seite == 1 ? 0 : 1; }

bool SeiteGueltig(int32_t seite) { return seite == 0 || seite == 1; }
bool SlotGueltig(int32_t slot) { return slot >= 0 && slot < TBManagSlots; }

struct Layout {
  int32_t symmetrisch = 0, bit16 = 0, geteilt = 0;
  int32_t extents[2] = {1, 1};  // by manager side
};

// TbFileInfo gives the extents in probe-side order, so e0 (White to move) goes to manager side 1
// and e1 to side 0; each is raised to at least 1, and the two counts n0 and n1 are discarded.
Layout LayoutLesen(int32_t index) {
  Layout l;
  uint64_t n0 = 0, n1 = 0;
  int32_t e0 = 0, e1 = 0;
  TbFileInfo(index, &l.symmetrisch, &l.bit16, &l.geteilt, &n0, &n1, &e0, &e1);
  l.extents[1] = std::max(e0, 1);
  l.extents[0] = std::max(e1, 1);
  return l;
}

// Shifting by 6 maps codes -6..6 onto indices 0..12, so code -6 reads letter 0 and code 6 reads
// letter 12; an index past the string's end gives '?'.
char Buchstabe(const std::string& buchstaben, int32_t code) {
  const size_t i = static_cast<size_t>(code + 6);
  return i < buchstaben.size() ? buchstaben[i] : '?';
}

// "KDT-KT (W)": the White king and pieces, "-", the Black king and pieces,
// the side label.
std::string Klassentext(const TBManagKlasse& k, int32_t seite, const TBManagTexte& t) {
  std::string text(1, Buchstabe(t.buchstaben, 6));
  for (const int8_t c : k)
    if (c > 0) text += Buchstabe(t.buchstaben, c);
  text += '-';
  text += Buchstabe(t.buchstaben, -6);
  for (const int8_t c : k)
    if (c < 0) text += Buchstabe(t.buchstaben, c);
  text += seite == 1 ? t.bezWeiss : t.bezSchwarz;
  return text;
}

}  // namespace

std::string MD5ListePfad() { return TbMD5ListePfad(); }

// An empty text means the configuration refused a log path; an empty configured path falls back to
// a file in the data folder.
std::string TBManagLogPfad() {
  if (Konfiguration().md5LogPfadAbgelehnt) return {};
  const std::string& pfad = Konfiguration().md5LogPfad;
  return pfad.empty() ? DatenordnerDatei("egtbdtx7.log") : pfad;
}

// Rebuilds the list for one man count and metric and returns its length, or 0 for a man count
// outside 3..6 or a metric out of range. The table index combines both, as metric *
// TBManagKlassenAnzahl + class id.
int32_t TBManagInit(int32_t maenner, int32_t metrik, int32_t filter) {
  if (maenner < 3 || maenner > 6 || metrik < 0 || metrik >= TBManagMetriken) return 0;
  TBManagZustand& m = Manager();
  m.anzahl = 0;
  for (int32_t id = 0; id < TBManagKlassenAnzahl; ++id) {
    const TBManagKlasse& k = TBManagKlassen[id];
    if (TBManagMaenner(k) != maenner) continue;
    const int32_t i = metrik * TBManagKlassenAnzahl + id;
    int32_t status[2][TBManagSlots];
    bool abgewiesen = false;
    for (int32_t seite = 0; seite < 2; ++seite)
      for (int32_t s = 0; s < TBManagSlots; ++s) {
        // A refused file keeps its class among the faulty ones; the slot
        // shows it faulty unless a sound file from a later folder took its
        // place (a check that finds it intact ends its refusal).
        const int32_t p = ProbeSeite(seite);
        const bool abgewieseneDatei = !TbDateiAbgewiesen(i, p, s).empty();
        abgewiesen = abgewiesen || abgewieseneDatei;
        // A symmetric layout checks the extent lock on probe side 0 for both manager sides.
        const bool nutzbar =
            TbRegistered(i, p, s) && !TbExtentGesperrt(i, LayoutLesen(i).symmetrisch ? 0 : p, s);
        // 1 + faulty sets the registered bit together with the faulty flag, so the row reads as
        // present but faulty.
        if (abgewieseneDatei && !nutzbar)
          status[seite][s] = 1 + TBManagStatusFehlerhaft;
        else
          status[seite][s] =
              TbRegistered(i, p, s) + TBManagStatusLesen(seite, i * TBManagSlots + s);
      }
    // This filter keeps a class that has a refused file, or any registered part on either probe
    // side.
    if ((filter & TBManagNurRegistrierte) && !abgewiesen && !TbAnyPartRegistered(i, 0) &&
        !TbAnyPartRegistered(i, 1))
      continue;
    // A class counts as faulty when it has a refused file or a stored status equal to exactly
    // TBManagStatusFehlerhaft on either side of any slot.
    if (filter & TBManagNurFehlerhafte) {
      bool fehlerhaft = abgewiesen;
      for (int32_t s = 0; s < TBManagSlots && !fehlerhaft; ++s)
        fehlerhaft = TBManagStatusLesen(1, i * TBManagSlots + s) == TBManagStatusFehlerhaft ||
                     TBManagStatusLesen(0, i * TBManagSlots + s) == TBManagStatusFehlerhaft;
      if (!fehlerhaft) continue;
    }
    TBManagElement& e = m.elemente[m.anzahl++];
    e.schluessel = Klassenschluessel(k);
    e.index = i;
    std::memcpy(e.status, status, sizeof e.status);
  }
  return m.anzahl;
}

int32_t TBManagElementAnzahl() { return Manager().anzahl; }

// An element outside 0..anzahl-1 gives null, which the accessors below turn into 0 or an empty
// text.
const TBManagElement* TBManagElementLesen(int32_t element) {
  const TBManagZustand& m = Manager();
  return element >= 0 && element < m.anzahl ? &m.elemente[element] : nullptr;
}

int32_t TBManagCheckStatus(int32_t element, int32_t seite, int32_t slot) {
  const TBManagElement* e = TBManagElementLesen(element);
  if (!e || !SeiteGueltig(seite) || !SlotGueltig(slot)) return 0;
  return e->status[seite][slot];
}

uint32_t TBManagPruefzeit(int32_t element, int32_t seite, int32_t slot) {
  const TBManagElement* e = TBManagElementLesen(element);
  if (!e || !SeiteGueltig(seite) || !SlotGueltig(slot)) return 0;
  return TBManagPruefzeitLesen(seite, e->index * TBManagSlots + slot);
}

// The layout matches the C library's asctime text, trailing newline included. The modulo keeps the
// name tables in range, and a failed conversion gives an empty text.
std::string TBManagZeittext(uint32_t zeit) {
  static constexpr const char* Tage[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* Monate[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::time_t t = static_cast<std::time_t>(zeit);
  std::tm lokal{};
  if (!localtime_r(&t, &lokal)) return {};
  char text[64];
  std::snprintf(text, sizeof text, "%s %s %2d %02d:%02d:%02d %d\n", Tage[lokal.tm_wday % 7],
                Monate[lokal.tm_mon % 12], lokal.tm_mday, lokal.tm_hour, lokal.tm_min, lokal.tm_sec,
                lokal.tm_year + 1900);
  return text;
}

// A slot outside the valid range means the whole side.
std::string TBManagZeilentext(int32_t element, int32_t seite, int32_t slot, const TBManagTexte& t,
                              bool mitDatum) {
  const TBManagElement* e = TBManagElementLesen(element);
  if (!e || !SeiteGueltig(seite)) return {};
  int32_t status = 0;
  uint32_t zeit = 0;
  if (SlotGueltig(slot)) {
    status = e->status[seite][slot];
    zeit = TBManagPruefzeitLesen(seite, e->index * TBManagSlots + slot);
  } else {
    // The whole side: its worst file, and a date only when every extent has
    // passed.
    const int32_t x = std::min(LayoutLesen(e->index).extents[seite], TBManagSlots);
    status = e->status[seite][0];
    zeit = TBManagPruefzeitLesen(seite, e->index * TBManagSlots);
    for (int32_t s = 1; s < x; ++s) {
      status = std::max(status, e->status[seite][s]);
      zeit = std::min(zeit, TBManagPruefzeitLesen(seite, e->index * TBManagSlots + s));
    }
  }
  // A negative status gives no row.
  if (status < 0) return {};
  std::string text = Klassentext(KlasseAusSchluessel(e->schluessel), seite, t);
  text += ": ";
  text += (status & 1) ? t.registriert : t.fehlt;
  text += ' ';
  if (status & TBManagStatusIntakt) text += t.intakt;
  if (status & TBManagStatusFehlerhaft) text += t.fehlerhaft;
  if (status & TBManagStatusUnklar) text += t.unklar;
  if (mitDatum && zeit >= 1) {
    std::string datum = TBManagZeittext(zeit);
    // The asctime-style newline becomes the ')' that closes the "\t(" opened below.
    if (!datum.empty()) datum.back() = ')';
    text += "\t(" + datum;
  }
  return text;
}

// index % TBManagKlassenAnzahl picks the class and index / TBManagKlassenAnzahl the metric. Split
// layouts show the slot 1-based, so slot 0 appears as "[1]".
std::string TBManagBezeichnung(int32_t index, int32_t seite, int32_t slot, const TBManagTexte& t) {
  if (index < 0 || index >= TBManagIndexAnzahl || !SeiteGueltig(seite)) return "?";
  std::string text = Klassentext(TBManagKlassen[index % TBManagKlassenAnzahl], seite, t);
  if (LayoutLesen(index).geteilt)
    text += std::string(" [") + static_cast<char>('1' + slot) + "] ";
  else
    text += ' ';
  text += TBManagMetrikName(index / TBManagKlassenAnzahl);
  return text.empty() ? "?" : text;
}

std::string TBManagDateiname(int32_t index, int32_t seite, int32_t slot) {
  if (index < 0 || index >= TBManagIndexAnzahl || !SeiteGueltig(seite) || !SlotGueltig(slot))
    return {};
  std::vector<char> puffer(1024, '\0');
  TbFileName(index, seite, slot, puffer.data());
  // When the side has no registered name, a symmetric table with a registered other side takes
  // that side's file name.
  if (puffer[0] == '\0' && LayoutLesen(index).symmetrisch &&
      TbAnyPartRegistered(index, ProbeSeite(1 - seite)))
    TbFileName(index, 1 - seite, slot, puffer.data());
  // A file that is there but was refused is named too: the user sees which
  // file is faulty.
  if (puffer[0] == '\0') return TbDateiAbgewiesen(index, ProbeSeite(seite), slot);
  return puffer.data();
}

// Returns -1 for an empty path or an unreadable list, -2 when the file's digest fails, 0 for no
// match, and 1 with index, seite and slot set; the outputs are untouched otherwise. The search
// runs by index, then slot, then side 1 before 0, so a duplicate digest resolves to the first hit
// in that order.
int32_t TBManagDateiZuordnen(const std::string& pfad, const std::string& listenPfad, int32_t& index,
                             int32_t& seite, int32_t& slot) {
  if (pfad.empty()) return -1;
  std::vector<MD5Digest> liste;
  if (!MD5ListeLesen(listenPfad, liste)) return -1;
  MD5Digest digest;
  if (MD5Datei(pfad, digest) != 0) return -2;
  for (int32_t c = 0; c < TBManagIndexAnzahl; ++c)
    for (int32_t s = 0; s < TBManagSlots; ++s)
      for (const int32_t sd : {1, 0})
        if (liste[MD5ListeEintragNr(c, sd, s)] == digest) {
          index = c;
          seite = sd;
          slot = s;
          return 1;
        }
  return 0;
}

// Writes side 1's check times, then side 0's, TbManagerEintraege each, as 4 bytes apiece: 8 *
// TbManagerEintraege bytes in all. Returns 0 on success and -1 when DateiErsetzen fails.
int32_t TBManagLogSchreiben(const std::string& pfad) {
  if (pfad.empty()) return -1;  // a refused path names no file
  std::vector<uint8_t> daten;
  daten.reserve(size_t(2) * TbManagerEintraege * 4);
  for (const int32_t seite : {1, 0})
    for (int32_t nr = 0; nr < TbManagerEintraege; ++nr) {
      const uint32_t v = TBManagPruefzeitLesen(seite, nr);
      // The bytes go out lowest first whatever the host's byte order.
      for (int b = 0; b < 4; ++b) daten.push_back(static_cast<uint8_t>(v >> (8 * b)));
    }
  return DateiErsetzen(pfad,
                       std::string_view(reinterpret_cast<const char*>(daten.data()), daten.size()))
             ? 0
             : -1;
}

}  // namespace galdrik
