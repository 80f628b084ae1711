// Every file the library writes, on a disk that fills up part-way through the
// write: the old file stays byte for byte as it was, no temporary file is
// left behind, and the writer reports the failure wherever it has a result.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "analysis/md5liste.h"
#include "analysis/rfepgewichte.h"
#include "analysis/spezdb.h"
#include "analysis/tbana_exports.h"
#include "analysis/tbmanager.h"
#include "analysis/tbtabellen.h"
#include "analysis/tbtbsgen.h"
#include "core/book.h"
#include "core/bookcompiler.h"
#include "core/dateischreiber.h"
#include "core/figstat.h"
#include "core/log.h"
#include "core/zobrist.h"
#include "interface/config.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "interface/partie.h"
#include "interface/spielen.h"
#include "support/datei.h"

namespace galdrik {
namespace {

// Each writer has a name, which also becomes the test name. Its callback writes to pfad and
// returns true only when the writer reported success; writers without a result return true
// unconditionally.
struct Schreiber {
  const char* name;
  bool anhaengen;  // the write appends to the file rather than replacing it
  bool meldet;     // the writer has a result that reports the failure
  std::function<bool(const test::TempOrdner&, const std::string& pfad)> schreiben;
};

// A fresh game from the start position with three moves, so the saved game file has content to
// write.
void PartieAufstellen() {
  PartieNeu();
  Engine().aktuelleStellung = Grundstellung();
  test::Spielen("e4 e5 Nf3");
}

// Fills the special database with two records that differ only in the second square (10 versus
// 20), so SpezDBSchreiben has something to write.
void SpezDBFuellen() {
  const int32_t codes[AnaSlots] = {6, 4, -6, 0, 0, 0};
  SpezDBVorbereiten(4);
  SpezDBFigurcodesSetzen(codes);
  for (const int32_t feld : {10, 20}) {
    const int32_t w[6] = {4, feld, 60, 255, 255, 255};
    const int32_t* felder[6] = {&w[0], &w[1], &w[2], &w[3], &w[4], &w[5]};
    SpezDBElementHinzu(felder, 127, 1, 32000, 4, 5, 0);
  }
}

// The single EPD record written by both EPD writers, the replacing one and the appending one.
const std::string Epd = "4k3/8/8/8/8/8/8/4K2R w K - bm Rh8+;";

// The list is built once and shared by the test instantiation. Each entry's callback returns
// whether its call reported success.
const std::vector<Schreiber>& AlleSchreiber() {
  static const std::vector<Schreiber> schreiber = {
      {"Partie", false, true,
       [](const auto&, const std::string& p) {
         PartieAufstellen();
         return DLL_DateiSpeichern(p.c_str(), 0) == 0;
       }},
      {"Partie angehaengt", true, true,
       [](const auto&, const std::string& p) {
         PartieAufstellen();
         return DLL_DateiSpeichern(p.c_str(), 1) == 0;
       }},
      {"EPD", false, true,
       [](const auto&, const std::string& p) {
         return DLL_EPDSpeichern(p.c_str(), Epd.c_str(), 0) == 0;
       }},
      {"EPD angehaengt", true, true,
       [](const auto&, const std::string& p) {
         return DLL_EPDSpeichern(p.c_str(), Epd.c_str(), 1) == 0;
       }},
      {"Statistikdatei", false, true,
       [](const test::TempOrdner& o, const std::string& p) {
         // Results exist only in tablebase mode, with the buffer made.
         if (DLL_TBAnaPrep() != 0) return false;
         // The result is kept first so that DLL_TBAnaPost runs even when the save failed.
         const bool geschrieben =
             DLL_TBAnaSpeichern((o / "liste.epd").c_str(), p.c_str(), 100) == 0;
         DLL_TBAnaPost();
         return geschrieben;
       }},
      {"Spezialdatenbank", false, true,
       [](const auto&, const std::string& p) {
         SpezDBFuellen();
         return SpezDBSchreiben(p.c_str()) == 0;
       }},
      {"Figurenstatistik", false, true,
       [](const auto&, const std::string& p) {
         FigStatAllok(0);
         FigStatName(0, "x");
         FigStatStellung(Grundstellung(), 1);
         return FigStatSpeichern(p, 1) == 0;
       }},
      {"Buch", false, true,
       [](const test::TempOrdner& o, const std::string& p) {
         // The compile log is sent to a side file so that only the compiled book lands at p. The
         // "Buchprotokoll" writer swaps these roles and writes the log to p.
         const BuchKompilierPfade pfade{(o / "BookLog.txt").string(), ""};
         return BuchKompilieren(GALDRIK_TEST_DATA_DIR "/book/beispiel.bk1", p, pfade) ==
                KompilierungFertig;
       }},
      {"Buchprotokoll", false, false,
       [](const test::TempOrdner& o, const std::string& p) {
         // The compile result is ignored here, because only the log at p is under test and it has
         // no result to report.
         BuchKompilieren(GALDRIK_TEST_DATA_DIR "/book/beispiel.bk1", (o / "buch.bk2").string(),
                         {p, ""});
         return true;
       }},
      {"Schluesseldatei", false, true,
       [](const test::TempOrdner& o, const std::string& p) {
         // The same generator as the next writer, with p as the key file here and as the
         // statistics file there.
         return HashCodeGenerieren(7, (o / "HashLog.txt").string(), p) == 0;
       }},
      {"Schluesselstatistik", false, true,
       [](const test::TempOrdner& o, const std::string& p) {
         return HashCodeGenerieren(7, p, (o / "HashCode.key").string()) == 0;
       }},
      {"MD5-Liste", false, true,
       [](const test::TempOrdner& o, const std::string& p) {
         // The input list is written into the temp folder first, and its content is then collected
         // into p.
         const std::string text = o.datei("md5.txt", "0123456789abcdef0123456789abcdef  kqk.nbw\n");
         return MD5Kollektor(text, p) == 0;
       }},
      {"Pruefzeiten", false, true,
       [](const auto&, const std::string& p) { return TBManagLogSchreiben(p) == 0; }},
      {"TBS-Statistik", false, true,
       [](const auto&, const std::string& p) {
         // When built without generated tables, DTMTabellenAnmelden returns false and the call
         // short-circuits, so TBTBSGen never runs.
         return test::DTMTabellenAnmelden() && TBTBSGen("kqk", p.c_str()) == 0;
       }},
      {"RFEP-Datei", false, true,
       [](const auto&, const std::string& p) {
         // The last argument selects appending, which is false here and true in the next writer.
         return RFEPDateiSchreiben(p, "Matrix\n1\t2\n", false);
       }},
      {"RFEP-Datei angehaengt", true, true,
       [](const auto&, const std::string& p) {
         return RFEPDateiSchreiben(p, "Expected Depths\n1\t2\n", true);
       }},
      // Logs have no result to report with; they keep the old file whole.
      {"Protokoll", true, false,
       [](const auto&, const std::string& p) {
         // The log path is cleared right after the line is written, so later log lines do not go
         // to the temp file.
         LogPfadSetzen(p);
         LogZeile("Buch eingelesen\n");
         LogPfadSetzen("");
         return true;
       }},
      {"FEN-Protokoll", true, false,
       [](const auto&, const std::string& p) {
         // The FEN log path is cleared afterwards for the same reason.
         Konfiguration().fenLogPfad = p;
         Engine().aktuelleStellung = Grundstellung();
         DLL_AutoFENLog();
         Konfiguration().fenLogPfad.clear();
         return true;
       }},
      {"RFEP-Protokoll", true, false,
       [](const auto&, const std::string& p) {
         RFEPLogDateiSetzen(p.c_str());
         RFEPLog("Analyse move\n");
         RFEPLogDateiSetzen(nullptr);
         return true;
       }},
  };
  return schreiber;
}

class VollePlatte : public ::testing::TestWithParam<Schreiber> {
 protected:
  // Undoes the global state each writer may have changed. It lifts the write limit and frees the
  // game, the database and the figure statistics.
  void TearDown() override {
    SchreibgrenzeSetzen(-1);
    PartieFrei();
    SpezDBSchliessen();
    FigStatFreigeben();
    // The key runs put new keys in use, the book runs discard the book.
    HashCodeKeysLaden(GALDRIK_DATA_DIR "/HashCode.key");
    BuchEinlesen(GALDRIK_DATA_DIR "/Standard.bk2");
  }
};

TEST_P(VollePlatte, AlteDateiBleibtUndDerFehlerWirdGemeldet) {
  const Schreiber& s = GetParam();
  test::TempOrdner ordner;
  const std::string pfad = (ordner / "ziel").string();
  const std::string alt = "alter Inhalt\nzweite Zeile\n";

  // With room on the disk the write goes through and changes the file.
  test::DateiSchreiben(pfad, alt);
  // A first write with room on the disk measures how many bytes the writer produces.
  ASSERT_TRUE(s.schreiben(ordner, pfad));
  const std::string neu = test::DateiInhalt(pfad);
  ASSERT_NE(neu, alt);
  if (s.anhaengen) {
    ASSERT_EQ(neu.substr(0, alt.size()), alt);
  }
  // Only the appended bytes count for appending writers. For example, the 26-byte old content
  // growing to 126 bytes gives 100, so the limits are 0, 50 and 99.
  const int64_t bytes = static_cast<int64_t>(s.anhaengen ? neu.size() - alt.size() : neu.size());

  // Every limit stops the write before its last byte, so each run is cut off partway, at its first
  // byte when the limit is 0. The limit is lifted again before any check.
  for (const int64_t grenze : {int64_t{0}, bytes / 2, bytes - 1}) {
    SCOPED_TRACE(grenze);
    test::DateiSchreiben(pfad, alt);
    SchreibgrenzeSetzen(grenze);
    const bool geschrieben = s.schreiben(ordner, pfad);
    SchreibgrenzeSetzen(-1);
    // Only writers that have a result must report false. The log writers just have to keep the old
    // file whole.
    if (s.meldet) {
      EXPECT_FALSE(geschrieben);
    }
    // The old content must come back unchanged, appended-to files included.
    EXPECT_EQ(test::DateiInhalt(pfad), alt);
    EXPECT_EQ(test::TempReste(ordner.pfad()), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Schreiber, VollePlatte, ::testing::ValuesIn(AlleSchreiber()),
                         [](const ::testing::TestParamInfo<Schreiber>& param) {
                           // Spaces and hyphens become underscores, so names such as "MD5-Liste"
                           // turn into valid test names like "MD5_Liste".
                           std::string name = param.param.name;
                           for (char& c : name)
                             if (c == ' ' || c == '-') c = '_';
                           return name;
                         });

}  // namespace
}  // namespace galdrik
