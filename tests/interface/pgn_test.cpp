// PGN files: the movetext parser, the game index and its error codes, the
// exports by game number, and round trips of written games: variations,
// NAGs, comments with quotes, backslashes and braces, set-up positions,
// CR LF files and games at the ply limit.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "core/fen.h"
#include "core/makemove.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "core/textfile.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "interface/partie.h"
#include "interface/pgn.h"
#include "interface/spielen.h"
#include "support/datei.h"
#include "support/kleinerstapel.h"
#include "support/pgnextract.h"

namespace galdrik {
namespace {

namespace fs = std::filesystem;

const std::string Daten = GALDRIK_TEST_DATA_DIR "/pgn/";

// A file below the test's own data folder, named for the running test, so
// that tests running side by side never share one.
std::string Datei(const std::string& name) {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const fs::path ordner = fs::path(xdg ? xdg : "/tmp") / "pgn";
  fs::create_directories(ordner);
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return (ordner / (std::string(info->test_suite_name()) + "." + info->name() + "." + name))
      .string();
}

using test::DateiInhalt;
using test::DateiSchreiben;

// The tree in a compact form: the root's ply and comment, then each line
// with NAGs, comments and variations in parentheses.
void ZeileAusgeben(const Zugknoten* k, std::string& out) {
  for (; k; k = k->ersterSohn) {
    out += ZugNotation(k->zug, FigurenEnglisch, 0);
    if (k->nag) out += "$" + std::to_string(k->nag);
    if (k->kommentar) out += "{" + *k->kommentar + "}";
    out += " ";
    if (k->IstErsterSohn())
      for (const Zugknoten* s = k->naechsterBruder; s; s = s->naechsterBruder) {
        out += "(";
        ZeileAusgeben(s, out);
        out += ") ";
      }
  }
}

std::string Baum(const Partiewurzel* w = Partie().wurzel) {
  std::string out = "@" + std::to_string(w->ply) + " ";
  if (w->kommentar) out += "{" + *w->kommentar + "} ";
  ZeileAusgeben(w->ersterSohn, out);
  return out;
}

using test::Spielen;

class PGNTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PartieNeu();
    Engine().aktuelleStellung = Grundstellung();
  }
  void TearDown() override {
    DLL_PGNDateiSchliessen();
    PartieFrei();
  }
};

TEST_F(PGNTest, ZugtextParsen) {
  const struct {
    const char* zugtext;
    const char* baum;
    const char* abbruch = "";  // where the reading stopped
  } faelle[] = {
      {"1. e4 e5 2. Nf3 (2. Nc3 Nf6) Nc6 $1 {best}",
       "@0 e2-e4 e7-e5 Ng1-f3 (Nb1-c3 Ng8-f6 ) Nb8-c6$1{best} "},
      // no legal match: everything before it stays
      {"1. e4 e5 2. Qxf7 Ke7 *", "@0 e2-e4 e7-e5 ", "2. Qxf7"},
      // results, move numbers, annotation marks, castling in both spellings
      {"1.e4 e5 2.Nf3 Nc6 3.Bc4 Bc5 4.O-O Nf6 5.d3 0-0 1/2-1/2",
       "@0 e2-e4 e7-e5 Ng1-f3 Nb8-c6 Bf1-c4 Bf8-c5 O-O Ng8-f6 d2-d3 O-O "},
      {"1. e4! e5?! 2. Qh5!? Nc6?? 3. Bc4 Nf6 4. Qxf7# 1-0",
       "@0 e2-e4 e7-e5 Qd1-h5 Nb8-c6 Bf1-c4 Ng8-f6 Qh5xf7+ "},
      // comments: before the first move on the root, one character dropped,
      // a later one replacing an earlier one, semicolon to the line end
      {"{Vorwort} 1. d4 {x} d5 {eins} {zwei} 2. c4 ; bis zum Ende\n e6",
       "@0 {Vorwort} d2-d4 d7-d5{zwei} c2-c4{ bis zum Ende} e7-e6 "},
      // a parenthesis inside a comment inside a variation is text
      {"1. e4 (1. d4 {Klammer ) zu} d5) 1... e5 2. Nf3",
       "@0 e2-e4 (d2-d4{Klammer ) zu} d7-d5 ) e7-e5 Ng1-f3 "},
      // an alternative to a variation's first move joins the same node
      {"1. e4 (1. d4 (1. c4 c5) d5) e5", "@0 e2-e4 (d2-d4 d7-d5 ) (c2-c4 c7-c5 ) e7-e5 "},
      // an unreadable move ends only its variation
      {"1. e4 (1. d4 Kxe8 d5) e5", "@0 e2-e4 (d2-d4 ) e7-e5 ", "1... Kxe8"},
      // a variation before any move is skipped; an open one keeps its moves
      {"(1. d4) 1. e4 e5 (1... c5 2. Nf3", "@0 e2-e4 e7-e5 (c7-c5 Ng1-f3 ) "},
      // a closing brace outside a comment ends the game
      {"1. e4 } e5", "@0 e2-e4 "},
      {"1. e4 e5 2. Nf3 ) Nc6", "@0 e2-e4 e7-e5 Ng1-f3 "},
      // promotion, and a token too long to be a move
      {"1. a4 b5 2. axb5 a6 3. bxa6 Bb7 4. axb7 Nc6 5. bxa8=Q Qb8",
       "@0 a2-a4 b7-b5 a4xb5 a7-a6 "
       "b5xa6 Bc8-b7 a6xb7 Nb8-c6 b7xa8Q Qd8-b8 "},
      {"1. e4 e5xxxxxxxxxxxxxxxxxxx", "@0 e2-e4 ", "1... e5xxxxxxxxxxxxxxxxxxx"},
  };
  for (const auto& f : faelle) {
    std::string abbruch;
    Partiewurzel* w = PGNZugtextParsen(Grundstellung(), 0, f.zugtext, &abbruch);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(Baum(w), f.baum) << f.zugtext;
    EXPECT_EQ(abbruch, f.abbruch) << f.zugtext;
    delete w;
  }
}

