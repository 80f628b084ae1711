// The position setup: its panel's controls, entering and leaving the setup
// with the engine's position stack, the palette and the pieces placed on
// the board, the fields, the empty board, and OK with the engine's check.
#include "tools/stellungspanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "shell/befund.h"
#include "shell/controls/figurenbilder.h"
#include "shell/controls/picturebox.h"
#include "shell/einstellungen.h"
#include "shell/engineglobal.h"
#include "shell/fensteraufrufe.h"
#include "shell/panels/brettansicht.h"
#include "shell/panels/platz.h"
#include "shell/panels/stellungsrahmen.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;
using platz::S;

namespace {

constexpr int kZeigerNormal = 0;
constexpr int kZeigerSymbol = 99;
constexpr int32_t kKoenig = 6;
constexpr int32_t kKeinEPFeld = 255;

// The palette is two columns, White's and Black's, each with the king at
// the top and the pawn at the bottom; right of it the side to move, the
// castling rights and the six transformations (the arrows a cross, the two
// mirror lines beside it), under both the fields and the buttons. The
// history list lies over all of it but the last row of buttons, from which
// it is put away again.
// clang-format off
const platz::Platz kPlaetze[] = {
    {"ObfLabelStellungseingabe", "FrameStellung", S::Etikett, 120, 60, 3015, 255},
    {"ObfLabelWeiss", "FrameStellung", S::Etikett, 120, 360, 600, 255},
    {"ObfLabelSchwarz", "FrameStellung", S::Etikett, 720, 360, 780, 255},
    {"FigurFeld", "FrameStellung", S::Bild, 120, 3060, 480, 480, true, 6, 0, 0, -480},
    {"FigurFeld", "FrameStellung", S::Bild, 720, 3060, 480, 480, true, 6, 6, 0, -480},
    {"Frame1", "FrameStellung", S::Gruppe, 1560, 360, 1575, 900},
    {"StellRadioWeiss", "Frame1", S::Option, 120, 270, 1335, 270},
    {"StellRadioSchwarz", "Frame1", S::Option, 120, 570, 1335, 270},
    {"Frame2", "FrameStellung", S::Gruppe, 1560, 1380, 1575, 1470},
    {"StellCheckRochWL", "Frame2", S::Haken, 120, 270, 1335, 270},
    {"StellCheckRochWR", "Frame2", S::Haken, 120, 570, 1335, 270},
    {"StellCheckRochSL", "Frame2", S::Haken, 120, 870, 1335, 270},
    {"StellCheckRochSR", "Frame2", S::Haken, 120, 1170, 1335, 270},
    {"PosModifik", "FrameStellung", S::Knopf, 1560, 3090, 300, 300, true, 1, 2},
    {"PosModifik", "FrameStellung", S::Knopf, 1860, 2940, 300, 300, true, 1, 3},
    {"PosModifik", "FrameStellung", S::Knopf, 1860, 3240, 300, 300, true, 1, 4},
    {"PosModifik", "FrameStellung", S::Knopf, 2160, 3090, 300, 300, true, 1, 5},
    {"PosModifik", "FrameStellung", S::Knopf, 2640, 2940, 300, 300, true, 1, 0},
    {"PosModifik", "FrameStellung", S::Knopf, 2640, 3240, 300, 300, true, 1, 1},
    {"ObfLabelEPFeld", "FrameStellung", S::Etikett, 120, 3750, 1860, 255},
    {"StellTextEP", "FrameStellung", S::Zeile, 2040, 3720, 1095, 315},
    {"ObfLabel50ZR", "FrameStellung", S::Etikett, 120, 4140, 1860, 255},
    {"StellText50", "FrameStellung", S::Zeile, 2040, 4110, 1095, 315},
    {"ObfLabelZugNr", "FrameStellung", S::Etikett, 120, 4530, 1860, 255},
    {"StellTextZugNr", "FrameStellung", S::Zeile, 2040, 4500, 1095, 315},
    {"ButtonStellLeer", "FrameStellung", S::Knopf, 120, 5040, 3015, 375},
    {"ButtonStellOk", "FrameStellung", S::Knopf, 120, 6570, 705, 375},
    {"ButtonStellAbbrechen", "FrameStellung", S::Knopf, 885, 6570, 1155, 375},
    {"ButtonStellVerlauf", "FrameStellung", S::Knopf, 2100, 6570, 1035, 375},
    {"ListStellStellungsverlauf", "FrameStellung", S::Liste, 60, 0, 3135, 6540, false},
};
// clang-format on

void still(QAbstractButton* knopf, bool an) {
  const QSignalBlocker blocker(knopf);
  knopf->setChecked(an);
}

// The leading number of a field, its fraction dropped, kept to min..max.
int32_t feldzahl(const QString& text, double min, double max) {
  return static_cast<int32_t>(std::clamp(std::trunc(Wert::Anfangszahl(text)), min, max));
}

// The board and the side to move of the copy as a FEN, for the FEN reader to
// say what is wrong with them. Castling and en passant the engine drops
// where they cannot be, so they are left out.
QString brettFEN(const GUIStellung& kopie) {
  static constexpr char kBuchstaben[] = "kqrbnp.PNBRQK";
  QString fen;
  for (int reihe = 7; reihe >= 0; --reihe) {
    int leer = 0;
    for (int linie = 0; linie < 8; ++linie) {
      const int32_t figur = kopie[static_cast<size_t>(reihe * 8 + linie)];
      if (figur == 0 || figur < -6 || figur > 6) {
        ++leer;
        continue;
      }
      if (leer > 0) fen += QString::number(leer);
      leer = 0;
      fen += QLatin1Char(kBuchstaben[figur + 6]);
    }
    if (leer > 0) fen += QString::number(leer);
    if (reihe > 0) fen += QLatin1Char('/');
  }
  fen += kopie[GS::AmZug] == 1 ? QStringLiteral(" w - - 0 1") : QStringLiteral(" b - - 0 1");
  return fen;
}

}  // namespace

