// Paths, sizes and labels the program hands the engine, before start-up and
// at any time after. One set per process, as there is one engine per process.
// Read and changed under BelegungSperren only, which no job's thread takes:
// a job copies what it needs at its start, or (the MD5 paths) holds them so
// that no change comes while it reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace galdrik {

// The longest path each store keeps (the log paths, the MD5 paths; the book
// and the key file). A longer path, or one the system could not open, is
// refused whole: cut, it would name another file.
inline constexpr size_t LangerPfadMax = 1023;
inline constexpr size_t KurzerPfadMax = 999;

// Whether a path (NULL as the empty path) fits a store of `max` characters
// and the system's limit.
bool PfadPasst(const char* pfad, size_t max);

struct EngineKonfiguration {
  std::string fenLogPfad;  // automatic FEN log
  std::string buchPfad;    // compiled opening book (.bk2)
  std::string hashPfad;    // key file HashCode.key
  std::string md5Pfad;     // MD5 list of the tablebase files
  std::string md5LogPfad;  // log of the tablebase check
  // A refused path leaves its store empty; these three have a default file
  // for the empty path, so a refusal is kept apart: reading and writing
  // them then fail, rather than take the default file.
  bool hashPfadAbgelehnt = false;
  bool md5PfadAbgelehnt = false;
  bool md5LogPfadAbgelehnt = false;
  uint8_t hashExponent = 0;      // 2^exponent buckets in the transposition table
  uint8_t hashBreite = 0;        // entries per bucket
  uint32_t gegenfeldAnzahl = 0;  // corresponding-squares cache entries
  std::string statBez[20];       // labels of the statistics lines
};

EngineKonfiguration& Konfiguration();

// The key file to use: the configured path, or HashCode.key in the per-user
// data folder when none was given; empty when the path given was refused.
// Takes the lock.
std::string KeyDateiPfad();

}  // namespace galdrik