TEST_F(PGNTest, IndexUndExporteNachPartienummer) {
  const std::string pfad = Daten + "drei_partien.pgn";
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 3);
  const auto& s = Datenbank().saetze;
  EXPECT_EQ(s[0].ersteZeile, 10);
  EXPECT_EQ(s[0].zeilenAnzahl, 4);
  EXPECT_EQ(s[0].tags[TagSetUp], "0");
  EXPECT_EQ(s[1].tags[TagSetUp], "1");

  const struct {
    int32_t spiel, feld;
    const char* text;
  } infos[] = {
      {0, 1, "Erstes Turnier"},
      {0, 2, "Berlin"},
      {0, 3, "2001.02.03"},
      {0, 4, "1"},
      {0, 5, "Anna"},
      {0, 6, "Bernd"},
      {0, 7, "1-0"},
      {0, 33, ""},
      {1, 33, "4k3/8/8/8/8/8/4P3/4K3 b - - 0 20"},
      {2, 5, "Emil \"der Große\""},
      {2, 6, "C:\\Schach"},
      {2, 2, ""},
      {2, 8, ""},
      {2, 0, ""},
      // outside the file's games
      {3, 1, ""},
      {-1, 1, ""},
      {1 << 30, 5, ""},
  };
  for (const auto& i : infos) {
    EXPECT_EQ(DLL_PGNDateiPartieInfo(i.spiel, i.feld), static_cast<int32_t>(strlen(i.text)));
    EXPECT_STREQ(Ausgabepuffer(), i.text) << i.spiel << "/" << i.feld;
  }

  const char* zugtext = "\n20... Kd7 21. e4 Ke6 0-1\n";
  EXPECT_EQ(DLL_PGNDateiPartieText(pfad.c_str(), 1), static_cast<int32_t>(strlen(zugtext)));
  EXPECT_STREQ(Ausgabepuffer(), zugtext);
  EXPECT_EQ(DLL_PGNDateiPartieText(pfad.c_str(), 3), 0);
  EXPECT_EQ(DLL_PGNDateiPartieText(nullptr, 0), -9);

  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Baum(),
            "@0 e2-e4 e7-e5 Ng1-f3 (Nb1-c3 Ng8-f6 ) Nb8-c6$1{best} Bf1-b5{ Spanish} a7-a6 ");
  EXPECT_EQ(Partie().infos[TagWhite], "Anna");
  EXPECT_EQ(Partie().aktuell, Partie().wurzel);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 1), 0);
  EXPECT_EQ(Baum(), "@39 Ke8-d7 e2-e4 Kd7-e6 ");
  EXPECT_EQ(Engine().aktuelleStellung.amZug, Schwarz);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 2), 0);
  EXPECT_EQ(Baum(), "@0 e2-e4 e7-e5 ");
  EXPECT_EQ(Partie().infos[TagBlack], "C:\\Schach");
  EXPECT_EQ(Partie().infos[TagSite], "");

  // A game number outside the file answers -1 and leaves the game alone.
  Spielen("d4");
  EXPECT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 3), -1);
  EXPECT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), -1), -1);
  EXPECT_EQ(DLL_PGNDateiPartieLoad(nullptr, 0), -9);
  EXPECT_EQ(Baum(), "@0 e2-e4 (d2-d4 ) e7-e5 ");

  EXPECT_EQ(DLL_PGNDateiSchliessen(), 0);
  EXPECT_EQ(DLL_PGNDateiPartieInfo(0, 1), 0);
  EXPECT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), -1);
}

// A game read only in part still loads with 0; the export names the move
// the reading stopped at, for the program to tell the user.
TEST_F(PGNTest, TeilweiseGeladenePartieNenntIhrenAbbruch) {
  const std::string pfad = Datei("teil.pgn");
  DateiSchreiben(pfad,
                 "[Event \"a\"]\n\n1. e4 e5 2. Qxf7 Nc6 *\n\n[Event \"b\"]\n\n1. d4 d5 *\n\n"
                 "[Event \"c\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 b - - 0 20\"]\n\n"
                 "20... Kd7 21. e4 Kxe1 *\n");
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 3);
  const struct {
    int32_t spiel;
    const char* abbruch;
  } faelle[] = {{0, "2. Qxf7"}, {1, ""}, {2, "21... Kxe1"}, {5, ""}};
  for (const auto& f : faelle) {
    const int32_t geladen = DLL_PGNDateiPartieLoad(pfad.c_str(), f.spiel);
    EXPECT_EQ(geladen, f.spiel < 3 ? 0 : -1);
    EXPECT_EQ(DLL_PGNDateiPartieAbbruch(), static_cast<int32_t>(strlen(f.abbruch)));
    EXPECT_STREQ(Ausgabepuffer(), f.abbruch) << f.spiel;
  }
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Baum(), "@0 e2-e4 e7-e5 ");
}

