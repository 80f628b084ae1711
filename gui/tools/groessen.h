// Sizes and numbers as the settings dialog shows and reads them: memory
// sizes written with a unit ("6 MB") and read back from what the user
// typed ("10 kb"), on a fixed-point number with four decimal places; the
// leading number of a text; and the conversions of the dialog's number
// fields, each of which can fail for a value beyond its type.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

namespace galdrik::Groessen {

// A number with four decimal places, kept as ten-thousandths in 64 bits:
// about ±9.22e14. Arithmetic that leaves that range fails.
struct Festkomma {
  static constexpr int64_t kSkala = 10000;
  int64_t roh = 0;

  // The nearest value (halves to the even neighbour); nullopt outside the
  // range.
  static std::optional<Festkomma> aus(double wert);
  double wert() const { return static_cast<double>(roh) / kSkala; }
  bool operator==(const Festkomma&) const = default;
};

// The size as number, blank and unit: 1024 gives "1024 Bytes", 1025 gives
// "1.001 KB", 1048577 gives "1 MB".
QString SpeicherGroesse(Festkomma wert);
// The same for a byte count that may lie beyond the fixed-point range:
// nullopt then.
std::optional<QString> SpeicherGroesse(double bytes);

// The factor of the unit a typed size ends in: 1 for a bare number and for
// "B", "byte" and "Bytes" (the display's own unit); 1024^k for KB, MB, GB,
// TB and their single letters K, M, G, T, in either case. PB and EB lie
// beyond the range and give 0, as does any other ending.
Festkomma Masseinheit(const QString& text);

// The number a text starts with: blanks anywhere are skipped, "." is the
// decimal point, an exponent with E is taken, and a text that starts with
// no number gives 0 (so "1,5" gives 1). nullopt for a number beyond a
// double.
std::optional<double> Anfangszahl(const QString& text);

// A number as the dialog writes it: the shortest text that reads back as
// the same value, "." as decimal point, no zero before it (".25", "-.5").
QString AlsText(double wert);
QString AlsText(float wert);

// The conversions of the number fields; nullopt when the result does not
// fit its type.
std::optional<int32_t> Gerundet32(double wert);    // nearest, halves to even
std::optional<int16_t> Gerundet16(double wert);    // nearest, halves to even
std::optional<int32_t> Abgerundet32(double wert);  // largest whole number not above it
std::optional<int16_t> Abgerundet16(double wert);
std::optional<float> Einfach(double wert);
// The whole text read as one number (a decimal comma allowed), to the
// nearest whole number; nullopt for a text that is no number.
std::optional<int32_t> TextGerundet32(const QString& text);

}  // namespace galdrik::Groessen
