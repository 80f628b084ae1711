// The MD5 check of the table files at registration: a file that differs
// from its digest in the list stays registered but gives no value and is
// counted; the digests kept in the data folder spare the read at the next
// start, and a kept file that is not whole and ours is never trusted.
#include "tablebase/tbpruefung.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "core/log.h"
#include "datacompenc.h"
#include "core/md5datei.h"
#include "interface/config.h"
#include "support/datei.h"
#include "support/testboard.h"
#include "support/schreibfaelle.h"
#include "support/startregistrierung.h"
#include "tablebase/cache.h"
#include "tablebase/corereport.h"
#include "tablebase/datacomp.h"
#include "tablebase/probe.h"
#include "tablebase/probefehler.h"
#include "tablebase/registration.h"
#include "tablebase/tbdienste.h"

extern "C" {
int32_t DLL_TBInit(const char* liste, int32_t set);
int32_t DLL_TBCache(int32_t groesse);
uint32_t DLL_TBError();
int32_t DLL_TBAbgewiesen(int32_t set);
void DLL_SuchParam(int32_t tiefe, int32_t weich, int32_t hart);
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
    alteSummen_ = TbPruefsummenPfad();
    alteGrenze_ = TbPruefungLesegrenze();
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
    NaechsterTick();
  }
  void TearDown() override {
    DLL_TBInit("", -1);
    DLL_TBCache(0);
    Konfiguration().md5Pfad.clear();
    TbPruefsummenPfadSetzen(alteSummen_);
    TbPruefungLesegrenzeSetzen(alteGrenze_);
    TbZeitrasterSetzen(0);
    TbWartenFristSetzen(0);
    TbReportRedirect({});
    LogPfadSetzen(alterLog_);
  }

  // A verdict on a file changed within the file system clock's current
  // tick is not kept: the tests that look for kept verdicts wait for the
  // next.
  static void NaechsterTick() { std::this_thread::sleep_for(std::chrono::milliseconds(30)); }

  // Older than the file system clock's tick: a digest of it may be kept.
  static void Alt(const fs::path& p, int stunden = 1) {
    fs::last_write_time(p, fs::file_time_type::clock::now() - std::chrono::hours(stunden));
  }

  // Registers the folder as set 0 with a cache; DLL_TBError afterwards.
  // The digests kept are written by the store's own thread: waited for.
  uint32_t Registrieren() {
    meldungen.clear();
    EXPECT_EQ(DLL_TBInit(tb.string().c_str(), 0), 3);
    EXPECT_EQ(DLL_TBCache(1 << 20), 0);
    TbPruefsummenAbwarten();
    return DLL_TBError();
  }

  // Registers the folder and a second one after it holding a sound
  // krk.nbw, as set 0 with a cache; the second folder.
  fs::path MitZweitemOrdner() {
    const fs::path b = ordner / "b";
    fs::create_directories(b);
    fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw", b / "krk.nbw",
                  fs::copy_options::overwrite_existing);
    const std::string liste = tb.string() + ";" + b.string();
    EXPECT_EQ(DLL_TBInit(liste.c_str(), 0), 3);
    EXPECT_EQ(DLL_TBCache(1 << 20), 0);
    return b;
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
  std::string alteSummen_;
  uint64_t alteGrenze_ = 0;
};

// The bytes of a file compressed as galdrik-datacomp compresses them.
std::string Komprimiert(const std::string& roh) {
  const std::vector<uint8_t> k =
      datacomp::Compress(reinterpret_cast<const uint8_t*>(roh.data()), roh.size());
  return std::string(k.begin(), k.end());
}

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

// A file put in a checked file's place after registration, under its name
// and with its times set back, is never read unchecked: the cache opens the
// name again, finds another file and has it checked as at registration,
// which refuses it for its digest.
TEST_F(TbPruefung, AFileReplacedAfterItsCheckIsNotRead) {
  EXPECT_EQ(Registrieren(), 1u);
  const fs::path kqk = tb / "kqk.nbw";
  struct stat vorher;
  ASSERT_EQ(::stat(kqk.c_str(), &vorher), 0);
  std::string inhalt = test::DateiInhalt(kqk);
  for (size_t i = 0; i < inhalt.size(); i += 4096) inhalt[i] = inhalt[i] == 0 ? 1 : 0;
  test::DateiSchreiben(ordner / "kopie", inhalt);
  fs::rename(ordner / "kopie", kqk);
  const struct timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, kqk.c_str(), zeiten, 0), 0);
  meldungen.clear();
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Keine);
  EXPECT_NE(meldungen.find(kqk.string() + ": MD5 digest differs"), std::string::npos);
  EXPECT_EQ(DLL_TBError(), 2u);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), kqk.string());
  // The next registration checks the new file: it differs from the list.
  EXPECT_EQ(Registrieren(), 2u);
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Keine);
}

// A refused file in the first folder does not hide a sound one in the
// second, and stays listed; a file there that cannot be opened is refused
// and ends the search for its other name forms.
TEST_F(TbPruefung, ARefusedFileGivesWayToASoundOneInALaterFolder) {
  const fs::path b = MitZweitemOrdner();
  EXPECT_EQ(DLL_TBError(), 1u);
  EXPECT_EQ(Sondieren(Krk, 0, b / "krk.nbw"), Alle);
  EXPECT_EQ(TbDateiAbgewiesen(Krk, 0, 0), (tb / "krk.nbw").string());
  EXPECT_TRUE(TbAbgewiesen(Krk));
  // The program's settings dialog asks after it per metric set.
  for (const auto& [set, anzahl] :
       {std::pair{0, 1}, std::pair{-1, 1}, std::pair{1, 0}, std::pair{7, 0}})
    EXPECT_EQ(DLL_TBAbgewiesen(set), anzahl) << set;
  char name[TbNameBufferSize];
  TbFileName(Krk, 1, 0, name);
  EXPECT_EQ(std::string(name), (b / "krk.nbw").string());

  // Unreadable, with a sound compressed file beside it: refused, and the
  // compressed file is not taken in its place. Root opens every file, so
  // root looks as another user, in a process of its own.
  fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw", tb / "krk.nbw",
                fs::copy_options::overwrite_existing);
  test::DateiSchreiben(tb / "krk.nbw.emd", Komprimiert(test::DateiInhalt(tb / "krk.nbw")));
  fs::permissions(tb / "krk.nbw", fs::perms::none);
  auto pruefen = [&](const fs::path& dir) {
    const TbRegistrierung r =
        test::RegistrierenWieBeimStart(dir.string(), Krk + TbTableCount, 0, 0);
    return r.ausgang == TbAusgang::Abgewiesen && r.name == (dir / "krk.nbw").string() &&
           r.grund == "cannot be opened" && TbRegistered(Krk + TbTableCount, 0, 0) == 0;
  };
  if (::geteuid() != 0) {
    EXPECT_TRUE(pruefen(tb));
  } else {
    // The same files where that user can reach them: root's own TMPDIR,
    // which holds the test's folder, may be closed to him.
    const test::schreibfaelle::OffenerOrdner offen("galdrik-tbpruefung");
    ASSERT_FALSE(offen.pfad().empty());
    for (const char* datei : {"krk.nbw", "krk.nbw.emd"})
      fs::copy_file(tb / datei, offen.pfad() / datei);
    fs::permissions(offen.pfad() / "krk.nbw", fs::perms::none);
    const pid_t kind = ::fork();
    if (kind == 0)
      ::_exit(test::schreibfaelle::detail::RechteAbgeben() && pruefen(offen.pfad()) ? 0 : 1);
    int status = 0;
    ::waitpid(kind, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  fs::permissions(tb / "krk.nbw", fs::perms::owner_all);
}

// A compressed table is intact when its decoded entries are the list's;
// one of another table's entry count is refused, list or no list.
TEST_F(TbPruefung, CompressedFilesAreJudgedByTheirEntries) {
  fs::remove(tb / "kqk.nbw");
  test::DateiSchreiben(tb / "kqk.nbw.emd",
                       Komprimiert(test::DateiInhalt(fs::path(GALDRIK_TB_DTM_DIR) / "kqk.nbw")));
  fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw", tb / "krk.nbw",
                fs::copy_options::overwrite_existing);
  NaechsterTick();
  EXPECT_EQ(Registrieren(), 0u) << meldungen;
  EXPECT_EQ(Sondieren(Kqk, 0, fs::path(GALDRIK_TB_DTM_DIR) / "kqk.nbw"), Alle);
  // The verdict is kept: the next start does not decode the file again.
  TbPruefsummen summen;
  ASSERT_TRUE(TbPruefsummenLesen(test::DateiInhalt(ordner / "summen.txt"), summen));
  EXPECT_EQ(summen.count((tb / "kqk.nbw.emd").string()), 1u);

  // krk.nbw's entries under kqk's name, no list: refused, no value.
  test::DateiSchreiben(tb / "kqk.nbw.emd", Komprimiert(test::DateiInhalt(tb / "krk.nbw")));
  Konfiguration().md5Pfad = (ordner / "keine.md5").string();
  EXPECT_EQ(Registrieren(), 1u);
  EXPECT_NE(meldungen.find("kqk.nbw.emd corrupted"), std::string::npos) << meldungen;
  EXPECT_EQ(TbRegistered(Kqk, 0, 0), 0);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), (tb / "kqk.nbw.emd").string());
  EXPECT_EQ(TbProbeTable(Kqk, 0, 100), TbKeinWert);
}

