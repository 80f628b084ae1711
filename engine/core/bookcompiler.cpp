// Compiling a book source: reading its groups and games, playing each game
// with its alternatives on the board, weighing, demoting and de-duplicating
// the moves, and writing the .bk2 file and the log.
#include "core/bookcompiler.h"

#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <new>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "core/dateischreiber.h"
#include "core/book.h"
#include "core/figstat.h"
#include "core/log.h"
#include "core/makemove.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/textfile.h"
#include "core/zobrist.h"

namespace galdrik {

namespace {

// Problems inside a game. Each logs one line; the errors end the game.
enum class Meldung {
  NummerFalsch,
  SchachFalsch,
  SchlagFalsch,
  ZugIllegal,
  ZugangabeZuLang,
  NummerNegativ,
  NummerOhnePunkt,
  MaximalePositionen,
  HauptvarianteTerminiert,
  VarianteOhneZug,
  ZuTiefVerschachtelt,
};

// The fixed text parts of one log line; the ply, nesting level and token go between and after
// them.
struct MeldungText {
  const char* vorDemPly;    // up to the ply number
  const char* vorDemToken;  // between "Verschachtelung" and "[token]"
  // Decides whether the line counts as an error or as a warning.
  bool fehler;
};

// Text of each line, in the order of Meldung. The uneven blanks and tabs
// are the log's fixed layout: tools that read the log rely on it.
constexpr MeldungText MeldungTexte[] = {
    {"\t\tWarnung: Zugnummerierung falsch: ", " \t[", false},
    {"\t\tWarnung: Schachgebotsangabe falsch: ", " \t[", false},
    {"\t\tWarnung: Schlagangabe falsch: ", " \t[", false},
    {"\t\tFehler:  Zug illegal: ", " \t\t[", true},
    {"\t\tFehler:  Zugangabe zu lang: ", " \t[", true},
    {"\t\tFehler:  Zugnummerierung negativ: ", " \t[", true},
    {"\t\tFehler: Zugnummerierung ohne Punkt: ", " \t[", true},
    {"\t\tFehler:  Maximale Positionszahl: ", " \t[", true},
    {"\t\tFehler:  Hauptvariante terminiert: ", " \t[", true},
    {"\t\tFehler:  Variante ohne vorangehenden Zug: ", " \t[", true},
    {"\t\tFehler:  Varianten zu tief verschachtelt: ", " \t[", true},
};
// Keeps the text table the same length as Meldung, because Melden indexes it by the enum value.
static_assert(std::size(MeldungTexte) == static_cast<size_t>(Meldung::ZuTiefVerschachtelt) + 1);

// Errors of one game, as BuchPartieVerarbeiten returns them.
constexpr int32_t FehlerZugangabeZuLang = -1;
constexpr int32_t FehlerNummerNegativ = -2;
constexpr int32_t FehlerZugIllegal = -3;
constexpr int32_t FehlerMaximalePositionen = -4;
constexpr int32_t FehlerNummerOhnePunkt = -5;
constexpr int32_t FehlerHauptvarianteTerminiert = -6;
constexpr int32_t FehlerVarianteOhneZug = -7;
constexpr int32_t FehlerZuTiefVerschachtelt = -8;

// Characters (not bytes) of a UTF-8 text.
size_t Zeichen(std::string_view text) {
  size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

// A count line of the source: decimal digits, blanks around them allowed.
bool ZahlLesen(const std::string& zeile, int32_t& zahl) {
  // No sign is accepted. " 12\t" gives 12, while "", "1 2" and "x" fail. A value above 1000000
  // fails at once, so the sum cannot overflow.
  size_t i = 0;
  while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
  const size_t anfang = i;
  int64_t wert = 0;
  for (; i < zeile.size() && zeile[i] >= '0' && zeile[i] <= '9'; ++i) {
    wert = wert * 10 + (zeile[i] - '0');
    if (wert > 1000000) return false;
  }
  if (i == anfang) return false;
  while (i < zeile.size() && (zeile[i] == ' ' || zeile[i] == '\t')) ++i;
  if (i != zeile.size()) return false;
  zahl = static_cast<int32_t>(wert);
  return true;
}

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }
bool IstTrenner(char c) { return c == ' ' || c == '\t'; }

// The hash mixes the position key with the first eight bytes of the move, so equal records always
// hash alike.
struct SatzHash {
  size_t operator()(const Buchsatz& s) const {
    uint64_t zug = 0;
    std::memcpy(&zug, &s.zug, sizeof zug);
    return std::hash<uint64_t>{}(s.key() ^ (zug * 0x9E3779B97F4A7C15ULL));
  }
};
// Two records are equal only when every byte matches, the weight included.
struct SatzGleich {
  bool operator()(const Buchsatz& a, const Buchsatz& b) const {
    return std::memcmp(&a, &b, sizeof(Buchsatz)) == 0;
  }
};

class Kompilierer {
 public:
  // The log is appended to the caller's string, which must outlive the compiler.
  explicit Kompilierer(std::string& log) : log_(log) {}

