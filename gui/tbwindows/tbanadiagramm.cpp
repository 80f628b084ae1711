// The mate-distance diagram window.
#include "tbwindows/tbanadiagramm.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGroupBox>
#include <QLocale>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <array>
#include <cmath>
#include <limits>

#include "captions/tbanastat_beschriftung.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/twips.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/fehlzugriffe.h"
#include "tbwindows/tbanastat.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// A single static pointer names the one open diagram window. As a QPointer it turns null when that
// widget is destroyed. Oeffnen replaces it, and both the destructor and Form_Unload clear it.
QPointer<TBAnaDiagramm>& fenster() {
  static QPointer<TBAnaDiagramm> f;
  return f;
}

// A step of the drawing that cannot go on: a value out of its range.
struct Zeichenfehler {};

// The window's client area and its controls' places, in twips.
constexpr double kBreite = 9975, kHoehe = 7695;
// The margin kept to the right of and below the title and the picture when Form_Resize stretches
// them; it is also the picture's left edge.
constexpr double kRand = 120;
// The picture's top edge, below the option controls; Form_Resize keeps it and gives the picture
// the height beneath it.
constexpr double kBildOben = 1560;

// Bars are filled in light blue, the mean line is red and the axes and ticks are black.
constexpr uint32_t kBalkenFarbe = farbe::Rgb(127, 127, 255);
constexpr uint32_t kMittelFarbe = farbe::Rgb(255, 0, 0);
constexpr uint32_t kSchwarz = 0;

// The least room between two marks of the logarithmic percent axis, and
// between a mark's text and its tick, in twips.
constexpr double kMarkenAbstand = 200;
constexpr double kTextAbstand = 80;

// The longest step a mark may take (a 16-bit number).
constexpr double kSchrittHoechstens = 32767;

// The font the picture writes in.
QFont schrift(const PictureBox& bild) {
  QFont f(bild.fontName());
  f.setPointSizeF(bild.fontSize());
  f.setBold(bild.fontBold());
  return f;
}

// Rounds a tick step to the nearest whole number. The negated comparison also throws for NaN, and
// a step of 0 becomes 1 so the tick loop always advances. Example: bars 300 twips wide give
// 800/300 = 2.67, rounded to 3, so every third distance is labelled.
int64_t schrittVon(double weite) {
  const double k = std::nearbyint(weite);
  if (!(k <= kSchrittHoechstens)) throw Zeichenfehler{};
  return k == 0 ? 1 : static_cast<int64_t>(k);
}

}  // namespace

// ------------------------------------------------------------------- opening

TBAnaDiagramm* TBAnaDiagramm::Oeffnen() {
  // Any window already open is closed first, so its Form_Unload runs and clears the pointer. It is
  // then deleted, so at most one window exists.
  if (TBAnaDiagramm* alt = fenster()) {
    alt->close();
    delete alt;
  }
  // The window belongs to the main window, and the Qt::Dialog flag given in the constructor keeps
  // it a separate top-level window over it.
  fenster() = new TBAnaDiagramm(Oberflaeche::instanz());
  EngineGlobal::UeberHauptfensterLegen(*fenster());
  return fenster();
}

// Returns null while no diagram window is open.
TBAnaDiagramm* TBAnaDiagramm::instanz() { return fenster(); }

