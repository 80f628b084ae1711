// Sizes with units and the number conversions of the settings dialog.
#include "tools/groessen.h"

#include <QLocale>
#include <QRegularExpression>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "shell/einstellungen.h"

namespace galdrik::Groessen {

namespace {

// The index into this table is the number of divisions by 1024 that SpeicherGroesse has done, so
// seven entries cap it at EB (k at most 6).
constexpr std::array<const char*, 7> kEinheiten = {" Bytes", " KB", " MB", " GB",
                                                   " TB",    " PB", " EB"};
// The unit letters after the byte step, in the order of kEinheiten.
constexpr char kBuchstaben[] = "KMGTPE";

// roh / teiler to the nearest whole number, halves to the even neighbour.
int64_t geteiltGerundet(int64_t roh, int64_t teiler) {
  // C++ division truncates toward zero, so for a negative roh the remainder is negative; shifting
  // it into 0..teiler-1 turns q into the floor quotient first. Example: roh -3, teiler 2 gives q
  // -1, r -1, then r 1, q -2; the half stays at -2 because -2 is even.
  int64_t q = roh / teiler;
  int64_t r = roh % teiler;
  if (r < 0) {
    r += teiler;
    --q;
  }
  // Above the half rounds up; exactly the half rounds up only from an odd q, e.g. 5/2 stays 2 and
  // 7/2 becomes 4.
  if (2 * r > teiler || (2 * r == teiler && (q & 1) != 0)) ++q;
  return q;
}

QString festkommaText(Festkomma f) {
  const bool negativ = f.roh < 0;
  // The negation is done in unsigned arithmetic so that the most negative roh still yields its
  // magnitude without overflow.
  const uint64_t betrag = negativ ? 0 - static_cast<uint64_t>(f.roh) : static_cast<uint64_t>(f.roh);
  const uint64_t ganz = betrag / Festkomma::kSkala;
  uint64_t bruch = betrag % Festkomma::kSkala;
  QString text = negativ ? QStringLiteral("-") : QString();
  // The whole part is left out when it is 0 and a fraction follows, giving ".5" and "-.5"; a plain
  // zero still prints "0".
  if (ganz != 0 || bruch == 0) text += QString::number(ganz);
  if (bruch != 0) {
    // bruch is below kSkala, so padding to four digits keeps the place values: 10 ten-thousandths
    // gives "0010", trimmed to "001", so 1.001.
    QString stellen = QStringLiteral("%1").arg(bruch, 4, 10, QLatin1Char('0'));
    while (stellen.endsWith(QLatin1Char('0'))) stellen.chop(1);
    text += QLatin1Char('.') + stellen;
  }
  return text;
}

// 1024^k as a fixed-point number; nullopt beyond the range.
std::optional<Festkomma> potenz(int k) {
  int64_t roh = Festkomma::kSkala;
  for (int i = 0; i < k; ++i) {
    // Checking before each multiplication keeps roh within int64: 1024^4 still fits, but 1024^5
    // exceeds the limit, so PB and EB give nullopt.
    if (roh > std::numeric_limits<int64_t>::max() / 1024) return std::nullopt;
    roh *= 1024;
  }
  return Festkomma{roh};
}

// An unreachable power becomes 0, which is why a PB or EB unit yields factor 0.
Festkomma faktor(int k) { return potenz(k).value_or(Festkomma{0}); }

QString ohneNullVorPunkt(QString text) {
  if (text.startsWith(QLatin1String("0."))) text.remove(0, 1);
  if (text.startsWith(QLatin1String("-0."))) text.remove(1, 1);
  return text;
}

template <typename T>
QString kuerzesterText(T wert) {
  // to_chars without a format gives the shortest text that reads back as the same value, fixed or
  // with exponent, whichever is shorter.
  char puffer[40];
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
  return ohneNullVorPunkt(QString::fromLatin1(puffer, ende - puffer));
}

template <typename Ganz>
std::optional<Ganz> passend(double wert) {
  // The value is already rounded or floored by the caller; NaN, infinities and anything outside
  // the type's range fail, e.g. 32767.6 rounds to 32768 and gives nullopt for int16_t.
  if (!std::isfinite(wert) || wert < std::numeric_limits<Ganz>::min() ||
      wert > std::numeric_limits<Ganz>::max())
    return std::nullopt;
  return static_cast<Ganz>(wert);
}

}  // namespace

std::optional<Festkomma> Festkomma::aus(double wert) {
  // nearbyint rounds in the current rounding mode, which by default sends halves to the even
  // neighbour.
  const double roh = std::nearbyint(wert * kSkala);
  // The largest double below 2^63 bounds the range from above.
  if (!std::isfinite(roh) || roh >= 9223372036854775808.0 || roh < -9223372036854775808.0)
    return std::nullopt;
  return Festkomma{static_cast<int64_t>(roh)};
}

QString SpeicherGroesse(Festkomma wert) {
  size_t k = 0;
  // The test is strictly greater, so exactly 1024 stays "1024 Bytes"; 1048577 is divided twice,
  // 10485770000 to 10240010 to 10000, and prints "1 MB". Negative sizes never pass the test and
  // stay in Bytes.
  while (wert.roh > 1024 * Festkomma::kSkala && k + 1 < kEinheiten.size()) {
    wert.roh = geteiltGerundet(wert.roh, 1024);
    ++k;
  }
  return festkommaText(wert) + QLatin1String(kEinheiten[k]);
}

std::optional<QString> SpeicherGroesse(double bytes) {
  const auto wert = Festkomma::aus(bytes);
  if (!wert) return std::nullopt;
  return SpeicherGroesse(*wert);
}

Festkomma Masseinheit(const QString& text) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return Festkomma{0};
  // Only an ASCII digit at the end counts as a bare number; other digit characters go on to the
  // unit checks.
  if (t.back().isDigit() && t.back().unicode() < 0x80) return faktor(0);
  const QString klein = t.toLower();
  // The display writes sizes up to 1024 bytes with " Bytes".
  if (klein.endsWith(QLatin1String("byte")) || klein.endsWith(QLatin1String("bytes")))
    return faktor(0);
  const QString gross = t.toUpper();
  if (gross.size() >= 2 && gross.back() == QLatin1Char('B')) {
    // A character outside Latin-1 becomes 0, and strchr then finds the terminator, which the
    // *stelle test rejects; the letter's index plus one is the power, K giving 1024^1.
    const char* stelle = std::strchr(kBuchstaben, gross[gross.size() - 2].toLatin1());
    if (stelle && *stelle) return faktor(static_cast<int>(stelle - kBuchstaben) + 1);
  }
  // A single unit letter right after the number, or after blanks: "5 K",
  // "32M", "512 B".
  const QString vorher = gross.chopped(1).trimmed();
  // A lone letter counts only right after a digit or a point, so "5 XK" gives 0.
  if (!vorher.isEmpty() && (vorher.back().isDigit() || vorher.back() == QLatin1Char('.'))) {
    if (gross.back() == QLatin1Char('B')) return faktor(0);
    const char* stelle = std::strchr(kBuchstaben, gross.back().toLatin1());
    if (stelle && *stelle) return faktor(static_cast<int>(stelle - kBuchstaben) + 1);
  }
  return Festkomma{0};
}