  int32_t Uebersetzen(const std::string& quelle, const std::string& ziel,
                      const BuchKompilierPfade& pfade);
  BuchKompilierBericht Bericht() const {
    // The last field stays false here; BuchKompilieren fills it in once the log file has been
    // written.
    return {warnungen_, fehler_, geschrieben_, statistikGeschrieben_, false};
  }

 private:
  // How one line of moves ended: its result (characters consumed or an
  // error) and the character that closed it (";", ")" or 0 at the end).
  struct Linienende {
    // On success, the characters consumed, including a closing ";" or ")"; on an error, one of the
    // negative Fehler values.
    int32_t ergebnis;
    char ende;
  };

  // The main line runs with ebene_ at 0, so Linie raises it to 1.
  int32_t BuchPartieVerarbeiten(const Stellung& start, std::string_view text, uint16_t ply) {
    return Linie(start, text, ply).ergebnis;
  }
  Linienende Linie(Stellung stellung, std::string_view text, uint16_t ply);
  int32_t ZugVerarbeiten(Stellung& stellung, Stellung& vorher, std::string_view token,
                         uint16_t& ply);

  // Used for faults in the source's structure, which end the whole compilation rather than one
  // game.
  int32_t Formatfehler(const char* text) {
    Schreiben(text);
    return KompilierungQuelleFehlerhaft;
  }
  void Schreiben(std::string_view text) { log_ += text; }
  void Melden(Meldung art, int ply, std::string_view token);
  bool ZielSchreiben(const std::string& ziel, const std::string& titel,
                     const std::optional<std::time_t>& zeit);
  void Abwerten();
  void DoppelteEntfernen();

