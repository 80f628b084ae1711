// The text the verdicts are kept in: written from them, and read back only
// when it is whole and as written.
#include "tablebase/tbpruefsummen.h"

#include <md5.h>

#include <charconv>
#include <system_error>

namespace galdrik {

namespace {

// Lesen compares this line byte for byte, so a text with any other first line is refused.
constexpr std::string_view Kopfzeile = "Galdrik EGTB-Pruefsummen 2\n";
constexpr std::string_view Fussanfang = "MD5 ";
// "MD5 ", 32 hex digits and the line break.
constexpr size_t FussLaenge = 4 + 32 + 1;
// At most 1,048,576 entry lines are taken.
constexpr size_t EintraegeHoechstens = size_t(1) << 20;

std::string TextDigest(std::string_view text) {
  MD5_CTX kontext;
  MD5Init(&kontext);
  MD5Update(&kontext, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  MD5Digest d;
  MD5Final(d.data(), &kontext);
  return MD5Text(d);
}

// Numbers as the file writes them: no sign but a minus, no leading zero.
template <typename Zahl>
bool ZahlAusText(std::string_view wort, Zahl& zahl) {
  // One leading minus is stripped before the leading-zero test. "0" passes; "-0", "07" and "+7"
  // fail, since from_chars takes no plus sign.
  const std::string_view ziffern = wort.substr(!wort.empty() && wort[0] == '-');
  if (ziffern.empty() || (ziffern[0] == '0' && wort.size() > 1)) return false;
  const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), zahl);
  // The whole word must be used, and a value out of the type's range fails.
  return fehler == std::errc() && ende == wort.data() + wort.size();
}

}  // namespace

// Map order writes the paths ascending, which Lesen requires.
std::string TbPruefsummenText(const TbPruefsummen& summen) {
  std::string text(Kopfzeile);
  for (const auto& [pfad, s] : summen) {
    // A name with a line break in it cannot be told from the next line.
    if (pfad.empty() || pfad.find('\n') != std::string::npos) continue;
    text += MD5Text(s.digest);
    // "i" for a file found intact, "f" for one found faulty.
    text += s.fehlerhaft ? " f " : " i ";
    const TbKennung& k = s.kennung;
    text += std::to_string(k.groesse) + ' ' + std::to_string(k.sekunden) + ' ' +
            std::to_string(k.nanosekunden) + ' ' + std::to_string(k.aenderungSekunden) + ' ' +
            std::to_string(k.aenderungNanosekunden) + ' ';
    text += std::to_string(k.geraet) + ' ' + std::to_string(k.knoten) + ' ';
    text += pfad;
    text += '\n';
  }
  // Covers the first line and every entry line, up to where "MD5 " starts.
  const std::string digest = TextDigest(text);
  text += Fussanfang;
  text += digest;
  text += '\n';
  return text;
}

bool TbPruefsummenLesen(std::string_view text, TbPruefsummen& summen) {
  // A text shorter than the first line plus the last cannot hold both.
  if (text.size() > TbPruefsummenTextHoechstens || text.size() < Kopfzeile.size() + FussLaenge ||
      text.substr(0, Kopfzeile.size()) != Kopfzeile)
    return false;
  const size_t fuss = text.size() - FussLaenge;
  // The last 37 bytes must be "MD5 ", the digest of everything before them, and a line break.
  if (text.substr(fuss, Fussanfang.size()) != Fussanfang || text.back() != '\n' ||
      text.substr(fuss + Fussanfang.size(), 32) != TextDigest(text.substr(0, fuss)))
    return false;
  // Whole and as written: the paths in ascending order, each once.
  TbPruefsummen neu;
  std::string_view rest = text.substr(Kopfzeile.size(), fuss - Kopfzeile.size());
  while (!rest.empty()) {
    const size_t ende = rest.find('\n');
    // A missing line break means the last entry ran into the footer.
    if (ende == std::string_view::npos || neu.size() >= EintraegeHoechstens) return false;
    std::string_view zeile = rest.substr(0, ende);
    rest.remove_prefix(ende + 1);
    std::string_view feld[9];
    // Nine fields, each ending in a blank; what is left is the path, which may hold blanks.
    for (std::string_view& f : feld) {
      const size_t blank = zeile.find(' ');
      if (blank == std::string_view::npos) return false;
      f = zeile.substr(0, blank);
      zeile.remove_prefix(blank + 1);
    }
    TbPruefsumme s;
    TbKennung& k = s.kennung;
    // Digests as the file writes them: lower-case hex digits.
    if (zeile.empty() || feld[0].find_first_of("ABCDEF") != std::string_view::npos ||
        !MD5AusText(feld[0], s.digest) || (feld[1] != "i" && feld[1] != "f") ||
        !ZahlAusText(feld[2], k.groesse) || !ZahlAusText(feld[3], k.sekunden) ||
        !ZahlAusText(feld[4], k.nanosekunden) || k.nanosekunden < 0 ||
        k.nanosekunden >= 1000000000 || !ZahlAusText(feld[5], k.aenderungSekunden) ||
        !ZahlAusText(feld[6], k.aenderungNanosekunden) || k.aenderungNanosekunden < 0 ||
        k.aenderungNanosekunden >= 1000000000 || !ZahlAusText(feld[7], k.geraet) ||
        !ZahlAusText(feld[8], k.knoten))
      return false;
    s.fehlerhaft = feld[1] == "f";
    // Each path must be greater than the one before. A repeated or out-of-order path fails the
    // whole text.
    if (!neu.empty() && std::string_view(neu.rbegin()->first) >= zeile) return false;
    neu.emplace_hint(neu.end(), std::string(zeile), s);
  }
  // Entries read here keep dieseSitzung false, and summen changes only when every line was taken.
  summen = std::move(neu);
  return true;
}

}  // namespace galdrik