TEST_F(PGNTest, IndexFehlerUndGrenzfaelle) {
  const std::string lang(50000, 'x');
  const struct {
    std::string text;
    int32_t ergebnis;
  } faelle[] = {
      {"[Event \"A\"]\n[Site \"B\n\n1. e4 *\n", PGNTagFehlerhaft},
      {"[Event \"A\"]\n[Site \"B\"] \n\n1. e4 *\n", PGNTagFehlerhaft},
      // a movetext alone is a game; comments and empty lines alone are none
      {"1. e4 e5 *\n", 1},
      {"1. e4 e5 *\n\n1. d4 d5 1-0\n1. c4 1/2-1/2", 3},
      {"{nur ein Kommentar}\n\n% und eine Escape-Zeile\n", 0},
      {"", 0},
      {"[Event \"A\"]\n[Site \"" + std::string(255, 's') + "\"]\n\n1. e4 *\n", 1},
      {"[Event \"A\"]\n[Site \"" + std::string(256, 's') + "\"]\n\n1. e4 *\n", PGNTagFehlerhaft},
      {"[Event \"A\"]\n[FEN \"" + std::string(256, 's') + "\"]\n\n1. e4 *\n", PGNTagFehlerhaft},
      // escapes count once
      {"[Event \"A\"]\n[Site \"" + std::string(510, '\\') + "\"]\n\n1. e4 *\n", 1},
      // an unknown tag is not read, so its length does not matter
      {"[Event \"A\"]\n[Annotator \"" + std::string(300, 's') + "\"]\n\n1. e4 *\n", 1},
      {"[Event \"A\"]\n\n1. e4 {" + lang + "} e5 *\n[Event \"B\"]\n\n1. d4 *\n", 2},
  };
  for (const auto& f : faelle) {
    const std::string pfad = Datei("index.pgn");
    DateiSchreiben(pfad, f.text);
    EXPECT_EQ(DLL_PGNDateiLaden(pfad.c_str()), f.ergebnis) << f.text.substr(0, 60);
    // Each refused tag line is the file's second.
    EXPECT_EQ(DLL_PGNDateiFehlerZeile(), f.ergebnis == PGNTagFehlerhaft ? 2 : 0);
    if (f.ergebnis <= 0) {
      EXPECT_TRUE(Datenbank().saetze.empty());
    }
  }
  // The long line is read whole.
  ASSERT_EQ(DLL_PGNDateiPartieLoad(Datei("index.pgn").c_str(), 0), 0);
  EXPECT_EQ(Partie().wurzel->ersterSohn->kommentar->size(), lang.size());
  EXPECT_NE(Partie().wurzel->ersterSohn->ersterSohn, nullptr);

  EXPECT_EQ(DLL_PGNDateiLaden((Datei("fehlt") + "/nirgends.pgn").c_str()), PGNNichtGeoeffnet);
  EXPECT_EQ(DLL_PGNDateiLaden(nullptr), -9);
}

// Games without separating empty lines keep their last movetext line, and
// the file's last line counts without a line feed.
TEST_F(PGNTest, PartienOhneLeerzeilen) {
  const std::string pfad = Daten + "ohne_leerzeilen.pgn";
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 2);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Baum(), "@0 d2-d4 d7-d5 ");
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 1), 0);
  EXPECT_EQ(Baum(), "@0 c2-c4{no line feed after me} ");
}

TEST_F(PGNTest, CRLFDateiWieLF) {
  const std::string lf = DateiInhalt(Daten + "drei_partien.pgn");
  std::string crlf;
  for (const char c : lf) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  const std::string pfad = Datei("crlf.pgn");
  DateiSchreiben(pfad, crlf);

  std::vector<PGNIndexSatz> a, b;
  ASSERT_EQ(PGNDateiIndex(Daten + "drei_partien.pgn", a), 3);
  ASSERT_EQ(PGNDateiIndex(pfad, b), 3);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(a[i].tags, b[i].tags);
    EXPECT_EQ(a[i].ersteZeile, b[i].ersteZeile);
    EXPECT_EQ(a[i].zeilenAnzahl, b[i].zeilenAnzahl);
    std::string ta, tb;
    PGNPartieTextLesen(Daten + "drei_partien.pgn", a[i].ersteZeile, a[i].zeilenAnzahl, ta);
    PGNPartieTextLesen(pfad, b[i].ersteZeile, b[i].zeilenAnzahl, tb);
    EXPECT_EQ(ta, tb);
  }
}

// One pass over the file gives every game the text a read of its own gives,
// games of tags alone (no lines of their own) and escape lines included.
TEST_F(PGNTest, ZugtexteInEinemDurchgang) {
  const std::string pfad = Datei("folge.pgn");
  DateiSchreiben(pfad,
                 "[Event \"a\"]\n\n1. e4 e5\n% escaped\n2. Nf3 *\n\n"
                 "[Event \"b\"]\n"
                 "[Event \"c\"]\n\n1. d4 *\n\n"
                 "[Event \"d\"]\n");
  std::vector<PGNIndexSatz> saetze;
  ASSERT_EQ(PGNDateiIndex(pfad, saetze), 4);
  PGNZugtextLeser leser(pfad);
  for (const PGNIndexSatz& s : saetze) {
    std::string einzeln, folge;
    const int32_t n = PGNPartieTextLesen(pfad, s.ersteZeile, s.zeilenAnzahl, einzeln);
    EXPECT_EQ(leser.lesen(s.ersteZeile, s.zeilenAnzahl, folge), n) << s.tags[TagEvent];
    EXPECT_EQ(folge, einzeln) << s.tags[TagEvent];
  }
  std::string text;
  EXPECT_EQ(leser.lesen(saetze[0].ersteZeile, saetze[0].zeilenAnzahl, text), -1);
  EXPECT_EQ(PGNZugtextLeser(Datei("fehlt.pgn")).lesen(0, 1, text), -1);
}

