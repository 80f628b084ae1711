// The analysis result loader on any file: a file is taken only when its size
// matches its count and every record and counter is sound; the statistics of
// what it takes are computed without undefined behaviour, and it is written
// back and read again to the same bytes. The input's first byte chooses the
// scale (bits 0..1) and style (bits 2..3) of the square diagrams, the second
// their kind (bits 0..1); the rest is the file.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "analysis/tbanajob.h"
#include "analysis/tbanazustand.h"
#include "fuzzhilfe.h"

using namespace galdrik;

namespace {

struct Platz {
  std::vector<TBAnaEintrag> eintraege = std::vector<TBAnaEintrag>(ErgebnisPlaetze);
  TBAnaZustand z;
  Platz() { z.ergebnisse = eintraege.data(); }
};

std::string Inhalt(const std::string& pfad) {
  std::string s;
  if (std::FILE* f = std::fopen(pfad.c_str(), "rb")) {
    char puffer[65536];
    for (size_t n; (n = std::fread(puffer, 1, sizeof puffer, f)) > 0;) s.append(puffer, n);
    std::fclose(f);
  }
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* daten, size_t groesse) {
  fuzz::EngineStarten();
  if (groesse < 2) return 0;
  const int32_t skala = daten[0] & 3, stil = daten[0] >> 2 & 3, art = daten[1] & 3;
  static Platz a, b;
  const std::string pfad = fuzz::AlsDatei(daten + 2, groesse - 2, "fuzz.sta");
  Stellung st{};
  a.z.gespeichert = 0;
  if (TBAnaLaden(pfad.c_str(), st, a.z) != 0) return 0;
  if (a.z.gespeichert > ErgebnisPlaetze) std::abort();

  int32_t diagramm[256];
  for (int32_t filter = 0; filter <= 3; ++filter)
    for (int32_t typ = 0; typ <= 6; ++typ)
      TBAnaFelderDiagramm(&a.z, diagramm, filter, typ, skala, stil, art);
  TBAnaTiefen h1, h0;
  TBAnaTiefenAuswerten(&a.z, h1, h0);
  (void)TBAnaStellungText(a.z.extrem, a.z.slotCodes);
  if (a.z.gespeichert) (void)TBAnaStellungText(a.z.ergebnisse[0], a.z.slotCodes);

  const std::string liste = fuzz::ArbeitsOrdner() + "/fuzz-wieder.txt";
  const std::string statistik = fuzz::ArbeitsOrdner() + "/fuzz-wieder.sta";
  const auto alles = static_cast<int32_t>(ErgebnisPlaetze);
  if (TBAnaSpeichern(liste.c_str(), statistik.c_str(), st, alles, a.z) != 0) std::abort();
  Stellung st2{};
  if (TBAnaLaden(statistik.c_str(), st2, b.z) != 0) std::abort();
  if (b.z.gespeichert != a.z.gespeichert) std::abort();
  if (std::memcmp(a.z.ergebnisse, b.z.ergebnisse, sizeof(TBAnaEintrag) * a.z.gespeichert) != 0)
    std::abort();
  const std::string statistik2 = fuzz::ArbeitsOrdner() + "/fuzz-wieder2.sta";
  if (TBAnaSpeichern(liste.c_str(), statistik2.c_str(), st2, alles, b.z) != 0) std::abort();
  if (Inhalt(statistik) != Inhalt(statistik2)) std::abort();
  return 0;
}
