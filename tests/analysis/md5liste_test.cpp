// The md5sum-text collector, reading the reference list, its self-check and
// the digest export against coreutils md5sum.
#include <gtest/gtest.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/md5liste.h"
#include "analysis/tbmanagexports.h"
#include "interface/enginestate.h"
#include "interface/galdrik_exports.h"
#include "support/datei.h"

namespace galdrik {
namespace {

using test::DateiInhalt;
using test::TempOrdner;

constexpr char DigestA[] = "00112233445566778899aabbccddeeff";
constexpr char DigestB[] = "ffeeddccbbaa99887766554433221100";

// Turns 32 hex characters into the 16-byte digest: characters 2i and 2i+1, read in base 16, give
// byte i.
MD5Digest Digest(const std::string& hex) {
  MD5Digest d{};
  for (size_t i = 0; i < 16; ++i) d[i] = uint8_t(std::stoi(hex.substr(2 * i, 2), nullptr, 16));
  return d;
}

// Entry nr of a block file is the 16 bytes starting at offset nr * 16; entry 684, for example,
// starts at byte 10944.
MD5Digest Eintrag(const std::string& block, int32_t nr) {
  MD5Digest d{};
  for (size_t i = 0; i < 16; ++i) d[i] = uint8_t(block[size_t(nr) * 16 + i]);
  return d;
}

// Counts the entries equal to MD5KeinDigest among the first MD5BlockEintraege entries, so the
// block must hold at least that many 16-byte entries.
int32_t Leere(const std::string& block) {
  int32_t n = 0;
  for (int32_t nr = 0; nr < MD5BlockEintraege; ++nr) n += Eintrag(block, nr) == MD5KeinDigest;
  return n;
}

// A name picks its entry by class row, side and slot: kqkr is row 19, so .nbw is (19 * 2 + 0) * 18
// = 684 and .nbb is 702. A slot letter or digit adds its slot, such as 1 for "1", 10 for "a" and
// 17 for "h"; kpk is row 1, hence 36 and 54.
TEST(MD5Kollektor, NamenFuehrenZumEintrag) {
  TempOrdner ordner;
  const std::string liste = (ordner / "block.md5").string();
  const struct {
    const char* name;
    int32_t nr;      // (row * 2 + t) * 18 + slot
    int32_t andere;  // the other side's entry, filled too while empty
  } faelle[] = {
      {"kqkr.nbw.emd", (19 * 2 + 0) * 18, (19 * 2 + 1) * 18},  // 684 and 702
      {"kqkr.nbb", (19 * 2 + 1) * 18, (19 * 2 + 0) * 18},
      {"kqkr.1.nbw", (19 * 2 + 0) * 18 + 1, (19 * 2 + 1) * 18 + 1},
      {"kqkr.a.nbw", (19 * 2 + 0) * 18 + 10, (19 * 2 + 1) * 18 + 10},
      {"krbkbn.h.nbb.emd", (187 * 2 + 1) * 18 + 17, (187 * 2 + 0) * 18 + 17},
      {"kpk.nbw", 36, 54},
      {"kqqpkq.nbb", (440 * 2 + 1) * 18, (440 * 2 + 0) * 18},
  };
  for (const auto& f : faelle) {
    SCOPED_TRACE(f.name);
    // Each case writes a one-line text of digest, two spaces and name. The list file is written
    // anew each time, so the block holds only this case's entries.
    const std::string text = ordner.datei("md5.txt", std::string(DigestA) + "  " + f.name + "\n");
    ASSERT_EQ(DLL_MD5Kollektor(text.c_str(), liste.c_str()), 0);
    const std::string block = DateiInhalt(liste);
    // 254016 bytes are 15876 entries of 16 bytes, that is 441 rows times 2 sides times 18 slots.
    ASSERT_EQ(block.size(), 254016u);
    EXPECT_EQ(Eintrag(block, f.nr), Digest(DigestA));
    // The other side's entry was empty, so it gets the same digest, and the count of empty entries
    // shows no third entry was touched.
    EXPECT_EQ(Eintrag(block, f.andere), Digest(DigestA));
    EXPECT_EQ(Leere(block), MD5BlockEintraege - 2);
  }
}

TEST(MD5Kollektor, BeideSeitenBehaltenIhreDigestsInJederReihenfolge) {
  TempOrdner ordner;
  const std::string liste = (ordner / "block.md5").string();
  for (const bool weissZuerst : {true, false}) {
    const std::string w = std::string(DigestA) + "  kqkr.nbw\n";
    // The CRLF ending must parse like a plain newline.
    const std::string b = std::string(DigestB) + "  kqkr.nbb\r\n";
    const std::string text = ordner.datei("md5.txt", weissZuerst ? w + b : b + w);
    // In either order, each side ends with its own digest: the second line does not overwrite the
    // first line's entry with the copied digest.
    ASSERT_EQ(DLL_MD5Kollektor(text.c_str(), liste.c_str()), 0);
    const std::string block = DateiInhalt(liste);
    EXPECT_EQ(Eintrag(block, 684), Digest(DigestA));
    EXPECT_EQ(Eintrag(block, 702), Digest(DigestB));
  }
}

TEST(MD5Kollektor, FehlerhafteZeilenSchreibenNichts) {
  TempOrdner ordner;
  // The list exists beforehand with known content, so a failing call is seen to leave it
  // untouched.
  const std::string liste = ordner.datei("block.md5", "vorher");
  const std::string a = DigestA;
  const struct {
    std::string zeile;
    int32_t code;
  } faelle[] = {
      {a.substr(1) + "  kqkr.nbw", -3},
      {a + "0  kqkr.nbw", -3},
      {"g" + a.substr(1) + "  kqkr.nbw", -3},
      {std::string(5000, '0') + "  kqkr.nbw", -3},
      {a + "  qkr.nbw", -4},
      {a + "  *kqkr.nbw", -4},
      {a + "  kqrbnkp.nbw", -4},  // five piece letters
      {a + "  k" + std::string(300, 'x') + ".nbw", -4},
      {a, -4},  // no name
      {a + "  kqkr.z.nbw", -5},
      {a + "  kqkr.i.nbw", -5},  // slot 18 does not exist
      {a + "  kqkr.A.nbw", -5},
      {a + "  kqkr.1.", -5},
      {a + "  kqkr.1.nb", -5},
      {a + "  kqkr.nb", -5},
      {a + "  kqkr.nbx", -5},
      {a + "  kqkr", -5},
      {a + "  kk.nbw", -6},
      {a + "  krqk.nbw", -6},
      {a + "  kqqqqk.nbw", -6},
  };
  // The codes fall into groups: -3 for a bad digest field, -4 for a bad piece name, -5 for a bad
  // slot or extension, -6 for a piece combination that the lines mark with that code.
  for (const auto& f : faelle) {
    // The bad line follows a good one: nothing at all is written.
    const std::string text = ordner.datei("md5.txt", a + "  kpk.nbw\n" + f.zeile + "\n");
    // The message is cut to 60 characters because one case's line has over 5000.
    EXPECT_EQ(DLL_MD5Kollektor(text.c_str(), liste.c_str()), f.code) << f.zeile.substr(0, 60);
    EXPECT_EQ(DateiInhalt(liste), "vorher");
  }
  // -1 means the text could not be read, whether the file is missing or the path is null.
  EXPECT_EQ(DLL_MD5Kollektor((ordner / "fehlt.txt").c_str(), liste.c_str()), -1);
  EXPECT_EQ(DLL_MD5Kollektor(nullptr, liste.c_str()), -1);
  const std::string text = ordner.datei("md5.txt", a + "  kpk.nbw\n");
  // -2 means the list could not be written, whether its directory is missing or the path is null.
  EXPECT_EQ(DLL_MD5Kollektor(text.c_str(), (ordner / "fehlt" / "block.md5").c_str()), -2);
  EXPECT_EQ(DLL_MD5Kollektor(text.c_str(), nullptr), -2);
  // An empty text is a block without digests.
  ASSERT_EQ(DLL_MD5Kollektor(ordner.datei("leer.txt", "").c_str(), liste.c_str()), 0);
  // The empty text replaces "vorher" with a whole block of empty entries.
  EXPECT_EQ(Leere(DateiInhalt(liste)), MD5BlockEintraege);
}

TEST(MD5Liste, KurzeListeHatLeereEintraege) {
  TempOrdner ordner;
  // One metric's block: everything beyond is no digest.
  std::string inhalt(size_t(MD5BlockEintraege) * 16, '\x11');
  const std::string pfad = ordner.datei("kurz.md5", inhalt);
  std::vector<MD5Digest> liste;
  ASSERT_TRUE(MD5ListeLesen(pfad, liste));
  ASSERT_EQ(liste.size(), size_t(MD5ListeEintraege));
  MD5Digest elf;
  elf.fill(0x11);
  EXPECT_EQ(liste[MD5BlockEintraege - 1], elf);
  EXPECT_EQ(liste[MD5BlockEintraege], MD5KeinDigest);
  EXPECT_EQ(liste[MD5ListeEintraege - 1], MD5KeinDigest);
  MD5Digest d;
  ASSERT_TRUE(MD5ListeEintrag(pfad, MD5BlockEintraege - 1, d));
  EXPECT_EQ(d, elf);
  ASSERT_TRUE(MD5ListeEintrag(pfad, MD5BlockEintraege, d));
  EXPECT_EQ(d, MD5KeinDigest);
  // Half an entry more and the list is damaged: it vouches for no file.
  const std::string beschaedigt = ordner.datei("halb.md5", inhalt + std::string(8, '\x11'));
  // Reading still succeeds but yields only empty entries; only TbMD5ListeLesen tells a damaged
  // list from a sound or missing one.
  ASSERT_TRUE(MD5ListeLesen(beschaedigt, liste));
  EXPECT_EQ(std::count(liste.begin(), liste.end(), MD5KeinDigest), MD5ListeEintraege);
  EXPECT_EQ(TbMD5ListeLesen(beschaedigt, liste), TbListe::Beschaedigt);
  EXPECT_EQ(TbMD5ListeLesen(pfad, liste), TbListe::Gesund);
  EXPECT_EQ(TbMD5ListeLesen((ordner / "fehlt.md5").string(), liste), TbListe::Keine);
  EXPECT_FALSE(MD5ListeLesen((ordner / "fehlt.md5").string(), liste));
  EXPECT_FALSE(MD5ListeEintrag((ordner / "fehlt.md5").string(), 0, d));
}

// The self-check knows the list the build ships, and that list only.
TEST(MD5Liste, Doppelcheck) {
  TempOrdner ordner;
  // The shipped list must have the full size for the cases below to mean anything.
  const std::string mitgeliefert = DateiInhalt(GALDRIK_MD5_LISTE);
  ASSERT_EQ(mitgeliefert.size(), size_t(MD5ListeEintraege) * 16);
  // An exact copy of the shipped list gives 1.
  EXPECT_EQ(MD5ListeDoppelcheck(ordner.datei("kopie.md5", mitgeliefert)), 1);
  std::string anders = mitgeliefert;
  // Flipping the lowest bit of one entry's first byte is enough to make the list its own.
  anders[size_t(MD5ListeEintragNr(5, 0, 0)) * 16] ^= 1;
  EXPECT_EQ(MD5ListeDoppelcheck(ordner.datei("anders.md5", anders)), MD5ListeEigene);
  // Dropping the first entry breaks the form, which gives 0; a missing file gives -1.
  EXPECT_EQ(MD5ListeDoppelcheck(ordner.datei("kurz.md5", mitgeliefert.substr(16))), 0);
  EXPECT_EQ(MD5ListeDoppelcheck((ordner / "fehlt.md5").string()), -1);
}

#if defined(GALDRIK_MD5LISTE_TOOL) && defined(GALDRIK_TB_DTM_DIR)
// The tool's list of a set of one's own (kqk alone here) passes the
// self-check's test of its form and is told from the shipped list.
TEST(MD5Liste, ListeDesWerkzeugsIstEigene) {
  TempOrdner ordner;
  const std::filesystem::path tabellen = ordner / "dtm";
  std::filesystem::create_directory(tabellen);
  // Only the kqk pair is copied, so the tool's list differs from the shipped one.
  for (const char* name : {"kqk.nbw", "kqk.nbb"})
    std::filesystem::copy_file(std::filesystem::path(GALDRIK_TB_DTM_DIR) / name, tabellen / name);
  const std::string liste = (ordner / "egtbdtx7.md5").string();
  // Paths are single-quoted for the shell, and the tool's output is discarded.
  const std::string befehl = std::string("'") + GALDRIK_MD5LISTE_TOOL + "' --out '" + liste +
                             "' --dtm '" + tabellen.string() + "' > /dev/null";
  ASSERT_EQ(std::system(befehl.c_str()), 0);
  EXPECT_EQ(MD5ListeDoppelcheck(liste), MD5ListeEigene);
  EXPECT_TRUE(MD5ListeFormatGesund(liste));
}
#endif

// coreutils md5sum as the oracle, on files around the 64-byte block and the
// 1024-byte read sizes.
TEST(MD5Dateisumme, GleichMd5sum) {
  TempOrdner ordner;
  std::string befehl = "cd '" + ordner.pfad().string() + "' && md5sum";
  std::vector<std::string> namen;
  // The sizes straddle the 56- and 64-byte padding bounds and the 1024-byte read size; 0 gives an
  // empty file.
  for (const size_t groesse : {0, 1, 55, 56, 64, 1023, 1024, 1025, 70000}) {
    std::string inhalt(groesse, '\0');
    // Mixing the size into each byte makes the files differ even where their lengths share a
    // prefix.
    for (size_t i = 0; i < groesse; ++i) inhalt[i] = char((i * 131 + groesse) % 256);
    namen.push_back("f" + std::to_string(groesse));
    ordner.datei(namen.back(), inhalt);
    befehl += " " + namen.back();
  }
  std::FILE* md5sum = ::popen(befehl.c_str(), "r");
  ASSERT_NE(md5sum, nullptr);
  char digest[64], name[64];
  size_t gesehen = 0;
  // The widths %32s and %63s keep each read inside its 64-byte buffer.
  while (std::fscanf(md5sum, "%32s %63s", digest, name) == 2) {
    const std::string pfad = (ordner / name).string();
    // A success returns 32, the length of the hex digest left in Ausgabepuffer.
    ASSERT_EQ(DLL_MD5Dateisumme(pfad.c_str()), 32);
    EXPECT_STREQ(Ausgabepuffer(), digest) << name;
    ++gesehen;
  }
  EXPECT_EQ(::pclose(md5sum), 0);
  // Every file must have been compared, so a short md5sum output also fails.
  EXPECT_EQ(gesehen, namen.size());
  // A missing file returns 0 and leaves the buffer empty.
  EXPECT_EQ(DLL_MD5Dateisumme((ordner / "fehlt").c_str()), 0);
  EXPECT_STREQ(Ausgabepuffer(), "");
}

}  // namespace
}  // namespace galdrik
