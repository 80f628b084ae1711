// The project's entry order for the generator's files: the catalogue's
// entry counts and the index functions of the tablebase index scheme.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "tbgen/tablefile.h"
#include "tbindex/catalogue.h"

namespace tbgen {

namespace {

const galdrik::TbCatalogueRow& Zeile(const std::string& name) {
  for (const auto& z : galdrik::TbCatalogue)
    if (name == z.name) return z;
  throw std::runtime_error("no catalogue row for " + name);
}

// Fills one colour's list: men kind by kind (pawn .. king), ascending
// squares within a kind.
void ListeFuellen(const Material& m, const Knoten& k, bool weiss, galdrik::TbPieceList& l) {
  int pos = 0;
  for (int art = FBauer; art <= FKoenig; ++art) {
    l.kindStart[art - 1] = pos;
    int start = pos;
    for (int i = 0; i < m.n; ++i)
      if (m.weiss[i] == weiss && m.art[i] == art) l.squares[pos++] = k.feld[i];
    std::sort(l.squares + start, l.squares + pos);
  }
  for (int i = pos; i < 6; ++i) l.squares[i] = 0;
}

class IndexOrdnung : public Eintragsordnung {
 public:
  IndexOrdnung() { galdrik::TbBuildIndexTables(); }
  bool Symmetrisch(const std::string& name) const override {
    return Zeile(name).flags & galdrik::TbFlagSymmetric;
  }
  uint64_t Eintraege(const std::string& name, int seite) const override {
    return Zeile(name).entryCount[seite];
  }
  uint64_t Index(const Material& m, int seite, const Knoten& k, int epFeld) const override {
    galdrik::TbIndexFn f = galdrik::TbCatalogueIndexFn(Zeile(m.name).id, seite);
    if (!f) throw std::runtime_error("no index function for " + m.name);
    galdrik::TbPieceList w{}, s{};
    ListeFuellen(m, k, true, w);
    ListeFuellen(m, k, false, s);
    return f(&w, &s, epFeld < 0 ? galdrik::TbNoEnPassant : epFeld, 0);
  }
  std::function<uint64_t(const Knoten&, int)> Binden(const Material& m, int seite) const override {
    galdrik::TbIndexFn f = galdrik::TbCatalogueIndexFn(Zeile(m.name).id, seite);
    if (!f) throw std::runtime_error("no index function for " + m.name);
    // Where each man goes in its colour's list, worked out once: the lists
    // of ListeFuellen without the search by kind.
    struct Plan {
      galdrik::TbPieceList vorlage{};
      int8_t mann[6]{};  // the man at each position of the list
      int8_t n = 0;
      int8_t gleichAb = -1;  // first of two or three men of one kind, to sort
      int8_t gleichBis = -1;
    };
    Plan plaene[2];
    for (int farbe = 0; farbe < 2; ++farbe) {
      Plan& p = plaene[farbe];
      const bool weiss = farbe == 0;
      int pos = 0;
      for (int art = FBauer; art <= FKoenig; ++art) {
        p.vorlage.kindStart[art - 1] = pos;
        const int start = pos;
        for (int i = 0; i < m.n; ++i)
          if (m.weiss[i] == weiss && m.art[i] == art) p.mann[pos++] = int8_t(i);
        if (pos - start > 1) {
          p.gleichAb = int8_t(start);
          p.gleichBis = int8_t(pos);
        }
      }
      p.n = int8_t(pos);
    }
    return [f, plaene](const Knoten& k, int epFeld) {
      galdrik::TbPieceList l[2];
      for (int farbe = 0; farbe < 2; ++farbe) {
        const Plan& p = plaene[farbe];
        l[farbe] = p.vorlage;
        for (int i = 0; i < p.n; ++i) l[farbe].squares[i] = k.feld[p.mann[i]];
        if (p.gleichAb >= 0)
          std::sort(l[farbe].squares + p.gleichAb, l[farbe].squares + p.gleichBis);
      }
      return f(&l[0], &l[1], epFeld < 0 ? galdrik::TbNoEnPassant : epFeld, 0);
    };
  }
};

}  // namespace

const Eintragsordnung& ProjektOrdnung() {
  static const IndexOrdnung o;
  return o;
}

}  // namespace tbgen