TEST_F(PGNTest, SetUpStartUndPlygrenzen) {
  const struct {
    const char* setUp;
    const char* fen;
    int32_t ergebnis;
    int32_t wurzelPly;
  } faelle[] = {
      {"1", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 20", 0, 39},
      {"1", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 3150", 0, 6298},
      {"1", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 3150", 0, 6299},
      {"1", "4k3/8/8/8/8/8/4P3/4K3 w - - 0 3151", PGNStartplyZuGross, 0},
      {"1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 0},
      {"1", "4k3/8/8/8/8/8/8/8 w - - 0 1", PGNFENUngueltig, 0},
      {"1", "", PGNFENUngueltig, 0},
      // only "1" sets a position up
      {"0", "4k3/8/8/8/8/8/4P3/4K3 b - - 0 20", 0, 0},
  };
  for (const auto& f : faelle) {
    PGNIndexSatz satz;
    satz.tags[TagSetUp] = f.setUp;
    satz.tags[TagFEN] = f.fen;
    EXPECT_EQ(PGNPartieLaden(satz, "1. Kd2"), f.ergebnis) << f.fen;
    if (f.ergebnis == 0) {
      EXPECT_EQ(Partie().wurzel->ply, f.wurzelPly) << f.fen;
    }
  }
  // A game at the ply limit takes no further move, and says that it left
  // moves out; what the record holds stays loaded.
  PGNIndexSatz satz;
  satz.tags[TagSetUp] = "1";
  satz.tags[TagFEN] = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 3150";
  ASSERT_EQ(PGNPartieLaden(satz, "3150. Kd2 Kd7 3151. Kd3"), PGNPartieZuLang);
  EXPECT_EQ(Baum(), "@6298 Ke1-d2 ");
  ASSERT_EQ(PGNPartieLaden(satz, "3150. Kd2 *"), 0);

  // Through the export a refused start leaves the game the user had.
  PartieNeu();
  Engine().aktuelleStellung = Grundstellung();
  Spielen("e4 e5");
  const std::string vorher = Baum();
  const uint64_t schluessel = Engine().aktuelleStellung.schluessel;
  const std::string pfad = Datei("fen.pgn");
  DateiSchreiben(
      pfad,
      "[Event \"x\"]\n[SetUp \"1\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 w - - 0 3151\"]\n\n1. Kd2 *\n");
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 1);
  EXPECT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), PGNStartplyZuGross);
  EXPECT_EQ(Partie().infos[TagEvent], "?");
  EXPECT_EQ(Baum(), vorher);
  EXPECT_EQ(Engine().aktuelleStellung.schluessel, schluessel);
}

std::string Ersetzt(std::string text, const std::string& alt, const std::string& neu) {
  return text.replace(text.find(alt), alt.size(), neu);
}

// A file that vanished or changed between the index and the load: the game
// the user had stays, and the result says the file is gone or changed.
TEST_F(PGNTest, VerschwundeneOderGeaenderteDateiLaesstDiePartie) {
  const std::string zwei =
      "[Event \"eins\"]\n[White \"A\"]\n\n1. e4 e5 *\n\n"
      "[Event \"zwei\"]\n[White \"B\"]\n\n1. d4 d5\n2. c4 *\n";
  const struct {
    const char* name;
    std::string danach;  // the file at the load; empty: gone
    int32_t ergebnis;
  } faelle[] = {
      {"unchanged", zwei, 0},
      {"gone", "", PGNDateiFehlt},
      {"emptied", "\n", PGNDateiVeraendert},
      {"cut short", zwei.substr(0, zwei.size() - 8), PGNDateiVeraendert},
      {"another tag", Ersetzt(zwei, "[White \"B\"]", "[White \"C\"]"), PGNDateiVeraendert},
      {"a game put in front", "[Event \"neu\"]\n\n1. c4 *\n\n" + zwei, PGNDateiVeraendert},
      {"moves changed, tags the same", Ersetzt(zwei, "2. c4", "2. Nc3"), 0},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    PartieNeu();
    Engine().aktuelleStellung = Grundstellung();
    Spielen("Nf3 Nf6");
    const std::string vorher = Baum();
    const std::string pfad = Datei("partien.pgn");
    DateiSchreiben(pfad, zwei);
    ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 2);
    fs::remove(pfad);
    if (!f.danach.empty()) DateiSchreiben(pfad, f.danach);
    EXPECT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 1), f.ergebnis);
    if (f.ergebnis == 0) {
      EXPECT_EQ(Partie().infos[TagWhite], "B");
      EXPECT_EQ(Baum().substr(0, 15), "@0 d2-d4 d7-d5 ");
    } else {
      EXPECT_EQ(Baum(), vorher);
      EXPECT_EQ(Engine().aktuelleStellung.amZug, Weiss);
    }
  }
}

// A tag line after the moves starts the next game, as the PGN import format
// delimits games; each loads its own moves.
TEST_F(PGNTest, TagzeileNachDemZugtextBeginntDieNaechstePartie) {
  const std::string pfad = Datei("tagzeile.pgn");
  DateiSchreiben(pfad, "[Event \"x\"]\n\n1. e4 e5\n[Foo \"bar\"]\n[White \"w\"]\n2. Nf3 *\n");
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 2);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Baum(), "@0 e2-e4 e7-e5 ");
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 1), 0);
  EXPECT_EQ(Baum(), "@0 Ng1-f3 ");
  EXPECT_EQ(Partie().infos[TagWhite], "w");
  EXPECT_EQ(Partie().infos[TagEvent], "");
}

// The main line in the long form the UCI protocol writes: from, to and the
// promotion piece.
std::string UciZuege(const Partiewurzel& w) {
  static constexpr char umwandlung[] = {'n', 'b', 'r', 'q'};
  std::string text;
  for (const Zugknoten* k = w.ersterSohn; k; k = k->ersterSohn) {
    if (!text.empty()) text += ' ';
    for (const int feld : {k->zug.von, k->zug.nach}) {
      text += static_cast<char>('a' + feld % 8);
      text += static_cast<char>('1' + feld / 8);
    }
    for (int i = 0; i < 4; ++i)
      if (k->zug.zugart == (ZugartUmwSpringer << i)) text += umwandlung[i];
  }
  return text;
}