  std::string& log_;
  std::vector<Buchsatz> buch_;
  std::vector<Buchsatz> gute_;  // the moves marked good, for demoting
  int ebene_ = 0;               // nesting of the line being read; the main line is 1
  int32_t warnungen_ = 0;
  int32_t fehler_ = 0;
  int32_t geschrieben_ = 0;
  bool statistikGeschrieben_ = false;
};

// The line is built as prefix, ply, " ply, ", level, ". Verschachtelung", separator, token and
// "]". Example: an illegal "Sx" at ply 5 on the main line logs "\t\tFehler:  Zug illegal: 5 ply,
// 1. Verschachtelung \t\t[Sx]" and increments fehler_.
void Kompilierer::Melden(Meldung art, int ply, std::string_view token) {
  const MeldungText& m = MeldungTexte[static_cast<int>(art)];
  std::string zeile = m.vorDemPly;
  zeile += std::to_string(ply) + " ply, " + std::to_string(ebene_) + ". Verschachtelung";
  zeile += m.vorDemToken;
  zeile += token;
  zeile += "]\n";
  Schreiben(zeile);
  ++(m.fehler ? fehler_ : warnungen_);
}

// Recurses once for each alternative. The guard raises ebene_ for the call's lifetime and lowers
// it again on every return, so an error deep inside still leaves the count right.
Kompilierer::Linienende Kompilierer::Linie(Stellung stellung, std::string_view text, uint16_t ply) {
  struct Ebene {
    int& ebene;
    explicit Ebene(int& e) : ebene(e) { ++ebene; }
    ~Ebene() { --ebene; }
  } ebene(ebene_);
  // The level is checked after being raised, so the main line is level 1 and
  // BuchMaxVerschachtelung nested levels are allowed.
  if (ebene_ > BuchMaxVerschachtelung) {
    Melden(Meldung::ZuTiefVerschachtelt, ply, "(");
    return {FehlerZuTiefVerschachtelt, 0};
  }

  // Alternatives replace the last move read, so they start from this position at ply - 1.
  Stellung vorher = stellung;  // the position before the last move read
  bool zugGelesen = false;
  size_t pos = 0;
  while (pos < text.size()) {
    const char c = text[pos];
    if (IstTrenner(c)) {
      ++pos;
      continue;
    }
    if (c == '(') {
      // Without a move there is nothing to give alternatives to.
      if (!zugGelesen) {
        Melden(Meldung::VarianteOhneZug, ply, "(");
        return {FehlerVarianteOhneZug, 0};
      }
      ++pos;
      // One parenthesis holds alternatives separated by ";". Example: in "e4 (d4; c4) e5", "d4;"
      // ends with ";" and the loop goes on, "c4)" ends with ")" and the loop stops, and e5 follows
      // e4 in the outer line.
      for (;;) {
        const Linienende alternative =
            Linie(vorher, text.substr(pos), static_cast<uint16_t>(ply - 1));
        // An error inside an alternative goes up unchanged and ends the game.
        if (alternative.ergebnis < 0) return alternative;
        pos += static_cast<size_t>(alternative.ergebnis);
        // An alternative that reaches the end of the text (ende 0) also ends the loop.
        if (alternative.ende != ';') break;
      }
      continue;
    }
    if (c == ')' || c == ';') {
      // On the main line there is no parenthesis for ";" or ")" to close.
      if (ebene_ == 1) {
        Melden(Meldung::HauptvarianteTerminiert, ply, std::string_view(&text[pos], 1));
        return {FehlerHauptvarianteTerminiert, 0};
      }
      // pos + 1 lets the caller skip the closing character.
      return {static_cast<int32_t>(pos + 1), c};
    }
    // A token ends at a blank, ";" or a parenthesis.
    size_t ende = text.find_first_of(" \t;()", pos);
    if (ende == std::string_view::npos) ende = text.size();
    const int32_t ergebnis = ZugVerarbeiten(stellung, vorher, text.substr(pos, ende - pos), ply);
    if (ergebnis < 0) return {ergebnis, 0};
    zugGelesen = true;
    pos = ende;
  }
  return {static_cast<int32_t>(text.size()), 0};
}

int32_t Kompilierer::ZugVerarbeiten(Stellung& stellung, Stellung& vorher, std::string_view token,
                                    uint16_t& ply) {
  // The length is checked before anything else reads the token.
  if (token.size() > BuchMaxZugangabe) {
    Melden(Meldung::ZugangabeZuLang, ply, token);
    return FehlerZugangabeZuLang;
  }

  // A leading move number, "12.Sg1-f3"; castling written with zeros is no number.
  std::string_view zugtext = token;
  size_t i = 0;
  // A "-" or "+" counts as a sign only when a digit follows. So "-3.e4" fails as negative, while
  // "0-0" reads only the number 0, which counts as no number, and is passed whole as the move.
  const bool negativ = token[0] == '-';
  if ((token[0] == '-' || token[0] == '+') && token.size() > 1 && IstZiffer(token[1])) i = 1;
  int64_t nummer = 0;
  for (; i < token.size() && IstZiffer(token[i]); ++i) nummer = nummer * 10 + (token[i] - '0');
  if (negativ) nummer = -nummer;
  if (nummer < 0) {
    Melden(Meldung::NummerNegativ, ply, token);
    return FehlerNummerNegativ;
  }
  if (nummer > 0) {
    // A wrong number is only a warning. Example: "12.Sg1-f3" fits ply 23, since 2 x 12 - 1 = 23.
    if (2 * nummer - 1 != ply) Melden(Meldung::NummerFalsch, ply, token);
    const size_t punkt = token.find('.');
    if (punkt == std::string_view::npos) {
      Melden(Meldung::NummerOhnePunkt, ply, token);
      return FehlerNummerOhnePunkt;
    }
    // The move text starts after the first point.
    zugtext = token.substr(punkt + 1);
  }

  const Zugliste liste = ZugGenerator(stellung, GenAlleZuege);
  uint8_t status = 0;
  // The move is matched against every generated move, with German piece letters; status collects
  // the check, capture and mark flags.
  const int16_t index = PGNZugInterpretieren(liste, zugtext, FigurenDeutsch, status);
  if (status & ZugtextSchachFalsch) Melden(Meldung::SchachFalsch, ply, token);
  if (status & ZugtextSchlagFalsch) Melden(Meldung::SchlagFalsch, ply, token);
  if (index < 0) {
    Melden(Meldung::ZugIllegal, ply, token);
    return FehlerZugIllegal;
  }

  // The position reaches FigStatStellung even when the limit below then refuses its record.
  FigStatStellung(stellung, ply);
  // The vectors were reserved for BuchMaxSaetze, so with this limit push_back never needs to grow
  // them.
  if (buch_.size() >= static_cast<size_t>(BuchMaxSaetze)) {
    Melden(Meldung::MaximalePositionen, ply, token);
    return FehlerMaximalePositionen;
  }

  Zug zug = liste.zuege[index];
  // A "!" mark gives the good weight and a "?" mark the doubtful one; when both are set, "!" wins.
  zug.wert = (status & ZugtextAusrufezeichen) ? BuchGewichtGut
             : (status & ZugtextFragezeichen) ? BuchGewichtZweifelhaft
                                              : BuchGewichtNormal;
  const uint64_t key = HashCodeBerechnen(stellung);
  // The 64-bit key is stored as its low half, then its high half.
  const Buchsatz satz{static_cast<uint32_t>(key), static_cast<uint32_t>(key >> 32), zug};
  buch_.push_back(satz);
  if (zug.wert == BuchGewichtGut) gute_.push_back(satz);

  // The position before the move is kept first, so a following "(" can branch from it.
  vorher = stellung;
  stellung = ZugAusfuehren(stellung, zug, 1);
  ++ply;
  return 0;
}

// A normal move in a position that also has a move marked good is only
// played when the variety admits the second choice.
void Kompilierer::Abwerten() {
  // Example: with "e4!" and a plain "d4" in one position, d4 becomes BuchGewichtNebenGut. Doubtful
  // moves and positions without a good move stay as they are.
  std::unordered_set<uint64_t> guteStellungen;
  for (const Buchsatz& s : gute_) guteStellungen.insert(s.key());
  for (Buchsatz& s : buch_)
    if (s.zug.wert == BuchGewichtNormal && guteStellungen.count(s.key()))
      s.zug.wert = BuchGewichtNebenGut;
}

// Keeps the first of every set of equal records, in book order.
void Kompilierer::DoppelteEntfernen() {
  // Compacts the records in place. Records that differ only in weight are both kept.
  std::unordered_set<Buchsatz, SatzHash, SatzGleich> gesehen;
  gesehen.reserve(buch_.size());
  size_t behalten = 0;
  for (const Buchsatz& s : buch_)
    if (gesehen.insert(s).second) buch_[behalten++] = s;
  buch_.resize(behalten);
}

// A failed write never leaves a half-written book, nor destroys the old one.
bool Kompilierer::ZielSchreiben(const std::string& ziel, const std::string& titel,
                                const std::optional<std::time_t>& zeit) {
  Dateischreiber datei(ziel, Dateischreiber::Art::Ersetzen);
  // A given time fixes the date line; otherwise the current time is used.
  const std::string datum = zeit ? CZeitText(*zeit, true) : CZeitText();
  // The header is three text lines (title, date, record count), followed by BuchsatzBytes bytes
  // for each record.
  const std::string kopf = titel + "\n" + datum + "\n" + std::to_string(buch_.size()) + "\n";
  std::vector<unsigned char> bytes(buch_.size() * BuchsatzBytes);
  for (size_t i = 0; i < buch_.size(); ++i) BuchsatzKodieren(buch_[i], &bytes[i * BuchsatzBytes]);
  datei.schreiben(kopf);
  datei.schreiben(bytes.data(), bytes.size());
  return datei.abschliessen();
}

int32_t Kompilierer::Uebersetzen(const std::string& quelle, const std::string& ziel,
                                 const BuchKompilierPfade& pfade) {
  Zeilenleser leser(quelle);
  // A source that cannot be opened returns before BuchFrei is called.
  if (!leser.offen()) return KompilierungQuelleNichtOffen;

  BuchFrei();
  try {
    buch_.reserve(BuchMaxSaetze);
    gute_.reserve(BuchMaxSaetze);
  } catch (const std::bad_alloc&) {
    return Formatfehler("Fehler: zu wenig Speicher\n");
  }

  std::string zeile;
  const char* vorzeitig = "Fehler: Buchquelle endet vorzeitig\n";
  if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
  // A UTF-8 byte-order mark in front of the title is dropped before its length is checked.
  if (zeile.rfind("\xEF\xBB\xBF", 0) == 0) zeile.erase(0, 3);
  // The + 1 leaves room for a terminator, so a title may have at most BuchMaxTitel - 1 characters.
  if (Zeichen(zeile) + 1 > static_cast<size_t>(BuchMaxTitel))
    return Formatfehler("Fehler: Titel zu lang\n");
  const std::string titel = zeile;
  // The second line is read but not used.
  if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
  int32_t gruppen = 0;
  if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
  if (!ZahlLesen(zeile, gruppen) || gruppen > BuchMaxGruppen)
    return Formatfehler("Fehler: Gruppenzahl nicht zwischen 0 und 32\n");
  if (!FigStatAllok(gruppen)) return Formatfehler("Fehler: zu wenig Speicher\n");

  for (int32_t g = 0; g < gruppen; ++g) {
    if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
    if (Zeichen(zeile) + 1 > static_cast<size_t>(BuchMaxName))
      return Formatfehler("Fehler: Gruppenname zu lang\n");
    Schreiben(zeile + "\n");
    FigStatName(g, zeile);
    int32_t partien = 0;
    if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
    if (!ZahlLesen(zeile, partien) || partien > BuchMaxPartien)
      return Formatfehler("Fehler: Partiezahl nicht zwischen 0 und 16\n");
    for (int32_t p = 0; p < partien; ++p) {
      if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
      if (Zeichen(zeile) + 1 > static_cast<size_t>(BuchMaxName))
        return Formatfehler("Fehler: Partietitel zu lang\n");
      Schreiben("\t" + zeile + "\n");
      if (!leser.lesen(zeile)) return Formatfehler(vorzeitig);
      Schreiben("\t\t(" + std::to_string(zeile.size()) + " Zeichen)\n");
      // Each game starts at nesting 0 from the initial position at ply 1. Its result is ignored:
      // an error ends only that game, and its records up to the error stay in the book.
      ebene_ = 0;
      BuchPartieVerarbeiten(Grundstellung(), zeile, 1);
    }
  }

  // Demoting runs before de-duplication, so demoted copies of one move collapse into a single
  // record.
  Abwerten();
  DoppelteEntfernen();
  if (!ZielSchreiben(ziel, titel, pfade.zeit)) {
    Schreiben("\n\nFehler: Buchdatei nicht geschrieben [" + ziel + "]\n");
    return KompilierungZielNichtGeschrieben;
  }
  // The count is set only after the book has been written.
  geschrieben_ = static_cast<int32_t>(buch_.size());
  // Statistics are written only for a non-empty path, and count as written only when
  // FigStatSpeichern returns 0.
  statistikGeschrieben_ =
      !pfade.statistik.empty() && FigStatSpeichern(pfade.statistik, FigStatZugplaetze) == 0;
  Schreiben("\n\nTotal " + std::to_string(buch_.size()) + " gespeicherte Positionen\n");
  return KompilierungFertig;
}

}  // namespace

int32_t BuchKompilieren(const std::string& quelle, const std::string& ziel,
                        const BuchKompilierPfade& pfade, BuchKompilierBericht* bericht) {
  // The report starts empty, so an early return leaves nothing stale in it.
  if (bericht) *bericht = BuchKompilierBericht{};
  // The log replaces the old one whole at the end; one that cannot be
  // written is known before the work starts.
  Dateischreiber logDatei(pfade.log, Dateischreiber::Art::Ersetzen);
  if (!logDatei.gut()) return KompilierungLogNichtOffen;
  std::string log = "Protokolldatei der Buchkompilierung\n\n";
  int32_t ergebnis;
  {
    // The compiler's buffers live only as long as the compilation.
    Kompilierer kompilierer(log);
    ergebnis = kompilierer.Uebersetzen(quelle, ziel, pfade);
    // The report is read before the compiler and its counts go out of scope.
    if (bericht) *bericht = kompilierer.Bericht();
  }
  // The log is written whatever the compilation returned, including its own format errors.
  logDatei.schreiben(log);
  const bool logGeschrieben = logDatei.abschliessen();
  if (bericht) bericht->logGeschrieben = logGeschrieben;
  return ergebnis;
}

}  // namespace galdrik