StellungsPanel::StellungsPanel(QWidget* eltern, BrettAnsicht& brett, StellungsRahmen& rahmen)
    : SeitenPanel(eltern), brett_(brett), rahmen_(rahmen) {
  setObjectName(QStringLiteral("FrameStellung"));
  QHash<QString, QWidget*> panels{{objectName(), this}};
  platz::aufbauen(this, kPlaetze, panels);
  auto teil = [this]<typename T>(T*& ziel, const QString& name) { ziel = findChild<T*>(name); };
  for (int i = 0; i < 12; ++i) teil(figurFeld_[i], QStringLiteral("FigurFeld(%1)").arg(i));
  for (int i = 0; i < 6; ++i) teil(posModifik_[i], QStringLiteral("PosModifik(%1)").arg(i));
  teil(stellRadioWeiss_, QStringLiteral("StellRadioWeiss"));
  teil(stellRadioSchwarz_, QStringLiteral("StellRadioSchwarz"));
  const char* rochaden[] = {"StellCheckRochWL", "StellCheckRochWR", "StellCheckRochSL",
                            "StellCheckRochSR"};
  for (int i = 0; i < 4; ++i) teil(stellCheckRochade_[i], QString::fromUtf8(rochaden[i]));
  teil(stellTextEP_, QStringLiteral("StellTextEP"));
  teil(stellText50_, QStringLiteral("StellText50"));
  teil(stellTextZugNr_, QStringLiteral("StellTextZugNr"));
  teil(buttonStellOk_, QStringLiteral("ButtonStellOk"));
  teil(buttonStellAbbrechen_, QStringLiteral("ButtonStellAbbrechen"));
  teil(buttonStellVerlauf_, QStringLiteral("ButtonStellVerlauf"));
  teil(listStellStellungsverlauf_, QStringLiteral("ListStellStellungsverlauf"));
  // A FEN is far wider than the list: each wraps over lines of its own, so
  // the whole of it is seen.
  listStellStellungsverlauf_->setWordWrap(true);
  listStellStellungsverlauf_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  symboleZeichnen();
  standardKnopfSetzen(buttonStellOk_);
  verbinden();
}