// Each game's main line as pgn-extract reads the file, in the same form; or
// nothing when pgn-extract is not installed.
std::optional<std::vector<std::string>> PgnExtractZuege(const std::string& pfad,
                                                        const fs::path& ordner) {
  const char* programm = "/usr/games/pgn-extract";
  if (!fs::exists(programm)) return std::nullopt;
  const fs::path aus = ordner / "zuege.txt";
  const std::string befehl = std::string(programm) + " -s --notags -C -V -N -Wuci -w 100000 -o" +
                             aus.string() + " " + pfad + " 2>/dev/null";
  if (std::system(befehl.c_str()) != 0) return std::nullopt;
  std::vector<std::string> partien;
  for (std::string zeile : test::DateiZeilen(aus)) {
    if (zeile.empty()) continue;
    // The result ends the line.
    const size_t ende = zeile.find_last_of(' ');
    partien.push_back(ende == std::string::npos ? "" : zeile.substr(0, ende));
  }
  return partien;
}

// Files as other programs write them: games with some tags or none, Event
// in some games only, comments before the first tag, CR LF, a byte-order
// mark. The index finds as many games as pgn-extract, and each game loads
// the moves pgn-extract reads.
TEST_F(PGNTest, DateienAndererProgrammeWiePgnExtract) {
  const struct {
    const char* datei;
    int32_t partien;
    const char* ersteZuege;  // of the last game
    const char* weiss;       // the last game's White tag
  } faelle[] = {
      {"spieler.pgn", 3, "d2d4 d7d5 c2c4", "Jemand"},
      {"eroeffnungen.pgn", 4, "b2b4", ""},
      {"ohne_tags.pgn", 4, "g1f3 g8f6 g2g3", ""},
      {"event_teilweise.pgn", 3, "c2c4 e7e5 b1c3", "Emil"},
      {"kommentar_vorn.pgn", 2, "g2g4 e7e5 f2f4", "C"},
      {"crlf.pgn", 3, "c2c4 c7c5", ""},
      {"bom.pgn", 2, "b1c3 d7d5", ""},
      {"bom_ohne_tags.pgn", 2, "d2d4 g8f6", ""},
  };
  test::TempOrdner ordner;
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.datei);
    const std::string pfad = Daten + "fremd/" + f.datei;
    ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), f.partien);
    std::vector<std::string> gelesen;
    for (int32_t i = 0; i < f.partien; ++i) {
      ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), f.partien);
      ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), i), 0) << i;
      EXPECT_EQ(DLL_PGNDateiPartieAbbruch(), 0) << i << ": " << Ausgabepuffer();
      gelesen.push_back(UciZuege(*Partie().wurzel));
    }
    EXPECT_EQ(gelesen.back().substr(0, strlen(f.ersteZuege)), f.ersteZuege);
    EXPECT_EQ(Partie().infos[TagWhite], f.weiss);
    if (const auto extrahiert = PgnExtractZuege(pfad, ordner.pfad())) {
      EXPECT_EQ(gelesen, *extrahiert);
    }
  }
  // The first game of the file with the byte-order mark keeps its tags.
  const std::string bom = Daten + "fremd/bom.pgn";
  ASSERT_EQ(DLL_PGNDateiLaden(bom.c_str()), 2);
  EXPECT_EQ(DLL_PGNDateiPartieInfo(0, 5), static_cast<int32_t>(strlen("Ärger")));
  EXPECT_STREQ(Ausgabepuffer(), "Ärger");
}

// Comments across lines: a bracket line inside one is text, a whole tag
// line still starts a game, a comment that leads into bare moves belongs to
// their game. Every game the index finds loads from the file as found.
TEST_F(PGNTest, KommentareUeberZeilenUndJedePartieLaedt) {
  const struct {
    const char* text;
    int32_t partien;
    const char* letzte;  // the last game's moves
  } faelle[] = {
      {"1. e4 e5 *\n{ a comment\n[not a tag\n} 1. d4 d5 *\n", 2,
       "@0 { a comment\n[not a tag\n} d2-d4 d7-d5 "},
      {"1. e4 e5 *\n\n{ leading\ninto the moves } 1. c4 *\n", 2,
       "@0 { leading\ninto the moves } c2-c4 "},
      {"[Event \"a\"]\n\n1. e4 { left open\n[Event \"b\"]\n\n1. d4 *\n", 2, "@0 d2-d4 "},
      {"[White \"x\"]\n\n1. e4 (1. d4 1-0) e5 1-0\n1. c4 0-1\n", 2, "@0 c2-c4 "},
      {"; a line comment\n1. e4 ; 1-0 is no result here\ne5 *\n", 1,
       "@0 e2-e4{ 1-0 is no result here} e7-e5 "},
      {"%escape\n[Event \"a\"]\n[Event \"b\"]\n[White \"w\"]\n\n1. e4 *\n", 2, "@0 e2-e4 "},
      // A closing brace with no comment open is text, not a place to stay.
      {"1. e4 e5 gambit accepted} 1-0\n1. d4 *\n", 2, "@0 d2-d4 "},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.text);
    const std::string pfad = Datei("kommentare.pgn");
    DateiSchreiben(pfad, f.text);
    ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), f.partien);
    for (int32_t i = 0; i < f.partien; ++i)
      ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), i), 0) << i;
    EXPECT_EQ(Baum(), f.letzte);
  }
}

