// The engine through its exports, loaded by name: start-up and teardown with
// the log, positions and moves across the boundary, and the search thread.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "core/textfile.h"
#include "interface/host.h"

namespace galdrik {
namespace {

using test::DateiInhalt;

class Engine : public test::EngineTest {
 protected:
  int32_t Starten() { return Ruf("DLL_EngineInit"); }
};

TEST_F(Engine, StartSchreibtDieZeilenInIhrerOrdnung) {
  ASSERT_EQ(Starten(), 0);
  std::istringstream in(DateiInhalt(log));
  std::vector<std::string> zeilen;
  for (std::string z; std::getline(in, z);) zeilen.push_back(z);
  ASSERT_GE(zeilen.size(), 4u);
  EXPECT_EQ(zeilen[0], "Protokolldatei");
  EXPECT_EQ(zeilen[2], "");
  EXPECT_EQ(zeilen[3], "");
  const std::vector<std::string> schritte = {"LUT generiert",
                                             "EGTB-LUT generiert",
                                             "Stat.-Var. initialisiert",
                                             "Such-Var. initialisiert",
                                             "Hashcode-Keys eingelesen",
                                             "Hash-Tab. allokiert",
                                             "Partie-Infos initialisiert",
                                             "Buch eingelesen",
                                             "Buch gehasht",
                                             "Bitbase KBK generiert",
                                             "GegenfeldHash initialisiert"};
  EXPECT_EQ(std::vector<std::string>(zeilen.begin() + 4, zeilen.end()), schritte);
  EXPECT_EQ(Ruf("DLL_EngineKill"), 0);
  EXPECT_EQ(Ruf("DLL_EngineKill"), 0);
}

TEST_F(Engine, FehlendeKeyDatei) {
  lib("DLL_HashPfad", (ordner / "fehlt.key").c_str());
  EXPECT_EQ(Starten(), 2);
  const std::string text = DateiInhalt(log);
  EXPECT_NE(text.find("Hashcode-Keys eingelesen: !!Fehler!!\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hash-Tab. allokiert"), std::string::npos);
}

// A key file of zeros has the full size, but keys it gives are no keys:
// the start fails as for a missing file.
TEST_F(Engine, KeyDateiAusNullenIstEinFehler) {
  const auto pfad = ordner / "null.key";
  test::DateiSchreiben(pfad, std::string(6256, '\0'));
  lib("DLL_HashPfad", pfad.c_str());
  EXPECT_EQ(Starten(), 2);
  const std::string text = DateiInhalt(log);
  EXPECT_NE(text.find("Hashcode-Keys eingelesen: !!Fehler!!\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("Hash-Tab. allokiert"), std::string::npos);
}

TEST_F(Engine, UnlesbaresBuchIstKeinFehler) {
  lib("DLL_BuchPfad", (ordner / "fehlt.bk2").c_str());
  EXPECT_EQ(Starten(), 0);
  const std::string text = DateiInhalt(log);
  EXPECT_NE(text.find("Buch eingelesen: !!Fehler!!\n"), std::string::npos);
  EXPECT_EQ(text.find("Buch gehasht"), std::string::npos);
}

// A path of `laenge` characters in the folder (sub-folders make it long
// enough; no name passes the file system's 255), and beside it its namesake
// cut to `schnitt` characters, an existing file holding "alt".
struct LangerPfad {
  std::string pfad, namensvetter;
};
LangerPfad LangerPfadIn(const std::filesystem::path& ordner, size_t laenge, size_t schnitt) {
  std::string d = ordner.string();
  while (d.size() + 1 + 200 < schnitt) {
    d += "/" + std::string(150, 'o');
    std::filesystem::create_directories(d);
  }
  d += "/";
  LangerPfad l;
  l.pfad = d + std::string(laenge - d.size(), 'x');
  l.namensvetter = l.pfad.substr(0, schnitt);
  test::DateiSchreiben(l.namensvetter, "alt");
  return l;
}

// A path longer than its store is refused whole: cut, it would name another
// file. Nothing is written in its name, neither the file asked for nor the
// namesake its first characters make, and what reads it fails.
TEST_F(Engine, ZuLangerPfadWirdAbgelehnt) {
  ASSERT_EQ(Starten(), 0);
  const char* daten = std::getenv("XDG_DATA_HOME");
  const std::filesystem::path hashLog =
      std::filesystem::path(daten ? daten : "") / "Galdrik" / "HashLog.txt";
  const std::string hashLogVorher = DateiInhalt(hashLog);

  struct Fall {
    const char* was;
    size_t store;
    std::function<int32_t(const char*)> setzen;
    std::function<void()> benutzen;  // reads or writes what the path names
  };
  const std::string md5Liste = (ordner / "liste.md5").string();
  test::DateiSchreiben(md5Liste, std::string(16 * 1024, '\0'));
  const std::vector<Fall> faelle = {
      {"DLL_HashPfad", 999,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_HashPfad", p); },
       [&] {
         EXPECT_EQ(Ruf("DLL_HashCodeGen"), -1);
         EXPECT_TRUE(DateiInhalt(hashLog) == hashLogVorher) << "HashLog.txt written";
         Ruf("DLL_EngineKill");
         EXPECT_EQ(Starten(), 2) << "keys from another file";
       }},
      {"DLL_LogDatei (log)", 1023,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_LogDatei", p, fenLog.c_str()); },
       [&] {
         Ruf("DLL_EngineKill");
         EXPECT_EQ(Starten(), 0);
       }},
      {"DLL_LogDatei (FEN log)", 1023,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_LogDatei", log.c_str(), p); },
       [&] { lib("DLL_AutoFENLog"); }},
      {"DLL_BuchPfad", 999,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_BuchPfad", p); },
       [&] {
         Ruf("DLL_EngineKill");
         EXPECT_EQ(Starten(), 0);
         EXPECT_NE(DateiInhalt(log).find("Buch eingelesen: !!Fehler!!\n"), std::string::npos)
             << "a book read from another file";
       }},
      {"DLL_MD5Pfad", 1023,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_MD5Pfad", p); },
       [&] { EXPECT_EQ(Ruf("DLL_TBManagMD5Doppelcheck"), -1) << "a list read from another file"; }},
      {"DLL_MD5LogPfad", 1023,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_MD5LogPfad", p); },
       [&] { EXPECT_EQ(Ruf("DLL_TBManagMD5LogSchreiben"), -1); }},
      {"DLL_TBAnaRFEPLogfile", 1023,
       [&](const char* p) { return lib.operator()<int32_t>("DLL_TBAnaRFEPLogfile", p); },
       [&] {
         // The move model logs its start.
         EXPECT_EQ(lib.operator()<int32_t>("DLL_TBAnaRFEPMoveInit", 20, 1.0, 1.0, 0, 1, 0, 0, 20,
                                           30, 3, 0.0, 1.0),
                   0);
         lib("DLL_TBAnaRFEPMoveStop");
       }},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.was);
    const std::filesystem::path teil = ordner / "lang";
    std::filesystem::remove_all(teil);
    std::filesystem::create_directories(teil);
    // The namesake of the book is a book, of the MD5 list a list: read,
    // they would be taken.
    const LangerPfad l = LangerPfadIn(teil, f.store + 4, f.store);
    if (std::string(f.was) == "DLL_BuchPfad")
      std::filesystem::copy_file(GALDRIK_DATA_DIR "/Standard.bk2", l.namensvetter,
                                 std::filesystem::copy_options::overwrite_existing);
    if (std::string(f.was) == "DLL_MD5Pfad")
      std::filesystem::copy_file(md5Liste, l.namensvetter,
                                 std::filesystem::copy_options::overwrite_existing);
    const std::string alt = DateiInhalt(l.namensvetter);
    EXPECT_EQ(f.setzen(l.pfad.c_str()), -1);
    f.benutzen();
    EXPECT_FALSE(std::filesystem::exists(l.pfad));
    EXPECT_TRUE(DateiInhalt(l.namensvetter) == alt) << "the namesake was written";
    // A path of the store's length is taken as it is.
    EXPECT_EQ(f.setzen(l.namensvetter.c_str()), 0);
    EXPECT_EQ(f.setzen(nullptr), 0);
    lib("DLL_LogDatei", log.c_str(), fenLog.c_str());
    lib("DLL_HashPfad", GALDRIK_DATA_DIR "/HashCode.key");
    lib("DLL_BuchPfad", GALDRIK_DATA_DIR "/Standard.bk2");
  }
}

// The key file at a path of the store's whole length is the file written.
TEST_F(Engine, PfadInVollerLaenge) {
  ASSERT_EQ(Starten(), 0);
  const LangerPfad l = LangerPfadIn(ordner.pfad(), 999, 999);
  ASSERT_EQ(lib.operator()<int32_t>("DLL_HashPfad", l.pfad.c_str()), 0);
  EXPECT_EQ(Ruf("DLL_HashCodeGen"), 0);
  EXPECT_EQ(DateiInhalt(l.pfad).size(), 6256u);
}

TEST_F(Engine, GroessenNullWerdenEins) {
  lib("DLL_HashParam", 0, 0, 0);  // raised to 1, 1, 1: two entries, one cache entry
  EXPECT_EQ(Starten(), 0);
  EXPECT_EQ(Ruf("DLL_HashReAllok"), 0);
}

TEST_F(Engine, StellungenUeberDieGrenze) {
  ASSERT_EQ(Starten(), 0);
  std::vector<int32_t> feld(72, 0);
  struct Fall {
    const char* name;
    std::vector<std::pair<int, int>> figuren;
    std::vector<std::pair<int, int>> felder;  // index, value
    std::vector<std::pair<int, int>> erwartet;
  };
  const Fall faelle[] = {
      {"king g1, rook h1: no king-side right",
       {{6, 6}, {7, 4}, {60, -6}},
       {{64, 1}, {67, 1}},
       {{67, 0}}},
      {"king e1 without a1 rook: no queen-side right",
       {{4, 6}, {7, 4}, {60, -6}},
       {{64, 1}, {66, 1}, {67, 1}},
       {{66, 0}, {67, 1}}},
      {"e6 kept without a capturing pawn",
       {{4, 6}, {36, -1}, {60, -6}},
       {{64, 1}, {65, 44}},
       {{65, 44}}},
      {"e6 dropped when e7 is occupied",
       {{4, 6}, {36, -1}, {52, -1}, {60, -6}},
       {{64, 1}, {65, 44}},
       {{65, 255}}},
      {"-1 is no right; 2 means Black to move",
       {{4, 6}, {0, 4}, {60, -6}},
       {{64, 2}, {66, -1}},
       {{66, 0}, {64, 0}}},
  };
  for (const auto& f : faelle) {
    std::fill(feld.begin(), feld.end(), 0);
    feld[65] = 255;
    for (auto [s, c] : f.figuren) feld[s] = c;
    for (auto [i, v] : f.felder) feld[i] = v;
    lib("DLL_StellungSet", feld.data());
    const std::vector<int32_t> zurueck = Stellung();
    for (auto [i, v] : f.erwartet) EXPECT_EQ(zurueck[i], v) << f.name << " index " << i;
  }
  // Without a Black king the consistency check answers 1.
  std::fill(feld.begin(), feld.end(), 0);
  feld[4] = 6;
  feld[64] = 1;
  lib("DLL_StellungSet", feld.data());
  EXPECT_EQ(Ruf("DLL_StellungLegal"), 1);
  // A White pawn on the eighth rank: legal moves are still made safely.
  std::fill(feld.begin(), feld.end(), 0);
  feld[4] = 6;
  feld[60] = -6;
  feld[63] = 1;
  feld[64] = 1;
  lib("DLL_StellungSet", feld.data());
  EXPECT_EQ(Ruf("DLL_StellungLegal"), 2);
  EXPECT_GE(Ruf("DLL_ZugAnz"), 0);
}

TEST_F(Engine, ZuegeUeberDieGrenze) {
  ASSERT_EQ(Starten(), 0);
  // Promotion: without a piece -1, with a wrong code -2, with the queen its index.
  ASSERT_EQ(lib.operator()<int32_t>("DLL_FENInput", "7k/4P3/8/8/8/8/8/K7 w - - 0 1"), 1);
  ASSERT_GT(Ruf("DLL_ZugAnz"), 0);
  int32_t zug[4] = {52, 60, 0, 128};
  lib("DLL_ZugSet", zug);
  int32_t gelesen[4];
  lib("DLL_ZugGet", gelesen);
  EXPECT_EQ(gelesen[2], 128);
  zug[3] = 0;
  lib("DLL_ZugSet", zug);
  EXPECT_EQ(Ruf("DLL_ZugLegal"), -1);
  zug[2] = 8;
  lib("DLL_ZugSet", zug);
  EXPECT_EQ(Ruf("DLL_ZugLegal"), -2);
  zug[2] = 128;
  lib("DLL_ZugSet", zug);
  const int32_t index = Ruf("DLL_ZugLegal");
  ASSERT_GE(index, 0);
  lib("DLL_ZugMachen", index);
  EXPECT_EQ(Stellung()[60], 5);

  // Castling: the exchange move carries Zugart 1.
  ASSERT_EQ(lib.operator()<int32_t>("DLL_FENInput", "4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1"), 1);
  Ruf("DLL_ZugAnz");
  int32_t rochade[4] = {4, 6, 0, 0};
  lib("DLL_ZugSet", rochade);
  ASSERT_GE(Ruf("DLL_ZugLegal"), 0);
  lib("DLL_ZugGet", gelesen);
  EXPECT_EQ(gelesen[2], 1);
  EXPECT_EQ(gelesen[3], 1);

  // A text export with an index out of range leaves the buffer as it was.
  const int32_t n = Ruf("DLL_PGNOutput", 0);
  ASSERT_GT(n, 0);
  const std::string vorher = lib.text(n);
  EXPECT_EQ(Ruf("DLL_PGNOutput", Ruf("DLL_ZugAnz")), 0);
  EXPECT_EQ(lib.text(n), vorher);
  EXPECT_EQ(Ruf("DLL_StringByte", -1), 0);
  EXPECT_EQ(Ruf("DLL_StringByte", 500000), 0);
  EXPECT_EQ(Ruf("DLL_SuchInfo1", 128), 0);
  EXPECT_EQ(Ruf("DLL_SuchInfo3", 8), 0);
  EXPECT_EQ(lib.operator()<int32_t>("DLL_PGNInput", nullptr, "PNBRQK"), -9);
  EXPECT_EQ(lib.operator()<int32_t>("DLL_PGNInput", "Ke1-f1", nullptr), -9);
}

TEST_F(Engine, FENUndZugnummern) {
  ASSERT_EQ(Starten(), 0);
  EXPECT_EQ(lib.operator()<int32_t>("DLL_FENInput", nullptr), -9);
  const char* schwarz = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 40";
  EXPECT_EQ(lib.operator()<int32_t>("DLL_FENInput", schwarz), 80);
  EXPECT_EQ(lib.operator()<int32_t>("DLL_FENInput",
                                    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 40"),
            79);
  // A refused text leaves the position as it was.
  const std::vector<int32_t> vorher = Stellung();
  EXPECT_EQ(lib.operator()<int32_t>("DLL_FENInput", "8/8/8 w"), -1);
  EXPECT_EQ(Stellung(), vorher);
  EXPECT_EQ(lib.text(Ruf("DLL_FENOutput", 1)),
            "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");

  for (auto [n, zugnummer] : {std::pair{0, 1}, {6300, 1}, {80, 40}}) {
    lib("DLL_PositionFix", n);
    EXPECT_EQ(Stellung()[71], zugnummer) << n;
  }
}

TEST_F(Engine, StapelUndAutoFENLog) {
  ASSERT_EQ(Starten(), 0);
  lib("DLL_PartieBeginn");
  lib("DLL_StellungSave");
  ASSERT_EQ(lib.operator()<int32_t>("DLL_FENInput", "4k3/8/8/8/8/8/8/4K2R w K - 0 1"), 1);
  lib("DLL_AutoFENLog");
  lib("DLL_AutoFENLog");
  EXPECT_EQ(DateiInhalt(fenLog), "4k3/8/8/8/8/8/8/4K2R w K - 0 0\n");
  EXPECT_EQ(Ruf("DLL_AutoFENAnz"), 2);
  EXPECT_EQ(lib.text(Ruf("DLL_AutoFENFEN", 1)), "4k3/8/8/8/8/8/8/4K2R w K - 0 0\n");
  EXPECT_EQ(lib.text(Ruf("DLL_AutoFENFEN", 2)), "4k3/8/8/8/8/8/8/4K2R w K - 0 0\n");
  EXPECT_EQ(Ruf("DLL_AutoFENFEN", 3), 0);
  lib("DLL_StellungLoad");
  EXPECT_EQ(Stellung()[0], 4);
}

// The log's lines are counted as the line reads of DLL_AutoFENFEN go: one
// more than its line feeds, whatever the line ends and however the line
// feeds fall on the blocks the count reads (64 KiB and more here); no log,
// or a folder in its place, counts none.
TEST_F(Engine, AutoFENAnzZaehltJedeDatei) {
  ASSERT_EQ(Starten(), 0);
  std::string lang;
  for (size_t i = 0; lang.size() < (size_t{3} << 16) + 5; ++i)
    lang += std::string(i % 97, 'x') + "\n";
  const std::vector<std::string> inhalte = {
      "",
      "a",
      "a\n",
      "a\r\nb\r\n",
      "a\nb",
      "\n\n\n",
      std::string(65535, 'x') + "\n",
      std::string(65536, 'x') + "\n",
      std::string(65536, 'x') + "\nb",
      lang,
      lang + "ende",
  };
  for (const std::string& inhalt : inhalte) {
    SCOPED_TRACE(inhalt.size());
    {
      std::ofstream aus(fenLog, std::ios::binary | std::ios::trunc);
      aus << inhalt;
    }
    EXPECT_EQ(Ruf("DLL_AutoFENAnz"), 1 + std::count(inhalt.begin(), inhalt.end(), '\n'));
  }
  std::filesystem::remove(fenLog);
  EXPECT_EQ(Ruf("DLL_AutoFENAnz"), 0);
  std::filesystem::create_directory(fenLog);
  EXPECT_EQ(Ruf("DLL_AutoFENAnz"), 0);
  std::filesystem::remove(fenLog);
}

// The log's last line is read from its end, whatever comes before it: here
// 64 MiB without a line feed (sparse), more than any line reader takes.
// Cases: last line with and without its line feed, with CR LF, the FEN as
// a longer line's start (one longer than a read), an empty last line,
// another position, another position on a last line without its line feed
// (the new line goes on a line of its own).
TEST_F(Engine, AutoFENLogLiestDieLetzteZeileVomEnde) {
  ASSERT_EQ(Starten(), 0);
  ASSERT_EQ(lib.operator()<int32_t>("DLL_FENInput", "4k3/8/8/8/8/8/8/4K2R w K - 0 1"), 1);
  const std::string fen = "4k3/8/8/8/8/8/8/4K2R w K - 0 0";
  struct Fall {
    std::string ende;
    bool angehaengt;
  };
  const std::vector<Fall> faelle = {
      {"\n" + fen + "\n", false},
      {"\n" + fen, false},
      {"\n" + fen + "\r\n", false},
      {"\n" + fen + " ; kommentar\n", false},
      // longer than one read from the end: the reads go on backwards
      {"\n" + fen + " ; " + std::string(10000, 'x') + "\n", false},
      {"\n" + fen + "\n\n", true},
      {"\n4k3/8/8/8/8/8/8/4K3 w - - 0 0\n", true},
      {"\n" + fen.substr(0, 20) + "\n", true},
      {"\n4k3/8/8/8/8/8/8/4K3 w - - 0 0", true},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(f.ende);
    std::filesystem::remove(fenLog);
    {
      std::ofstream aus(fenLog, std::ios::binary);
      aus.seekp(64 << 20);
      aus << f.ende;
    }
    const auto vorher = std::filesystem::file_size(fenLog);
    lib("DLL_AutoFENLog");
    const std::string zeilenende = f.ende.back() == '\n' ? "" : "\n";
    const std::string ende = f.angehaengt ? f.ende + zeilenende + fen + "\n" : f.ende;
    EXPECT_EQ(std::filesystem::file_size(fenLog), vorher + ende.size() - f.ende.size());
    std::ifstream ein(fenLog, std::ios::binary);
    ein.seekg(static_cast<std::streamoff>(vorher - f.ende.size()));
    std::string gelesen((std::istreambuf_iterator<char>(ein)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(gelesen == ende) << "the log ends in " << gelesen.substr(0, 200);
  }
}

TEST_F(Engine, SucheImThread) {
  ASSERT_EQ(Starten(), 0);
  lib("DLL_Einstellen", 1, 1, 1, 1, 0, 1, 0, 0, 0);  // no book: a real search
  ASSERT_EQ(
      lib.operator()<int32_t>(
          "DLL_FENInput", "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1"),
      1);
  EXPECT_EQ(Ruf("DLL_SuchFertig"), 1);
  lib("DLL_SuchParam", 5, 3600, 3600);
  EXPECT_EQ(Ruf("DLL_SuchStart"), 0);
  const auto start = std::chrono::steady_clock::now();
  while (Ruf("DLL_SuchFertig") == 0) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(60));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(Ruf("DLL_SuchStatus"), 5);
  EXPECT_GT(lib.text(Ruf("DLL_SuchInfo1", 0)).size(), 10u);
  ASSERT_GT(Ruf("DLL_ZugAnz"), 0);
  int32_t zug[4];
  lib("DLL_ZugGet", zug);
  lib("DLL_ZugSet", zug);
  EXPECT_GE(Ruf("DLL_ZugLegal"), 0);
  lib("DLL_SuchInfo2");
  EXPECT_NE(lib.text(Ruf("DLL_SuchInfo3", 6)).find(","), std::string::npos);
}

// Labels longer than their store and lines longer than theirs are cut
// where a character ends: an umlaut is never split.
TEST_F(Engine, StatistikZeilenEndenMitGanzenZeichen) {
  ASSERT_EQ(Starten(), 0);
  std::string umlaute;
  for (int i = 0; i < 60; ++i) umlaute += "\u00e4";
  const char* l = umlaute.c_str();
  lib("DLL_SetStatBez", l, l, l, l, l, l, l, l, l, l, l, l, l, l, l, l, l, l, l, l);
  lib("DLL_SuchInfo2");
  for (int32_t zeile = 0; zeile < 8; ++zeile) {
    const std::string text = lib.text(Ruf("DLL_SuchInfo3", zeile));
    EXPECT_LE(text.size(), 99u) << zeile;
    EXPECT_EQ(text.substr(0, 98), umlaute.substr(0, 98)) << zeile;
    EXPECT_TRUE(IstUtf8(text)) << zeile;
  }
}

TEST_F(Engine, SucheSofortGestoppt) {
  ASSERT_EQ(Starten(), 0);
  lib("DLL_Einstellen", 1, 1, 1, 1, 0, 1, 0, 0, 0);
  lib("DLL_SuchParam", 100000, 3600, 3600);
  ASSERT_EQ(Ruf("DLL_SuchStart"), 0);
  EXPECT_EQ(Ruf("DLL_SuchFertig"), 0);
  lib("DLL_SuchTermin");
  const auto start = std::chrono::steady_clock::now();
  while (Ruf("DLL_SuchFertig") == 0) {
    ASSERT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Ruf("DLL_ZugAnz");
  int32_t zug[4];
  lib("DLL_ZugGet", zug);
  lib("DLL_ZugSet", zug);
  EXPECT_GE(Ruf("DLL_ZugLegal"), 0);
}

TEST_F(Engine, BuchzugAusDerGrundstellung) {
  ASSERT_EQ(Starten(), 0);
  lib("DLL_Einstellen", 1, 1, 1, 1, 1, 1, 0, 0, 0);
  lib("DLL_PartieBeginn");
  lib("DLL_SuchParam", 100000, 3600, 3600);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(Ruf("DLL_SuchStart"), 0);
  while (Ruf("DLL_SuchFertig") == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_EQ(Ruf("DLL_SuchStatus"), 0);  // no iteration: the book answered
  Ruf("DLL_ZugAnz");
  int32_t zug[4];
  lib("DLL_ZugGet", zug);
  lib("DLL_ZugSet", zug);
  const int32_t index = Ruf("DLL_ZugLegal");
  ASSERT_GE(index, 0);
  lib("DLL_GaldrikSet");
  lib("DLL_ZugMachen", index);
  EXPECT_EQ(Stellung()[64], 0);
}

}  // namespace
}  // namespace galdrik
