// The Markov matrix window: a matrix file read, each matrix plotted and
// listed through the library's matrix service.
#include "tools/matrixmarkow.h"

#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <vector>

#include "captions/forschung_beschriftung.h"
#include "shell/controls/farbe.h"
#include "shell/controls/picturebox.h"
#include "shell/controls/textbox.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tools/groessen.h"
#include "tools/werkzeughilfe.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// The pointer turns null when the window is deleted on closing, so instanz() then returns nullptr.
QPointer<MatrixMarkow> dasFenster;

const QString kFehlerParameter = QStringLiteral("Error. Please set the parameters properly.");
const QString kFehlerUnbekannt = QStringLiteral(
    "Error. An unknown error occured. Please restart Galdrik, there may be memory leaks.");

// A value far off the picture is drawn at its edge rather than at a pixel
// position no integer holds.
constexpr double kTwipsGrenze = 1e6;

double aufBild(double twips) {
  // NaN and infinities are drawn at 0, any other value at most 1e6 from it.
  if (!std::isfinite(twips)) return 0;
  return std::clamp(twips, -kTwipsGrenze, kTwipsGrenze);
}

// The next line of the file without its line end (LF or CR LF); false at
// the end of the file.
bool zeileLesen(QFile& datei, QString& zeile) {
  if (datei.atEnd()) return false;
  // readLine keeps the '\n'; chopping it and then a '\r' handles LF and CR LF, and a last line
  // without a line end is returned whole.
  QByteArray bytes = datei.readLine();
  if (bytes.endsWith('\n')) bytes.chop(1);
  if (bytes.endsWith('\r')) bytes.chop(1);
  zeile = QString::fromUtf8(bytes);
  return true;
}

// A non-finite result is written as 0.
QString zahlText(double wert) { return Groessen::AlsText(std::isfinite(wert) ? wert : 0.0); }

}  // namespace

MatrixMarkow::MatrixMarkow(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("MatrixMarkow"));
  setAttribute(Qt::WA_DeleteOnClose);
  dasFenster = this;

  auto* titel = new QLabel(this);
  titel->setObjectName(QStringLiteral("MtxLabelTitel"));
  QFont gross = titel->font();
  gross.setBold(true);
  gross.setPointSizeF(gross.pointSizeF() * 1.4);
  titel->setFont(gross);

  auto* optionen = new QGroupBox(this);
  optionen->setObjectName(QStringLiteral("MtxFrameOptions"));
  optStateSpace_ = new QRadioButton(optionen);
  optStateSpace_->setObjectName(QStringLiteral("MtxRadioOptStateSpace"));
  optTimeFunc_ = new QRadioButton(optionen);
  optTimeFunc_->setObjectName(QStringLiteral("MtxRadioOptTimeFunc"));
  // Each field gets this window as its event filter, so eventFilter sees it lose focus.
  auto feld = [this, optionen](const char* name) {
    auto* f = new QLineEdit(optionen);
    f->setObjectName(QString::fromLatin1(name));
    f->setMaximumWidth(70);
    f->installEventFilter(this);
    return f;
  };
  textMatSize_ = feld("MtxTextMatSize");
  textMatNum_ = feld("MtxTextMatNum");
  textIterNum_ = feld("MtxTextIterNum");
  textInitialDepth_ = feld("MtxTextInitialDepth");
  auto* raster = new QGridLayout(optionen);
  // The two options span both columns of rows 0 and 1, label and field pairs fill rows 2 to 5, and
  // the stretch in row 6 keeps them at the top.
  raster->addWidget(optStateSpace_, 0, 0, 1, 2);
  raster->addWidget(optTimeFunc_, 1, 0, 1, 2);
  const char* etiketten[] = {"MtxLabelOptMatSize", "MtxLabelOptMatNum", "MtxLabelOptIterNum",
                             "MtxLabelOptInitialDepth"};
  QLineEdit* felder[] = {textMatSize_, textMatNum_, textIterNum_, textInitialDepth_};
  for (int i = 0; i < 4; ++i) {
    auto* l = new QLabel(optionen);
    l->setObjectName(QString::fromLatin1(etiketten[i]));
    raster->addWidget(l, 2 + i, 0);
    raster->addWidget(felder[i], 2 + i, 1);
  }
  raster->setRowStretch(6, 1);

  markowGraph_ = new PictureBox(this);
  markowGraph_->setObjectName(QStringLiteral("MarkowGraph"));
  markowGraph_->setBackColor(farbe::Rgb(255, 255, 255));
  markowGraph_->setDrawWidth(2);
  markowGraph_->setMinimumSize(420, 260);
  markowText_ = new TextBox(this);
  markowText_->setObjectName(QStringLiteral("MarkowText"));
  markowText_->setReadOnly(true);
  markowText_->setMaximumHeight(110);

  auto* laden = new QPushButton(this);
  laden->setObjectName(QStringLiteral("MtxButtonLoadMatrix"));
  laden->setAutoDefault(false);
  auto* zurueck = new QPushButton(this);
  zurueck->setObjectName(QStringLiteral("MtxButtonBack"));
  zurueck->setAutoDefault(false);

  auto* links = new QVBoxLayout;
  links->addWidget(optionen, 1);
  links->addWidget(laden);
  links->addWidget(zurueck);
  auto* oben = new QHBoxLayout;
  oben->addLayout(links);
  oben->addWidget(markowGraph_, 1);
  auto* spalte = new QVBoxLayout(this);
  spalte->addWidget(titel);
  spalte->addLayout(oben, 1);
  spalte->addWidget(markowText_);
  resize(720, 480);

  Beschriften(*this, Sprache::TabelleMatrixMarkowEntwurf(), QStringLiteral("Dt"));
  connect(laden, &QPushButton::clicked, this, &MatrixMarkow::MtxButtonLoadMatrix_Click);
  connect(zurueck, &QPushButton::clicked, this, &MatrixMarkow::MtxButtonBack_Click);
  Form_Load();
}