void StellungsPanel::verbinden() {
  connect(brett_.knopf("ButtonBrettEditieren"), &QPushButton::clicked, this,
          &StellungsPanel::ButtonBrettEditieren_Click);
  connect(buttonStellOk_, &QPushButton::clicked, this, &StellungsPanel::ButtonStellOk_Click);
  connect(buttonStellAbbrechen_, &QPushButton::clicked, this,
          &StellungsPanel::ButtonStellAbbrechen_Click);
  connect(findChild<QPushButton*>(QStringLiteral("ButtonStellLeer")), &QPushButton::clicked, this,
          &StellungsPanel::ButtonStellLeer_Click);
  connect(buttonStellVerlauf_, &QPushButton::clicked, this,
          &StellungsPanel::ButtonStellVerlauf_Click);
  for (int16_t i = 0; i < 12; ++i)
    connect(figurFeld_[i], &PictureBox::mouseDown, this, [this, i] { FigurFeld_MouseDown(i); });
  for (int16_t i = 0; i < 6; ++i)
    connect(posModifik_[i], &QPushButton::clicked, this, [this, i] { PosModifik_Click(i); });
  connect(stellRadioWeiss_, &QRadioButton::toggled, this, &StellungsPanel::StellRadioWeiss_Click);
  connect(stellRadioSchwarz_, &QRadioButton::toggled, this,
          &StellungsPanel::StellRadioSchwarz_Click);
  for (int i = 0; i < 4; ++i)
    connect(stellCheckRochade_[i], &QCheckBox::toggled, this,
            [this, i] { StellCheckRochade_Click(i); });
  for (QLineEdit* feld : {stellTextEP_, stellText50_, stellTextZugNr_})
    feld->installEventFilter(this);
  // A mouse click or an arrow key chooses an entry; the focus alone does not.
  connect(listStellStellungsverlauf_, &QListWidget::itemSelectionChanged, this,
          &StellungsPanel::ListStellStellungsverlauf_Click);

  // Esc cancels and Enter presses the default button, wherever the focus
  // is in the window, while the panel shows.
  connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated,
          buttonStellAbbrechen_, &QPushButton::click);
  for (const int taste : {Qt::Key_Return, Qt::Key_Enter})
    connect(new QShortcut(QKeySequence(taste), this), &QShortcut::activated, this,
            &StellungsPanel::eingabetaste);
}

// A field takes its value when the user leaves it, not when the window
// loses the activation or a menu opens.
bool StellungsPanel::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (ereignis->type() == QEvent::FocusOut) {
    const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
    if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason) {
      if (objekt == stellTextEP_) StellTextEP_LostFocus();
      if (objekt == stellText50_) StellText50_LostFocus();
      if (objekt == stellTextZugNr_) StellTextZugNr_LostFocus();
    }
  }
  return SeitenPanel::eventFilter(objekt, ereignis);
}

// ------------------------------------------------------------ the redraw

void StellungsPanel::BrettAktualisiert(const GUIStellung& stellung) {
  // The palette's squares alternate as the board's do: its columns are
  // files a and b, its rows ranks 1 (pawn) to 6 (king).
  for (int32_t i = 0; i < 12; ++i) {
    const bool weiss = i < 6;
    const int32_t typ = weiss ? i + 1 : i - 5;
    const int32_t feld = (typ - 1) * 8 + (weiss ? 0 : 1);
    int32_t index = 0;
    BrettAnsicht::FigurBildCode(feld, weiss ? typ : -typ, index);
    figurFeld_[i]->paintPicture(brett_.bilder.picture(index), 0, 0, figurFeld_[i]->scaleWidth(),
                                figurFeld_[i]->scaleHeight());
  }
  still(stellRadioWeiss_, stellung[GS::AmZug] == 1);
  still(stellRadioSchwarz_, stellung[GS::AmZug] != 1);
  for (int i = 0; i < 4; ++i) still(stellCheckRochade_[i], stellung[GS::RochadeWeissLang + i] == 1);
  const int32_t ep = stellung[GS::EPFeld];
  stellTextEP_->setText(ep >= 0 && ep <= 63 ? EngineGlobal::FeldName(ep) : QStringLiteral("-"));
  stellText50_->setText(QString::number(stellung[GS::Halbzuege]));
  stellTextZugNr_->setText(QString::number(stellung[GS::Zugnummer]));
}

// ------------------------------------------------- beginning and ending

void StellungsPanel::ButtonBrettEditieren_Click() {
  if (rahmen_.brettBelegt()) {
    ui().beep();
    return;
  }
  if (rahmen_.eingabeLaeuft()) {
    ButtonStellAbbrechen_Click();
    return;
  }
  iSetzFigur = 0;
  // The position from before the setup, for the cancel.
  DLL_StellungSave();
  standardKnopfSetzen(buttonStellOk_);
  rahmen_.eingabeBeginnt();
}