// A file whose games all start with Event is indexed as it always was: the
// separating empty line, a comment after the result, games of tags alone,
// escape lines and a last line without an empty one before the next game.
TEST_F(PGNTest, DateiMitEventInJederPartieIndexWieBisher) {
  std::vector<PGNIndexSatz> s;
  ASSERT_EQ(PGNDateiIndex(Daten + "fremd/alle_event.pgn", s), 5);
  const struct {
    const char* event;
    int32_t erste, anzahl;
  } erwartet[] = {
      {"Eins", 5, 4}, {"Zwei", 0, 0}, {"Drei", 14, 4}, {"Vier", 20, 1}, {"Fuenf", 23, 2}};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(s[i].tags[TagEvent], erwartet[i].event);
    EXPECT_EQ(s[i].ersteZeile, erwartet[i].erste) << i;
    EXPECT_EQ(s[i].zeilenAnzahl, erwartet[i].anzahl) << i;
  }
  EXPECT_EQ(s[0].tags[TagResult], "1-0");
  EXPECT_EQ(s[2].tags[TagResult], "*");
  std::vector<PGNIndexSatz> d;
  ASSERT_EQ(PGNDateiIndex(Daten + "drei_partien.pgn", d), 3);
  const int32_t dreiErwartet[][2] = {{10, 4}, {24, 2}, {31, 2}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(d[i].ersteZeile, dreiErwartet[i][0]) << i;
    EXPECT_EQ(d[i].zeilenAnzahl, dreiErwartet[i][1]) << i;
  }
}

TEST_F(PGNTest, SchreibformatEinerPartie) {
  Spielen("e4 e5");
  DLL_SetNAG(1);
  EXPECT_EQ(PGNPartieText().substr(0, 12), "[Event \"?\"]\n");
  const std::string text = PGNPartieText();
  EXPECT_EQ(text.substr(text.find("[Round")),
            "[Round \"?\"]\n[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n\n1.e2-e4 e7-e5 $1 *\n");

  // Appending adds a second game after an empty line, whatever the file
  // ended with; overwriting leaves one.
  const std::string pfad = Datei("format.pgn");
  EXPECT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
  EXPECT_EQ(DLL_DateiSpeichern(pfad.c_str(), 1), 0);
  EXPECT_EQ(DateiInhalt(pfad), text + "\n" + text);
  for (const std::string ende : {"", "\n", "\n\n"}) {
    DateiSchreiben(pfad, "1. e4 *" + ende);
    EXPECT_EQ(DLL_DateiSpeichern(pfad.c_str(), 1), 0);
    EXPECT_EQ(DateiInhalt(pfad), "1. e4 *\n\n" + text) << ende.size();
  }
  fs::remove(pfad);
  EXPECT_EQ(DLL_DateiSpeichern(pfad.c_str(), 1), 0);
  EXPECT_EQ(DateiInhalt(pfad), text);
  EXPECT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
  EXPECT_EQ(DateiInhalt(pfad), text);
  EXPECT_EQ(DLL_DateiSpeichern(nullptr, 0), -9);
  EXPECT_EQ(DLL_DateiSpeichern((Datei("fehlt") + "/nirgends.pgn").c_str(), 0), -1);
}

// The Result tag and the movetext's end carry one result token; anything
// else after the moves would read back as moves.
TEST_F(PGNTest, ErgebnisNurAlsErgebniszeichen) {
  const struct {
    const char* tag;
    const char* geschrieben;
  } faelle[] = {
      {"1-0", "1-0"}, {"0-1", "0-1"},   {"1/2-1/2", "1/2-1/2"}, {"*", "*"},       {"?", "*"},
      {"", "*"},      {" 0-1 ", "0-1"}, {"e4 e5 Nf3", "*"},     {"1-0 Qh5", "*"}, {"½-½", "*"},
  };
  for (const auto& f : faelle) {
    PartieNeu();
    Engine().aktuelleStellung = Grundstellung();
    Spielen("d4");
    DLL_PartiePGNSet("E", "S", "D", "W", "B", "R", f.tag);
    const std::string text = PGNPartieText();
    EXPECT_NE(text.find(std::string("[Result \"") + f.geschrieben + "\"]\n"), std::string::npos)
        << f.tag;
    EXPECT_EQ(text.substr(text.rfind("\n\n") + 2), std::string("1.d2-d4 ") + f.geschrieben + "\n")
        << f.tag;
    const std::string pfad = Datei("ergebnis.pgn");
    ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
    ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 1);
    ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
    EXPECT_EQ(Baum(), "@0 d2-d4 ") << f.tag;
  }
  // Older files end their movetext with "?": it still reads.
  const std::string alt = Datei("alt.pgn");
  DateiSchreiben(alt, "[Event \"x\"]\n[Result \"?\"]\n\n1. e4 e5 ?\n");
  ASSERT_EQ(DLL_PGNDateiLaden(alt.c_str()), 1);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(alt.c_str(), 0), 0);
  EXPECT_EQ(Baum(), "@0 e2-e4 e7-e5 ");
  EXPECT_EQ(Partie().infos[TagResult], "?");
}

// Tag values longer than an index takes are cut at a character boundary, so
// the file stays readable.
TEST_F(PGNTest, LangeTagwerteGekuerzt) {
  std::string wert = "xy";
  while (wert.size() < 400) wert += "\xc3\xa4";  // "ä"
  DLL_PartiePGNSet(wert.c_str(), "S", "D", "W", "B", "R", "1-0");
  const std::string pfad = Datei("lang.pgn");
  ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 1);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Partie().infos[TagEvent], wert.substr(0, 254));
}

constexpr const char* RundreiseFEN =
    "r1bqk2r/ppp2ppp/2n2n2/3p4/1b1P4/2N2N2/PP2BPPP/R1BQK2R b KQkq - 4 20";

