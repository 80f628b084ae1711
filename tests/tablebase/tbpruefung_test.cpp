// The MD5 check of the table files at registration: a file that differs
// from its digest in the list stays registered but gives no value and is
// counted; the digests kept in the data folder spare the read at the next
// start, and a kept file that is not whole and ours is never trusted.
#include "tablebase/tbpruefung.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "core/log.h"
#include "core/md5datei.h"
#include "interface/config.h"
#include "support/datei.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/probefehler.h"
#include "tablebase/registration.h"
#include "tablebase/tbdienste.h"

extern "C" {
int32_t DLL_TBInit(const char* liste, int32_t set);
int32_t DLL_TBCache(int32_t groesse);
uint32_t DLL_TBError();
}

namespace galdrik {
namespace {

namespace fs = std::filesystem;
constexpr int32_t Krk = 4, Kqk = 5;

class TbPruefung : public ::testing::Test {
 protected:
  void SetUp() override {
    alterLog_ = LogPfad();
    LogPfadSetzen((ordner / "log.txt").string());
    TbReportRedirect([this](const std::string& s) { meldungen += s; });
    TbPruefsummenPfadSetzen((ordner / "summen.txt").string());
    fs::create_directories(ordner / "tb");
    for (const char* name : {"kqk.nbw", "kqk.nbb", "krk.nbw", "krk.nbb"}) {
      fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / name, tb / name);
      Alt(tb / name);
    }
    // The list holds the digests of kqk.nbw and krk.nbw, none of the rest.
    std::string liste(size_t(TbMD5BlockEintraege) * 16, '\xFF');
    for (const auto& [id, name] : {std::pair{Kqk, "kqk.nbw"}, std::pair{Krk, "krk.nbw"}}) {
      MD5Digest d;
      ASSERT_EQ(MD5Datei((tb / name).string(), d), 0);
      liste.replace(size_t(id * 2 * 18) * 16, 16, reinterpret_cast<const char*>(d.data()), 16);
    }
    test::DateiSchreiben(ordner / "egtbdtx7.md5", liste);
    Konfiguration().md5Pfad = (ordner / "egtbdtx7.md5").string();
    // krk.nbw replaced by random bytes of its size.
    std::string zufall(fs::file_size(tb / "krk.nbw"), '\0');
    std::mt19937 z(79);
    for (char& c : zufall) c = char(z());
    test::DateiSchreiben(tb / "krk.nbw", zufall);
    Alt(tb / "krk.nbw");
  }
  void TearDown() override {
    DLL_TBInit("", -1);
    DLL_TBCache(0);
    Konfiguration().md5Pfad.clear();
    TbPruefsummenPfadSetzen("");
    TbReportRedirect({});
    LogPfadSetzen(alterLog_);
  }

  // Older than the file system clock's tick: a digest of it may be kept.
  static void Alt(const fs::path& p, int stunden = 1) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(stunden));
  }

  // Registers the folder as set 0 with a cache; DLL_TBError afterwards.
  uint32_t Registrieren() {
    meldungen.clear();
    EXPECT_EQ(DLL_TBInit(tb.string().c_str(), 0), 3);
    EXPECT_EQ(DLL_TBCache(1 << 20), 0);
    return DLL_TBError();
  }

  // Whether every entry of a side answers as its file holds (no value only
  // where the file holds none), or none of them does and each failed.
  enum Antwort { Alle, Keine };
  static Antwort Sondieren(int32_t working, int32_t seite, const fs::path& datei) {
    const std::string bytes = test::DateiInhalt(datei);
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    size_t gelesen = 0, werte = 0;
    for (size_t i = 0; i < bytes.size(); i += 97) {
      const TbValue soll = TbWertAusEintrag(int8_t(bytes[i]));
      if (soll == TbKeinWert) continue;
      ++werte;
      gelesen += TbProbeTable(working, seite, i) == soll;
    }
    EXPECT_GT(werte, 0u);
    if (gelesen == werte) return Alle;
    EXPECT_EQ(gelesen, 0u);
    EXPECT_EQ(buch.anzahl.load(), werte);
    EXPECT_EQ(buch.ersteTabelle.load(), working);
    return Keine;
  }

  test::TempOrdner ordner;
  const fs::path tb = ordner / "tb";
  std::string meldungen;
  std::string alterLog_;
};

