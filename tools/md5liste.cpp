// galdrik-md5liste: makes the MD5 reference list of a tablebase set, as the
// program ships it beside the tables the build generates.
//
//   galdrik-md5liste --out LIST [--soll SOURCE] [--dtm DIR] [--dtc DIR] ... [--dtr DIR]
//
// For each metric given, the table files of its folder are hashed into an
// md5sum-style text and the collector turns that text into the metric's
// block, as a user makes the list of his own tables; a metric without a
// folder stays an empty block.
// The seven blocks are written in metric order to LIST. With --soll, SOURCE
// becomes the C++ definition of the list's digest that the library's
// self-check of the list compares with.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "analysis/md5liste.h"
#include "core/dateischreiber.h"
#include "core/md5datei.h"
#include "hilfe.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* Metriken[] = {"dtm", "dtc", "dtc50", "dtz", "dtz50", "dtzr", "dtr"};
constexpr int MetrikAnzahl = 7;

// The names tablebase access registers: a side file, split or not, raw or
// compressed. Anything else in the folder (the generator's marker, notes)
// is no table.
bool IstTabelle(const std::string& name) {
  static const std::regex muster(R"(k[a-z]*(\.[0-9a-h])?\.nb[wb](\.emd)?)");
  return std::regex_match(name, muster);
}

// Through the library's writer: whole or not at all, a link's target and
// the file's mode kept.
bool DateiSchreiben(const fs::path& pfad, const std::string& inhalt) {
  return galdrik::DateiErsetzen(pfad.string(), inhalt);
}

// A folder of the run's own for the collector's text and block, gone with
// the run however it ends: beside the list they would need a writable
// folder and a name longer than the list's.
class Arbeitsordner {
 public:
  Arbeitsordner() {
    std::error_code fehler;
    std::string muster = (fs::temp_directory_path(fehler) / "galdrik-md5liste-XXXXXX").string();
    if (!fehler && ::mkdtemp(muster.data())) pfad_ = muster;
  }
  ~Arbeitsordner() {
    std::error_code fehler;
    if (!pfad_.empty()) fs::remove_all(pfad_, fehler);
  }
  Arbeitsordner(const Arbeitsordner&) = delete;
  Arbeitsordner& operator=(const Arbeitsordner&) = delete;
  const fs::path& pfad() const { return pfad_; }

 private:
  fs::path pfad_;
};

std::string DateiLesen(const fs::path& pfad) {
  std::ifstream in(pfad, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The md5sum text of a folder's tables, names without the folder so the
// collector sees the bare table names; false when a table cannot be read.
bool Summentext(const fs::path& ordner, std::string& text) {
  std::vector<std::string> namen;
  std::error_code fehler;
  for (const fs::directory_entry& e : fs::directory_iterator(ordner, fehler)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && IstTabelle(name)) namen.push_back(name);
  }
  if (fehler) {
    std::fprintf(stderr, "cannot read the folder %s\n", ordner.c_str());
    return false;
  }
  std::sort(namen.begin(), namen.end());
  text.clear();
  for (const std::string& name : namen) {
    galdrik::MD5Digest digest;
    if (galdrik::MD5Datei((ordner / name).string(), digest) != 0) {
      std::fprintf(stderr, "cannot read %s\n", (ordner / name).c_str());
      return false;
    }
    text += galdrik::MD5Text(digest) + "  " + name + "\n";
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path liste, soll;
  fs::path ordner[MetrikAnzahl];
  const bool hilfe = galdrik::werkzeug::HilfeGefragt(argc, argv);
  for (int i = 1; i < argc && !hilfe; ++i) {
    const std::string a = argv[i];
    bool bekannt = false;
    if (i + 1 < argc) {
      if (a == "--out") {
        liste = argv[++i];
        bekannt = true;
      } else if (a == "--soll") {
        soll = argv[++i];
        bekannt = true;
      }
      for (int m = 0; m < MetrikAnzahl && !bekannt; ++m) {
        if (a == std::string("--") + Metriken[m]) {
          ordner[m] = argv[++i];
          bekannt = true;
        }
      }
    }
    if (!bekannt) {
      std::fprintf(stderr, "unknown or incomplete option %s\n", a.c_str());
      liste.clear();
      break;
    }
  }
  if (hilfe || liste.empty()) {
    std::fprintf(galdrik::werkzeug::Ziel(hilfe),
                 "usage: galdrik-md5liste --out LIST [--soll SOURCE] [--dtm DIR] [--dtc DIR] "
                 "[--dtc50 DIR] [--dtz DIR] [--dtz50 DIR] [--dtzr DIR] [--dtr DIR]\n");
    return galdrik::werkzeug::Ende(hilfe);
  }

  const Arbeitsordner arbeit;
  if (arbeit.pfad().empty()) {
    std::fprintf(stderr, "cannot make a temporary folder\n");
    return 1;
  }
  std::string inhalt;
  int digests = 0;
  for (int m = 0; m < MetrikAnzahl; ++m) {
    if (ordner[m].empty()) {
      inhalt.append(size_t(galdrik::MD5BlockEintraege) * 16, '\xFF');
      continue;
    }
    std::string text;
    if (!Summentext(ordner[m], text)) return 1;
    const fs::path textPfad = arbeit.pfad() / (std::string(Metriken[m]) + ".txt");
    const fs::path blockPfad = arbeit.pfad() / (std::string(Metriken[m]) + ".block");
    if (!DateiSchreiben(textPfad, text)) {
      std::fprintf(stderr, "cannot write %s\n", textPfad.c_str());
      return 1;
    }
    const int32_t r = galdrik::MD5Kollektor(textPfad.string(), blockPfad.string());
    if (r != 0) {
      std::fprintf(stderr, "the collector refused %s: %d\n", textPfad.c_str(), int(r));
      return 1;
    }
    const std::string block = DateiLesen(blockPfad);
    fs::remove(blockPfad);
    fs::remove(textPfad);
    if (block.size() != size_t(galdrik::MD5BlockEintraege) * 16) {
      std::fprintf(stderr, "the collector's block %s is incomplete\n", blockPfad.c_str());
      return 1;
    }
    inhalt += block;
    digests += int(std::count(text.begin(), text.end(), '\n'));
  }
  if (!DateiSchreiben(liste, inhalt)) {
    std::fprintf(stderr, "cannot write %s\n", liste.c_str());
    return 1;
  }

  galdrik::MD5Digest digest;
  if (galdrik::MD5Datei(liste.string(), digest) != 0) {
    std::fprintf(stderr, "cannot read back %s\n", liste.c_str());
    return 1;
  }
  const std::string hex = galdrik::MD5Text(digest);
  if (!soll.empty()) {
    const std::string quelle =
        "// Made by galdrik-md5liste: the digest of the MD5 list the build ships.\n"
        "#include \"analysis/md5liste.h\"\n\n"
        "const char* galdrik::MD5ListeSollDigest() { return \"" +
        hex + "\"; }\n";
    // Left alone when unchanged, so the library is not linked again for
    // nothing; read only when a regular file, as a FIFO would wait.
    std::error_code fehler;
    const bool gleich = fs::is_regular_file(soll, fehler) && DateiLesen(soll) == quelle;
    if (!gleich && !DateiSchreiben(soll, quelle)) {
      std::fprintf(stderr, "cannot write %s\n", soll.c_str());
      return 1;
    }
  }
  std::printf("%s: %d table files, digest %s\n", liste.c_str(), digests, hex.c_str());
  return 0;
}