TBAnaDiagramm::TBAnaDiagramm(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBAnaDiagramm"));
  setAttribute(Qt::WA_DeleteOnClose);

  // Names each control and places it by twips, converted to pixels through twips::rechteck.
  const auto setzen = [](QWidget* w, const char* name, double x, double y, double b, double h) {
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(twips::rechteck(x, y, b, h));
  };
  labelTitel_ = new QLabel(this);
  setzen(labelTitel_, "TbAnaDiagLabelTitel", 120, 120, 9735, 495);
  QFont titel = labelTitel_->font();
  titel.setFamily(QStringLiteral("Tahoma"));
  titel.setPointSizeF(18);
  labelTitel_->setFont(titel);

  auto* frame1 = new QGroupBox(this);
  setzen(frame1, "Frame1", 120, 840, 2040, 660);
  weissMatt_ = new QRadioButton(frame1);
  setzen(weissMatt_, "TbAnaDiagWeissMatt", 120, 30, 1860, 300);
  schwarzMatt_ = new QRadioButton(frame1);
  setzen(schwarzMatt_, "TbAnaDiagSchwarzMatt", 120, 330, 1860, 300);
  auto* frame2 = new QGroupBox(this);
  setzen(frame2, "Frame2", 2280, 840, 2640, 660);
  skalaLin_ = new QRadioButton(frame2);
  setzen(skalaLin_, "TBAnaDiagSkalaLin", 120, 30, 2460, 300);
  skalaLog_ = new QRadioButton(frame2);
  setzen(skalaLog_, "TBAnaDiagSkalaLog", 120, 330, 2460, 300);
  checkAvgLine_ = new QCheckBox(this);
  setzen(checkAvgLine_, "TbAnaDiagCheckAvgLine", 5040, 840, 1800, 300);
  checkProzWerte_ = new QCheckBox(this);
  setzen(checkProzWerte_, "TbAnaDiagCheckProzWerte", 5040, 1200, 1800, 300);
  buttonKop_ = new QPushButton(this);
  setzen(buttonKop_, "TBAnaDiagButtonKop", 6960, 840, 1335, 495);
  buttonEsc_ = new QPushButton(this);
  setzen(buttonEsc_, "TBAnaDiagButtonEsc", 8520, 840, 1335, 495);
  buttonKop_->setAutoDefault(false);
  buttonEsc_->setAutoDefault(false);
  tbDiagramm_ = new PictureBox(this);
  setzen(tbDiagramm_, "TBDiagramm", kRand, kBildOben, 9735, 6015);
  tbDiagramm_->setBackColor(farbe::Rgb(255, 255, 255));
  tbDiagramm_->setFontName(QStringLiteral("Tahoma"));
  tbDiagramm_->setFontSize(8.25);
  resize(twips::zuPixel(kBreite), twips::zuPixel(kHoehe));

  Beschriften(*this, Sprache::TabelleTBAnaDiagrammEntwurf(), QStringLiteral("Dt"));
  // The default options are set before any signal is connected, so they start no drawing.
  // Form_Load then sets the matching state: white's mates, linear scale, mean line and percent
  // labels.
  weissMatt_->setChecked(true);
  skalaLin_->setChecked(true);
  checkAvgLine_->setChecked(true);
  checkProzWerte_->setChecked(true);

  // A radio switch emits toggled for the button unchecked and for the one checked. Acting only on
  // the checked one redraws once per switch.
  connect(weissMatt_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) TbAnaDiagWeissMatt_Click();
  });
  connect(schwarzMatt_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) TbAnaDiagSchwarzMatt_Click();
  });
  connect(skalaLin_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) TBAnaDiagSkalaLin_Click();
  });
  connect(skalaLog_, &QRadioButton::toggled, this, [this](bool an) {
    if (an) TBAnaDiagSkalaLog_Click();
  });
  connect(checkAvgLine_, &QCheckBox::toggled, this, &TBAnaDiagramm::TbAnaDiagCheckAvgLine_Click);
  connect(checkProzWerte_, &QCheckBox::toggled, this,
          &TBAnaDiagramm::TbAnaDiagCheckProzWerte_Click);
  connect(buttonKop_, &QPushButton::clicked, this, &TBAnaDiagramm::TBAnaDiagButtonKop_Click);
  connect(buttonEsc_, &QPushButton::clicked, this, &TBAnaDiagramm::TBAnaDiagButtonEsc_Click);

  // Form_Load must run after the controls exist, because Form_Resize and neuZeichnen read the
  // state it sets.
  Form_Load();
}