// A faulty verdict kept by an earlier start counts at the next only while
// the list holds a digest for the file: each start is a process of its own.
TEST_F(TbPruefung, AKeptFaultyVerdictCountsOnlyWhileTheListHoldsADigest) {
  // One start: the registration in a child process, its answer the exit
  // code (bit 0: krk.nbw is kept from giving values, bit 1: counted).
  auto start = [&](const fs::path& liste) {
    const pid_t kind = ::fork();
    if (kind == 0) {
      Konfiguration().md5Pfad = liste.string();
      TbPruefsummenVergessen();
      const int32_t maenner = DLL_TBInit(tb.string().c_str(), 0);
      const int antwort = (TbExtentGesperrt(Krk, 0, 0) ? 1 : 0) | (DLL_TBError() == 1 ? 2 : 0);
      ::_exit(maenner == 3 ? antwort : 99);
    }
    int status = 0;
    ::waitpid(kind, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  const fs::path mitDigest = ordner / "egtbdtx7.md5";
  EXPECT_EQ(start(mitDigest), 3);
  ASSERT_TRUE(fs::exists(ordner / "summen.txt"));
  // The verdict is kept, but a list without the file's digest frees it...
  std::string ohne = test::DateiInhalt(mitDigest);
  ohne.replace(size_t(TbMD5EintragNr(Krk, 0, 0)) * 16, 16, std::string(16, '\xFF'));
  test::DateiSchreiben(ordner / "ohne.md5", ohne);
  EXPECT_EQ(start(ordner / "ohne.md5"), 0);
  EXPECT_EQ(start(ordner / "fehlt.md5"), 0);
  // ... and the list with it keeps it out again.
  EXPECT_EQ(start(mitDigest), 3);
}

// Registration reads no more than its limit of files it knows nothing of:
// a file beyond is read at its first use, before its first value, once.
TEST_F(TbPruefung, FilesBeyondTheRegistrationsLimitAreReadAtTheirFirstUse) {
  TbPruefungLesegrenzeSetzen(0);
  EXPECT_EQ(Registrieren(), 0u) << "nothing read";
  EXPECT_TRUE((TbDateiZustandLesen(Kqk, 0, 0) == TbDateiZustand::Wartet));
  EXPECT_TRUE((TbDateiZustandLesen(Krk, 0, 0) == TbDateiZustand::Wartet));
  // Threads meeting the file at once: one reads it, every one then gets
  // its value, a probe that comes while the verdict is being kept too. In
  // every other round a manager's check of the file comes among them.
  const std::string bytes = test::DateiInhalt(tb / "kqk.nbw");
  MD5Digest digest;
  ASSERT_EQ(MD5Datei((tb / "kqk.nbw").string(), digest), 0);
  for (int runde = 0; runde < 25; ++runde) {
    if (runde > 0) {
      TbPruefsummenVergessen();
      fs::remove(ordner / "summen.txt");
      Registrieren();
      ASSERT_TRUE((TbDateiZustandLesen(Kqk, 0, 0) == TbDateiZustand::Wartet));
    }
    std::atomic<int> falsch{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
      threads.emplace_back([&, t] {
        for (size_t i = size_t(t); i < bytes.size(); i += 4001) {
          const TbValue soll = TbWertAusEintrag(int8_t(bytes[i]));
          if (soll != TbKeinWert && TbProbeTable(Kqk, 0, i) != soll) ++falsch;
        }
      });
    if (runde % 2 == 1)
      threads.emplace_back([&] {
        const std::string name = (tb / "kqk.nbw").string();
        const int fd = ::open(name.c_str(), O_RDONLY);
        if (TbBefundUebernehmen(Kqk, 0, 0, name, fd, digest) != TbBefund::Intakt) ++falsch;
        ::close(fd);
      });
    for (std::thread& t : threads) t.join();
    ASSERT_EQ(falsch.load(), 0) << "round " << runde;
  }
  EXPECT_EQ(Sondieren(Kqk, 0, tb / "kqk.nbw"), Alle);
  EXPECT_FALSE((TbDateiZustandLesen(Kqk, 0, 0) == TbDateiZustand::Wartet));
  EXPECT_EQ(Sondieren(Krk, 0, tb / "krk.nbw"), Keine);
  EXPECT_EQ(DLL_TBError(), 1u);
  EXPECT_EQ(TbDateiAbgewiesen(Krk, 0, 0), (tb / "krk.nbw").string());
  // Kept: the next start knows both without reading them.
  TbPruefsummenVergessen();
  EXPECT_EQ(Registrieren(), 1u);
  EXPECT_FALSE((TbDateiZustandLesen(Kqk, 0, 0) == TbDateiZustand::Wartet));
  EXPECT_EQ(Sondieren(Kqk, 0, tb / "kqk.nbw"), Alle);
  EXPECT_EQ(Sondieren(Krk, 0, tb / "krk.nbw"), Keine);
}

// ---- one record per table file: every place a verdict changes

// Writes the bytes into the file itself, as cp, rsync --inplace or dd
// conv=notrunc do, the file open or not; with `zurueck` its times are put
// back as they were, so only the change time tells.
void ImOrtSchreiben(const fs::path& p, const std::string& inhalt, bool zurueck) {
  struct stat vorher;
  ASSERT_EQ(::stat(p.c_str(), &vorher), 0);
  std::FILE* f = std::fopen(p.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  ASSERT_EQ(std::fwrite(inhalt.data(), 1, inhalt.size(), f), inhalt.size());
  std::fclose(f);
  if (!zurueck) return;
  const struct timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, p.c_str(), zeiten, 0), 0);
}

// The probes of a side whose value is another than the true table's: a
// probe gives the right value or none, never a wrong one.
size_t FalscheWerte(int32_t working, int32_t seite, const std::string& wahr) {
  TbFehlerBuch buch;
  const TbFehlerErfassung erfassung(buch);
  size_t falsch = 0;
  for (size_t i = 0; i < wahr.size(); i += 7) {
    const TbValue v = TbProbeTable(working, seite, i);
    falsch += v != TbKeinWert && v != TbWertAusEintrag(int8_t(wahr[i]));
  }
  return falsch;
}

// Metadata changes (a mode, a link, an access time, a mode set and set
// back) move the change time alone: a sound table is read again and keeps
// giving its values, whether the cache opens it anew or reads it open.
TEST_F(TbPruefung, MetadataChangesLeaveASoundTableGivingValues) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::pair<const char*, std::function<void()>> aenderungen[] = {
      {"chmod 640", [&] { fs::permissions(kqk, fs::perms(0640)); }},
      {"hard link", [&] { fs::create_hard_link(kqk, ordner / "sicherung.nbw"); }},
      {"touch -a",
       [&] {
         const struct timespec zeiten[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
         ASSERT_EQ(::utimensat(AT_FDCWD, kqk.c_str(), zeiten, 0), 0);
       }},
      {"mode set and set back",
       [&] {
         fs::permissions(kqk, fs::perms(0600));
         fs::permissions(kqk, fs::perms(0644));
       }},
  };
  for (const bool neuGeoeffnet : {true, false})
    for (const auto& [was, aendern] : aenderungen) {
      SCOPED_TRACE(std::string(was) + (neuGeoeffnet ? ", opened again" : ", read open"));
      fs::remove(ordner / "sicherung.nbw");
      EXPECT_EQ(Registrieren(), 1u);
      ASSERT_NE(TbProbeTable(Kqk, 0, 100), TbKeinWert);  // open, one block cached
      NaechsterTick();
      aendern();
      if (neuGeoeffnet) {
        EXPECT_EQ(DLL_TBCache(2 << 20), 0);
      }
      EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
      EXPECT_EQ(DLL_TBError(), 1u) << meldungen;
      EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), "");
    }
}

// Bytes written into a registered table, open and once probed, are never
// read as values: the identity is compared at every block read, and a
// file whose times were set back is read again before its next value.
TEST_F(TbPruefung, ContentWrittenIntoAnOpenTableIsNeverRead) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  ASSERT_GT(wahr.size(), 3 * size_t(TbBlockBytes));
  std::string zufall(wahr.size(), '\0');
  std::mt19937 z(5);
  for (char& c : zufall) c = char(z());
  // One entry of the last block, a win one move shorter.
  std::string einByte = wahr;
  size_t stelle = wahr.size() - 1;
  while (stelle > 3 * size_t(TbBlockBytes) && (wahr[stelle] <= 0 || wahr[stelle] >= 126)) --stelle;
  ASSERT_GT(stelle, 3 * size_t(TbBlockBytes));
  ++einByte[stelle];
  struct Fall {
    const char* was;
    const std::string& inhalt;
    bool zurueck;
  };
  for (const Fall& f : {Fall{"random bytes copied over it", zufall, false},
                        Fall{"random bytes, times set back", zufall, true},
                        Fall{"one byte, times set back", einByte, true}}) {
    SCOPED_TRACE(f.was);
    test::DateiSchreiben(kqk, wahr);
    Alt(kqk);
    NaechsterTick();
    EXPECT_EQ(Registrieren(), 1u);
    ASSERT_EQ(TbProbeTable(Kqk, 0, 100), TbWertAusEintrag(int8_t(wahr[100])));
    NaechsterTick();
    ImOrtSchreiben(kqk, f.inhalt, f.zurueck);
    EXPECT_EQ(FalscheWerte(Kqk, 0, wahr), 0u);
    EXPECT_EQ(TbProbeTable(Kqk, 0, stelle), TbKeinWert);
    EXPECT_EQ(DLL_TBError(), 2u);
    EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), kqk.string());
    const auto log = test::DateiZeilen(ordner / "log.txt");
    EXPECT_NE(std::find(log.begin(), log.end(), "EGTB-Datei fehlerhaft: " + kqk.string()),
              log.end());
  }
}

// What a file gave while it was damaged is not given after a check found
// the file in its place intact; and a manager's faulty verdict is counted
// and named as any refusal.
TEST_F(TbPruefung, AVerdictChangeDropsWhatWasReadOfTheFile) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  MD5Digest digest;
  ASSERT_EQ(MD5Datei(kqk.string(), digest), 0);
  const auto urteil = [&](const MD5Digest& soll) {
    const int fd = ::open(kqk.c_str(), O_RDONLY);
    const TbBefund b = TbBefundUebernehmen(Kqk, 0, 0, kqk.string(), fd, soll);
    ::close(fd);
    return b;
  };
  EXPECT_EQ(Registrieren(), 1u);
  ASSERT_NE(TbProbeTable(Kqk, 0, 100), TbKeinWert);
  NaechsterTick();
  std::string schaden = wahr;
  for (size_t i = 0; i < schaden.size(); i += 3) schaden[i] = char(schaden[i] ^ 0x11);
  ImOrtSchreiben(kqk, schaden, true);
  EXPECT_EQ(FalscheWerte(Kqk, 0, wahr), 0u);
  EXPECT_EQ(urteil(digest), TbBefund::Fehlerhaft);
  // An intact copy renamed in, checked intact: its values, nothing older.
  test::DateiSchreiben(ordner / "kopie", wahr);
  fs::rename(ordner / "kopie", kqk);
  EXPECT_EQ(urteil(digest), TbBefund::Intakt);
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), "");

  // The manager finds the registered file faulty: counted, listed, no
  // value; found intact again, it gives values.
  const uint32_t vorher = DLL_TBError();
  MD5Digest anderer = digest;
  anderer[0] ^= 1;
  EXPECT_EQ(urteil(anderer), TbBefund::Fehlerhaft);
  EXPECT_EQ(DLL_TBError(), vorher + 1);
  EXPECT_EQ(DLL_TBAbgewiesen(0), 2);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), kqk.string());
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Keine);
  EXPECT_EQ(urteil(digest), TbBefund::Intakt);
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
  EXPECT_EQ(DLL_TBAbgewiesen(0), 1);
}

