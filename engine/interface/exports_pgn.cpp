// PGN exports: saving the current game, indexing a file as a game database,
// and handing out the tags, the movetext and the game itself by number.
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/fen.h"
#include "core/log.h"
#include "core/search.h"
#include "interface/belegung.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "interface/pgn.h"

using namespace galdrik;

namespace {

constexpr int32_t TextFehlt = -9;

// The index is the engine's, not a caller's: it is read and replaced under
// the lock, and a game's entry is copied out, so that the file is read
// without it.
std::optional<PGNIndexSatz> Satz(int32_t spiel) {
  auto sperre = BelegungSperren();
  const auto& saetze = Datenbank().saetze;
  if (spiel < 0 || static_cast<size_t>(spiel) >= saetze.size()) return std::nullopt;
  return saetze[static_cast<size_t>(spiel)];
}

void AbbruchSetzen(std::string abbruch) {
  auto sperre = BelegungSperren();
  Datenbank().abbruch = std::move(abbruch);
}

}  // namespace

GALDRIK_EXPORT int32_t DLL_DateiSpeichern(const char* pfad, int32_t anhaengen) {
  if (!pfad) return TextFehlt;
  return PGNSpeichern(pfad, anhaengen >= 1);
}

GALDRIK_EXPORT int32_t DLL_PGNDateiLaden(const char* pfad) {
  if (!pfad) return TextFehlt;
  std::vector<PGNIndexSatz> saetze;
  int32_t fehlerZeile = 0;
  const int32_t ergebnis = PGNDateiIndex(pfad, saetze, &fehlerZeile);
  if (ergebnis < 1) saetze = {};
  auto sperre = BelegungSperren();
  Datenbank().saetze = std::move(saetze);
  Datenbank().fehlerZeile = fehlerZeile;
  return ergebnis;
}

GALDRIK_EXPORT int32_t DLL_PGNDateiFehlerZeile() {
  auto sperre = BelegungSperren();
  return Datenbank().fehlerZeile;
}

GALDRIK_EXPORT int32_t DLL_PGNDateiPartieInfo(int32_t spiel, int32_t feld) {
  const std::optional<PGNIndexSatz> satz = Satz(spiel);
  int tag = -1;
  if (feld >= 1 && feld <= PartieTagAnzahl) tag = feld - 1;
  if (feld == 33) tag = TagFEN;
  return AusgabeSchreiben(satz && tag >= 0 ? satz->tags[tag] : std::string());
}

GALDRIK_EXPORT int32_t DLL_PGNDateiPartieText(const char* pfad, int32_t spiel) {
  if (!pfad) return TextFehlt;
  const std::optional<PGNIndexSatz> satz = Satz(spiel);
  std::string text;
  if (satz) PGNPartieTextLesen(pfad, satz->ersteZeile, satz->zeilenAnzahl, text);
  return AusgabeSchreiben(text);
}

// A game that cannot be loaded (its file gone or changed since the index,
// its set-up position refused) leaves the game the user had as it was.
GALDRIK_EXPORT int32_t DLL_PGNDateiPartieLoad(const char* pfad, int32_t spiel) {
  if (!pfad) return TextFehlt;
  const std::optional<PGNIndexSatz> satz = Satz(spiel);
  AbbruchSetzen({});
  if (!satz) return -1;
  std::string zugtext;
  if (const int32_t gelesen = PGNPartieNachlesen(pfad, *satz, zugtext); gelesen != 0)
    return gelesen;
  std::string abbruch;
  const int32_t ergebnis = PGNPartieLaden(*satz, zugtext, &abbruch);
  AbbruchSetzen(std::move(abbruch));
  // A game too long for the record stays loaded as far as it goes.
  if (ergebnis < 0 && ergebnis != PGNPartieZuLang) return ergebnis;
  const Zugknoten* aktuell = Partie().aktuell;
  if (aktuell) aktuell->StellungGet(Engine().aktuelleStellung);
  LegalzuglisteErneuern();
  Suche().buchFehlversuche = 0;
  LogZeile(FENAusgabe(Engine().aktuelleStellung, static_cast<int16_t>(PartieAktuellerPly() + 1)) +
           "\n");
  return ergebnis;
}

GALDRIK_EXPORT int32_t DLL_PGNDateiPartieAbbruch() {
  std::string abbruch;
  {
    auto sperre = BelegungSperren();
    abbruch = Datenbank().abbruch;
  }
  return AusgabeSchreiben(abbruch);
}

GALDRIK_EXPORT int32_t DLL_PGNDateiSchliessen() {
  std::vector<PGNIndexSatz> alt;
  {
    auto sperre = BelegungSperren();
    alt.swap(Datenbank().saetze);
  }
  return 0;
}