TEST_F(TbPruefung, AFileThatDiffersFromTheListIsFaultyAndGivesNoValue) {
  EXPECT_EQ(Registrieren(), 1u);
  const std::string krk = (tb / "krk.nbw").string();
  EXPECT_EQ(meldungen, "*** " + krk + ": MD5 digest differs from the list\n");
  ASSERT_EQ(TbCorruptFileNames().size(), 1u);
  EXPECT_EQ(TbCorruptFileNames()[0], krk);
  const auto log = test::DateiZeilen(ordner / "log.txt");
  EXPECT_NE(std::find(log.begin(), log.end(), "EGTB-Datei fehlerhaft: " + krk), log.end());
  // Still registered, so the manager shows and checks it.
  EXPECT_EQ(TbRegistered(Krk, 0, 0), 1);
  EXPECT_EQ(Sondieren(Krk, 0, tb / "krk.nbw"), Keine);
  EXPECT_EQ(Sondieren(Krk, 1, tb / "krk.nbb"), Alle) << "no digest in the list";
  EXPECT_EQ(Sondieren(Kqk, 0, tb / "kqk.nbw"), Alle) << "its digest is the list's";
  // Under a list of another form nothing is compared, but what the check
  // found is kept: the file stays faulty until it changes or a check finds
  // it intact. Without that verdict it would be read. The damaged list is
  // named among the faulty files.
  test::DateiSchreiben(ordner / "egtbdtx7.md5", "no list");
  EXPECT_EQ(Registrieren(), 2u);
  EXPECT_TRUE(TbExtentGesperrt(Krk, 0, 0));
  EXPECT_NE(meldungen.find("egtbdtx7.md5: MD5 list damaged"), std::string::npos) << meldungen;
  TbPruefsummenPfadSetzen((ordner / "andere.txt").string());
  EXPECT_EQ(Registrieren(), 1u);
  EXPECT_FALSE(TbExtentGesperrt(Krk, 0, 0));
}

// The first start reads the files the list has digests for and keeps their
// digests; the next start takes them from what was kept, until a file
// changes. What the kept file said is seen here by changing a file's bytes
// behind its back (size and times put back as they were).
TEST_F(TbPruefung, KeptDigestsAreUsedUntilTheFileChanges) {
  EXPECT_EQ(Registrieren(), 1u);
  ASSERT_TRUE(fs::exists(ordner / "summen.txt"));
  TbPruefsummen summen;
  ASSERT_TRUE(TbPruefsummenLesen(test::DateiInhalt(ordner / "summen.txt"), summen));
  EXPECT_EQ(summen.size(), 2u) << "the two files the list names";

  // kqk.nbw changed in place, its times put back: the change time, which
  // nobody sets back, tells, and the file is read again.
  const fs::path kqk = tb / "kqk.nbw";
  struct stat vorher;
  ASSERT_EQ(::stat(kqk.c_str(), &vorher), 0);
  std::string inhalt = test::DateiInhalt(kqk);
  inhalt[100] ^= 1;
  {
    std::FILE* f = std::fopen(kqk.c_str(), "r+b");
    ASSERT_NE(f, nullptr);
    std::fwrite(inhalt.data(), 1, inhalt.size(), f);
    std::fclose(f);
  }
  const struct timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, kqk.c_str(), zeiten, 0), 0);
  TbPruefsummenVergessen();  // as a new process
  EXPECT_EQ(Registrieren(), 2u);
  EXPECT_NE(meldungen.find(kqk.string() + ": MD5 digest differs"), std::string::npos);

  // And krk.nbw made good again is read and found intact.
  fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw", tb / "krk.nbw",
                fs::copy_options::overwrite_existing);
  Alt(tb / "krk.nbw", 3);
  EXPECT_EQ(Registrieren(), 1u);
  EXPECT_EQ(Sondieren(Krk, 0, tb / "krk.nbw"), Alle);
}

