// The paint tools on the board picture, and which mouse events apply them.
#include "tools/zeichenmodus.h"

#include <QRect>
#include <cmath>

#include "shell/controls/picturebox.h"
#include "shell/controls/twips.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/panels/datenbankausgabepanel.h"
#include "shell/panels/brettansicht.h"
#include "shell/uiservice.h"

namespace galdrik {

namespace {

constexpr int kZeigerNormal = 0;
constexpr int kLeftButton = 1;

// Pen widths in pixels: strokes, frames, and the pen the board is drawn with.
constexpr int kStrichStift = 5;
constexpr int kRahmenStift = 3;
constexpr int kBrettStift = 1;

// The arrow head's strokes run this far back along the shaft and as far
// out to each side (twips), so each leans 45 degrees off the shaft.
constexpr double kSpitze = 100;

// A text line takes 1.25 times its size in points, at 20 twips a point.
constexpr double kZeilenhoehe = 1.25 * 20;

// Tools a drag repeats on every square it crosses; the strokes and the
// text act on the press and the release only.
bool wirktBeimZiehen(int werkzeug) {
  return werkzeug == Werkzeug::Entfernen || werkzeug == Werkzeug::Fuellen ||
         (werkzeug >= Werkzeug::RahmenLinks && werkzeug <= Werkzeug::RahmenRechts);
}

int pixel(double twips) { return static_cast<int>(std::lround(twips / twips::kProPixel)); }

}  // namespace

// ---------------------------------------------------------------- mouse

void ZeichenModus::MouseDown(int, int, double x, double y) {
  if (fenster_.bSucheLaeuft != Falsch) {
    ui().beep();
    return;
  }
  const int32_t feld = brett_.FeldUnter(x, y);
  if (feld < 0) return;
  brett_.bild().setMousePointer(kZeigerNormal);
  anwenden(feld);
}

// The release is a second press: it ends the stroke the press began, and a
// one-square tool acts once more on the release square. A release off the
// board leaves a begun stroke open for the next press to end. During a
// search the press has beeped already; its release adds nothing.
void ZeichenModus::MouseUp(int knopf, int shift, double x, double y) {
  const Oberflaeche& o = fenster_;
  if (o.bSucheLaeuft != Falsch) return;
  const bool weder = o.bEditModus == Falsch && o.bTBModus == Falsch;
  if (!weder && !(o.bTBModus != Falsch && o.bZeichenModus != Falsch)) return;
  fenster_.bErsterKlick = Falsch;
  MouseDown(knopf, shift, x, y);
  brett_.bild().setMousePointer(kZeigerNormal);
}

// With the tablebase figure paths on, the pointer's moves belong to them
// (the database output's display, which draws them into the painting), so
// a drag paints nothing.
void ZeichenModus::MouseMove(int knoepfe, int shift, double x, double y) {
  const Oberflaeche& o = fenster_;
  if (o.bSucheLaeuft != Falsch || o.bTBAnaLaeuft != Falsch || o.bEditModus != Falsch) return;
  if (o.bZeichenModus == Falsch) return;
  if (brett_.FeldUnter(x, y) < 0) return;
  if (EngineGlobal::einstellungen.OptEGTBFigPfad != Falsch) {
    fenster_.datenbankAusgabe().FigurPfadVerfolgen(x, y);
    return;
  }
  if (knoepfe == kLeftButton && wirktBeimZiehen(iZeichenTyp)) MouseDown(knoepfe, shift, x, y);
}

// ---------------------------------------------------------------- tools

void ZeichenModus::anwenden(int32_t feld) {
  const double x = brett_.BrettFeldX(feld), y = brett_.BrettFeldY(feld);
  switch (iZeichenTyp) {
    case Werkzeug::Entfernen:
      entfernen(feld);
      break;
    case Werkzeug::Linie:
    case Werkzeug::Pfeil:
      // The first press of a stroke only marks its start.
      if (fenster_.bErsterKlick != Falsch) {
        brett_.bild().setCurrentPoint(x + kFeldTwips / 2, y + kFeldTwips / 2);
        return;
      }
      strich(feld, iZeichenTyp == Werkzeug::Pfeil);
      break;
    case Werkzeug::Fuellen:
      fuellen(x, y);
      break;
    case Werkzeug::Text:
      text(x, y);
      break;
    case Werkzeug::RahmenLinks:
    case Werkzeug::RahmenOben:
    case Werkzeug::RahmenUnten:
    case Werkzeug::RahmenRechts:
      rahmen(x, y);
      break;
    default:
      break;
  }
  fenster_.bErsterKlick = Wahr;
}

// The square as the board draws it: its piece, or its empty ground. What
// the board's own displays had put there stays away.
void ZeichenModus::entfernen(int32_t feld) {
  brett_.feldZeichnen(feld, fenster_.tStellungKopie[feld]);
}

void ZeichenModus::strich(int32_t feld, bool mitSpitze) {
  PictureBox& b = brett_.bild();
  const auto farbe = static_cast<uint32_t>(fenster_.lPaintFarbe);
  const double sx = b.currentX(), sy = b.currentY();
  const double ex = brett_.BrettFeldX(feld) + kFeldTwips / 2;
  const double ey = brett_.BrettFeldY(feld) + kFeldTwips / 2;
  b.setDrawWidth(kStrichStift);
  b.lineTo(ex, ey, farbe);
  const double dx = ex - sx, dy = ey - sy;
  // A stroke that ends where it began is a dot, with no direction for a head.
  if (mitSpitze && (std::fabs(dx) >= 1 || std::fabs(dy) >= 1)) {
    const double laenge = std::hypot(dx, dy);
    const double zx = kSpitze * dx / laenge, zy = kSpitze * dy / laenge;
    b.line(ex, ey, ex - zx - zy, ey - zy + zx, farbe);
    b.line(ex, ey, ex - zx + zy, ey - zy - zx, farbe);
  }
  b.setDrawWidth(kBrettStift);
}

// The fill type is the picture's fill style of the same number; a solid
// fill also covers the square's edge pixels, as the board's own ground does.
void ZeichenModus::fuellen(double x, double y) {
  PictureBox& b = brett_.bild();
  const auto farbe = static_cast<uint32_t>(fenster_.lPaintFarbe);
  const int schraffur = fenster_.iPaintSchraffur;
  b.setFillStyle(schraffur);
  b.setDrawStyle(DrawStyle::Transparent);
  b.setFillColor(farbe);
  b.box(x, y, x + kFeldTwips, y + kFeldTwips, farbe, false);
  b.setDrawStyle(DrawStyle::Solid);
  b.setFillStyle(FillStyle::Transparent);
  if (schraffur == FillStyle::Solid) {
    const double h = b.drawWidth() * twips::kProPixel / 2.0;
    b.box(x + h, y + h, x + kFeldTwips - h, y + kFeldTwips - h, farbe, true);
  }
}

// The text in the picture's current text colour, its lines centred on the
// square as a block (a block taller than the square starts above it), each
// line placed by the alignment, cut off at the square's edges.
void ZeichenModus::text(double x, double y) {
  PictureBox& b = brett_.bild();
  const Oberflaeche& o = fenster_;
  const double groesse = Wert::Anfangszahl(o.sPaintSchriftgroesse);
  b.setFontName(o.sPaintSchriftart);
  b.setFontSize(groesse);
  b.setFontBold(o.bPaintFett != Falsch);
  // A line break before the text's first character opens no line.
  const QString& text = o.sPaintText;
  iZeichenZeilen = static_cast<int16_t>(1 + text.mid(1).count(QLatin1Char('\r')));
  const double oben = (kFeldTwips - groesse * iZeichenZeilen * kZeilenhoehe) / 2;
  const QRect rechteck(QPoint(pixel(x), pixel(y + oben)),
                       QPoint(pixel(x + kFeldTwips) - 1, pixel(y + kFeldTwips) - 1));
  b.drawText(text, rechteck, o.iPaintTextRichtung);
  b.refresh();
}

void ZeichenModus::rahmen(double x, double y) {
  PictureBox& b = brett_.bild();
  const auto farbe = static_cast<uint32_t>(fenster_.lPaintFarbe);
  const double r = x + kFeldTwips, u = y + kFeldTwips;
  b.setDrawWidth(kRahmenStift);
  switch (iZeichenTyp) {
    case Werkzeug::RahmenLinks:
      b.line(x, y, x, u, farbe);
      break;
    case Werkzeug::RahmenOben:
      b.line(x, y, r, y, farbe);
      break;
    case Werkzeug::RahmenUnten:
      b.line(x, u, r, u, farbe);
      break;
    default:
      b.line(r, y, r, u, farbe);
      break;
  }
  b.setDrawWidth(kBrettStift);
}

}  // namespace galdrik
