// The statistics window's piece-square picture (one cell per square in the
// engine's colours, the sum written in lines of three digits) and what its
// export menu puts on the clipboard, with the texts of the overview.
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QListWidget>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <algorithm>
#include <cmath>
#include <optional>

#include "captions/tbanastat_beschriftung.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/twips.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/tbanastat.h"

namespace galdrik {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The picture's font and the line height it gives, in points.
constexpr double kSchriftPunkte = 8;
constexpr double kZeilenFaktor = 1.25;

}  // namespace

// ---------------------------------------------------------------- texts

QString TBAnaStat::Dezimal(double wert, bool nullVorPunkt) {
  if (!std::isfinite(wert)) return QString::number(wert);
  if (wert == 0) return QStringLiteral("0");
  // Fifteen significant digits, as many as a double holds for sure.
  const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(wert))));
  QString t = QString::number(wert, 'f', std::clamp(14 - exponent, 0, 30));
  if (t.contains(QLatin1Char('.'))) {
    while (t.endsWith(QLatin1Char('0'))) t.chop(1);
    if (t.endsWith(QLatin1Char('.'))) t.chop(1);
  }
  if (t == QLatin1String("-0")) return QStringLiteral("0");
  if (!nullVorPunkt) {
    if (t.startsWith(QLatin1String("0.")))
      t.remove(0, 1);
    else if (t.startsWith(QLatin1String("-0.")))
      t.remove(1, 1);
  }
  return t;
}

QString TBAnaStat::AnzahlMitAnteil(uint64_t anzahl, uint64_t summe) {
  const double quote = static_cast<double>(anzahl) / static_cast<double>(summe == 0 ? 1 : summe);
  const double anteil = std::nearbyint(quote * 10000) / 10000 * 100;
  return QString::number(anzahl) + QStringLiteral(" (") + Dezimal(anteil, true) +
         QStringLiteral("%)");
}

QString TBAnaStat::SekundenText(double sekunden) {
  return Dezimal(sekunden, false) + QStringLiteral(" sec");
}

QString TBAnaStat::RateText(double rate) {
  return Dezimal(std::trunc(rate * 10) / 10, true) + QStringLiteral(" Hz");
}

// A count broken into lines of three digits reads as several numbers: it
// stays on one line, grouped as the language groups it.
QString TBAnaStat::ZellenText(int64_t wert, int32_t statModus) {
  if (statModus == 1) {
    QString prozent = Dezimal(static_cast<double>(wert) / 100, true);
    return kCrLf + prozent.replace(QLatin1Char('.'), QLocale().decimalPoint()) +
           QStringLiteral("%");
  }
  return Sprache::ZahlText(wert);
}

QString TBAnaStat::ZellenTextKurz(int64_t wert) {
  const QLocale sprache = Sprache::Gebietsschema();
  const double betrag = std::fabs(static_cast<double>(wert));
  if (betrag < 1000) return sprache.toString(static_cast<qlonglong>(wert));
  int stufe = static_cast<int>(std::floor(std::log10(betrag) / 3));
  stufe = std::clamp(stufe, 1, 4);
  double zahl = betrag / std::pow(1000.0, stufe);
  // Three significant digits; 999.6 thousand is 1.00 million.
  const auto runden = [](double z) {
    const double stellen = z < 10 ? 100 : z < 100 ? 10 : 1;
    return std::nearbyint(z * stellen) / stellen;
  };
  if (runden(zahl) >= 1000 && stufe < 4) {
    ++stufe;
    zahl /= 1000;
  }
  zahl = runden(zahl);
  const int nachkomma = zahl < 10 ? 2 : zahl < 100 ? 1 : 0;
  return (wert < 0 ? QStringLiteral("-") : QString()) + sprache.toString(zahl, 'f', nachkomma) +
         QLatin1Char(' ') + Sprache::TxtEinheit[static_cast<size_t>(stufe - 1)];
}

double TBAnaStat::ZellenSchrift(const QString& text, const QPaintDevice* geraet) {
  QFont schrift(QStringLiteral("Tahoma"));
  const double raum = twips::zuPixel(kFeldTwips) - 2;
  for (double punkte = kSchriftPunkte; punkte >= kKleinsteZellenSchrift; punkte -= 0.5) {
    schrift.setPointSizeF(punkte);
    const QFontMetricsF masse = geraet ? QFontMetricsF(schrift, geraet) : QFontMetricsF(schrift);
    bool passt = true;
    for (const QString& zeile : text.split(kCrLf))
      passt = passt && masse.horizontalAdvance(zeile) <= raum;
    if (passt) return punkte;
  }
  return 0;
}