TBAnaDiagramm::~TBAnaDiagramm() {
  // The pointer is cleared only when it still names this window, so a newer window opened by
  // Oeffnen is not forgotten.
  if (fenster() == this) fenster() = nullptr;
}

// iMattSeite is 1 for white's mates and 0 for black's; iSkala is 1 for linear and 2 for
// logarithmic.
void TBAnaDiagramm::Form_Load() {
  Sprache::BeschriftungTBAnaDiagramm();
  bMittelLinie = true;
  bProzentWerte = true;
  iMattSeite = 1;
  iSkala = 1;
  bZeichnetGerade = false;
}

void TBAnaDiagramm::ShowSingular() {
  // Only one of the diagram and statistics windows is shown at a time.
  if (TBAnaStat* statistik = TBAnaStat::instanz()) statistik->close();
  show();
  raise();
  activateWindow();
}

void TBAnaDiagramm::closeEvent(QCloseEvent* ereignis) {
  Form_Unload();
  ereignis->accept();
}

void TBAnaDiagramm::Form_Unload() {
  // Form_Unload runs only once, however often close is called.
  if (entladen_) return;
  entladen_ = true;
  if (fenster() == this) fenster() = nullptr;
  Oberflaeche* o = Oberflaeche::instanz();
  // The main window is brought back, except while it is itself unloading.
  if (o && !o->wirdEntladen()) {
    o->show();
    o->raise();
    o->activateWindow();
  }
}

void TBAnaDiagramm::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  Form_Resize();
}

// The title and the picture take the width, the picture the height too.
void TBAnaDiagramm::Form_Resize() {
  // A minimized window's size would shrink the controls to nothing, so they keep their size.
  if (isMinimized()) return;
  const double breite = twips::ausPixel(width()), hoehe = twips::ausPixel(height());
  const QRect titel = labelTitel_->geometry();
  // Each control keeps its left edge and ends kRand before the right edge; max(0, …) keeps a very
  // small window from giving a negative size.
  labelTitel_->resize(std::max(0, twips::zuPixel(breite - twips::ausPixel(titel.x()) - kRand)),
                      titel.height());
  const QRect bild = tbDiagramm_->geometry();
  tbDiagramm_->resize(std::max(0, twips::zuPixel(breite - twips::ausPixel(bild.x()) - kRand)),
                      std::max(0, twips::zuPixel(hoehe - twips::ausPixel(bild.y()) - kRand)));
  // The picture's new size changes every scale, so the diagram is drawn again.
  neuZeichnen();
}

// ------------------------------------------------------------------ options

void TBAnaDiagramm::neuZeichnen() {
  // While a drawing runs, option changes and resizes start no second, nested drawing.
  if (!bZeichnetGerade) DiagrammZeichnen();
}

void TBAnaDiagramm::TbAnaDiagWeissMatt_Click() {
  iMattSeite = 1;
  neuZeichnen();
}

void TBAnaDiagramm::TbAnaDiagSchwarzMatt_Click() {
  iMattSeite = 0;
  neuZeichnen();
}

void TBAnaDiagramm::TBAnaDiagSkalaLin_Click() {
  iSkala = 1;
  neuZeichnen();
}

void TBAnaDiagramm::TBAnaDiagSkalaLog_Click() {
  iSkala = 2;
  neuZeichnen();
}

void TBAnaDiagramm::TbAnaDiagCheckAvgLine_Click() {
  bMittelLinie = checkAvgLine_->isChecked();
  neuZeichnen();
}

void TBAnaDiagramm::TbAnaDiagCheckProzWerte_Click() {
  bProzentWerte = checkProzWerte_->isChecked();
  neuZeichnen();
}

void TBAnaDiagramm::TBAnaDiagButtonKop_Click() {
  // Copies the picture as drawn, including the incomplete-run note above the bars.
  QClipboard* ablage = QApplication::clipboard();
  ablage->clear();
  ablage->setImage(tbDiagramm_->image());
}

