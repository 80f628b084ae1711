// The engine-side tablebase services behind the DLL_TB exports: set
// registration with its own cleaning of the directory list, the cache size
// and the metric.
#pragma once

#include <cstdint>
#include <string>

namespace galdrik {

// The directory list as registration gets it: leading separators dropped,
// runs of separators made one, one trailing separator removed; the empty
// list for fewer than two characters, for any of * ? " < > | and for a list
// longer than 10,239 characters (never cut, which could name another
// directory).
std::string TBPfadlisteBereinigen(const char* liste);

// Registers a set (or resets the core for a negative set); the most men of
// the tables registered, 0 when none. Sets above 6 are refused (0, nothing
// changed).
int32_t TBInitialisieren(const char* liste, int32_t set, bool lesen = true);
// Its line in the engine log: "EGTB(set) initialisiert" when n > 0, else
// "... nicht initialisiert!". TBInitialisieren writes it itself where it
// reads the files now.
void TBInitialisiertMelden(int32_t set, int32_t n);

// 0 the cache has the size; -1 the size could not be had (or was negative)
// and the cache has 1,048,576 bytes; -2 no cache at all.
int32_t TBCacheSetzen(int32_t groesse);

// Why a table of the catalogue ("kqkr") gives no value in a metric (a
// negative metric: the one in force), for the program to say: 0 it is
// registered, so a probe of it that failed met a faulty file; 1 the metric
// has no table registered at all; 2 no file of the table was found; 3 its
// file was found but left out as faulty. -1 for a name the catalogue does
// not hold, or a metric above 6.
enum TbZustand : int32_t {
  TbZustandUnbekannt = -1,
  TbZustandRegistriert = 0,
  TbZustandMetrikLeer = 1,
  TbZustandFehlt = 2,
  TbZustandAbgewiesen = 3,
};
int32_t TBTabellenZustand(const char* name, int32_t metrik);

// Which sides of that table have a file, so that a probe of a side without
// one fails for want of it, not for a faulty file: bit 0 when its
// White-to-move side has a file, registered or found and left out as
// faulty, bit 1 when its Black-to-move side has one (both for a table whose
// one file serves either side); -1 as above.
int32_t TBTabellenSeiten(const char* name, int32_t metrik);

}  // namespace galdrik