// A kept file that is not whole, or not ours, is ignored: the files are
// read and judged as at a first start. One that is whole is believed.
TEST_F(TbPruefung, AKeptFileThatIsNotWholeIsNeverTrusted) {
  // What a kept file would have to say to let the random krk.nbw pass.
  struct stat st;
  const std::string krk = (tb / "krk.nbw").string();
  ASSERT_EQ(::stat(krk.c_str(), &st), 0);
  TbPruefsumme luege;
  ASSERT_EQ(MD5Datei((fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw").string(), luege.digest), 0);
  luege.kennung = TbKennungVon(st);
  const std::string ganz = TbPruefsummenText({{krk, luege}});
  struct Fall {
    const char* was;
    std::string text;
    uint32_t fehlerhaft;
  };
  std::string umgestellt = ganz;
  umgestellt[umgestellt.find(" i ") + 1] = 'f';
  const Fall faelle[] = {
      {"one byte changed", umgestellt, 1},
      {"cut short", ganz.substr(0, ganz.size() - 5), 1},
      {"another version's", "Galdrik EGTB-Pruefsummen 1\n" + ganz.substr(ganz.find('\n') + 1), 1},
      {"empty", "", 1},
      {"whole and ours", ganz, 0},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    test::DateiSchreiben(ordner / "summen.txt", f.text);
    TbPruefsummenVergessen();
    EXPECT_EQ(Registrieren(), f.fehlerhaft);
  }
}

// The text of the kept file reads back as written; anything else in it,
// however small, makes the whole file no file of ours.
TEST(TbPruefsummen, TextReadsBackAndNothingElseIsTaken) {
  TbPruefsummen summen;
  TbPruefsumme a;
  a.digest[0] = 0xAB;
  a.kennung.groesse = 25629;
  a.kennung.sekunden = -5;
  a.kennung.nanosekunden = 999999999;
  a.kennung.aenderungSekunden = 1700000000;
  a.kennung.aenderungNanosekunden = 7;
  a.kennung.geraet = 2049;
  a.kennung.knoten = ~uint64_t{0};
  summen["/tb/kqk.nbw"] = a;
  a.fehlerhaft = true;
  summen["/tb/mit blank.nbb.emd"] = a;
  summen["/tb/zeilen\numbruch"] = a;  // cannot be written as a line: left out
  const std::string text = TbPruefsummenText(summen);
  TbPruefsummen gelesen;
  ASSERT_TRUE(TbPruefsummenLesen(text, gelesen));
  summen.erase("/tb/zeilen\numbruch");
  ASSERT_EQ(gelesen.size(), summen.size());
  for (const auto& [pfad, s] : summen) {
    const TbPruefsumme& g = gelesen.at(pfad);
    EXPECT_EQ(std::tuple(g.digest, g.fehlerhaft, g.kennung),
              std::tuple(s.digest, s.fehlerhaft, s.kennung));
  }
  EXPECT_EQ(TbPruefsummenText(gelesen), text);
  // Every single byte changed or removed.
  for (size_t i = 0; i < text.size(); ++i) {
    std::string anders = text;
    anders[i] ^= 0x01;
    TbPruefsummen nichts{{"vorher", {}}};
    EXPECT_FALSE(TbPruefsummenLesen(anders, nichts)) << i;
    EXPECT_EQ(nichts.size(), 1u);
    EXPECT_FALSE(TbPruefsummenLesen(text.substr(0, i) + text.substr(i + 1), nichts)) << i;
  }
}

}  // namespace
}  // namespace galdrik