void TBAnaDiagramm::TBAnaDiagButtonEsc_Click() { close(); }

// ------------------------------------------------------------------ drawing

int64_t TBAnaDiagramm::GeradeGerundet(double x) {
  // Rounds to the nearest whole number and clamps to half the int64 range, so the cast stays
  // within range for huge quotients.
  const double r = std::nearbyint(x);
  constexpr auto grenze = static_cast<double>(std::numeric_limits<int64_t>::max() / 2);
  return static_cast<int64_t>(std::clamp(r, -grenze, grenze));
}

TBAnaDiagramm::Prozentachse TBAnaDiagramm::ProzentAchse(double f, double hoehe) {
  Prozentachse a{};
  // The axis is labelled up to the tallest bar's share. Example: a tallest bar at 37.4 % gives
  // oben 37 and proProzent = h/37.4 twips per percent. With h = 5535 that is 148, so schritt =
  // round(500/148) = 3, and labels fall at 0, 3 … 36, about 500 twips apart.
  a.oben = static_cast<int64_t>(std::floor(100 * f)) + (f == 1 ? 1 : 0);
  a.proProzent = hoehe / (100 * f);
  a.schritt = GeradeGerundet(500 / a.proProzent);
  // A step of 0 would never end the label loop.
  if (a.schritt == 0) a.schritt = 1;
  return a;
}

std::vector<TBAnaDiagramm::LogMarke> TBAnaDiagramm::LogProzentMarken(double gesamt, double m,
                                                                     double hoehe, double abstand) {
  // The 0 % mark at height 0 always comes first, and it is returned alone for empty or invalid
  // input.
  std::vector<LogMarke> marken{{0, 0}};
  if (!(gesamt > 0) || !(m > 0) || !(hoehe > 0)) return marken;
  const auto hoeheVon = [&](double prozent) {
    // Uses the same scale as the logarithmic bars: p % of the total is p/100·gesamt entries, drawn
    // at h·log(entries+1)/log(m+1).
    return hoehe * std::log(prozent / 100 * gesamt + 1) / std::log(m + 1);
  };
  // A share below one entry has no bar; the tallest bar's share is the top.
  const double kleinste = 100 / gesamt, groesste = 100 * m / gesamt * (1 + 1e-12);
  std::vector<double> anteile;
  // The candidates are 1, 2 and 5 times the powers of ten from 10^-12 to 100. Example: 1000
  // positions and a tallest bar of 400 allow 0.1 to 20: 0.1, 0.2, 0.5, 1, 2, 5, 10, 20.
  for (int exponent = -12; exponent <= 2; ++exponent)
    for (double ziffer : {1.0, 2.0, 5.0}) {
      const double p = ziffer * std::pow(10.0, exponent);
      if (p >= kleinste * (1 - 1e-12) && p <= groesste && p <= 100) anteile.push_back(p);
    }
  // From the top down, so the large shares keep their marks.
  std::vector<LogMarke> gewaehlt;
  for (auto p = anteile.rbegin(); p != anteile.rend(); ++p) {
    const double h = hoeheVon(*p);
    // Marks too close to the 0 mark are dropped, as are marks within abstand below the last kept
    // mark.
    if (h < abstand) continue;
    if (!gewaehlt.empty() && gewaehlt.back().hoehe - h < abstand) continue;
    gewaehlt.push_back({*p, h});
  }
  // Marks are chosen from the top down, then reversed so they follow the 0 mark in ascending
  // order.
  marken.insert(marken.end(), gewaehlt.rbegin(), gewaehlt.rend());
  return marken;
}

QString TBAnaDiagramm::ProzentText(double prozent) {
  const QLocale sprache = Sprache::Gebietsschema();
  // Shares below 1 % get enough decimals for their first digit: 0.05 gives ceil(1.301) = 2
  // decimals, so "0.05%". The 1e-9 keeps 0.1 at one decimal despite rounding in the logarithm. The
  // locale supplies the decimal sign.
  const int stellen =
      prozent >= 1 || prozent <= 0 ? 0 : static_cast<int>(std::ceil(-std::log10(prozent) - 1e-9));
  return sprache.toString(prozent, 'f', stellen) + QStringLiteral("%");
}