// The game of the round trip: set up at move 20 with Black to move, tags with
// quotes and backslashes, a comment on the root, NAGs, nested variations and
// comments holding quotes, backslashes, parentheses, a closing brace, a line
// that looks like a tag and a very long one.
void RundreisePartieAufbauen() {
  Stellung st;
  uint16_t n;
  ASSERT_EQ(FENEingabe(RundreiseFEN, st, n), FENGueltig);
  Engine().aktuelleStellung = st;
  PartieWurzelSetzen(st, n - 1);
  DLL_PartiePGNSet("Stadt \"Meisterschaft\"", "C:\\Partien\\", "2024.05.06", "Weiß, Ä.", "Schwarz",
                   "7", "*");
  DLL_SetComment("Aus einer \"Eröffnung\" heraus");
  Spielen("O-O");
  DLL_SetNAG(6);
  Spielen("O-O Bxc3");
  DLL_SetComment("Pfad C:\\x\\ und (Klammern) und } Ende");
  Spielen("bxc3 Ne4");
  DLL_SetNAG(3);
  for (int i = 0; i < 4; ++i) DLL_ZugMinus();
  Spielen("a3 Bxc3 bxc3");
  DLL_SetComment("zwei\n[Event \"falsch\"]\n%keine Zeile");
  DLL_ZugMinus();
  Spielen("Bd2");
  DLL_SetComment(std::string(20000, 'k').c_str());
  Spielen("Bxd2");
  for (int i = 0; i < 4; ++i) DLL_ZugMinus();
  Spielen("Bd2");
  DLL_SetNAG(2);
}

// A comment word longer than a PGN line is split across lines: the line
// breaks inside the run of k are the only difference it reads back with.
std::string Gefuegt(std::string baum) {
  for (size_t i = 1; i + 1 < baum.size(); ++i)
    if (baum[i] == '\n' && baum[i - 1] == 'k' && baum[i + 1] == 'k') baum.erase(i--, 1);
  return baum;
}

TEST_F(PGNTest, RundreiseMitVariantenKommentarenUndSetUp) {
  RundreisePartieAufbauen();
  std::string erwartet = Baum();
  const auto tags = Partie().infos;
  ASSERT_NE(erwartet.find("(a2-a3 Bb4xc3+ b2xc3{zwei"), std::string::npos);
  ASSERT_NE(erwartet.find("(Bc1-d2$2 ) "), std::string::npos);
  // A closing brace cannot stand inside a PGN comment, and a comment line
  // must not start like a tag line or an escape line.
  erwartet.replace(erwartet.find("} Ende"), 1, ")");
  erwartet.replace(erwartet.find("\n[Event"), 1, "\n ");
  erwartet.replace(erwartet.find("\n%keine"), 1, "\n ");

  const std::string pfad = Datei("rundreise.pgn");
  ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
  PartieNeu();
  Engine().aktuelleStellung = Grundstellung();
  Spielen("d4 d5 c4");
  DLL_SetComment("die zweite Partie");
  ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 1), 0);
  const std::string zweite = Baum();

  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 2);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Gefuegt(Baum()), erwartet);
  EXPECT_EQ(Partie().infos, tags);
  EXPECT_EQ(Partie().wurzel->ply, 39);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 1), 0);
  EXPECT_EQ(Baum(), zweite);
  // The second game was written from the initial position: no set-up tags.
  EXPECT_EQ(Datenbank().saetze[1].tags[TagSetUp], "0");
  EXPECT_EQ(Datenbank().saetze[0].tags[TagFEN], RundreiseFEN);

  // Written again after loading, the game reads the same.
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  const std::string nochmal = Datei("nochmal.pgn");
  ASSERT_EQ(DLL_DateiSpeichern(nochmal.c_str(), 0), 0);
  ASSERT_EQ(DLL_PGNDateiLaden(nochmal.c_str()), 1);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(nochmal.c_str(), 0), 0);
  EXPECT_EQ(Gefuegt(Baum()), erwartet);
}

using test::MitKleinemStapel;

TEST_F(PGNTest, LangePartieUndTiefeVarianten) {
  const std::string pfad = Datei("lang.pgn");
  MitKleinemStapel([&] {
    const char* runde[] = {"Nf3", "Nf6", "Ng1", "Ng8"};
    for (int ply = 1; ply <= MaxPartiePly; ++ply) Spielen(runde[(ply - 1) % 4]);
    ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
    const std::string erwartet = Baum();
    ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 1);
    ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
    EXPECT_EQ(Baum(), erwartet);

    // Thousands of nested variations, each an alternative to the move
    // before: repeats beyond any count of legal moves are passed over.
    std::string text = "1. e4";
    for (int i = 0; i < 5000; ++i) text += " (1. d4";
    text += std::string(5000, ')') + " e5";
    Partiewurzel* w = PGNZugtextParsen(Grundstellung(), 0, text);
    int kinder = 0;
    for (const Zugknoten* k = w->ersterSohn; k; k = k->naechsterBruder) ++kinder;
    EXPECT_EQ(kinder, 256);
    EXPECT_EQ(Baum(w).substr(0, 24), "@0 e2-e4 (d2-d4 ) (d2-d4");
    EXPECT_EQ(Baum(w).substr(Baum(w).size() - 15), "(d2-d4 ) e7-e5 ");
    delete w;
  });
}

