// The Markov matrix service: one transition matrix read from text, a copy
// of it kept aside, and the expected state after a number of steps, as the
// program's Markov window plots them. The state index is the value that is
// averaged, so on a matrix of the RFEP run (row = distance to mate) the
// expectation is an expected depth.
#pragma once

#include <cstdint>
#include <string_view>

#include "analysis/rfepmatrix.h"

namespace galdrik {

// The largest matrix the service takes (rows and columns); beyond it the
// matrix and its kept copy would need more than 64 MiB.
inline constexpr int32_t MarkowMaxGroesse = 2048;

// Results of MarkowLesen besides 0.
inline constexpr int32_t MarkowGroesseFalsch = -2;  // size below 1, above the limit, not square
inline constexpr int32_t MarkowTextFalsch = -3;     // a row missing, too short or too long, or a
                                                    // value that is no finite number
inline constexpr int32_t MarkowKeinSpeicher = -1;

// The matrix of `zeilen` rows of `spalten` values. Rows end with LF or
// CR LF, values are parted by tabs or blanks and read in the C locale;
// what follows the last row is not read.
int32_t MarkowLesen(std::string_view text, int32_t zeilen, int32_t spalten, RFEPMatrix& matrix);

// The service's state: the current matrix and the copy kept aside, both
// empty (0 x 0) until a matrix is read.
struct MarkowZustand {
  RFEPMatrix aktuell;
  RFEPMatrix gemerkt;

  // Reads a matrix as the current one and forgets the kept copy; on a
  // failure the service holds no matrix.
  int32_t Lesen(std::string_view text, int32_t zeilen, int32_t spalten);
  // Keeps a copy of the current matrix aside.
  void Merken();
  // The current matrix times the kept copy: after Merken, the k-th call
  // leaves the (k + 1)-th power. Nothing without a kept copy.
  void MalGemerkt();
  // The current matrix becomes the kept copy again.
  void Zurueckholen();
  // The expected state after one step of the current matrix from state
  // `zustand`: the sum of j times row zustand's element j. 0 without a
  // matrix or for a state outside it.
  double Erwartung(int32_t zustand) const;
  void Freigeben();
};

MarkowZustand& Markow();

}  // namespace galdrik