void TBAnaDiagramm::DiagrammZeichnen() {
  // The flag is set for the whole drawing and cleared on both the normal and the failing path.
  bZeichnetGerade = true;
  try {
    zeichnen();
  } catch (const Zeichenfehler&) {
    // What was drawn so far stays.
    bZeichnetGerade = false;
    ui().messageBox(Sprache::MsgFehlerDiagramm, MsgStil::Exclamation, Sprache::FehlerTitel);
    return;
  }
  bZeichnetGerade = false;
}

void TBAnaDiagramm::schreiben(const QString& text, double x, double y) {
  // The text starts at (x, y) as its top-left corner; NoClip lets it run past the nominal 1000×100
  // pixel box.
  tbDiagramm_->drawText(text, QRect(twips::zuPixel(x, y), QSize(1000, 100)),
                        TextFormat::Left | TextFormat::NoClip);
}

void TBAnaDiagramm::zeichnen() {
  PictureBox& bild = *tbDiagramm_;
  // my is the margin above and below the bars; mx is the margin at each side, wider when percent
  // labels need room on the left.
  const double my = 240;
  double mx = bProzentWerte ? 480 : 240;

  int64_t summe1 = 0, anzahl1 = 0, summe0 = 0, anzahl0 = 0;
  // Should the call leave them unset, a minimum of 512 above a maximum of 0 leaves the bar loop
  // empty.
  int32_t min1 = 512, max1 = 0, min0 = 512, max0 = 0;
  DLL_TBAnaStatistik4(&summe1, &anzahl1, &min1, &max1, &summe0, &anzahl0, &min0, &max0);
  // This count is added to both sides' counts to make the total that the percent axis refers to.
  const int64_t extra = DLL_TBAnaStatistik3(1, -1);
  const bool weiss = iMattSeite == 1;
  const int64_t summe = weiss ? summe1 : summe0;
  const int64_t anzahl = weiss ? anzahl1 : anzahl0;
  const int32_t dmin = weiss ? min1 : min0;
  const int32_t dmax = weiss ? max1 : max0;

  // Every distance from the shortest to the longest gets its bar, zero
  // counts included.
  std::array<int32_t, 512> balken{};
  int32_t n = 0, m = 0;
  // At most 512 bars are drawn. A negative answer for a distance adds no bar.
  for (int32_t d = dmin; d <= dmax && n < static_cast<int32_t>(balken.size()); ++d) {
    const int64_t v = DLL_TBAnaStatistik3(iMattSeite, d);
    if (v < 0) continue;
    // A count above int32 cannot be drawn, so the drawing stops with an error.
    if (v > std::numeric_limits<int32_t>::max()) throw Zeichenfehler{};
    balken[static_cast<size_t>(n++)] = static_cast<int32_t>(v);
    m = std::max(m, static_cast<int32_t>(v));
  }

  // The old picture is cleared even when no bars follow.
  bild.cls();
  // A run that did not examine its whole class says so above its bars, in
  // the picture that is copied too.
  if (const QString notiz = UnvollstaendigText(); !notiz.isEmpty()) schreiben(notiz, my, 20);
  // Without bars, or with only empty ones, only the note is drawn; this also keeps the divisions
  // by n and m below from dividing by zero.
  if (n == 0 || m == 0) return;
  const double sw = bild.scaleWidth(), sh = bild.scaleHeight();
  const double h = sh - 2 * my;
  const bool logarithmisch = iSkala == 2;
  // The logarithmic axis marks shares below one percent too; the margin
  // widens for their texts, which end just left of their ticks.
  const double gesamt = static_cast<double>(extra + anzahl1 + anzahl0);
  std::vector<LogMarke> logMarken;
  std::vector<QString> logTexte;
  if (bProzentWerte && logarithmisch) {
    logMarken = LogProzentMarken(gesamt, m, h, kMarkenAbstand);
    const QFontMetricsF masse(schrift(bild), &bild.image());
    double breiteste = 0;
    for (const LogMarke& marke : logMarken) {
      logTexte.push_back(ProzentText(marke.prozent));
      breiteste = std::max(breiteste, twips::ausPixel(masse.horizontalAdvance(logTexte.back())));
    }
    // The margin grows to the widest label plus its gap to the tick, plus 120.
    mx = std::max(mx, breiteste + kTextAbstand + 120);
  }
  // w is one bar's width. s is the height per entry on the linear scale, or per unit of log(v+1)
  // on the logarithmic one.
  const double w = (sw - 2 * mx) / n;
  const double s = logarithmisch ? h / std::log(m + 1.0) : h / m;
  // If the margins leave no room, nothing more is drawn.
  if (w <= 0 || h <= 0) return;
  const double y0 = sh - my;

  bild.setDrawWidth(1);
  for (int32_t i = 0; i < n; ++i) {
    const double v = balken[static_cast<size_t>(i)];
    const double hoehe = logarithmisch ? s * std::log(v + 1) : s * v;
    bild.box(mx + i * w, y0 - hoehe, mx + (i + 1) * w, y0, kBalkenFarbe, true);
  }

  bild.setDrawWidth(3);
  if (bMittelLinie) {
    // The mean distance less dmin gives its offset in bars, and +0.5 centres the line on its bar.
    // Example: dmin 3 and mean 7.2 place it 4.7 bar widths right of mx.
    const double xa =
        mx + (static_cast<double>(summe) / static_cast<double>(anzahl) + 0.5 - dmin) * w;
    bild.line(xa, my, xa, y0, kMittelFarbe);
  }

  bild.setDrawWidth(1);
  bild.line(mx, y0, sw - mx, y0, kSchwarz);
  // Labels are spaced about 800 twips apart.
  const int64_t k = schrittVon(800 / w);
  for (int64_t i = 0; i <= n - 1; i += k) {
    const double x = mx + static_cast<double>(i) * w + w / 2;
    bild.line(x, y0, x, y0 + 50, kSchwarz);
    // Each label is the distance dmin+i, written under its bar's centre.
    schreiben(QString::number(dmin + i), x, y0 + 60);
  }
  bild.line(mx, y0, mx, my, kSchwarz);

  if (!bProzentWerte) return;
  if (logarithmisch) {
    const QFontMetricsF masse(schrift(bild), &bild.image());
    for (size_t i = 0; i < logMarken.size(); ++i) {
      const double y = y0 - logMarken[i].hoehe;
      bild.line(mx, y, mx - 50, y, kSchwarz);
      const double breite = twips::ausPixel(masse.horizontalAdvance(logTexte[i]));
      // The labels are right-aligned to end kTextAbstand left of their tick, and raised 80 twips.
      schreiben(logTexte[i], mx - kTextAbstand - breite, y - 80);
    }
    return;
  }
  // f is the tallest bar's fraction of all positions counted, so the linear percent axis reaches
  // exactly that bar's top.
  const double f = static_cast<double>(m) / gesamt;
  const Prozentachse achse = ProzentAchse(f, h);
  // A step past the 16-bit range stops the drawing with an error.
  if (static_cast<double>(achse.schritt) > kSchrittHoechstens) throw Zeichenfehler{};
  for (int64_t j = 0; j <= achse.oben; j += achse.schritt) {
    const double y = y0 - static_cast<double>(j) * achse.proProzent;
    bild.line(mx, y, mx - 50, y, kSchwarz);
    // One-digit percentages are padded with two spaces to line up with longer ones.
    schreiben(
        (j < 10 ? QStringLiteral("  ") : QString()) + QString::number(j) + QStringLiteral("%"),
        mx - 400, y - 80);
  }
}

}  // namespace galdrik