// A file refused before it was registered (its size, its entry count) or
// at its open, mended and found intact by the manager, gives its values
// at once.
TEST_F(TbPruefung, ARefusedFileFoundIntactGivesValues) {
  const std::string krkWahr = test::DateiInhalt(fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw");
  const std::string kqkWahr = test::DateiInhalt(tb / "kqk.nbw");
  struct Fall {
    const char* was;
    int32_t working;
    fs::path datei;
    std::string kaputt, heil, wahr;
  };
  const Fall faelle[] = {
      {"a plain file of the wrong size", Krk, tb / "krk.nbw", krkWahr.substr(1), krkWahr, krkWahr},
      {"a compressed file of another table's entries", Kqk, tb / "kqk.nbw.emd",
       Komprimiert(krkWahr), Komprimiert(kqkWahr), kqkWahr},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    fs::remove(tb / "kqk.nbw");
    fs::remove(tb / "kqk.nbw.emd");
    test::DateiSchreiben(tb / "kqk.nbw", kqkWahr);
    if (f.working == Kqk) fs::remove(tb / "kqk.nbw");
    test::DateiSchreiben(f.datei, f.kaputt);
    Registrieren();
    EXPECT_EQ(TbDateiAbgewiesen(f.working, 0, 0), f.datei.string());
    EXPECT_EQ(TbRegistered(f.working, 0, 0), 0);
    test::DateiSchreiben(f.datei, f.heil);
    MD5Digest soll;
    ASSERT_TRUE(
        MD5Datei(
            (fs::path(GALDRIK_TB_DTM_DIR) / (f.working == Krk ? "krk.nbw" : "kqk.nbw")).string(),
            soll) == 0);
    const int fd = ::open(f.datei.c_str(), O_RDONLY);
    EXPECT_EQ(TbBefundUebernehmen(f.working, 0, 0, f.datei.string(), fd, soll), TbBefund::Intakt);
    ::close(fd);
    EXPECT_EQ(FalscheWerte(f.working, 0, f.wahr), 0u);
    EXPECT_NE(TbProbeTable(f.working, 0, 100), TbKeinWert);
    EXPECT_EQ(TbDateiAbgewiesen(f.working, 0, 0), "");
  }
}

// A block that fails its CRC refuses its file, counted and named like any
// refusal; the settings' OK then registers the mended file.
TEST_F(TbPruefung, ABlockFailingItsCrcRefusesTheFile) {
  Konfiguration().md5Pfad = (ordner / "keine.md5").string();
  const fs::path emd = tb / "kqk.nbw.emd";
  const std::string wahr = test::DateiInhalt(tb / "kqk.nbw");
  fs::remove(tb / "kqk.nbw");
  const std::string heil = Komprimiert(wahr);
  test::DateiSchreiben(emd, heil);
  std::string kaputt = heil;
  {
    const int fd = ::open(emd.c_str(), O_RDONLY);
    DatacompFehler grund;
    const auto info = DatacompReadIndex(fd, grund);
    ::close(fd);
    ASSERT_TRUE(info && info->blockCount > 3);
    kaputt[info->Offset(2) + 5] ^= 0x40;  // in the third block
  }
  test::DateiSchreiben(emd, kaputt);
  EXPECT_EQ(Registrieren(), 0u) << "no list: nothing compared";
  EXPECT_EQ(FalscheWerte(Kqk, 0, wahr), 0u);
  EXPECT_EQ(TbProbeTable(Kqk, 0, 2 * TbBlockBytes + 5), TbKeinWert);
  EXPECT_EQ(DLL_TBError(), 1u);
  EXPECT_EQ(DLL_TBAbgewiesen(0), 1);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), emd.string());
  EXPECT_EQ(TBTabellenSeiten("kqk", 0), 3) << "both sides keep their files";
  EXPECT_NE(meldungen.find(emd.string() + ": a block fails its CRC check"), std::string::npos);
  test::DateiSchreiben(emd, heil);
  EXPECT_EQ(Registrieren(), 0u);
  test::DateiSchreiben(ordner / "kqk.wahr", wahr);
  EXPECT_EQ(Sondieren(Kqk, 0, ordner / "kqk.wahr"), Alle);
}

// A file found faulty at its first use gives way at once to the sound copy
// of a later folder, as at registration.
TEST_F(TbPruefung, AFileFaultyAtItsFirstUseGivesWayToALaterFolder) {
  TbPruefungLesegrenzeSetzen(0);
  const fs::path b = MitZweitemOrdner();
  EXPECT_EQ(DLL_TBError(), 0u) << "nothing read yet";
  EXPECT_EQ(Sondieren(Krk, 0, b / "krk.nbw"), Alle);
  EXPECT_EQ(DLL_TBError(), 1u);
  EXPECT_EQ(TbDateiAbgewiesen(Krk, 0, 0), (tb / "krk.nbw").string());
  char name[TbNameBufferSize];
  TbFileName(Krk, 1, 0, name);
  EXPECT_EQ(std::string(name), (b / "krk.nbw").string());
}

// Threads probing a table whose mode keeps changing, from a cache of two
// blocks, so nearly every probe reads a block and compares the identity:
// one thread checks the file again while the others wait for it or read
// on, a manager's check comes among them, and no probe gives a wrong value.
TEST_F(TbPruefung, ThreadsProbeWhileTheFileIsCheckedAgain) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  MD5Digest digest;
  ASSERT_EQ(MD5Datei(kqk.string(), digest), 0);
  EXPECT_EQ(Registrieren(), 1u);
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  std::atomic<bool> fertig{false};
  std::atomic<int> falsch{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      while (!fertig.load())
        for (size_t i = size_t(t) * 1000; i < wahr.size(); i += 4093) {
          const TbValue v = TbProbeTable(Kqk, 0, i);
          if (v != TbKeinWert && v != TbWertAusEintrag(int8_t(wahr[i]))) ++falsch;
        }
    });
  for (int runde = 0; runde < 12; ++runde) {
    NaechsterTick();
    fs::permissions(kqk, fs::perms(runde % 2 ? 0644 : 0640));
    if (runde % 4 == 3) {
      const int fd = ::open(kqk.c_str(), O_RDONLY);
      EXPECT_EQ(TbBefundUebernehmen(Kqk, 0, 0, kqk.string(), fd, digest), TbBefund::Intakt);
      ::close(fd);
    }
  }
  fertig = true;
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(falsch.load(), 0);
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
  EXPECT_EQ(DLL_TBError(), 1u) << meldungen;
}

// ---- a changed file is checked again, and probes wait for the check

// Any change of a registered file's identity has it checked again as at
// registration before its next value: a sound table keeps giving its
// values, from the file now in its place; a file the list has no digest
// for gives the new file's values from the first block read that meets the
// change on, none from the blocks cached of the old.
TEST_F(TbPruefung, AFileWhoseIdentityMovedIsCheckedAgainNotRefused) {
  const std::string kqkB = test::DateiInhalt(tb / "kqk.nbb");
  // Another table of the same size: every loss one move longer.
  std::string anders = kqkB;
  for (char& c : anders)
    if (c < 0 && c > -120) --c;
  test::DateiSchreiben(ordner / "anders.nbb", anders);
  const auto setzen = [&](const fs::path& p, const std::string& inhalt, bool umbenennen) {
    if (!umbenennen) return ImOrtSchreiben(p, inhalt, false);
    test::DateiSchreiben(ordner / "kopie", inhalt);
    fs::rename(ordner / "kopie", p);
  };
  struct Fall {
    const char* was;
    int32_t seite;       // kqk.nbw has a digest in the list, kqk.nbb none
    bool umbenennen;     // a copy renamed over it, else written into it
    bool andererInhalt;  // kqk.nbb only: another table's bytes
  };
  const Fall faelle[] = {
      {"touch", 0, false, false},
      {"the same bytes copied over it", 0, false, false},
      {"a sound copy renamed over it", 0, true, false},
      {"touch, no digest", 1, false, false},
      {"a copy renamed over it, no digest", 1, true, false},
      {"another table renamed over it, no digest", 1, true, true},
      {"another table written into it, no digest", 1, false, true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const fs::path datei = tb / (f.seite == 0 ? "kqk.nbw" : "kqk.nbb");
    const std::string wahr = f.seite == 0 ? test::DateiInhalt(tb / "kqk.nbw") : kqkB;
    test::DateiSchreiben(tb / "kqk.nbb", kqkB);
    EXPECT_EQ(Registrieren(), 1u);
    // Two blocks cached at the end of the walk; the next walk begins with
    // a block read, which meets the change.
    ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
    EXPECT_EQ(Sondieren(Kqk, f.seite, datei), Alle);
    NaechsterTick();
    if (std::string(f.was).starts_with("touch")) {
      const struct timespec jetzt[2] = {{0, UTIME_NOW}, {0, UTIME_NOW}};
      ASSERT_EQ(::utimensat(AT_FDCWD, datei.c_str(), jetzt, 0), 0);
    } else {
      setzen(datei, f.andererInhalt ? anders : wahr, f.umbenennen);
    }
    EXPECT_EQ(Sondieren(Kqk, f.seite, f.andererInhalt ? ordner / "anders.nbb" : datei), Alle);
    EXPECT_EQ(DLL_TBError(), 1u) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Kqk, f.seite, 0), "");
  }
}

// The table's bytes with its first win one move shorter, at `stelle`
// (the size when it has none).
std::string EinGewinnKuerzer(const std::string& wahr, size_t& stelle) {
  std::string einByte = wahr;
  stelle = 0;
  while (stelle < wahr.size() && (wahr[stelle] <= 0 || wahr[stelle] >= 126)) ++stelle;
  if (stelle < wahr.size()) ++einByte[stelle];
  return einByte;
}

// A file's identity as the tables see it now.
TbKennung KennungVon(const fs::path& p) {
  struct stat st;
  EXPECT_EQ(::stat(p.c_str(), &st), 0);
  return TbKennungVon(st);
}

// On a file system that stamps whole seconds, a write in the second of a
// file's check leaves every time as it was: a verdict read then gives
// values only once that second lies behind and the file was read once
// more, and a probe waits for that. The file system is played by cutting
// every time stamp to whole seconds.
TEST_F(TbPruefung, AFileWrittenInTheStampOfItsCheckIsReadAgainFirst) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  size_t stelle = 0;
  const std::string einByte = EinGewinnKuerzer(wahr, stelle);
  ASSERT_LT(stelle, wahr.size());
  TbZeitrasterSetzen(1'000'000'000);
  const auto kennung = [&] { return KennungVon(kqk); };
  for (const bool geschrieben : {true, false}) {
    SCOPED_TRACE(geschrieben ? "written in the same second" : "left alone");
    // Early in a second, so that the check and the write share it.
    bool gleicheSekunde = false;
    for (int versuch = 0; versuch < 5 && !gleicheSekunde; ++versuch) {
      const auto seit =
          std::chrono::system_clock::now().time_since_epoch() % std::chrono::seconds(1);
      std::this_thread::sleep_for(std::chrono::seconds(1) - seit + std::chrono::milliseconds(20));
      test::DateiSchreiben(kqk, wahr);
      TbPruefsummenVergessen();
      fs::remove(ordner / "summen.txt");
      const TbKennung geprueft = kennung();
      // The random krk.nbw is refused once it rests 2 s, so maybe not yet.
      EXPECT_LE(Registrieren(), 1u);
      if (geschrieben) ImOrtSchreiben(kqk, einByte, false);
      gleicheSekunde = kennung() == geprueft;
    }
    ASSERT_TRUE(gleicheSekunde);
    const uint32_t vorher = DLL_TBError();
    const auto anfang = std::chrono::steady_clock::now();
    if (geschrieben) {
      EXPECT_EQ(FalscheWerte(Kqk, 0, wahr), 0u);
      EXPECT_EQ(TbProbeTable(Kqk, 0, stelle), TbKeinWert);
      EXPECT_EQ(DLL_TBError(), vorher + 1);
      EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), kqk.string());
    } else {
      EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
      EXPECT_EQ(DLL_TBError(), vorher);
    }
    EXPECT_GT(std::chrono::steady_clock::now() - anfang, std::chrono::milliseconds(500))
        << "the probe waited for the second to pass";
  }
}

