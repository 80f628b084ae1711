// Every command-line tool's output through the table of cases at the user's
// file: the tools write by the library's rule (old file or new one whole, a
// link and the mode kept, no temporary file left, failure in the exit code).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/schreibfaelle.h"

namespace galdrik {
namespace {

namespace fs = std::filesystem;
namespace sf = test::schreibfaelle;

// Runs the tool, its output out of sight; true when it exits with 0.
bool Werkzeug(std::vector<std::string> argumente) {
  std::vector<char*> argv;
  for (std::string& a : argumente) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t kind = ::fork();
  if (kind < 0) return false;
  if (kind == 0) {
    // A tool that hangs ends with the case's child that waits for it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    const int leer = ::open("/dev/null", O_WRONLY);
    ::dup2(leer, 1);
    ::dup2(leer, 2);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  while (::waitpid(kind, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder of the test's own for the tools' inputs and their other outputs,
// writable by the unprivileged user a case runs as (and so in a folder he
// can reach). Every run names its other outputs for its process, so runs
// never meet there.
class Ordner {
 public:
  Ordner() : pfad_(sf::OffeneAblage() / ("galdrik-werkzeuge-" + std::to_string(::getpid()))) {
    fs::create_directories(pfad_ / "dtm");
    ::chmod(pfad_.c_str(), 0777);
    std::ofstream(pfad_ / "dtm" / "kqk.nbw", std::ios::binary) << std::string(100, '\x05');
  }
  ~Ordner() {
    std::error_code fehler;
    fs::remove_all(pfad_, fehler);
  }
  const fs::path& pfad() const { return pfad_; }

 private:
  fs::path pfad_;
};

const fs::path& Nebenordner() {
  static const Ordner ordner;
  return ordner.pfad();
}

std::string Neben(const std::string& name) {
  return (Nebenordner() / (name + "-" + std::to_string(::getpid()))).string();
}

const std::string Buch = GALDRIK_TEST_DATA_DIR "/book/beispiel.bk1";
const std::string Schluessel = GALDRIK_DATA_DIR "/HashCode.key";

const std::vector<sf::Schreiber>& Werkzeuge() {
  static const std::vector<sf::Schreiber> werkzeuge = [] {
    std::vector<sf::Schreiber> w = {
        {"datacomp",
         [](const std::string& p) {
           return Werkzeug({GALDRIK_TOOL_DATACOMP,
                            GALDRIK_TEST_DATA_DIR "/fuzz/datacomp/encoder-tablelike", p});
         }},
        {"md5liste",
         [](const std::string& p) {
           return Werkzeug(
               {GALDRIK_TOOL_MD5LISTE, "--out", p, "--dtm", (Nebenordner() / "dtm").string()});
         }},
        {"md5liste_soll",
         [](const std::string& p) {
           return Werkzeug({GALDRIK_TOOL_MD5LISTE, "--out", Neben("liste"), "--soll", p, "--dtm",
                            (Nebenordner() / "dtm").string()});
         }},
        {"bookc_log",
         [](const std::string& p) {
           return Werkzeug(
               {GALDRIK_TOOL_BOOKC, Buch, Neben("buch.bk2"), "--key", Schluessel, "--log", p});
         }},
        {"bookc_stat",
         [](const std::string& p) {
           return Werkzeug({GALDRIK_TOOL_BOOKC, Buch, Neben("buch.bk2"), "--key", Schluessel,
                            "--log", Neben("BookLog.txt"), "--stat", p});
         }},
        {"keygen",
         [](const std::string& p) {
           return Werkzeug({GALDRIK_TOOL_KEYGEN, p, "--seed", "7", "--log", Neben("HashLog.txt")});
         }},
        {"keygen_log",
         [](const std::string& p) {
           return Werkzeug({GALDRIK_TOOL_KEYGEN, Neben("HashCode.key"), "--seed", "7", "--log", p});
         }},
    };
    // The book's second line is the time it was compiled.
    sf::Schreiber buch{"bookc", [](const std::string& p) {
                         return Werkzeug({GALDRIK_TOOL_BOOKC, Buch, p, "--key", Schluessel, "--log",
                                          Neben("BookLog.txt")});
                       }};
    buch.bestaendig = [](const std::string& bk2) {
      const size_t eins = bk2.find('\n');
      const size_t zwei = eins == std::string::npos ? eins : bk2.find('\n', eins + 1);
      return zwei == std::string::npos ? bk2 : bk2.substr(0, eins) + bk2.substr(zwei);
    };
    w.insert(w.begin() + 3, buch);
    // The generator names its files and makes its folder itself.
    sf::Schreiber tbgen{
        "tbgen", [](const std::string& p) {
          return Werkzeug({GALDRIK_TOOL_TBGEN, "--out", fs::path(p).parent_path().string(),
                           "--threads", "2", "kqk"});
        }};
    tbgen.festerName = "kqk.nbw";
    tbgen.geschwister = {"kqk.nbb"};
    tbgen.legtOrdnerAn = true;
    w.push_back(tbgen);
    return w;
  }();
  return werkzeuge;
}

class WerkzeugSchreibfall : public ::testing::TestWithParam<std::tuple<size_t, sf::Fall>> {};

TEST_P(WerkzeugSchreibfall, AlteOderNeueDateiGanzUndDasErgebnisStimmt) {
  const sf::Schreiber& s = Werkzeuge()[std::get<0>(GetParam())];
  const fs::path ordner = Nebenordner() / (s.name + "-" + sf::Name(std::get<1>(GetParam())));
  fs::create_directories(ordner);
  const sf::Ergebnis e = sf::Pruefen(s, std::get<1>(GetParam()), ordner, sf::Referenz(s, ordner));
  std::error_code fehler;
  fs::remove_all(ordner, fehler);
  if (!e.uebersprungen.empty()) GTEST_SKIP() << e.uebersprungen;
  for (const std::string& f : e.fehler) ADD_FAILURE() << f;
}

INSTANTIATE_TEST_SUITE_P(Werkzeuge, WerkzeugSchreibfall,
                         ::testing::Combine(::testing::Range(size_t{0}, Werkzeuge().size()),
                                            ::testing::ValuesIn(sf::AlleFaelle())),
                         [](const auto& param) {
                           return Werkzeuge()[std::get<0>(param.param)].name + "_" +
                                  sf::Name(std::get<1>(param.param));
                         });

}  // namespace
}  // namespace galdrik
