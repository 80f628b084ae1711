// Zobrist keys of positions, the key file and the key generator.
#include "core/zobrist.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "core/dateischreiber.h"
#include "core/textfile.h"

namespace galdrik {

// Both the loader and the generator overwrite this object's bytes with a contiguous array of
// HashCodeKeyAnzahl 64-bit keys, so its members take the keys in that array's order.
HashCodeKeySatz HashCodeKeys;

namespace {

// Byte 0 is the least significant: the loop shifts in byte 7 first and byte 0 last, so the bytes
// 01 00 00 00 00 00 00 00 read as 1.
uint64_t LeseLE64(const unsigned char* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// The inverse of LeseLE64, so a file written here reads back as the same keys.
void SchreibeLE64(unsigned char* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// Men of the side to move that could take en passant on the square.
bool EPSchlagbar(const Stellung& st, int epFeld, uint8_t seite) {
  // An epFeld of 64 or more means there is no en passant square.
  if (epFeld >= 64) return false;
  // The opposite colour's pawn attacks from the target square give the squares from which a pawn
  // of `seite` could take there. The en passant key is counted only when such a pawn exists, so a
  // position whose square cannot be used shares its key with the same position without a square.
  const Bitboard schlaeger = seite == Weiss ? BauerAngriffSchwarz[epFeld] & st.bauern & st.weiss
                                            : BauerAngriffWeiss[epFeld] & st.bauern & st.schwarz;
  return schlaeger != 0;
}

}  // namespace

// Returns 0 on success and -1 otherwise; on any failure the keys in use stay as they were.
int32_t HashCodeKeysLaden(const std::string& pfad) {
  std::FILE* f = LeseDateiOeffnen(pfad);
  if (!f) return -1;
  // One byte more than the file should hold, so a file that is too long reads a different count
  // and is refused.
  std::array<unsigned char, HashCodeDateiGroesse + 1> puffer;
  const size_t gelesen = std::fread(puffer.data(), 1, puffer.size(), f);
  std::fclose(f);
  // A short or long file would leave keys unset or belong to something else.
  if (gelesen != static_cast<size_t>(HashCodeDateiGroesse)) return -1;
  std::array<uint64_t, HashCodeKeyAnzahl> keys;
  for (int i = 0; i < HashCodeKeyAnzahl; ++i) keys[size_t(i)] = LeseLE64(puffer.data() + 8 * i);
  // A zero key leaves its feature out of every position's key, and two
  // equal keys cancel: positions that differ would share a key, and the
  // search would take one for the other. Such a file is damaged.
  std::array<uint64_t, HashCodeKeyAnzahl> sortiert = keys;
  // Sorting puts a zero key first, since the keys are unsigned, and makes any duplicates
  // neighbours for adjacent_find.
  std::sort(sortiert.begin(), sortiert.end());
  if (sortiert[0] == 0 || std::adjacent_find(sortiert.begin(), sortiert.end()) != sortiert.end())
    return -1;
  std::memcpy(&HashCodeKeys, keys.data(), sizeof HashCodeKeys);
  return 0;
}

// Builds the key from scratch: each piece on its square, the side to move, each castling right
// whose entry is 1, and the en passant file only when a capture there is possible. HashCodeZug
// must produce the same value incrementally.
uint64_t HashCodeBerechnen(const Stellung& st) {
  uint64_t key = 0;
  Bitboard b = st.belegt;
  while (b) {
    const int s = ErstesBitEntfernen(b);
    const int8_t figur = FigurAufFeld(st, static_cast<unsigned>(s));
    if (figur != Leer && figur != UngueltigeFigur) key ^= FigurFeldKey(s, figur);
  }
  key ^= st.amZug == Weiss ? HashCodeKeys.weissAmZug : HashCodeKeys.schwarzAmZug;
  for (int i = 0; i < 4; ++i)
    if (st.rochade[i] == 1) key ^= HashCodeKeys.rochade[i];
  if (EPSchlagbar(st, st.epFeld, st.amZug)) key ^= HashCodeKeys.enPassant[st.epFeld & 7];
  return key;
}

// Expects vorher.schluessel to be the key of vorher. Every XOR below undoes or adds one feature,
// so the result equals HashCodeBerechnen of the position after the move.
uint64_t HashCodeZug(const Stellung& vorher, const Zug& zug) {
  uint64_t key = vorher.schluessel;
  const int von = zug.von, nach = zug.nach;
  const int8_t p = zug.figur, c = zug.geschlagen;
  const uint8_t seite = vorher.amZug;
  const int8_t vorzeichen = seite == Weiss ? 1 : -1;
  // A move flagged en passant counts, and so does a move of zugart 2 that lands on the en passant
  // square with nothing recorded as captured.
  const bool enPassant = zug.enPassant == 1 || (zug.zugart == 2 && c == 0 && nach == vorher.epFeld);

  // A zero piece changes no piece key.
  if (p != 0) key ^= FigurFeldKey(nach, p) ^ FigurFeldKey(von, p);
  // In an en passant capture the taken pawn is not on `nach`; it is removed further down.
  if (c != 0 && !enPassant) key ^= FigurFeldKey(nach, c);

  // Castling is identified by the king's target square, and the rook's move is applied here. A
  // king landing on 2 moves the rook from 0 to 3; 58 is black's counterpart of 2, and 62 is
  // black's counterpart of 6.
  if (zug.zugart == ZugartRochade) {
    switch (nach) {
      case 2:
        key ^= FigurFeldKey(0, Turm) ^ FigurFeldKey(3, Turm);
        break;
      case 6:
        key ^= FigurFeldKey(7, Turm) ^ FigurFeldKey(5, Turm);
        break;
      case 58:
        key ^= FigurFeldKey(56, -Turm) ^ FigurFeldKey(59, -Turm);
        break;
      case 62:
        key ^= FigurFeldKey(63, -Turm) ^ FigurFeldKey(61, -Turm);
        break;
      default:
        break;
    }
  }

  int8_t umgewandelt = 0;
  switch (zug.zugart) {
    case ZugartUmwSpringer:
      umgewandelt = Springer;
      break;
    case ZugartUmwLaeufer:
      umgewandelt = Laeufer;
      break;
    case ZugartUmwTurm:
      umgewandelt = Turm;
      break;
    case ZugartUmwDame:
      umgewandelt = Dame;
      break;
    default:
      break;
  }
  if (umgewandelt)
    key ^= FigurFeldKey(nach, static_cast<int8_t>(vorzeichen * Bauer)) ^
           FigurFeldKey(nach, static_cast<int8_t>(vorzeichen * umgewandelt));

  if (enPassant) {
    // The taken pawn stands one rank behind `nach`, seen from the side that moves.
    const int opfer = seite == Weiss ? nach - 8 : nach + 8;
    if (opfer >= 0 && opfer < 64) key ^= FigurFeldKey(opfer, static_cast<int8_t>(-vorzeichen));
  }

  // The old en passant key is removed only under the same test that added it.
  if (EPSchlagbar(vorher, vorher.epFeld, seite)) key ^= HashCodeKeys.enPassant[vorher.epFeld & 7];

  // A double step of 16 squares sets a new square halfway between start and target. Its key goes
  // in only if the opponent can take there.
  if ((p == Bauer && nach - von == 16) || (p == -Bauer && von - nach == 16)) {
    const int ueber = (von + nach) / 2;
    if (EPSchlagbar(vorher, ueber, static_cast<uint8_t>(1 - seite)))
      key ^= HashCodeKeys.enPassant[ueber & 7];
  }

  // Castling rights the move ends; each right is taken out of the key once.
  unsigned endet = 0;
  if (p == Koenig) endet |= 1u << RochadeWeissLang | 1u << RochadeWeissKurz;
  if (p == -Koenig) endet |= 1u << RochadeSchwarzLang | 1u << RochadeSchwarzKurz;
  if (p == Turm && von == 0) endet |= 1u << RochadeWeissLang;
  if (p == Turm && von == 7) endet |= 1u << RochadeWeissKurz;
  if (p == -Turm && von == 56) endet |= 1u << RochadeSchwarzLang;
  if (p == -Turm && von == 63) endet |= 1u << RochadeSchwarzKurz;
  // A move onto a rook's corner square also ends that right, whether it captures the rook or the
  // rook has already gone.
  if (nach == 0) endet |= 1u << RochadeWeissLang;
  if (nach == 7) endet |= 1u << RochadeWeissKurz;
  if (nach == 56) endet |= 1u << RochadeSchwarzLang;
  if (nach == 63) endet |= 1u << RochadeSchwarzKurz;
  // Only rights still held (entry 1) are taken out, so a right that ends for two reasons is still
  // removed just once.
  for (int i = 0; i < 4; ++i)
    if ((endet & (1u << i)) && vorher.rochade[i] == 1) key ^= HashCodeKeys.rochade[i];

  // Exactly one of the two side keys is in the key, so XORing both swaps it for the other.
  key ^= HashCodeKeys.weissAmZug ^ HashCodeKeys.schwarzAmZug;
  return key;
}

// A null move passes the turn and clears any en passant square.
uint64_t HashCodeNullzug(const Stellung& vorher) {
  uint64_t key = vorher.schluessel ^ HashCodeKeys.weissAmZug ^ HashCodeKeys.schwarzAmZug;
  if (EPSchlagbar(vorher, vorher.epFeld, vorher.amZug))
    key ^= HashCodeKeys.enPassant[vorher.epFeld & 7];
  return key;
}

// ------------------------------------------------------------ generator

namespace {

constexpr int MaxNeuziehungen = 10000;

uint64_t Kandidat(Zufall15& z) {
  uint64_t r1 = static_cast<uint64_t>(z.naechster());
  uint64_t r2 = static_cast<uint64_t>(z.naechster());
  uint64_t r3 = static_cast<uint64_t>(z.naechster());
  uint64_t r4 = static_cast<uint64_t>(z.naechster());
  uint64_t r5 = static_cast<uint64_t>(z.naechster());
  // With draws of up to 15 bits, the first four fill 60 bits, the shift by 4 makes them the top
  // 64, and r5 is mixed into the low bits.
  return ((((r1 << 15 | r2) << 15 | r3) << 15 | r4) << 4) ^ r5;
}

// The Hamming distance: the number of bits in which a and b differ.
int Abstand(uint64_t a, uint64_t b) { return BitAnzahl(a ^ b); }

// Draws a key whose distance to each of the given keys is at least the
// threshold; after MaxNeuziehungen rejections the next candidate is taken.
uint64_t KeyZiehen(Zufall15& z, const std::vector<uint64_t>& frueher, int schwelle) {
  for (int versuch = 0;; ++versuch) {
    const uint64_t k = Kandidat(z);
    // At the 10001st candidate the check is skipped, so the loop always ends.
    if (versuch == MaxNeuziehungen) return k;
    bool gut = true;
    for (uint64_t f : frueher)
      if (Abstand(k, f) < schwelle) {
        gut = false;
        break;
      }
    if (gut) return k;
  }
}

}  // namespace

// Runs over ordered pairs, so each pair counts twice in `summe` and `haeufigkeit`. summeJeKey[i]
// is key i's total distance to all the others. With fewer than two keys there are no pairs, and
// the minimum is set to 0.
HashCodeStatistik HashCodeStatistikBerechnen(const std::vector<uint64_t>& keys) {
  HashCodeStatistik s;
  const size_t n = keys.size();
  s.summeJeKey.assign(n, 0);
  s.minimum = 64;
  s.maximum = 0;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = 0; j < n; ++j) {
      if (i == j) continue;
      const int d = Abstand(keys[i], keys[j]);
      if (d < s.minimum) s.minimum = d;
      if (d > s.maximum) s.maximum = d;
      ++s.haeufigkeit[d];
      s.summeJeKey[i] += static_cast<uint32_t>(d);
      s.summe += d;
    }
  if (n < 2) s.minimum = 0;
  return s;
}

std::vector<uint64_t> HashCodeSatzErzeugen(Zufall15& zufall, HashCodeStatistik& statistik) {
  std::vector<uint64_t> keys;
  keys.reserve(HashCodeKeyAnzahl);
  for (int k = 0; k < HashCodeKeyAnzahl; ++k) {
    // The first 10 keys must differ from every earlier key in at least 48 bits, the next 10 in at
    // least 40, and the rest in at least 23.
    const int schwelle = k < 10 ? 48 : k < 20 ? 40 : 23;
    keys.push_back(KeyZiehen(zufall, keys, schwelle));
  }
  statistik = HashCodeStatistikBerechnen(keys);

  // Six rounds with thresholds 24950, 24954, up to 24970. Each round drops the keys whose summed
  // distance is below the threshold, draws replacements at distance 23, and recomputes the
  // statistics so their indices match the new keys.
  for (int schwelle = 24950; schwelle <= 24970; schwelle += 4) {
    std::vector<uint64_t> behalten;
    behalten.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i)
      if (statistik.summeJeKey[i] >= static_cast<uint32_t>(schwelle)) behalten.push_back(keys[i]);
    keys = std::move(behalten);
    while (keys.size() < static_cast<size_t>(HashCodeKeyAnzahl))
      keys.push_back(KeyZiehen(zufall, keys, 23));
    statistik = HashCodeStatistikBerechnen(keys);
  }
  return keys;
}

namespace {

bool HashLogSchreiben(const std::string& pfad, const HashCodeStatistik& s) {
  std::string text;
  char zeile[96];
  // snprintf returns the length it wanted to write, so a line that was cut is appended only up to
  // the buffer's last written byte.
  const auto anhaengen = [&](int n) {
    if (n > 0) text.append(zeile, std::min<size_t>(static_cast<size_t>(n), sizeof zeile - 1));
  };
  // The number of ordered pairs, matching how `summe` was counted, so the average is per pair.
  const float paare = static_cast<float>(HashCodeKeyAnzahl) * (HashCodeKeyAnzahl - 1);
  anhaengen(
      std::snprintf(zeile, sizeof zeile, "minimale Hamming-Distanz:          %i\n", s.minimum));
  anhaengen(
      std::snprintf(zeile, sizeof zeile, "maximale Hamming-Distanz:          %i\n", s.maximum));
  anhaengen(std::snprintf(zeile, sizeof zeile, "durchschnittliche Hamming-Distanz: %f\n",
                          static_cast<double>(static_cast<float>(s.summe) / paare)));
  text += "Hamming-Distanz-Häufigkeitsverteilung:\n\n";
  for (int d = 0; d <= 64; ++d)
    anhaengen(
        std::snprintf(zeile, sizeof zeile, "%i\t%i\n", d, static_cast<int>(s.haeufigkeit[d])));
  text += "Hamming-Distanz-Summe für jede Zahl:\n\n";
  for (uint32_t summe : s.summeJeKey)
    anhaengen(std::snprintf(zeile, sizeof zeile, "%i\n", static_cast<int>(summe)));
  return DateiErsetzen(pfad, text);
}

// A failed write never leaves a half-written key file behind.
bool KeyDateiSchreiben(const std::string& pfad, const std::vector<uint64_t>& keys) {
  std::array<unsigned char, HashCodeDateiGroesse> puffer;
  for (int i = 0; i < HashCodeKeyAnzahl; ++i) SchreibeLE64(puffer.data() + 8 * i, keys[i]);
  return DateiErsetzen(
      pfad, std::string_view(reinterpret_cast<const char*>(puffer.data()), puffer.size()));
}

}  // namespace

// Returns 0 or -1. The log is written first, so if it fails, neither the key file nor the keys in
// use change.
int32_t HashCodeGenerieren(uint32_t saat, const std::string& logPfad, const std::string& keyPfad) {
  Zufall15 zufall(saat);
  HashCodeStatistik statistik;
  const std::vector<uint64_t> keys = HashCodeSatzErzeugen(zufall, statistik);
  if (!HashLogSchreiben(logPfad, statistik)) return -1;
  // The keys in use change only once they are safely in the file.
  if (!KeyDateiSchreiben(keyPfad, keys)) return -1;
  std::memcpy(&HashCodeKeys, keys.data(), sizeof HashCodeKeys);
  return 0;
}

}  // namespace galdrik