// Threads probing a sound table from a cache of two blocks, so nearly
// every probe reads a block, while its mode is set and set back and hard
// links to it come and go: not one probe fails, none gives a wrong value.
TEST_F(TbPruefung, NoProbeFailsWhileMetadataChanges) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  EXPECT_EQ(Registrieren(), 1u);
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  std::atomic<bool> fertig{false};
  std::atomic<uint64_t> falsch{0}, fehlgeschlagen{0}, proben{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&, t] {
      TbFehlerBuch buch;
      const TbFehlerErfassung erfassung(buch);
      while (!fertig.load())
        for (size_t i = size_t(t) * 1013; i < wahr.size(); i += 811, ++proben) {
          const TbValue v = TbProbeTable(Kqk, 0, i);
          if (v != TbKeinWert && v != TbWertAusEintrag(int8_t(wahr[i]))) ++falsch;
        }
      fehlgeschlagen += buch.anzahl.load();
    });
  // About three thousand changes a second, for a second and a half and
  // until a thousand probes were made (a sanitizer's build probes slowly):
  // ten times what a user's tools make.
  const auto anfang = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() - anfang < std::chrono::milliseconds(1500) ||
         (proben.load() <= 1000u &&
          std::chrono::steady_clock::now() - anfang < std::chrono::seconds(30))) {
    fs::permissions(kqk, fs::perms(0600));
    fs::permissions(kqk, fs::perms(0644));
    fs::create_hard_link(kqk, ordner / "verweis.nbw");
    fs::remove(ordner / "verweis.nbw");
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  fertig = true;
  for (std::thread& t : threads) t.join();
  EXPECT_GT(proben.load(), 1000u);
  EXPECT_EQ(fehlgeschlagen.load(), 0u);
  EXPECT_EQ(falsch.load(), 0u);
  EXPECT_EQ(DLL_TBError(), 1u) << meldungen;
}

// The positions of a table probed as the engine probes them: through the
// material trie. White king, rook and Black king, White to move.
std::vector<Stellung> KrkStellungen(size_t anzahl) {
  std::vector<Stellung> st;
  std::mt19937 z(11);
  while (st.size() < anzahl) {
    const int wk = int(z() % 64), tr = int(z() % 64), sk = int(z() % 64);
    if (wk == tr || wk == sk || tr == sk) continue;
    std::array<char, 64> felder{};
    felder[size_t(wk)] = 'K';
    felder[size_t(tr)] = 'R';
    felder[size_t(sk)] = 'k';
    const std::string brett = test::Aufstellung(felder);
    // Kings side by side, or Black in check with White to move, is no
    // position.
    if (std::abs(wk / 8 - sk / 8) <= 1 && std::abs(wk % 8 - sk % 8) <= 1) continue;
    if (test::ImSchach(test::Brett(brett + " b - -"))) continue;
    st.push_back(test::Brett(brett + " w - -"));
  }
  return st;
}

// A refused file in the first folder gives way to the sound copy of the
// second while four threads probe the same positions: every thread waits
// for the one that puts it in place, none fails; and a refused file mended
// on disk and found intact by the manager while threads probe counts no
// refusal more.
TEST_F(TbPruefung, ThreadsWaitWhileARefusedFileGivesWay) {
  TbPruefungLesegrenzeSetzen(0);
  MitZweitemOrdner();
  // The positions with an entry, and their values from the sound copy.
  std::vector<Stellung> stellungen;
  std::vector<TbValue> wahr;
  for (const Stellung& s : KrkStellungen(3000))
    if (const TbValue v = TBProbe(s, 0); v != TbKeinWert && wahr.size() < 2000) {
      stellungen.push_back(s);
      wahr.push_back(v);
    }
  ASSERT_EQ(wahr.size(), 2000u);
  const auto alleProben = [&] {
    std::atomic<uint64_t> falsch{0}, fehlgeschlagen{0};
    std::atomic<int> bereit{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&] {
        TbFehlerBuch buch;
        const TbFehlerErfassung erfassung(buch);
        ++bereit;
        while (bereit.load() < 8) std::this_thread::yield();
        for (size_t i = 0; i < stellungen.size(); ++i)
          falsch += TBProbe(stellungen[i], 0) != wahr[i];
        fehlgeschlagen += buch.anzahl.load();
      });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(fehlgeschlagen.load(), 0u);
    EXPECT_EQ(falsch.load(), 0u);
  };
  for (int runde = 0; runde < 25; ++runde) {
    SCOPED_TRACE(runde);
    // As at a first start: nothing kept, nothing read at registration.
    TbPruefsummenVergessen();
    fs::remove(ordner / "summen.txt");
    MitZweitemOrdner();
    ASSERT_EQ(TbDateiZustandLesen(Krk, 0, 0), TbDateiZustand::Wartet);
    alleProben();
    EXPECT_EQ(DLL_TBError(), 1u);
  }
  // One folder, its refused krk.nbw mended on disk: the manager's check
  // finds it intact while a thread probes.
  const std::string zufall = test::DateiInhalt(tb / "krk.nbw");
  const std::string sound = test::DateiInhalt(ordner / "b" / "krk.nbw");
  MD5Digest soll;
  ASSERT_EQ(MD5Datei((ordner / "b" / "krk.nbw").string(), soll), 0);
  TbPruefungLesegrenzeSetzen(uint64_t(1) << 30);
  for (int runde = 0; runde < 10; ++runde) {
    SCOPED_TRACE(runde);
    test::DateiSchreiben(tb / "krk.nbw", zufall);
    EXPECT_EQ(Registrieren(), 1u);
    EXPECT_EQ(TBProbe(stellungen[0], 0), TbKeinWert);
    ImOrtSchreiben(tb / "krk.nbw", sound, false);
    std::atomic<bool> probenLaufen{true};
    std::thread probe([&] {
      TbFehlerBuch buch;
      const TbFehlerErfassung erfassung(buch);
      while (probenLaufen.load())
        for (const Stellung& s : stellungen) TBProbe(s, 0);
    });
    const int fd = ::open((tb / "krk.nbw").c_str(), O_RDONLY);
    EXPECT_EQ(TbBefundUebernehmen(Krk, 0, 0, (tb / "krk.nbw").string(), fd, soll),
              TbBefund::Intakt);
    ::close(fd);
    probenLaufen = false;
    probe.join();
    EXPECT_EQ(DLL_TBError(), 1u) << "counted once, at registration";
    alleProben();
  }
}

// Out of descriptors, a table is neither refused at registration nor at its
// first use: it waits for its check, and gives values once descriptors are
// to be had again. In a process of its own, whose descriptors it takes.
TEST_F(TbPruefung, OutOfDescriptorsATableWaitsForItsCheck) {
  TbPruefungLesegrenzeSetzen(0);
  const std::string wahr = test::DateiInhalt(tb / "kqk.nbw");
  const pid_t kind = ::fork();
  if (kind == 0) {
    struct rlimit grenze {};
    ::getrlimit(RLIMIT_NOFILE, &grenze);
    grenze.rlim_cur = std::min<rlim_t>(grenze.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &grenze);
    std::vector<int> belegt;
    const auto allesBelegen = [&] {
      for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) belegt.push_back(fd);
    };
    const auto freigeben = [&] {
      for (int fd : belegt) ::close(fd);
      belegt.clear();
    };
    int antwort = 0;
    // A first use while every descriptor is taken.
    const bool registriert = DLL_TBInit(tb.string().c_str(), 0) == 3 && DLL_TBCache(1 << 20) == 0;
    allesBelegen();
    const TbValue ohne = TbProbeTable(Kqk, 0, 100);
    freigeben();
    if (!registriert) antwort |= 1;
    if (ohne != TbKeinWert || DLL_TBError() != 0 || !TbDateiAbgewiesen(Kqk, 0, 0).empty())
      antwort |= 2;
    if (TbProbeTable(Kqk, 0, 100) != TbWertAusEintrag(int8_t(wahr[100]))) antwort |= 4;
    // A registration while every descriptor is taken.
    allesBelegen();
    const int32_t maenner = DLL_TBInit(tb.string().c_str(), 0);
    freigeben();
    if (maenner != 3 || DLL_TBError() != 0 || !TbDateiAbgewiesen(Kqk, 0, 0).empty()) antwort |= 8;
    if (TbProbeTable(Kqk, 0, 100) != TbWertAusEintrag(int8_t(wahr[100]))) antwort |= 16;
    ::_exit(antwort);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "bits: 1 registration, 2 refused at its first use, 4 no "
                                       "value after, 8 refused at registration, 16 no value after";
}

// Registration reads the files the list names while its budget lasts: one
// too large for what is left does not keep a smaller one after it unread.
TEST_F(TbPruefung, TheBudgetIsFilledWithTheFilesThatFit) {
  ASSERT_LT(fs::file_size(tb / "kqk.nbw"), fs::file_size(tb / "krk.nbw"));
  TbPruefungLesegrenzeSetzen(fs::file_size(tb / "kqk.nbw"));
  EXPECT_EQ(Registrieren(), 0u) << "krk.nbw, registered first, is not read";
  EXPECT_EQ(TbDateiZustandLesen(Krk, 0, 0), TbDateiZustand::Wartet);
  EXPECT_EQ(TbDateiZustandLesen(Kqk, 0, 0), TbDateiZustand::Gut);
}

// Why a table gives no value is told from the record, whatever refused the
// file of the other side: with kqk.nbb missing, the table stands refused
// and only its White-to-move side has a file.
TEST_F(TbPruefung, TheSideOfARefusedTableIsToldFromTheRecord) {
  fs::remove(tb / "kqk.nbb");
  const std::string wahr = test::DateiInhalt(tb / "kqk.nbw");
  std::string falsch = wahr;
  falsch[10] ^= 1;
  const std::pair<const char*, std::string> faelle[] = {
      {"cut short", wahr.substr(1)},
      {"its digest differs", falsch},
  };
  for (const auto& [was, inhalt] : faelle) {
    SCOPED_TRACE(was);
    test::DateiSchreiben(tb / "kqk.nbw", inhalt);
    Registrieren();
    EXPECT_EQ(TBTabellenZustand("kqk", 0), TbZustandAbgewiesen);
    EXPECT_EQ(TBTabellenSeiten("kqk", 0), 1);
  }
}

// ---- a table file in motion is waited for, never judged

// Waits until early in a second of the clock file times are stamped by.
void SekundenAnfang() {
  const auto seit = std::chrono::system_clock::now().time_since_epoch() % std::chrono::seconds(1);
  std::this_thread::sleep_for(std::chrono::seconds(1) - seit + std::chrono::milliseconds(20));
}

// Probes a side from several threads until told to stop: how many gave a
// value the true table does not hold, and how many failed.
class Sonden {
 public:
  Sonden(int32_t working, int32_t seite, const std::string& wahr, int threads = 4) {
    for (int t = 0; t < threads; ++t)
      threads_.emplace_back([this, working, seite, &wahr, t] {
        TbFehlerBuch buch;
        const TbFehlerErfassung erfassung(buch);
        while (!fertig_.load())
          for (size_t i = size_t(t) * 577; i < wahr.size() && !fertig_.load(); i += 1021) {
            const TbValue v = TbProbeTable(working, seite, i);
            falsch += v != TbKeinWert && v != TbWertAusEintrag(int8_t(wahr[i]));
            ++proben;
          }
        fehlgeschlagen += buch.anzahl.load();
      });
  }
  ~Sonden() { Ende(); }
  void Ende() {
    fertig_ = true;
    for (std::thread& t : threads_)
      if (t.joinable()) t.join();
  }
  std::atomic<uint64_t> falsch{0}, fehlgeschlagen{0}, proben{0};