MatrixMarkow::~MatrixMarkow() = default;

MatrixMarkow* MatrixMarkow::instanz() { return dasFenster.data(); }

void MatrixMarkow::Form_Load() {
  iMatSize = 1;
  iMatNum = 1;
  iIterNum = 10;
  iInitialDepth = 1;
  optStateSpace_->setChecked(true);
  textMatSize_->setText(QStringLiteral("1"));
  textMatNum_->setText(QStringLiteral("1"));
  textIterNum_->setText(QStringLiteral("10"));
  // As designed: the box shows 0 until it is left, the field starts at 1.
  textInitialDepth_->setText(QStringLiteral("0"));
}

uint32_t MatrixMarkow::Palettenfarbe(int i) {
  static constexpr int32_t kPalette[16] = {
      farbe::Rgb(0, 0, 0),      farbe::Rgb(0, 0, 128),     farbe::Rgb(0, 128, 0),
      farbe::Rgb(0, 128, 128),  farbe::Rgb(128, 0, 0),     farbe::Rgb(128, 0, 128),
      farbe::Rgb(128, 128, 0),  farbe::Rgb(192, 192, 192), farbe::Rgb(128, 128, 128),
      farbe::Rgb(0, 0, 255),    farbe::Rgb(0, 255, 0),     farbe::Rgb(0, 255, 255),
      farbe::Rgb(255, 0, 0),    farbe::Rgb(255, 0, 255),   farbe::Rgb(255, 255, 0),
      farbe::Rgb(255, 255, 255)};
  // Adding 16 before the second modulo maps negative i into 0..15 too, e.g. -1 gives 15.
  return static_cast<uint32_t>(kPalette[((i % 16) + 16) % 16]);
}

QString MatrixMarkow::Zeile(QString zeile) {
  // Windows wrote "-1.#IND" (and "1.#INF", "-1.#QNAN", with digits after
  // them); this system writes "nan", "-nan", "inf", "-inf".
  static const QRegularExpression undefiniert(
      QStringLiteral("(?<![^\\t ])[+-]?(1\\.#(IND|INF|QNAN|SNAN)\\d*|nan(\\([^)\\t ]*\\))?|"
                     "inf(inity)?)(?![^\\t ])"),
      QRegularExpression::CaseInsensitiveOption);
  zeile.replace(QStringLiteral("-1.#IND"), QStringLiteral("0"));
  // The lookarounds accept a token only between line start, blank or tab and line end, blank or
  // tab, so "0.5 -nan 0.5" becomes "0.5 0 0.5" while "1nan" is left alone; the plain replace
  // before it acts anywhere in the line.
  zeile.replace(undefiniert, QStringLiteral("0"));
  return zeile;
}