void StellungsPanel::ButtonStellOk_Click() {
  if (!rahmen_.eingabeLaeuft()) return;
  if (!feldUebernehmen()) return;
  GUIStellung& kopie = rahmen_.stellungKopie();
  DLL_StellungSet(kopie.data());
  if (DLL_StellungLegal() != 0) {
    // The FEN reader names what is wrong with the position.
    const QString grund = Befund::FEN(brettFEN(kopie));
    ui().messageBox(
        grund.isEmpty() ? Sprache::MsgStellungIllegal : Sprache::MsgStellungIllegalGrund.arg(grund),
        MsgStil::Information, Sprache::FehlerTitel);
    abgelehnt();
    return;
  }
  if (rahmen_.tbModus()) {
    const int16_t steine = rahmen_.FigurSumme();
    if (steine < 3 || steine > 6) {
      ui().messageBox(Sprache::MsgKeineTBPosition, MsgStil::Information, Sprache::ProgTitel);
      abgelehnt();
      return;
    }
    DLL_StellungSet(kopie.data());
    rahmen_.tbStellungNeu();
  } else {
    // A new game at the position's half-move: 2m - 1 with White to move.
    DLL_PositionFix(2 * kopie[GS::Zugnummer] - kopie[GS::AmZug]);
  }
  DLL_StellungKill();
  aufraeumen();
  rahmen_.eingabeEndet();
  DLL_AutoFENLog();
}

void StellungsPanel::abgelehnt() {
  DLL_StellungLoad();
  DLL_StellungSave();
}

void StellungsPanel::ButtonStellAbbrechen_Click() {
  if (!rahmen_.eingabeLaeuft()) return;
  DLL_StellungLoad();
  aufraeumen();
  rahmen_.eingabeEndet();
}

// The other window's position stays the engine's: the saved one is dropped.
void StellungsPanel::modusBeenden() {
  DLL_StellungKill();
  aufraeumen();
}

void StellungsPanel::aufraeumen() {
  listStellStellungsverlauf_->setVisible(false);
  standardKnopfSetzen(buttonStellOk_);
  brett_.bild().setMousePointer(kZeigerNormal);
}

// ------------------------------------------------------ palette and board

void StellungsPanel::FigurFeld_MouseDown(int16_t Index) {
  if (Index < 0 || Index > 11) return;
  iSetzFigur = Index <= 5 ? Index + 1 : 5 - Index;
  zeigerSetzen();
}

// The board's pointer carries the palette piece.
void StellungsPanel::zeigerSetzen() {
  PictureBox& bild = brett_.bild();
  if (iSetzFigur >= -kKoenig && iSetzFigur <= kKoenig && iSetzFigur != 0) {
    bild.setMouseIcon(brett_.bilder.picture(figurenbilder::CursorIndex(iSetzFigur)));
    bild.setMousePointer(kZeigerSymbol);
  } else {
    bild.setMousePointer(kZeigerNormal);
  }
}

// A king is moved, never doubled; any other piece is put on and taken off
// again; with no piece chosen a click empties the square.
void StellungsPanel::SetzModus::MouseDown(int knopf, int, double x, double y) {
  StellungsPanel& p = panel_;
  if (p.rahmen_.sucheLaeuft()) {
    ui().beep();
    return;
  }
  const int32_t feld = p.brett_.FeldUnter(x, y);
  if (feld < 0) return;
  p.zeigerSetzen();
  const int32_t figur = knopf == 1 ? p.iSetzFigur : -p.iSetzFigur;
  if (figur == kKoenig) p.StellungNoKoenigW();
  if (figur == -kKoenig) p.StellungNoKoenigS();
  GUIStellung& kopie = p.rahmen_.stellungKopie();
  kopie[feld] = kopie[feld] == figur && figur != 0 ? 0 : figur;
  p.rahmen_.BrettAktualisieren();
}

void StellungsPanel::StellungNoKoenigW() {
  GUIStellung& kopie = rahmen_.stellungKopie();
  std::replace(kopie.begin(), kopie.begin() + 64, kKoenig, 0);
}

void StellungsPanel::StellungNoKoenigS() {
  GUIStellung& kopie = rahmen_.stellungKopie();
  std::replace(kopie.begin(), kopie.begin() + 64, -kKoenig, 0);
}