 private:
  std::atomic<bool> fertig_{false};
  std::vector<std::thread> threads_;
};

// Writes a file as a copy does, in pieces with pauses between them, so
// that probes meet it half written: into the file cut to nothing (cp), as
// a new file after the old one was removed (rm, then cp: git checkout,
// unzip), or as a new file whose times are then set to the old ones (tar
// -x).
enum class Kopie { Ueberschreiben, EntfernenUndKopieren, Auspacken };
void LangsamKopieren(const fs::path& ziel, const std::string& inhalt, Kopie art) {
  struct stat vorher;
  ASSERT_EQ(::stat(ziel.c_str(), &vorher), 0);
  if (art != Kopie::Ueberschreiben) {
    ASSERT_EQ(::unlink(ziel.c_str()), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
  }
  const int fd = ::open(ziel.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  for (size_t ab = 0; ab < inhalt.size(); ab += 4096) {
    const size_t n = std::min<size_t>(4096, inhalt.size() - ab);
    ASSERT_EQ(::write(fd, inhalt.data() + ab, n), ssize_t(n));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ::close(fd);
  if (art == Kopie::Auspacken) {
    const struct timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, ziel.c_str(), zeiten, 0), 0);
  }
}

// The same bytes copied over a table while threads probe it, in each way
// a copy is made: the check meets it half written, cut short or missing,
// and waits for it instead of refusing it; no probe fails, none gives a
// wrong value, and nothing is counted.
TEST_F(TbPruefung, ASoundTableCopiedOverWhileInUseIsWaitedFor) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  // The random krk.nbw is refused once it rests (on whole-second stamps
  // 2 s after it was written, so maybe not yet).
  EXPECT_LE(Registrieren(), 1u);
  const uint32_t vorher = DLL_TBError();
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  const std::pair<const char*, Kopie> arten[] = {
      {"cp", Kopie::Ueberschreiben},
      {"rm, then cp", Kopie::EntfernenUndKopieren},
      {"tar -x", Kopie::Auspacken},
  };
  for (const auto& [was, art] : arten) {
    SCOPED_TRACE(was);
    Sonden sonden(Kqk, 0, wahr);
    for (int runde = 0; runde < 4; ++runde) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      LangsamKopieren(kqk, wahr, art);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sonden.Ende();
    EXPECT_GT(sonden.proben.load(), 0u);
    EXPECT_EQ(sonden.falsch.load(), 0u);
    EXPECT_EQ(sonden.fehlgeschlagen.load(), 0u);
    EXPECT_EQ(DLL_TBError(), vorher) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), "");
    EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
  }
}

// Writes a table over itself as cp and `cat >` do: the file cut to
// nothing in place (the kernel shows its new size a moment before its new
// change time), then written in cp's 128 KB pieces; paused halfway for
// `pause` where one is given, as a copy stopped or held back by its disk
// is; the times restored afterwards where `zeitenZurueck` (cp -p).
void ImOrtKopieren(const fs::path& ziel, const std::string& inhalt,
                   std::chrono::milliseconds pause = {}, bool zeitenZurueck = false) {
  struct stat vorher;
  ASSERT_EQ(::stat(ziel.c_str(), &vorher), 0);
  const int fd = ::open(ziel.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0);
  constexpr size_t Stueck = 128 * 1024;
  for (size_t ab = 0; ab < inhalt.size(); ab += Stueck) {
    if (pause.count() > 0 && ab < inhalt.size() / 2 && ab + Stueck >= inhalt.size() / 2)
      std::this_thread::sleep_for(pause);
    const size_t n = std::min(Stueck, inhalt.size() - ab);
    ASSERT_EQ(::write(fd, inhalt.data() + ab, n), ssize_t(n));
  }
  ::close(fd);
  if (zeitenZurueck) {
    const struct timespec zeiten[2] = {vorher.st_atim, vorher.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, ziel.c_str(), zeiten, 0), 0);
  }
}

// A sound table copied over itself while threads probe it, at rest
// between the copies as a user's copies are: however the copy is made, and
// whether it pauses for a second and a half or not, the record sees the
// file move and waits for it, and never refuses it. No probe fails, none
// gives a wrong value, nothing is counted.
TEST_F(TbPruefung, ACopyUnderWayIsNeverRefused) {
  constexpr int32_t Kqkr = 19;
  const fs::path kqkr = tb / "kqkr.nbw";
  fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "kqkr.nbw", kqkr);
  Alt(kqkr);
  const std::string wahr = test::DateiInhalt(kqkr);
  struct Fall {
    const char* was;
    int kopien;
    std::chrono::milliseconds pause;
    bool zeitenZurueck;
  };
  const Fall faelle[] = {
      {"cp, again and again", 8, {}, false},
      {"cp -p, again and again", 8, {}, true},
      {"cp paused halfway for 1.5 s", 1, std::chrono::milliseconds(1500), false},
  };
  ASSERT_EQ(DLL_TBInit(tb.string().c_str(), 0), 4);
  const uint32_t vorher = DLL_TBError();
  // Two blocks cached: the probes read the file, and look at it, all the
  // time.
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    Sonden sonden(Kqkr, 0, wahr);
    for (int kopie = 0; kopie < f.kopien; ++kopie) {
      // At rest before each copy, longer than a refusal's short rest.
      std::this_thread::sleep_for(std::chrono::milliseconds(350));
      ImOrtKopieren(kqkr, wahr, f.pause, f.zeitenZurueck);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    sonden.Ende();
    EXPECT_GT(sonden.proben.load(), 0u);
    EXPECT_EQ(sonden.falsch.load(), 0u);
    EXPECT_EQ(sonden.fehlgeschlagen.load(), 0u);
    EXPECT_EQ(DLL_TBError(), vorher) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Kqkr, 0, 0), "");
  }
  EXPECT_EQ(FalscheWerte(Kqkr, 0, wahr), 0u);
}

// A probe's wait ends at its deadline, or within a moment of its caller's
// stop, whatever the file it waits for does meanwhile: a copy whose writes
// come 40 ms apart (a download, a slow share), a damaged table whose mode
// a tool keeps setting, a table touched again and again on a file system
// that stamps whole seconds. Its checks of the file never sleep past
// either. Nothing is refused.
TEST_F(TbPruefung, EveryWaitEndsAtItsDeadlineOrStopBesideACopyUnderWay) {
  constexpr int32_t Kqkr = 19;
  const fs::path kqkr = tb / "kqkr.nbw";
  const std::string wahr = test::DateiInhalt(fs::path(GALDRIK_TB_DTM_DIR) / "kqkr.nbw");
  enum class Treiben { LangsameKopie, SturmAufKaputte, BeruehrtGrob };
  struct Fall {
    const char* was;
    Treiben treiben;
    bool stoppen;  // else the deadline, shortened
  };
  const Fall faelle[] = {
      {"writes 40 ms apart, stopped", Treiben::LangsameKopie, true},
      {"writes 40 ms apart, the deadline", Treiben::LangsameKopie, false},
      {"a damaged table under a mode storm, stopped", Treiben::SturmAufKaputte, true},
      {"a damaged table under a mode storm, the deadline", Treiben::SturmAufKaputte, false},
      {"touched on whole-second stamps, stopped", Treiben::BeruehrtGrob, true},
      {"touched on whole-second stamps, the deadline", Treiben::BeruehrtGrob, false},
  };
  constexpr auto Frist = std::chrono::milliseconds(400);
  constexpr auto Spielraum = std::chrono::milliseconds(150);
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    fs::remove(kqkr);
    test::DateiSchreiben(kqkr, wahr);
    Alt(kqkr);
    TbZeitrasterSetzen(0);
    ASSERT_EQ(DLL_TBInit(tb.string().c_str(), 0), 4);
    const uint32_t vorher = DLL_TBError();
    if (f.treiben == Treiben::SturmAufKaputte) {
      // Found faulty now, before its refusal's rest.
      fs::resize_file(kqkr, wahr.size() - 1);
    }
    if (f.treiben == Treiben::BeruehrtGrob) TbZeitrasterSetzen(1'000'000'000);
    std::atomic<bool> treiben{true};
    std::thread treiber([&] {
      int fd = -1;
      size_t ab = 0;
      for (int i = 0; treiben.load(); ++i) {
        switch (f.treiben) {
          case Treiben::LangsameKopie:
            if (fd < 0 || ab >= wahr.size()) {
              if (fd >= 0) ::close(fd);
              fd = ::open(kqkr.c_str(), O_WRONLY | O_TRUNC);
              ab = 0;
            }
            if (fd >= 0 && ::write(fd, wahr.data() + ab, 4096) > 0) ab += 4096;
            std::this_thread::sleep_for(std::chrono::milliseconds(40));
            break;
          case Treiben::SturmAufKaputte:
            fs::permissions(kqkr, fs::perms(i % 2 ? 0644 : 0640));
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            break;
          case Treiben::BeruehrtGrob:
            fs::last_write_time(kqkr, fs::file_time_type::clock::now());
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            break;
        }
      }
      if (fd >= 0) ::close(fd);
    });
    TbWartenFristSetzen(f.stoppen ? 0 : std::chrono::nanoseconds(Frist).count());
    // Nothing cached: the probe opens the file and meets it moving.
    ASSERT_EQ(DLL_TBCache(1 << 20), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::atomic<bool> stopp{false}, fertig{false};
    std::atomic<int64_t> gestopptUm{0}, fertigUm{0};
    std::atomic<uint64_t> abgelaufen{0}, gestoppt{0};
    const auto anfang = std::chrono::steady_clock::now();
    const auto seit = [&] {
      return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() -
                                                                  anfang)
          .count();
    };
    std::thread probe([&] {
      const TbWartenStopp stoppUeberwachen(stopp);
      TbFehlerBuch buch;
      const TbFehlerErfassung erfassung(buch);
      // Probes until one waits and gives up: most meet the file moving.
      for (int i = 0; i < 200 && !stopp.load() && seit() < 4'000'000'000; ++i)
        if (TbProbeTable(Kqkr, 0, uint64_t(i) * 7919 % wahr.size()) == TbKeinWert &&
            buch.anzahl.load() + buch.gestoppt.load() > 0)
          break;
      fertigUm = seit();
      abgelaufen = buch.abgelaufen.load();
      gestoppt = buch.gestoppt.load();
      fertig = true;
    });
    if (f.stoppen) {
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      gestopptUm = seit();
      stopp = true;
    }
    // A probe that never ends is let go after 20 s, the file at rest from
    // then on, so that the test ends.
    for (int i = 0; i < 2000 && !fertig.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    treiben = false;
    treiber.join();
    probe.join();
    TbWartenFristSetzen(0);
    TbZeitrasterSetzen(0);
    const auto dauer = std::chrono::nanoseconds(fertigUm.load() - gestopptUm.load());
    // The probe that gave up waited, and says why.
    EXPECT_EQ(gestoppt.load(), f.stoppen ? 1u : 0u);
    EXPECT_EQ(abgelaufen.load(), f.stoppen ? 0u : 1u);
    if (f.stoppen)
      EXPECT_LT(dauer, Spielraum);
    else
      EXPECT_LT(dauer, Frist + Spielraum + std::chrono::milliseconds(100));
    EXPECT_EQ(DLL_TBError(), vorher) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Kqkr, 0, 0), "");
  }
}