// The lines of a movetext: none longer than a PGN line, none ending in a
// blank, none empty, none that a reader would take for a tag or an escape
// line, no UTF-8 character cut; and nothing but whitespace changed.
TEST(PGNZeilen, KurzOhneEndblanksUndNurWeissraumGeaendert) {
  const auto ohneWeissraum = [](std::string t) {
    std::erase_if(t, [](char c) { return c == ' ' || c == '\t' || c == '\n'; });
    return t;
  };
  std::string woerter, aeae;
  for (int i = 0; i < 120; ++i) woerter += "wort" + std::to_string(i) + "  ";
  for (int i = 0; i < 300; ++i) aeae += "\xc3\xa4";
  const std::string faelle[] = {
      "1.e2-e4 e7-e5 \n2.Ng1-f3 Nb8-c6 \n( 2...d7-d6 ) \n3.Bf1-b5 *",
      "\n\n1.e2-e4  \n \n\t\n*",
      woerter,
      std::string(250, 'x') + " [Event \"x\"] " + std::string(250, 'y') + " %z",
      "{" + std::string(600, 'k') + "}",
      "{" + std::string(600, '[') + "}",
      "{" + aeae + "}",
      "{zwei\n [Event \"falsch\"]\n %keine Zeile}",
  };
  for (const std::string& f : faelle) {
    const std::string z = PGNZugtextZeilen(f);
    SCOPED_TRACE(z.substr(0, 60));
    EXPECT_EQ(ohneWeissraum(z), ohneWeissraum(f));
    EXPECT_TRUE(IstUtf8(z));
    std::istringstream zeilen(z);
    for (std::string zeile; std::getline(zeilen, zeile);) {
      EXPECT_LE(zeile.size(), PGNZeilenLaenge);
      ASSERT_FALSE(zeile.empty());
      EXPECT_NE(zeile.back(), ' ');
      EXPECT_NE(zeile.front(), '[');
      EXPECT_NE(zeile.front(), '%');
      EXPECT_TRUE(IstUtf8(zeile));
    }
  }
  EXPECT_EQ(PGNZugtextZeilen(faelle[0]),
            "1.e2-e4 e7-e5\n2.Ng1-f3 Nb8-c6\n( 2...d7-d6 )\n3.Bf1-b5 *");
  EXPECT_EQ(PGNZugtextZeilen(faelle[1]), "1.e2-e4\n*");
}

// A tree of nested lines: the main line of `laenge` plies, each node with the
// NAG of its ply, and from every ply on a variation inside the line before
// it, each a line to the same end.
void VerschachtelteLinien(Partiewurzel& wurzel, int laenge) {
  std::vector<Zugknoten*> linie(static_cast<size_t>(laenge) + 1, &wurzel);
  std::vector<Stellung> stellungen(static_cast<size_t>(laenge) + 1, wurzel.startstellung);
  for (int abzweig = 1; abzweig <= laenge; ++abzweig)
    for (int ply = abzweig; ply <= laenge; ++ply) {
      const size_t p = static_cast<size_t>(ply);
      // Quiet knight moves: a line never ends early in a mate.
      const Zugliste legal = ZugGenerator(stellungen[p - 1], GenAlleZuege);
      std::vector<Zug> ruhig;
      for (int i = 0; i < legal.anzahl; ++i)
        if (std::abs(legal.zuege[i].figur) == Springer && !legal.zuege[i].geschlagen &&
            !legal.zuege[i].schach)
          ruhig.push_back(legal.zuege[i]);
      ASSERT_GE(ruhig.size(), 2u);
      const Zug zug = ruhig[ply == abzweig && abzweig > 1 ? 1 : 0];
      linie[p] = ZugknotenFinden(linie[p - 1], zug);
      stellungen[p] = ZugAusfuehren(stellungen[p - 1], zug, 1);
      if (abzweig == 1) linie[p]->nag = ply % 256;
    }
}

// Every game the writer writes reads back: tags at the longest the index
// takes, full of quotes and backslashes; nested lines as deep as the game is
// long; every NAG; a comment of a megabyte in words and one without a blank;
// appended between two ordinary games. Only the whitespace of comments may
// differ (a line break where a blank was, or inside a word longer than a
// line).
TEST_F(PGNTest, ExtremeRundreise) {
  const std::string pfad = Datei("extrem.pgn");
  test::TempOrdner ordner;
  Spielen("e4 e5");
  ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 0), 0);
  const std::string gewoehnlich = Baum();

  PartieNeu();
  Engine().aktuelleStellung = Grundstellung();
  std::string tag;
  while (tag.size() < PGNTagwertLaenge) tag += "a\"b\\";
  tag.resize(PGNTagwertLaenge);
  DLL_PartiePGNSet(tag.c_str(), tag.c_str(), tag.c_str(), tag.c_str(), tag.c_str(), tag.c_str(),
                   "1-0");
  const auto tags = Partie().infos;
  std::string woerter;
  while (woerter.size() < (size_t{1} << 20)) woerter += "Wort \"{x}\" ";
  woerter.pop_back();
  std::string erwartet;
  test::MitKleinemStapel([&] {
    VerschachtelteLinien(*Partie().wurzel, 256);
    Zugknoten* k = Partie().wurzel->ersterSohn;
    k->kommentar = woerter;
    k->ersterSohn->naechsterBruder->kommentar = std::string(size_t{1} << 20, 'q');
    erwartet = Baum();
    ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 1), 0);
  });
  // A closing brace cannot stand inside a PGN comment.
  std::string gelesen = woerter;
  std::replace(gelesen.begin(), gelesen.end(), '}', ')');
  erwartet.replace(erwartet.find(woerter), woerter.size(), gelesen);
  PartieNeu();
  Engine().aktuelleStellung = Grundstellung();
  Spielen("d4");
  ASSERT_EQ(DLL_DateiSpeichern(pfad.c_str(), 1), 0);

  const auto normiert = [](std::string baum) {
    for (size_t i = 1; i + 1 < baum.size(); ++i)
      if (baum[i] == '\n') {
        if (baum[i - 1] == 'q' && baum[i + 1] == 'q')
          baum.erase(i--, 1);
        else
          baum[i] = ' ';
      }
    return baum;
  };
  ASSERT_EQ(DLL_PGNDateiLaden(pfad.c_str()), 3);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 0), 0);
  EXPECT_EQ(Baum(), gewoehnlich);
  test::MitKleinemStapel([&] {
    ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 1), 0);
    EXPECT_TRUE(normiert(Baum()) == erwartet);
  });
  EXPECT_EQ(Partie().infos, tags);
  ASSERT_EQ(DLL_PGNDateiPartieLoad(pfad.c_str(), 2), 0);
  EXPECT_EQ(Baum(), "@0 d2-d4 ");
  test::VonPgnExtractGelesen(pfad, ordner.pfad(), "1-0");
}

}  // namespace
}  // namespace galdrik