void StellungsPanel::ButtonStellLeer_Click() {
  GUIStellung& kopie = rahmen_.stellungKopie();
  std::fill(kopie.begin(), kopie.begin() + 64, 0);
  kopie[GS::AmZug] = 1;
  kopie[GS::EPFeld] = kKeinEPFeld;
  for (int i = 0; i < 4; ++i) kopie[GS::RochadeWeissLang + i] = 0;
  kopie[GS::Halbzuege] = 0;
  kopie[GS::Zugnummer] = 1;
  FigurFeld_MouseDown(5);
  rahmen_.BrettAktualisieren();
}

// ------------------------------------------------------------ the fields

void StellungsPanel::StellRadioWeiss_Click() {
  if (stellRadioWeiss_->isChecked()) rahmen_.stellungKopie()[GS::AmZug] = 1;
}

void StellungsPanel::StellRadioSchwarz_Click() {
  if (stellRadioSchwarz_->isChecked()) rahmen_.stellungKopie()[GS::AmZug] = 0;
}

void StellungsPanel::StellCheckRochade_Click(int recht) {
  if (recht < 0 || recht > 3) return;
  rahmen_.stellungKopie()[GS::RochadeWeissLang + recht] =
      stellCheckRochade_[recht]->isChecked() ? 1 : 0;
}

// The field handlers act only while the setup is on: the panel hides as
// it ends, which takes the focus from a field once more.
void StellungsPanel::StellText50_LostFocus() {
  if (!rahmen_.eingabeLaeuft()) return;
  rahmen_.stellungKopie()[GS::Halbzuege] = feldzahl(stellText50_->text(), 0, 100);
  rahmen_.BrettAktualisieren();
}

// A negative move number is no slip of the range: it is refused, and the
// field shows the number kept.
bool StellungsPanel::StellTextZugNr_LostFocus() {
  if (!rahmen_.eingabeLaeuft()) return true;
  const QString text = stellTextZugNr_->text().trimmed();
  if (Wert::Anfangszahl(text) < 0) {
    rahmen_.BrettAktualisieren();
    ui().messageBox(Sprache::MsgZugnummerUngueltig.arg(text), MsgStil::Exclamation,
                    Sprache::FehlerTitel);
    return false;
  }
  rahmen_.stellungKopie()[GS::Zugnummer] = feldzahl(text, 1, 2999);
  rahmen_.BrettAktualisieren();
  return true;
}

// Only a square name is a square: anything else (a capital letter, a file
// past h, more characters) means none.
void StellungsPanel::StellTextEP_LostFocus() {
  if (!rahmen_.eingabeLaeuft()) return;
  static const QRegularExpression feldname(QStringLiteral("^[a-h][1-8]$"));
  const QString text = stellTextEP_->text().trimmed();
  rahmen_.stellungKopie()[GS::EPFeld] =
      feldname.match(text).hasMatch() ? EngineGlobal::FeldIndex(text) : kKeinEPFeld;
  rahmen_.BrettAktualisieren();
}

// OK pressed with Enter leaves the focus in the field it was typed into.
bool StellungsPanel::feldUebernehmen() {
  const QWidget* fokus = QApplication::focusWidget();
  if (fokus == stellTextEP_) StellTextEP_LostFocus();
  if (fokus == stellText50_) StellText50_LostFocus();
  if (fokus == stellTextZugNr_) return StellTextZugNr_LostFocus();
  return true;
}

// ------------------------------------------------------ the default button

void StellungsPanel::standardKnopfSetzen(QPushButton* knopf) {
  if (standardKnopf_) standardKnopf_->setDefault(false);
  standardKnopf_ = knopf;
  standardKnopf_->setDefault(true);
}

// Enter presses the button that has the focus, else the default one.
void StellungsPanel::eingabetaste() {
  auto* knopf = qobject_cast<QPushButton*>(QApplication::focusWidget());
  if (knopf && isAncestorOf(knopf)) {
    knopf->click();
    return;
  }
  standardKnopf_->click();
}

SeitenPanel* StellungsPanelErzeugen(QWidget* eltern, BrettAnsicht& brett, StellungsRahmen& rahmen) {
  return new StellungsPanel(eltern, brett, rahmen);
}

}  // namespace galdrik