// ------------------------------------------------------------ the fields

void MatrixMarkow::feldVerlassen(QLineEdit* box, int16_t& feld) {
  // Leaving a field keeps the trimmed text's leading number floored, and 1 when that fails or is
  // below 1: "2.9x" keeps 2, "-3" or "40000" keep 1. The box is rewritten with the kept value.
  const std::optional<double> zahl = Groessen::Anfangszahl(box->text().trimmed());
  const std::optional<int16_t> wert = zahl ? Groessen::Abgerundet16(*zahl) : std::nullopt;
  feld = wert && *wert >= 1 ? *wert : int16_t{1};
  box->setText(QString::number(feld));
}

void MatrixMarkow::MtxTextMatSize_LostFocus() { feldVerlassen(textMatSize_, iMatSize); }
void MatrixMarkow::MtxTextMatNum_LostFocus() { feldVerlassen(textMatNum_, iMatNum); }
void MatrixMarkow::MtxTextIterNum_LostFocus() { feldVerlassen(textIterNum_, iIterNum); }
void MatrixMarkow::MtxTextInitialDepth_LostFocus() {
  feldVerlassen(textInitialDepth_, iInitialDepth);
}

bool MatrixMarkow::eventFilter(QObject* objekt, QEvent* ereignis) {
  // Every focus loss is passed on to QWidget::eventFilter afterwards, so the field still receives
  // it.
  if (ereignis->type() == QEvent::FocusOut) {
    if (objekt == textMatSize_) MtxTextMatSize_LostFocus();
    if (objekt == textMatNum_) MtxTextMatNum_LostFocus();
    if (objekt == textIterNum_) MtxTextIterNum_LostFocus();
    if (objekt == textInitialDepth_) MtxTextInitialDepth_LostFocus();
  }
  return QWidget::eventFilter(objekt, ereignis);
}

// -------------------------------------------------------------- the load

void MatrixMarkow::fehlerAusgang() {
  ui().messageBox(kFehlerUnbekannt, MsgStil::OkOnly, Sprache::ProgTitel);
}