// A registration beside table files being written (a set being copied
// in) leaves them waiting instead of sleeping for each under the engine's
// lock: it returns within its one short wait, other exports are not held
// meanwhile, and once the copy is done every table gives its values and
// none was refused.
TEST_F(TbPruefung, ARegistrationBesideFilesBeingWrittenHoldsNobody) {
  const fs::path neu = ordner / "neu";
  fs::create_directories(neu);
  std::vector<std::pair<fs::path, std::string>> dateien;
  for (const auto& eintrag : fs::directory_iterator(GALDRIK_TB_DTM_DIR))
    if (eintrag.path().extension() == ".nbw" || eintrag.path().extension() == ".nbb")
      dateien.emplace_back(neu / eintrag.path().filename(), test::DateiInhalt(eintrag.path()));
  ASSERT_GT(dateien.size(), 40u);
  for (const auto& [pfad, inhalt] : dateien) test::DateiSchreiben(pfad, "");
  // Every file grows by 64 KB every 40 ms, as a slow copy of the set.
  std::atomic<bool> fertig{false};
  std::thread kopieren([&] {
    for (size_t ab = 0; !fertig.load(); ab += 65536) {
      bool mehr = false;
      for (const auto& [pfad, inhalt] : dateien)
        if (ab < inhalt.size()) {
          std::ofstream f(pfad, std::ios::binary | std::ios::app);
          f.write(inhalt.data() + ab, std::streamsize(std::min<size_t>(65536, inhalt.size() - ab)));
          mehr = true;
        }
      if (!mehr) fertig = true;
      std::this_thread::sleep_for(std::chrono::milliseconds(40));
    }
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  // Another caller takes the engine's lock meanwhile.
  std::atomic<bool> registriert{false};
  std::atomic<int64_t> laengstesHalten{0};
  std::thread anderer([&] {
    while (!registriert.load()) {
      const auto vorher = std::chrono::steady_clock::now();
      DLL_SuchParam(5, 10, 10);
      const int64_t ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                             std::chrono::steady_clock::now() - vorher)
                             .count();
      laengstesHalten = std::max(laengstesHalten.load(), ns);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  });
  const auto anfang = std::chrono::steady_clock::now();
  DLL_TBInit(neu.string().c_str(), 0);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  registriert = true;
  anderer.join();
  kopieren.join();
  EXPECT_LT(dauer, std::chrono::milliseconds(1500));
  EXPECT_LT(std::chrono::nanoseconds(laengstesHalten.load()), std::chrono::milliseconds(300));
  ASSERT_EQ(DLL_TBCache(4 << 20), 0);
  for (const auto& [id, name] :
       {std::pair{Kqk, "kqk.nbw"}, std::pair{Krk, "krk.nbw"}, std::pair{int32_t(19), "kqkr.nbw"}})
    EXPECT_EQ(FalscheWerte(id, 0, test::DateiInhalt(neu / name)), 0u) << name;
  EXPECT_EQ(DLL_TBError(), 0u) << meldungen;
  EXPECT_EQ(DLL_TBAbgewiesen(0), 0);
}

// A job's thread, which looks at its files only every so many probes,
// looks at every side it probes: one whose probes alternate between the
// two sides of a table, both cached whole, meets the replacement of either
// within about a second, as any other thread does; so does a walk that
// hands its own probe state down to its probes.
TEST_F(TbPruefung, AJobLooksAtEverySideItProbes) {
  const std::string weiss = test::DateiInhalt(tb / "kqk.nbw");
  const std::string schwarz = test::DateiInhalt(tb / "kqk.nbb");
  std::string anders = schwarz;
  for (char& c : anders)
    if (c < 0 && c > -120) --c;
  test::DateiSchreiben(ordner / "anders.nbb", anders);
  // The entries the other file answers otherwise.
  std::vector<size_t> verschieden;
  for (size_t i = 0; i < schwarz.size(); ++i)
    if (TbWertAusEintrag(int8_t(schwarz[i])) != TbWertAusEintrag(int8_t(anders[i])))
      verschieden.push_back(i);
  ASSERT_GT(verschieden.size(), 1000u);
  for (const bool weitergereicht : {false, true}) {
    SCOPED_TRACE(weitergereicht ? "its state handed down" : "the thread's own state");
    if (weitergereicht) {
      // The first file back in place.
      test::DateiSchreiben(ordner / "kopie", schwarz);
      Alt(ordner / "kopie");
      fs::rename(ordner / "kopie", tb / "kqk.nbb");
      NaechsterTick();
    }
    EXPECT_EQ(Registrieren(), 1u);
    EXPECT_EQ(Sondieren(Kqk, 0, tb / "kqk.nbw"), Alle);
    EXPECT_EQ(Sondieren(Kqk, 1, tb / "kqk.nbb"), Alle) << "both sides now cached whole";
    std::atomic<bool> stopp{false}, ersetzt{false};
    std::atomic<uint64_t> alteWerte{0}, neueWerte{0}, falsch{0};
    std::thread job([&] {
      const TbWartenStopp stoppUeberwachen(stopp);
      TbSondenStand sonde;
      const auto probe = [&](int32_t seite, uint64_t index) {
        return weitergereicht ? TbProbeTable(Kqk, seite, index, sonde)
                              : TbProbeTable(Kqk, seite, index);
      };
      for (size_t i = 0; !stopp.load(); ++i) {
        const size_t w = i * 7 % weiss.size();
        const TbValue vw = probe(0, w);
        falsch += vw != TbKeinWert && vw != TbWertAusEintrag(int8_t(weiss[w]));
        const size_t b = verschieden[i % verschieden.size()];
        const TbValue vb = probe(1, b);
        if (!ersetzt.load()) continue;
        alteWerte += vb == TbWertAusEintrag(int8_t(schwarz[b]));
        neueWerte += vb == TbWertAusEintrag(int8_t(anders[b]));
      }
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    fs::copy_file(ordner / "anders.nbb", ordner / "kopie");
    fs::rename(ordner / "kopie", tb / "kqk.nbb");
    // About a second to notice it; from then on only the new file answers.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    ersetzt = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    stopp = true;
    job.join();
    EXPECT_EQ(falsch.load(), 0u);
    EXPECT_EQ(alteWerte.load(), 0u) << "the replaced side was never looked at";
    EXPECT_GT(neueWerte.load(), 0u);
  }
}

// What a check finds of a file in motion judges nothing: the file is
// damaged for a moment (cut short, its block index broken, its name gone,
// bytes of the same size changed) and mended again within its margin, on
// a file system that stamps whole seconds; the probe that met the damage
// waits for the mended file to rest and gives its value, and nothing is
// refused or counted.
TEST_F(TbPruefung, AFindingInMotionIsNoVerdict) {
  const fs::path kqk = tb / "kqk.nbw", emd = tb / "kqk.nbb.emd";
  const std::string wahr = test::DateiInhalt(kqk);
  const std::string wahrB = test::DateiInhalt(tb / "kqk.nbb");
  const std::string emdHeil = Komprimiert(wahrB);
  fs::remove(tb / "kqk.nbb");
  test::DateiSchreiben(emd, emdHeil);
  std::string falsch = wahr;
  for (size_t i = 0; i < falsch.size(); i += 5) falsch[i] = char(falsch[i] ^ 0x21);
  std::string emdKaputt = emdHeil;
  for (size_t i = 0; i < 64 && i < emdKaputt.size(); ++i) emdKaputt[i] = char(0xA5);
  struct Fall {
    const char* was;
    int32_t seite;
    std::function<void()> beschaedigen, heilen;
  };
  const Fall faelle[] = {
      {"cut short", 0, [&] { fs::resize_file(kqk, wahr.size() / 2); },
       [&] { test::DateiSchreiben(kqk, wahr); }},
      {"its block index broken", 1, [&] { ImOrtSchreiben(emd, emdKaputt, false); },
       [&] { ImOrtSchreiben(emd, emdHeil, false); }},
      {"its name gone", 0, [&] { fs::rename(kqk, ordner / "weg.nbw"); },
       [&] { fs::rename(ordner / "weg.nbw", kqk); }},
      {"bytes of its size changed", 0, [&] { ImOrtSchreiben(kqk, falsch, false); },
       [&] { ImOrtSchreiben(kqk, wahr, false); }},
  };
  TbZeitrasterSetzen(1'000'000'000);
  // The random krk.nbw, written a moment ago, is not refused yet.
  Registrieren();
  const uint32_t vorher = DLL_TBError();
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::string& soll = f.seite == 0 ? wahr : wahrB;
    // Every file given values, its identity at rest.
    ASSERT_EQ(FalscheWerte(Kqk, f.seite, soll), 0u);
    ASSERT_NE(TbProbeTable(Kqk, f.seite, 100), TbKeinWert);
    f.beschaedigen();
    // The probe opens the file anew and meets the damage.
    TbCloseAllFiles();
    ASSERT_EQ(DLL_TBCache(1 << 20), 0);
    std::atomic<TbValue> wert{0};
    std::thread probe([&] { wert = TbProbeTable(Kqk, f.seite, 100); });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    f.heilen();
    probe.join();
    EXPECT_EQ(wert.load(), TbWertAusEintrag(int8_t(soll[100])));
    EXPECT_EQ(DLL_TBError(), vorher) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Kqk, f.seite, 0), "");
  }
}

// On a file system that stamps whole seconds, the manager's check of a
// file read while its identity was fresh is no verdict either: bytes of
// the same size written later in that second, which leave every time as it
// was, are never read as values; the file is read at rest and refused.
TEST_F(TbPruefung, TheManagersCheckOfAFreshFileGivesNoValues) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  MD5Digest digest;
  ASSERT_EQ(MD5Datei(kqk.string(), digest), 0);
  size_t stelle = 0;
  const std::string einByte = EinGewinnKuerzer(wahr, stelle);
  ASSERT_LT(stelle, wahr.size());
  TbZeitrasterSetzen(1'000'000'000);
  const auto kennung = [&] { return KennungVon(kqk); };
  bool gleicheSekunde = false;
  for (int versuch = 0; versuch < 5 && !gleicheSekunde; ++versuch) {
    SekundenAnfang();
    test::DateiSchreiben(kqk, wahr);
    TbPruefsummenVergessen();
    fs::remove(ordner / "summen.txt");
    const TbKennung geprueft = kennung();
    Registrieren();
    const int fd = ::open(kqk.c_str(), O_RDONLY);
    EXPECT_EQ(TbBefundUebernehmen(Kqk, 0, 0, kqk.string(), fd, digest), TbBefund::Offen);
    ::close(fd);
    ImOrtSchreiben(kqk, einByte, false);
    gleicheSekunde = kennung() == geprueft;
  }
  ASSERT_TRUE(gleicheSekunde);
  const uint32_t vorher = DLL_TBError();
  EXPECT_EQ(FalscheWerte(Kqk, 0, wahr), 0u);
  EXPECT_EQ(TbProbeTable(Kqk, 0, stelle), TbKeinWert);
  EXPECT_EQ(DLL_TBError(), vorher + 1);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), kqk.string());
}