// The engine gives black text on any fill with a channel above 63, so deep
// blue and dark grey cells got black digits. Of black and white the text
// takes the one with the higher contrast to the fill (relative luminance
// of sRGB); another colour stays as it is.
uint32_t TBAnaStat::ZellenTextFarbe(uint32_t textFarbe, uint32_t fuellFarbe) {
  constexpr auto kSchwarz = static_cast<uint32_t>(farbe::Rgb(0, 0, 0));
  constexpr auto kWeiss = static_cast<uint32_t>(farbe::Rgb(255, 255, 255));
  if (textFarbe != kSchwarz && textFarbe != kWeiss) return textFarbe;
  const auto linear = [](int kanal) {
    const double c = kanal / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  const QColor f = farbe::AlsQColor(fuellFarbe);
  const double l =
      0.2126 * linear(f.red()) + 0.7152 * linear(f.green()) + 0.0722 * linear(f.blue());
  return (l + 0.05) / 0.05 >= 1.05 / (l + 0.05) ? kSchwarz : kWeiss;
}

QString TBAnaStat::TabellenText(const std::array<int64_t, 64>& summen, int32_t statModus) {
  const auto wert = [statModus](int64_t v) {
    return statModus == 1 ? Dezimal(static_cast<double>(v) / 100, false) : QString::number(v);
  };
  QString text;
  for (int reihe = 8; reihe >= 1; --reihe) {
    text += QString::number(reihe);
    for (int linie = 0; linie < 8; ++linie)
      text += QLatin1Char('\t') + wert(summen[static_cast<size_t>((reihe - 1) * 8 + linie)]);
    text += kCrLf;
  }
  for (char linie = 'a'; linie <= 'h'; ++linie) {
    text += QLatin1Char('\t');
    text += QLatin1Char(linie);
  }
  return text + kCrLf;
}

QString TBAnaStat::BitboardText(const std::array<int64_t, 64>& summen, double minimum,
                                double maximum) {
  uint64_t felder = 0;
  for (int s = 0; s < 64; ++s) {
    const auto v = static_cast<double>(summen[static_cast<size_t>(s)]);
    if (minimum <= v && v <= maximum) felder |= uint64_t{1} << s;
  }
  return QStringLiteral("0x") +
         QStringLiteral("%1").arg(felder, 16, 16, QLatin1Char('0')).toUpper();
}

std::array<int64_t, 64> TBAnaStat::feldSummen() const {
  std::array<int64_t, 64> summen{};
  for (size_t s = 0; s < 64; ++s) {
    const auto tief = static_cast<uint32_t>(lFeldStatistik[2 * s]);
    const auto hoch = static_cast<uint32_t>(lFeldStatistik[2 * s + 1]);
    summen[s] = static_cast<int64_t>(uint64_t{hoch} << 32 | tief);
  }
  return summen;
}

// ---------------------------------------------------------------- picture

// The text takes the largest font in which it fits its cell.
void TBAnaStat::FigurenfeldstatistikZeichnen(int32_t s, const QString& text, uint32_t textFarbe,
                                             uint32_t fuellFarbe) {
  const double x = (s % 8) * kFeldTwips;
  const double y = (7 - s / 8) * kFeldTwips;
  const double punkte = std::max(ZellenSchrift(text, &statBild_->image()), kKleinsteZellenSchrift);
  statBild_->setFontName(QStringLiteral("Tahoma"));
  statBild_->setFontSize(punkte);
  statBild_->setFontBold(false);
  // A line break at the very start opens no line of its own.
  const auto zeilen = static_cast<double>(1 + text.mid(1).count(QLatin1Char('\r')));
  const double versatz = (kFeldTwips - zeilen * kZeilenFaktor * 20 * punkte) / 2;
  statBild_->setDrawStyle(DrawStyle::Solid);
  statBild_->setDrawWidth(1);
  statBild_->box(x, y, x + kFeldTwips, y + kFeldTwips, fuellFarbe, true);
  statBild_->setForeColor(ZellenTextFarbe(textFarbe, fuellFarbe));
  const int links = twips::zuPixel(x), oben = twips::zuPixel(y + versatz);
  const int rechts = twips::zuPixel(x + kFeldTwips), unten = twips::zuPixel(y + kFeldTwips);
  statBild_->drawText(text, QRect(links, oben, rechts - links, unten - oben), TextFormat::Center);
}

// ---------------------------------------------------------------- exports

void TBAnaStat::TBAButtonExport_Click() {
  menuePopUpExport_->popup(buttonExport_->mapToGlobal(QPoint(0, buttonExport_->height())));
}

void TBAnaStat::MenuePopUpExportFigurenfelderstatistikBildClipboard_Click() {
  QClipboard* ablage = QApplication::clipboard();
  ablage->clear();
  ablage->setImage(statBild_->image());
}

void TBAnaStat::MenuePopUpExportFigurenfelderstatistikTabClipboard_Click() {
  QClipboard* ablage = QApplication::clipboard();
  ablage->clear();
  ablage->setText(TabellenText(feldSummen(), iStatModus));
}

void TBAnaStat::MenuePopUpExportMattdistanzstatistikClipboard_Click() {
  QString text;
  for (int i = 0; i < mattList_->count(); ++i) text += mattList_->item(i)->text() + kCrLf;
  QClipboard* ablage = QApplication::clipboard();
  ablage->clear();
  ablage->setText(text);
}

void TBAnaStat::MenuePopUpExportBitBoardKreieren_Click() {
  // An answer that is no number, a cancel included, leaves the clipboard.
  const auto zahl = [](const char* prompt, const QString& vorgabe, double& wert) {
    const std::optional<QString> antwort =
        ui().inputBox(QString::fromUtf8(prompt), Sprache::ProgTitel, vorgabe);
    bool ok = false;
    if (antwort) wert = QLocale().toDouble(antwort->trimmed(), &ok);
    return ok;
  };
  double minimum = 0, maximum = 0;
  if (!zahl(Sprache::kBitboardMinimalwert, QStringLiteral("0"), minimum)) return;
  if (!zahl(Sprache::kBitboardMaximalwert, QStringLiteral("100"), maximum)) return;
  QClipboard* ablage = QApplication::clipboard();
  ablage->clear();
  ablage->setText(BitboardText(feldSummen(), minimum, maximum));
}

}  // namespace galdrik