void MatrixMarkow::MtxButtonLoadMatrix_Click() {
  // Size and count must be at least 1, and iterations and depth must not be negative; these are
  // the values the fields hold, not their text.
  if (iMatSize < 1 || iMatNum < 1 || iIterNum < 0 || iInitialDepth < 0) {
    ui().messageBox(kFehlerParameter, MsgStil::OkOnly, Sprache::ProgTitel);
    return;
  }
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiOeffnenDialog(
      EngineGlobal::LetzterOrdner, QStringLiteral("*.mtx"), QStringLiteral("*.mtx"),
      QStringLiteral("Load matrix file"), DateiFlags::FileMustExist, fehler);
  // A dialog error ends the load before anything is cleared.
  if (fehler != 0) return fehlerAusgang();

  // A load that fails partway keeps the curves drawn so far, but the text box stays empty, because
  // ergebnis is written to it only after the last matrix.
  markowGraph_->cls();
  markowText_->setText(QString());
  QString ergebnis;

  const bool zeitverlauf = optTimeFunc_->isChecked();
  // No step to spread over the width: no picture can be drawn.
  if (zeitverlauf && iIterNum == 0) return fehlerAusgang();
  const double breite = markowGraph_->scaleWidth();
  const double hoehe = markowGraph_->scaleHeight();
  // Units of height per depth: a height of 3000 with a size of 3 gives 1000 per depth. Across, the
  // width is shared by the iteration steps or by the states.
  const double senkrecht = hoehe / iMatSize;
  const double waagrecht = breite / (zeitverlauf ? iIterNum : iMatSize);
  // All six library functions must be present, or the load stops with the error message.
  const bool dienst = DLL_MatrixRead.vorhanden() && DLL_MatrixMind.vorhanden() &&
                      DLL_MatrixMulMind.vorhanden() && DLL_MatrixExpec.vorhanden() &&
                      DLL_MatrixRecall.vorhanden() && DLL_MatrixKill.vorhanden();
  if (!dienst) return fehlerAusgang();

  QFile datei(pfad);
  if (!datei.open(QIODevice::ReadOnly)) return fehlerAusgang();
  // One slot more than needed: the time function uses indices 1..iIterNum, the state space
  // 0..iMatSize-1.
  std::vector<double> reihe(static_cast<size_t>(zeitverlauf ? iIterNum : iMatSize) + 1, 0.0);
  // Per matrix, the file holds a header line followed by iMatSize rows; running short of lines
  // ends the load.
  for (int i = 1; i <= iMatNum; ++i) {
    QString kopf;
    if (!zeileLesen(datei, kopf)) return fehlerAusgang();
    const qsizetype komma = kopf.indexOf(QLatin1Char(','));
    // The header's label runs up to and including its first comma, so "M1, extra" gives "M1,: ".
    ergebnis += (komma < 0 ? kopf : kopf.left(komma + 1)) + QStringLiteral(": ");
    QString matrix;
    for (int z = 0; z < iMatSize; ++z) {
      QString zeile;
      if (!zeileLesen(datei, zeile)) return fehlerAusgang();
      matrix += Zeile(zeile) + QLatin1Char('\n');
    }
    // The cleaned rows are joined with '\n' and read as a square matrix of iMatSize; a negative
    // return fails the load.
    if (DLL_MatrixRead(matrix, iMatSize, iMatSize) < 0) return fehlerAusgang();

    const uint32_t farbe = Palettenfarbe(i);
    ergebnis += zahlText(iInitialDepth) + QStringLiteral("; ");
    if (zeitverlauf) {
      DLL_MatrixMind();
      // reihe[k] is read at the initial depth before the k-th DLL_MatrixMulMind, so reihe[1] comes
      // before any multiplication; DLL_MatrixMind before the loop and DLL_MatrixRecall after it
      // bracket the steps.
      for (int k = 1; k <= iIterNum; ++k) {
        reihe[k] = DLL_MatrixExpec(iInitialDepth);
        DLL_MatrixMulMind();
      }
      DLL_MatrixRecall();
      // y grows downward, so depth 0 lies at the bottom edge: with height 3000, size 3 and depth 1
      // the curve starts at y 2000.
      markowGraph_->setCurrentPoint(0, aufBild(hoehe - iInitialDepth * senkrecht));
      for (int k = 1; k <= iIterNum; ++k) {
        // Step k lies at k times the step width, so the last step reaches the right edge.
        markowGraph_->lineTo(aufBild(k * waagrecht), aufBild(hoehe - reihe[k] * senkrecht), farbe);
        ergebnis += zahlText(reihe[k]) + QStringLiteral("; ");
      }
    } else {
      // One value per start state; the curve begins at the bottom-left corner, and the last state
      // lies one step short of the right edge.
      for (int k = 0; k < iMatSize; ++k) reihe[k] = DLL_MatrixExpec(k);
      markowGraph_->setCurrentPoint(0, hoehe);
      for (int k = 0; k < iMatSize; ++k) {
        markowGraph_->lineTo(aufBild(k * waagrecht), aufBild(hoehe - reihe[k] * senkrecht), farbe);
        ergebnis += zahlText(reihe[k]) + QStringLiteral("; ");
      }
    }
    ergebnis += QStringLiteral("\r\n");
    // The matrix is released before the next one is read.
    DLL_MatrixKill();
  }
  markowText_->setText(ergebnis);
}

void MatrixMarkow::MtxButtonBack_Click() { close(); }

void MatrixMarkow::closeEvent(QCloseEvent* ereignis) {
  // The window is deleted after the close is accepted, since it was created with WA_DeleteOnClose.
  HauptfensterZeigen();
  ereignis->accept();
}

}  // namespace galdrik
