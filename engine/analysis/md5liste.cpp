// Reading the MD5 reference list, the md5sum-text collector and the list's
// self-check.
#include "analysis/md5liste.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "core/dateischreiber.h"
#include "analysis/tbmanagklassen.h"
#include "core/textfile.h"
#include "tablebase/tbpruefung.h"

namespace galdrik {

namespace {

using Datei = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

// A regular file only: a pipe or device would never end, or never begin.
Datei Oeffnen(const std::string& pfad) { return Datei(LeseDateiOeffnen(pfad), &std::fclose); }

}  // namespace

bool MD5ListeLesen(const std::string& pfad, std::vector<MD5Digest>& liste) {
  // The one reader of the list's layout is the tablebase layer's.
  if (TbMD5ListeLesen(pfad, liste) == TbListe::Gesund) return true;
  const Datei in = Oeffnen(pfad);
  return in != nullptr;
}

bool MD5ListeEintrag(const std::string& pfad, int32_t nr, MD5Digest& digest) {
  std::vector<MD5Digest> liste;
  if (!MD5ListeLesen(pfad, liste)) return false;
  digest = nr >= 0 && nr < MD5ListeEintraege ? liste[size_t(nr)] : MD5KeinDigest;
  return true;
}

namespace {

// Words longer than this are no digest and no file name of a table.
constexpr size_t WortGrenze = 255;

// The list entry a file name stands for, or the collector's error code.
int32_t EintragAusName(const std::string& name, int32_t& nr, int32_t& nrAndereSeite) {
  if (name.empty() || name.size() > WortGrenze || name[0] != 'k') return -4;
  TBManagKlasse codes{};
  int anzahl = 0;
  bool schwarz = false;
  size_t d = name.size();
  for (size_t i = 1; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '.') {
      d = i;
      break;
    }
    if (c == 'k') {
      schwarz = true;
      continue;
    }
    constexpr std::string_view Buchstaben = "pnbrq";
    const size_t art = Buchstaben.find(c);
    if (art == std::string_view::npos) continue;
    if (anzahl == 4) return -4;
    const int code = static_cast<int>(art) + 1;
    codes[anzahl++] = static_cast<int8_t>(schwarz ? -code : code);
  }
  // Split tables name their extent between the class and the side part:
  // kqkr.1.nbw, kqkr.a.nbw.
  int32_t slot = 0;
  size_t seitenPos = d + 3;
  if (name.size() > d + 2 && name[d + 2] == '.') {
    const char s = name[d + 1];
    if (s >= '0' && s <= '9')
      slot = s - '0';
    else if (s >= 'a' && s <= 'h')
      slot = s - 'a' + 10;
    else
      return -5;
    seitenPos = d + 5;
  }
  if (name.size() <= seitenPos) return -5;
  const char seite = name[seitenPos];
  if (seite != 'w' && seite != 'b') return -5;
  const int32_t zeile = TBManagZeile(codes);
  if (zeile <= 0) return -6;
  const int32_t t = seite == 'w' ? 0 : 1;
  nr = TbMD5EintragNr(zeile, t, slot);
  nrAndereSeite = TbMD5EintragNr(zeile, 1 - t, slot);
  return 0;
}

// The next word of the text, blanks of any kind between words: at most
// WortGrenze + 1 characters, a longer one going on as the next word (no
// digest or name is that long). False at the end or on a read error.
bool WortLesen(std::FILE* f, std::string& wort) {
  wort.clear();
  int c;
  do c = std::getc(f);
  while (c != EOF && std::isspace(c));
  while (c != EOF && !std::isspace(c)) {
    wort += static_cast<char>(c);
    if (wort.size() > WortGrenze) return true;
    c = std::getc(f);
  }
  return !wort.empty();
}

}  // namespace

int32_t MD5Kollektor(const std::string& textPfad, const std::string& listePfad) {
  std::vector<MD5Digest> block(MD5BlockEintraege, MD5KeinDigest);
  const Datei text = Oeffnen(textPfad);
  if (!text) return -1;
  // Words as md5sum writes them, a digest and a name per line, taken in
  // pairs whatever the blanks between them; read from the file as they
  // come, so a file of any size costs no more than its words.
  for (std::string digestWort; WortLesen(text.get(), digestWort);) {
    MD5Digest digest;
    if (!MD5AusText(digestWort, digest)) return -3;
    std::string name;
    if (!WortLesen(text.get(), name)) return std::ferror(text.get()) ? -1 : -4;
    int32_t nr = 0, andere = 0;
    if (const int32_t fehler = EintragAusName(name, nr, andere); fehler != 0) return fehler;
    block[nr] = digest;
    // A table with one file set has one file for both sides, whichever line
    // comes first.
    if (block[andere] == MD5KeinDigest) block[andere] = digest;
  }
  if (std::ferror(text.get())) return -1;

  if (listePfad.empty()) return -2;
  const std::string_view bytes(reinterpret_cast<const char*>(block.data()),
                               block.size() * sizeof(MD5Digest));
  return DateiErsetzen(listePfad, bytes) ? 0 : -2;
}

// Weak: the library and its tests link the definition the build makes from
// the shipped list, which replaces this one; the tools that make the tables
// and the list run before that definition exists.
__attribute__((weak)) const char* MD5ListeSollDigest() { return MD5LeereListeDigest; }

bool MD5ListeFormatGesund(const std::string& pfad) {
  uint64_t groesse = 0;
  const Datei in = Datei(LeseDateiOeffnen(pfad, &groesse), &std::fclose);
  if (!in) return false;
  return TbMD5ListeGroesseGesund(groesse);
}

int32_t MD5ListeDoppelcheck(const std::string& pfad) {
  MD5Digest digest;
  if (MD5Datei(pfad, digest) != 0) return -1;
  if (MD5Text(digest) == MD5ListeSollDigest()) return 1;
  return MD5ListeFormatGesund(pfad) ? 2 : 0;
}

}  // namespace galdrik