std::optional<double> Anfangszahl(const QString& text) {
  static const QRegularExpression zahl(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?"));
  QString ohneLeer;
  ohneLeer.reserve(text.size());
  // Blanks, tabs and line ends are removed everywhere, so "1 000" reads as 1000.
  for (QChar c : text) {
    if (c != QLatin1Char(' ') && c != QLatin1Char('\t') && c != QLatin1Char('\n') &&
        c != QLatin1Char('\r'))
      ohneLeer += c;
  }
  const auto treffer = zahl.match(ohneLeer);
  // Text that does not start with a number gives 0, not nullopt.
  if (!treffer.hasMatch()) return 0.0;
  bool ok = false;
  const double wert = QLocale::c().toDouble(treffer.captured(0), &ok);
  // A number too large for a double, such as "1e999", is caught by one of these two tests.
  if (!ok || !std::isfinite(wert)) return std::nullopt;
  return wert;
}

QString AlsText(double wert) { return kuerzesterText(wert); }

QString AlsText(float wert) { return kuerzesterText(wert); }

// 2.5 gives 2 and 3.5 gives 4; the floor versions give -2 for -1.5.
std::optional<int32_t> Gerundet32(double wert) { return passend<int32_t>(std::nearbyint(wert)); }

std::optional<int16_t> Gerundet16(double wert) { return passend<int16_t>(std::nearbyint(wert)); }

std::optional<int32_t> Abgerundet32(double wert) { return passend<int32_t>(std::floor(wert)); }

std::optional<int16_t> Abgerundet16(double wert) { return passend<int16_t>(std::floor(wert)); }

std::optional<float> Einfach(double wert) {
  // Only the magnitude is checked; digits beyond float precision are lost in the cast.
  if (!std::isfinite(wert) || std::fabs(wert) > std::numeric_limits<float>::max())
    return std::nullopt;
  return static_cast<float>(wert);
}

std::optional<int32_t> TextGerundet32(const QString& text) {
  const auto wert = Wert::Zahl(text);
  if (!wert) return std::nullopt;
  return Gerundet32(*wert);
}

}  // namespace galdrik::Groessen