// A copy that keeps the times (cp -p, rsync -t --inplace) writes other
// bytes of the same size and sets the modification time back, so only the
// change time tells; under a storm of mode changes on a file system that
// stamps whole seconds the change time is never at rest, and a probe may
// fail, but never gives the other bytes' values.
TEST_F(TbPruefung, ACopyKeepingTheTimesIsNeverReadUnderAStorm) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  std::string anders = wahr;
  for (char& c : anders)
    if (c > 0 && c < 120) ++c;
  TbZeitrasterSetzen(1'000'000'000);
  TbWartenFristSetzen(300'000'000);
  Registrieren();
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  Sonden sonden(Kqk, 0, wahr);
  const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  for (int i = 0; std::chrono::steady_clock::now() < ende; ++i) {
    fs::permissions(kqk, fs::perms(i % 2 ? 0644 : 0640));
    std::this_thread::sleep_for(std::chrono::milliseconds(90));
    if (i % 3 == 2) {
      ImOrtSchreiben(kqk, anders, true);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
      ImOrtSchreiben(kqk, wahr, true);
    }
  }
  sonden.Ende();
  EXPECT_EQ(sonden.falsch.load(), 0u);
  EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), "") << "a copy in motion is never judged";
}

// Every wait of a probe ends at the job's stop within its usual stop time,
// or at the probe's deadline: behind another thread's hold of the file,
// for a changed file's identity to rest, under a storm of changes. The
// probe gives no value; it is counted as a failed access, one that waited
// out its deadline, only when the deadline ended it, and the stop's apart;
// the file is not refused.
TEST_F(TbPruefung, EveryWaitEndsAtAStopOrTheDeadline) {
  const fs::path kqk = tb / "kqk.nbw";
  EXPECT_LE(Registrieren(), 1u);
  const uint32_t vorher = DLL_TBError();
  ASSERT_NE(TbProbeTable(Kqk, 0, 100), TbKeinWert);
  enum class Warten { Halt, Ruhe, Sturm };
  struct Fall {
    const char* was;
    Warten warten;
    bool stoppen;  // else the deadline, shortened
  };
  const Fall faelle[] = {
      {"behind another thread's hold, stopped", Warten::Halt, true},
      {"for its identity to rest, stopped", Warten::Ruhe, true},
      {"under a storm of changes, stopped", Warten::Sturm, true},
      {"behind another thread's hold, the deadline", Warten::Halt, false},
      {"under a storm of changes, the deadline", Warten::Sturm, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    TbZeitrasterSetzen(f.warten == Warten::Halt ? 0 : 1'000'000'000);
    TbWartenFristSetzen(f.stoppen ? 0 : 400'000'000);
    std::optional<TbDateiHalt> halt;
    if (f.warten == Warten::Halt) halt.emplace(Kqk, 0, 0);
    std::atomic<bool> stopp{false}, sturm{f.warten == Warten::Sturm}, fertig{false};
    std::thread stuermen([&] {
      for (int i = 0; sturm.load(); ++i) {
        fs::permissions(kqk, fs::perms(i % 2 ? 0644 : 0640));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
      }
    });
    if (f.warten == Warten::Ruhe) fs::permissions(kqk, fs::perms(0640));
    // Nothing cached: the probe opens the file and meets the change.
    ASSERT_EQ(DLL_TBCache(1 << 20), 0);
    TbValue wert = 0;
    uint64_t fehlgeschlagen = 0, abgelaufen = 0, gestoppt = 0;
    std::chrono::steady_clock::duration dauer{};
    std::thread probe([&] {
      TbFehlerBuch buch;
      const TbFehlerErfassung erfassung(buch);
      const TbWartenStopp stoppUeberwachen(stopp);
      const auto anfang = std::chrono::steady_clock::now();
      wert = TbProbeTable(Kqk, 0, 100);
      dauer = std::chrono::steady_clock::now() - anfang;
      fehlgeschlagen = buch.anzahl.load();
      abgelaufen = buch.abgelaufen.load();
      gestoppt = buch.gestoppt.load();
      fertig = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    if (f.stoppen) stopp = true;
    // A probe that never ends is let go after 8 s, so that the test ends.
    for (int i = 0; i < 800 && !fertig.load(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    halt.reset();
    probe.join();
    sturm = false;
    stuermen.join();
    EXPECT_LT(dauer, std::chrono::milliseconds(1500));
    EXPECT_EQ(wert, TbKeinWert);
    EXPECT_EQ(fehlgeschlagen, f.stoppen ? 0u : 1u);
    EXPECT_EQ(abgelaufen, f.stoppen ? 0u : 1u);
    EXPECT_EQ(gestoppt, f.stoppen ? 1u : 0u);
    EXPECT_EQ(DLL_TBError(), vorher) << meldungen;
    EXPECT_EQ(TbDateiAbgewiesen(Kqk, 0, 0), "");
  }
  TbZeitrasterSetzen(0);
  TbWartenFristSetzen(0);
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
}

// A check that throws (out of memory) gives its hold back: the probe that
// made it fails, and the next probe of the table checks it again and reads
// on; nothing waits for a hold never given back.
TEST_F(TbPruefung, ACheckThatThrowsGivesItsHoldBack) {
  const fs::path kqk = tb / "kqk.nbw";
  const std::string wahr = test::DateiInhalt(kqk);
  EXPECT_EQ(Registrieren(), 1u);
  ASSERT_NE(TbProbeTable(Kqk, 0, 100), TbKeinWert);
  const TbDateiArbeit arbeit = TbDateiArbeitLesen();
  TbDateiArbeit werfend = arbeit;
  werfend.pruefen = [](int32_t, int32_t, int32_t) -> TbPruefAusgang { throw std::bad_alloc(); };
  TbDateiArbeitSetzen(werfend);
  TbDateiNeuPruefen(Kqk, 0, 0);
  TbFehlerBuch buch;
  {
    const TbFehlerErfassung erfassung(buch);
    EXPECT_EQ(TbProbeTable(Kqk, 0, 100), TbKeinWert);
  }
  TbDateiArbeitSetzen(arbeit);
  EXPECT_EQ(buch.anzahl.load(), 1u);
  { const TbDateiHalt halt(Kqk, 0, 0); }
  EXPECT_EQ(Sondieren(Kqk, 0, kqk), Alle);
  EXPECT_EQ(DLL_TBError(), 1u);
}

// Blocks the cache holds whole are never read again, yet a file replaced
// behind them is noticed within about a second: without a digest in the
// list the new file's values follow, with one the new file is checked
// and refused; and a refused file whose identity moves is checked again.
TEST_F(TbPruefung, NoCachedBlockOutlivesItsFile) {
  const std::string kqkB = test::DateiInhalt(tb / "kqk.nbb");
  std::string anders = kqkB;
  for (char& c : anders)
    if (c < 0 && c > -120) --c;
  std::string andersW = test::DateiInhalt(tb / "kqk.nbw");
  for (char& c : andersW)
    if (c > 0 && c < 120) ++c;
  test::DateiSchreiben(ordner / "anders.nbb", anders);
  test::DateiSchreiben(ordner / "anders.nbw", andersW);
  const std::string kqkW = test::DateiInhalt(tb / "kqk.nbw");
  struct Fall {
    const char* was;
    int32_t seite;
    bool umbenennen;
    Antwort danach;
  };
  const Fall faelle[] = {
      {"another table renamed over it, no digest", 1, true, Alle},
      {"another table written into it, no digest", 1, false, Alle},
      {"another table renamed over it, a digest", 0, true, Keine},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const fs::path datei = tb / (f.seite == 0 ? "kqk.nbw" : "kqk.nbb");
    const fs::path andere = ordner / (f.seite == 0 ? "anders.nbw" : "anders.nbb");
    test::DateiSchreiben(tb / "kqk.nbb", kqkB);
    test::DateiSchreiben(tb / "kqk.nbw", kqkW);
    NaechsterTick();
    EXPECT_EQ(Registrieren(), 1u);
    EXPECT_EQ(Sondieren(Kqk, f.seite, datei), Alle);
    EXPECT_EQ(Sondieren(Kqk, f.seite, datei), Alle) << "every block now cached";
    if (f.umbenennen) {
      fs::copy_file(andere, ordner / "kopie", fs::copy_options::overwrite_existing);
      fs::rename(ordner / "kopie", datei);
    } else {
      ImOrtSchreiben(datei, test::DateiInhalt(andere), false);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(Sondieren(Kqk, f.seite, f.danach == Alle ? andere : datei), f.danach);
    EXPECT_EQ(DLL_TBError(), f.danach == Alle ? 1u : 2u) << meldungen;
  }
  // The refused krk.nbw, mended by a copy: checked again, it gives values.
  test::DateiSchreiben(tb / "kqk.nbw", kqkW);
  NaechsterTick();
  EXPECT_EQ(Registrieren(), 1u);
  EXPECT_EQ(TbDateiAbgewiesen(Krk, 0, 0), (tb / "krk.nbw").string());
  EXPECT_EQ(TbProbeTable(Krk, 0, 100), TbKeinWert);
  fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "krk.nbw", tb / "krk.nbw",
                fs::copy_options::overwrite_existing);
  NaechsterTick();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(Sondieren(Krk, 0, tb / "krk.nbw"), Alle);
  EXPECT_EQ(DLL_TBError(), 1u);
}

// Out of descriptors, the sound MD5 list is not called damaged: it is read
// again once descriptors are free, and no table gives values unchecked
// meanwhile (a damaged kqk.nbw of its size is refused by its digest). In a
// process of its own, whose descriptors it takes.
TEST_F(TbPruefung, OutOfDescriptorsTheListIsReadAgainLater) {
  const fs::path kqk = tb / "kqk.nbw";
  std::string schaden = test::DateiInhalt(kqk);
  size_t stelle = 0;
  while (stelle < schaden.size() && (schaden[stelle] <= 0 || schaden[stelle] >= 126)) ++stelle;
  ASSERT_LT(stelle, schaden.size());
  ++schaden[stelle];
  test::DateiSchreiben(kqk, schaden);
  Alt(kqk);
  NaechsterTick();
  const pid_t kind = ::fork();
  if (kind == 0) {
    struct rlimit grenze {};
    ::getrlimit(RLIMIT_NOFILE, &grenze);
    grenze.rlim_cur = std::min<rlim_t>(grenze.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &grenze);
    const bool zwischenspeicher = DLL_TBCache(1 << 20) == 0;
    std::vector<int> belegt;
    for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) belegt.push_back(fd);
    const int32_t maenner = DLL_TBInit(tb.string().c_str(), 0);
    const TbValue ohne = TbProbeTable(Kqk, 0, stelle);
    for (int fd : belegt) ::close(fd);
    int antwort = 0;
    if (!zwischenspeicher || maenner != 3 || DLL_TBError() != 0) antwort |= 1;
    if (ohne != TbKeinWert) antwort |= 2;
    if (TbProbeTable(Kqk, 0, stelle) != TbKeinWert) antwort |= 4;
    if (TbDateiAbgewiesen(Kqk, 0, 0) != kqk.string()) antwort |= 8;
    const std::vector<std::string> namen = TbCorruptFileNames();
    if (std::find(namen.begin(), namen.end(), kqk.string()) == namen.end() ||
        std::find(namen.begin(), namen.end(), (ordner / "egtbdtx7.md5").string()) != namen.end())
      antwort |= 16;
    ::_exit(antwort);
  }
  int status = 0;
  ::waitpid(kind, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0)
      << "bits: 1 the list counted as damaged, 2 a value while descriptors were out, 4 a value "
         "after, 8 kqk.nbw not refused, 16 not named, or the list named";
}

// A verdict is kept only when no later write could leave every time of the
// file as it is: change times against clock readings, on file systems that
// stamp in nanoseconds and on those that stamp in 10 ms, seconds or 2 s.
// ---- a damaged table touched, a start's wait, a registration mid-copy

// A damaged table that a tool touches now and then (a sync or backup
// tool, an indexer, a permission fixer) holds the same damaged bytes after
// each touch: its probes fail at once instead of waiting for it to rest,
// and it is refused, counted and named once however often it is touched.
TEST_F(TbPruefung, ADamagedTableTouchedNowAndThenIsRefusedOnce) {
  using std::chrono::milliseconds;
  const fs::path krk = tb / "krk.nbw";
  const uint64_t eintraege = fs::file_size(krk);
  struct Fall {
    const char* was;
    milliseconds abstand, dauer;
    bool modus;  // its mode set, else touched
  };
  const Fall faelle[] = {
      {"touched every 0.2 s", milliseconds(200), milliseconds(1500), false},
      {"touched every second", milliseconds(1000), milliseconds(2300), false},
      {"touched every 2 s", milliseconds(2000), milliseconds(4300), false},
      {"its mode set every second", milliseconds(1000), milliseconds(2300), true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    // Refused at rest when registered.
    ASSERT_EQ(Registrieren(), 1u) << meldungen;
    std::atomic<bool> fertig{false};
    std::thread werkzeug([&] {
      for (int i = 0; !fertig.load(); ++i) {
        if (f.modus)
          fs::permissions(krk, fs::perms(i % 2 ? 0640 : 0644));
        else
          fs::last_write_time(krk, fs::file_time_type::clock::now());
        for (auto bis = std::chrono::steady_clock::now() + f.abstand;
             !fertig.load() && std::chrono::steady_clock::now() < bis;)
          std::this_thread::sleep_for(milliseconds(10));
      }
    });
    TbFehlerBuch buch;
    const TbFehlerErfassung erfassung(buch);
    uint64_t werte = 0, proben = 0;
    std::chrono::steady_clock::duration laengste{};
    const auto ende = std::chrono::steady_clock::now() + f.dauer;
    for (uint64_t i = 0; std::chrono::steady_clock::now() < ende; i = (i + 7919) % eintraege) {
      const auto vorher = std::chrono::steady_clock::now();
      werte += TbProbeTable(Krk, 0, i) != TbKeinWert;
      laengste = std::max(laengste, std::chrono::steady_clock::now() - vorher);
      ++proben;
      std::this_thread::sleep_for(milliseconds(2));
    }
    fertig = true;
    werkzeug.join();
    EXPECT_GT(proben, 100u);
    EXPECT_EQ(werte, 0u);
    EXPECT_EQ(buch.abgelaufen.load(), 0u) << "no probe waits out its deadline";
    EXPECT_LT(laengste, milliseconds(1000));
    EXPECT_EQ(DLL_TBError(), 1u) << meldungen;
    EXPECT_EQ(TbCorruptFileNames(), std::vector<std::string>{krk.string()});
    EXPECT_EQ(TbDateiAbgewiesen(Krk, 0, 0), krk.string());
    fs::permissions(krk, fs::perms(0644));
  }
}

// The bytes this process has read so far, by its own count.
uint64_t GeleseneBytes() {
  std::ifstream io("/proc/self/io");
  std::string schluessel;
  uint64_t wert = 0;
  while (io >> schluessel >> wert)
    if (schluessel == "rchar:") return wert;
  return 0;
}

// A set touched, copied with its times or checked out just before a start,
// on a file system that stamps whole seconds, comes to rest within the
// registration's one wait: that wait reads no more of it than the start's
// budget, and what it leaves is read at its first use.
TEST_F(TbPruefung, TheRegistrationsWaitReadsWithinTheBudget) {
  const fs::path satz = ordner / "satz";
  fs::create_directories(satz);
  std::string liste(size_t(TbMD5BlockEintraege) * 16, '\xFF');
  uint64_t bytes = 0;
  for (const char* tabelle : {"kbkp", "krkp", "kqkp", "knkp", "kbpk", "krpk", "kqpk", "knpk"})
    for (int32_t t = 0; t < 2; ++t) {
      const std::string name = std::string(tabelle) + (t == 0 ? ".nbw" : ".nbb");
      fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / name, satz / name);
      MD5Digest d;
      ASSERT_EQ(MD5Datei((satz / name).string(), d), 0);
      liste.replace(size_t(TbMD5EintragNr(TbKatalogNachName(tabelle), t, 0)) * 16, 16,
                    reinterpret_cast<const char*>(d.data()), 16);
      bytes += fs::file_size(satz / name);
    }
  test::DateiSchreiben(ordner / "egtbdtx7.md5", liste);
  constexpr uint64_t Budget = uint64_t(1) << 20;
  ASSERT_GT(bytes, 20 * Budget);
  TbPruefungLesegrenzeSetzen(Budget);
  TbZeitrasterSetzen(1'000'000'000);
  // Touched early in a second: they rest 2 s later, within the wait of a
  // start 1.7 s after it.
  SekundenAnfang();
  const auto beruehrt = std::chrono::steady_clock::now();
  for (const auto& e : fs::directory_iterator(satz))
    fs::last_write_time(e.path(), fs::file_time_type::clock::now());
  std::this_thread::sleep_until(beruehrt + std::chrono::milliseconds(1700));
  const uint64_t vorher = GeleseneBytes();
  const auto anfang = std::chrono::steady_clock::now();
  EXPECT_EQ(DLL_TBInit(satz.string().c_str(), 0), 4);
  const auto dauer = std::chrono::steady_clock::now() - anfang;
  const uint64_t gelesen = GeleseneBytes() - vorher;
  // The list, the kept digests, and no more than the budget of the tables.
  EXPECT_LT(gelesen, Budget + liste.size() + (256 << 10)) << "of " << bytes;
  EXPECT_LT(dauer, std::chrono::milliseconds(1500));
  EXPECT_EQ(DLL_TBError(), 0u) << meldungen;
  // Read at their first use, and sound.
  ASSERT_EQ(DLL_TBCache(4 << 20), 0);
  const int32_t krkp = TbKatalogNachName("krkp");
  EXPECT_EQ(FalscheWerte(krkp, 0, test::DateiInhalt(satz / "krkp.nbw")), 0u);
  EXPECT_EQ(TbDateiZustandLesen(krkp, 0, 0), TbDateiZustand::Gut);
}

// A table in use copied over while a registration runs (a start, the
// settings dialog's OK), the copy stalling then: the registration refuses
// what it finds, and the table is looked at again as any refused table
// is, so that it gives its values again within about a second of the
// copy's end.
TEST_F(TbPruefung, ATableRefusedWhileItsCopyStalledComesBackWhenTheCopyEnds) {
  constexpr int32_t Kqkr = 19;
  const fs::path kqkr = tb / "kqkr.nbw";
  fs::copy_file(fs::path(GALDRIK_TB_DTM_DIR) / "kqkr.nbw", kqkr);
  Alt(kqkr);
  const std::string wahr = test::DateiInhalt(kqkr);
  ASSERT_EQ(DLL_TBInit(tb.string().c_str(), 0), 4);
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  ASSERT_EQ(FalscheWerte(Kqkr, 0, wahr), 0u);
  std::atomic<bool> kopiert{false};
  std::thread kopie([&] {
    ImOrtKopieren(kqkr, wahr, std::chrono::milliseconds(1500));
    kopiert = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  DLL_TBInit(tb.string().c_str(), 0);
  ASSERT_EQ(DLL_TBCache(2 * int32_t(TbCacheEntryBytes)), 0);
  // The registration met it cut short, stalled past a refusal's rest.
  ASSERT_FALSE(kopiert.load());
  kopie.join();
  const auto fertig = std::chrono::steady_clock::now();
  std::vector<size_t> stellen;
  for (size_t i = 0; i < wahr.size() && stellen.size() < 200; i += 7919)
    if (TbWertAusEintrag(int8_t(wahr[i])) != TbKeinWert) stellen.push_back(i);
  bool alle = false;
  while (!alle && std::chrono::steady_clock::now() < fertig + std::chrono::seconds(5)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    alle = std::all_of(stellen.begin(), stellen.end(), [&](size_t i) {
      return TbProbeTable(Kqkr, 0, i) == TbWertAusEintrag(int8_t(wahr[i]));
    });
  }
  EXPECT_TRUE(alle) << "no values after the copy ended";
  EXPECT_LT(std::chrono::steady_clock::now() - fertig, std::chrono::milliseconds(2500));
  EXPECT_EQ(FalscheWerte(Kqkr, 0, wahr), 0u);
  EXPECT_EQ(TbDateiAbgewiesen(Kqkr, 0, 0), "");
  EXPECT_EQ(TbRegistered(Kqkr, 0, 0), 1);
}

TEST(TbKennung, AVerdictIsKeptOnlyWhenALaterWriteMustShow) {
  struct Fall {
    struct timespec aenderung, uhr;
    bool behaltbar;
  };
  const Fall faelle[] = {
      // Nanosecond stamps: a clock tick later is enough.
      {{100, 123456789}, {100, 123456789}, false},
      {{100, 123456789}, {100, 123456790}, false},
      {{100, 123456789}, {100, 323456789}, true},
      {{100, 999999999}, {101, 500000000}, true},
      {{101, 123456789}, {100, 999999999}, false},  // the clock behind the stamp
      // Whole seconds (ext4 with small inodes, HFS+), 2 s (FAT), 10 ms
      // (exFAT): a write in the same stamp shows nothing, so 2 s must lie
      // between.
      {{100, 0}, {100, 30000000}, false},
      {{100, 0}, {101, 0}, false},
      {{100, 0}, {101, 999999999}, false},
      {{100, 0}, {102, 0}, true},
      {{100, 10000000}, {101, 0}, false},
      {{100, 10000000}, {102, 10000000}, true},
  };
  for (const Fall& f : faelle)
    EXPECT_EQ(TbUrteilBehaltbar(f.aenderung, f.uhr), f.behaltbar)
        << f.aenderung.tv_sec << "." << f.aenderung.tv_nsec << " at " << f.uhr.tv_sec << "."
        << f.uhr.tv_nsec;
}

}  // namespace
}  // namespace galdrik
