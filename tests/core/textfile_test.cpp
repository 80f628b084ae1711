// Line reader, encoding repair and the per-user data folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/datadir.h"
#include "core/textfile.h"

namespace galdrik {
namespace {

namespace fs = std::filesystem;

// Writes the bytes to a temporary file named after the process id, reads every line with
// Zeilenleser and removes the file again.
std::vector<std::string> AlleZeilen(const std::string& inhalt) {
  const fs::path pfad =
      fs::temp_directory_path() / ("galdrik-zeilen-" + std::to_string(::getpid()));
  // The temporary stream is closed at the end of this statement, so the whole content is on disk
  // before the reader opens the file.
  std::ofstream(pfad, std::ios::binary) << inhalt;
  std::vector<std::string> zeilen;
  Zeilenleser leser(pfad.string());
  std::string z;
  while (leser.lesen(z)) zeilen.push_back(z);
  fs::remove(pfad);
  return zeilen;
}

TEST(Zeilenleser, ZeilenendenUndLaenge) {
  using V = std::vector<std::string>;
  EXPECT_EQ(AlleZeilen("a\nb\n"), (V{"a", "b"}));
  // A CR before the LF is dropped, an empty line between two others is kept, a last line without a
  // line feed is still returned and an empty file gives no line.
  EXPECT_EQ(AlleZeilen("a\r\nb\r\n"), (V{"a", "b"}));
  EXPECT_EQ(AlleZeilen("a\r\n\r\nlast"), (V{"a", "", "last"}));
  EXPECT_EQ(AlleZeilen(""), V{});
  const std::string lang(100000, 'x');
  EXPECT_EQ(AlleZeilen(lang + "\r\n" + "y"), (V{lang, "y"}));
}

// At the bound and past it, whatever block of the read from the end finds
// the line's start: the line from the end is the one a reader takes, and
// a line a reader refuses is refused from the end too.
TEST(Zeilenleser, LetzteZeileAnDerGrenze) {
  const fs::path pfad =
      fs::temp_directory_path() / ("galdrik-letzte-" + std::to_string(::getpid()));
  for (const size_t laenge : {MaxZeilenLaenge - 1, MaxZeilenLaenge, MaxZeilenLaenge + 1,
                              MaxZeilenLaenge + 5000, size_t{2000000}}) {
    for (const char* ende : {"", "\n", "\r\n"}) {
      SCOPED_TRACE(std::to_string(laenge) + " bytes and " + std::to_string(std::strlen(ende)));
      const std::string zeile(laenge, 'x');
      // A line comes before the long one so that the read from the end has to find where the last
      // line starts.
      std::ofstream(pfad, std::ios::binary) << "davor\n" << zeile << ende;
      std::string gelesen, z;
      bool ganz = true;
      {
        Zeilenleser leser(pfad.string());
        while (leser.lesen(z)) gelesen = z;
        // fehler() tells whether any line was refused while reading to the end.
        ganz = !leser.fehler();
      }
      // A CR counts toward the length bound and a LF does not: a line of exactly MaxZeilenLaenge
      // bytes is taken when it ends in nothing or "\n", but refused when it ends in "\r\n".
      const bool genommen = laenge + (std::strcmp(ende, "\r\n") == 0) <= MaxZeilenLaenge;
      EXPECT_EQ(ganz, genommen);
      uint64_t groesse = 0;
      const int fd = LeseDeskriptorOeffnen(pfad.c_str(), &groesse);
      ASSERT_GE(fd, 0);
      // An empty optional means the last line was refused, which must agree with the forward
      // reader.
      const std::optional<std::string> vomEnde = LetzteZeileLesen(fd, groesse);
      ::close(fd);
      EXPECT_EQ(vomEnde.has_value(), genommen);
      if (genommen && vomEnde) EXPECT_TRUE(*vomEnde == zeile && gelesen == zeile);
    }
  }
  fs::remove(pfad);
}

TEST(Zeilenleser, Windows1252WirdUtf8) {
  using V = std::vector<std::string>;
  // A line that is not valid UTF-8 is read as Windows-1252 and converted, so 0xDF becomes ß, 0xF6
  // becomes ö and 0x80 the euro sign.
  EXPECT_EQ(AlleZeilen("Wei\xDF\n"), V{"Weiß"});
  EXPECT_EQ(AlleZeilen("K\xF6nig \x80\n"), V{"König €"});
  EXPECT_EQ(AlleZeilen("Weiß\n"), V{"Weiß"});  // already UTF-8: unchanged
}

TEST(Zeilenleser, FehlendeDatei) {
  Zeilenleser leser("/nonexistent/galdrik/file.txt");
  std::string z = "x";
  EXPECT_FALSE(leser.offen());
  EXPECT_FALSE(leser.lesen(z));
  // A failed read clears the target string as well as returning false.
  EXPECT_TRUE(z.empty());
}

TEST(Utf8, Pruefung) {
  EXPECT_TRUE(IstUtf8("plain"));
  EXPECT_TRUE(IstUtf8("Häufigkeit €"));
  EXPECT_FALSE(IstUtf8("\xC3"));          // cut short
  EXPECT_FALSE(IstUtf8("\xC0\xAF"));      // overlong
  EXPECT_FALSE(IstUtf8("\xED\xA0\x80"));  // surrogate
  // 0xE4 opens a three-byte sequence, but 0xFC cannot continue it.
  EXPECT_FALSE(IstUtf8("\xE4\xFC"));
}

TEST(Utf8, KuerzenTeiltKeinZeichen) {
  // Utf8Kuerzen keeps at most the given number of bytes and drops a character whole when it would
  // not fit: "a€b" cut to 3 keeps only "a", since "a€" needs 4.
  EXPECT_EQ(Utf8Kuerzen("abc", 5), "abc");
  EXPECT_EQ(Utf8Kuerzen("abc", 2), "ab");
  EXPECT_EQ(Utf8Kuerzen("aä", 2), "a");   // ä is two bytes
  EXPECT_EQ(Utf8Kuerzen("a€b", 3), "a");  // € is three
  EXPECT_EQ(Utf8Kuerzen("a€b", 4), "a€");
  EXPECT_EQ(Utf8Kuerzen("€", 0), "");
}

TEST(Datenordner, FolgtXdgUndWirdAngelegt) {
  const char* alt = std::getenv("XDG_DATA_HOME");
  const std::string vorher = alt ? alt : "";
  const fs::path basis = fs::temp_directory_path() / ("galdrik-xdg-" + std::to_string(::getpid()));
  fs::remove_all(basis);
  ::setenv("XDG_DATA_HOME", basis.c_str(), 1);
  EXPECT_EQ(Datenordner(), (basis / "Galdrik").string());
  EXPECT_TRUE(fs::is_directory(basis / "Galdrik"));
  EXPECT_EQ(DatenordnerDatei("Log.txt"), (basis / "Galdrik" / "Log.txt").string());
  if (alt)
    ::setenv("XDG_DATA_HOME", vorher.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  fs::remove_all(basis);
}

}  // namespace
}  // namespace galdrik
