// The save-results window.
#include "tbwindows/tbanasave.h"

#include <QCloseEvent>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

#include "captions/tbanasave_beschriftung.h"
#include "shell/controls/textbreite.h"
#include "shell/controls/twips.h"
#include "shell/einstellungen.h"
#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tbwindows/fehlzugriffe.h"

namespace galdrik {

using namespace EngineComm;

namespace {

QPointer<TBAnaSave>& fenster() {
  static QPointer<TBAnaSave> f;
  return f;
}

// The window's client area in twips.
constexpr double kBreite = 6615, kHoehe = 4170;

const QString kStatistikEndung = QStringLiteral(".stt");
const QString kListenEndung = QStringLiteral(".epd");

QString mitEndung(const QString& pfad) {
  return pfad.right(4).toLower() == kStatistikEndung ? pfad : pfad + kStatistikEndung;
}

}  // namespace

TBAnaSave* TBAnaSave::Oeffnen() {
  if (TBAnaSave* alt = fenster()) {
    alt->close();
    delete alt;
  }
  fenster() = new TBAnaSave(Oberflaeche::instanz());
  EngineGlobal::UeberHauptfensterLegen(*fenster());
  return fenster();
}

TBAnaSave* TBAnaSave::instanz() { return fenster(); }

TBAnaSave::TBAnaSave(QWidget* hauptfenster) : QWidget(hauptfenster, Qt::Dialog) {
  setObjectName(QStringLiteral("TBAnaSave"));
  setAttribute(Qt::WA_DeleteOnClose);

  const auto setzen = [this](QWidget* w, const char* name, double x, double y, double b, double h) {
    w->setParent(this);
    w->setObjectName(QString::fromUtf8(name));
    w->setGeometry(twips::rechteck(x, y, b, h));
  };
  auto* titel = new QLabel;
  setzen(titel, "TBSaveLabelTitel", 120, 120, 6375, 405);
  QFont gross = titel->font();
  gross.setBold(true);
  gross.setPointSizeF(gross.pointSizeF() * 1.25);
  titel->setFont(gross);
  setzen(new QLabel, "TBSaveLabelDatei", 120, 660, 2400, 255);
  textDatei_ = new QLineEdit;
  setzen(textDatei_, "TBSaveTextDatei", 120, 930, 5835, 315);
  auto* suche = new QPushButton;
  setzen(suche, "TBSaveButtonSuche", 6015, 930, 480, 315);
  auto* info = new QLabel;
  setzen(info, "TBSaveLabelInfo", 120, 1380, 6375, 780);
  info->setWordWrap(true);
  info->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labelGespeichert_ = new QLabel;
  // Three lines: a stopped run's note, failed accesses and the count kept
  // do not fit in one.
  setzen(labelGespeichert_, "TBSaveLabelGespeichert", 120, 2190, 6375, 735);
  labelGespeichert_->setWordWrap(true);
  labelGespeichert_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  setzen(new QLabel, "TBSaveLabelLimit1", 120, 3015, 3735, 255);
  textLimitAnz_ = new QLineEdit;
  setzen(textLimitAnz_, "TBSaveTextLimitAnz", 3915, 2985, 1200, 315);
  textLimitAnz_->setAlignment(Qt::AlignRight);
  setzen(new QLabel, "TBSaveLabelLimit2", 5235, 3015, 1260, 255);
  auto* ok = new QPushButton;
  setzen(ok, "TBSaveButtonOk", 3375, 3540, 1500, 435);
  auto* abbrechen = new QPushButton;
  setzen(abbrechen, "TBSaveButtonAbbrechen", 4995, 3540, 1500, 435);
  for (QPushButton* k : {suche, ok, abbrechen}) k->setAutoDefault(false);
  resize(twips::zuPixel(kBreite), twips::zuPixel(kHoehe));

  Beschriften(*this, Sprache::TabelleTBAnaSaveEntwurf(), QStringLiteral("Dt"));
  textLimitAnz_->installEventFilter(this);
  connect(suche, &QPushButton::clicked, this, &TBAnaSave::TBSaveButtonSuche_Click);
  connect(ok, &QPushButton::clicked, this, &TBAnaSave::TBSaveButtonOk_Click);
  connect(abbrechen, &QPushButton::clicked, this, &TBAnaSave::TBSaveButtonAbbrechen_Click);
  Form_Load();
  TitelRaumGeben(*this);
}

TBAnaSave::~TBAnaSave() {
  if (fenster() == this) fenster() = nullptr;
}

void TBAnaSave::Form_Load() { Sprache::BeschriftungTBAnaSave(); }

// The boxes show the values the main window set before it showed the
// window.
void TBAnaSave::Form_Resize() {
  dateinameZeigen();
  textLimitAnz_->setText(QString::number(AnzahlLimit));
  // The list can hold only the results kept, which may be fewer than the
  // run found.
  // A run that did not examine its whole class says so: its files say it
  // too. A line each, as in the statistics window.
  QStringList notiz{
      UnvollstaendigText(QStringLiteral("\n")),
      Sprache::GespeichertText(static_cast<uint64_t>(std::max(AnzahlMax, 0)), AnzahlGefunden)};
  notiz.removeAll(QString());
  labelGespeichert_->setText(notiz.join(QLatin1Char('\n')));
  SchriftEinpassen(*labelGespeichert_);
}

void TBAnaSave::dateinameZeigen() {
  textDatei_->setText(Dateiname);
  textDatei_->setCursorPosition(static_cast<int>(Dateiname.size()));
}

void TBAnaSave::showEvent(QShowEvent* ereignis) {
  QWidget::showEvent(ereignis);
  Form_Resize();
}

void TBAnaSave::resizeEvent(QResizeEvent* ereignis) {
  QWidget::resizeEvent(ereignis);
  if (isVisible()) Form_Resize();
}

bool TBAnaSave::eventFilter(QObject* objekt, QEvent* ereignis) {
  if (objekt == textLimitAnz_ && ereignis->type() == QEvent::FocusOut)
    TBSaveTextLimitAnz_LostFocus();
  return QWidget::eventFilter(objekt, ereignis);
}

void TBAnaSave::InitDateiname() { TBSaveButtonSuche_Click(); }

// A name without the statistics file's extension gets it; the test ignores
// case, so "A.STT" stays as it is. A name typed into the box counts as
// well (see dateinameUebernehmen).
void TBAnaSave::TBSaveButtonSuche_Click() {
  int16_t fehler = 0;
  const QString pfad = EngineGlobal::DateiSpeichernDialog(
      EngineGlobal::LetzterOrdner, Dateiname, Sprache::FilterSTT, Sprache::TitelSTTSpeichern,
      DateiFlags::OverwritePrompt | DateiFlags::HideReadOnly, fehler);
  if (fehler == EngineGlobal::kDialogAbgebrochen) return;
  if (fehler != 0) {
    ui().messageBox(Sprache::MsgFehlerSTTWahl, MsgStil::Critical, Sprache::FehlerTitel);
    return;
  }
  Dateiname = mitEndung(pfad);
  // The dialog asked before it gave an existing name; with the extension
  // added the file written is another one it did not ask about.
  bestaetigt_ = Dateiname == pfad && QFileInfo::exists(pfad) ? pfad : QString();
  dateinameZeigen();
}

// The box shows the file that is written, so what is typed there is taken
// as a name chosen in the dialog. A bare name lies in the folder of the name
// before; a folder the dialog would not have offered (one that is not
// there) is refused before anything is written.
bool TBAnaSave::dateinameUebernehmen() {
  const QString getippt = textDatei_->text().trimmed();
  if (getippt == Dateiname) return true;
  if (getippt.isEmpty()) {
    ui().messageBox(Sprache::MsgSTTNameLeer, MsgStil::Exclamation, Sprache::FehlerTitel);
    return false;
  }
  const QString pfad = mitEndung(QDir::cleanPath(
      QDir::isAbsolutePath(getippt) ? getippt : QFileInfo(Dateiname).dir().filePath(getippt)));
  const QString ordner = QFileInfo(pfad).absolutePath();
  if (!QFileInfo(ordner).isDir()) {
    ui().messageBox(Sprache::MsgSTTOrdnerFehlt.arg(QDir::toNativeSeparators(ordner)),
                    MsgStil::Exclamation, Sprache::FehlerTitel);
    return false;
  }
  Dateiname = pfad;
  dateinameZeigen();
  return true;
}

// A name typed by hand gets the dialog's question: a result saved before
// is not lost unasked, neither its statistics file nor its list. A folder
// in either's place can be replaced by neither: the user is told so, not
// asked and then given a failed save.
bool TBAnaSave::ersetzenErlaubt() {
  const QString liste = Dateiname.left(Dateiname.size() - 4) + kListenEndung;
  for (const QString& pfad : {Dateiname, liste}) {
    if (!QFileInfo(pfad).isDir()) continue;
    ui().messageBox(Sprache::MsgSTTIstOrdner.arg(QDir::toNativeSeparators(pfad)),
                    MsgStil::Exclamation, Sprache::FehlerTitel);
    textDatei_->setFocus();
    textDatei_->selectAll();
    return false;
  }
  if (Dateiname == bestaetigt_) return true;
  QString vorhanden;
  if (QFileInfo::exists(Dateiname))
    vorhanden = Dateiname;
  else if (QFileInfo::exists(liste))
    vorhanden = liste;
  else
    return true;
  if (ui().messageBox(Sprache::MsgBildErsetzen.arg(QDir::toNativeSeparators(vorhanden)),
                      MsgStil::YesNo | MsgStil::Exclamation,
                      Sprache::TitelSTTSpeichern) == MsgAntwort::Yes)
    return true;
  textDatei_->setFocus();
  textDatei_->selectAll();
  return false;
}

// The nearest whole number, no more than the number of results; nullopt
// for a text that starts with no number, or with a negative one.
std::optional<int32_t> TBAnaSave::limitGelesen() const {
  static const QRegularExpression zahl(QStringLiteral("^\\+?([0-9]+\\.?[0-9]*|\\.[0-9]+)"));
  const QString text = textLimitAnz_->text().trimmed();
  if (!zahl.match(text).hasMatch()) return std::nullopt;
  const double wert = std::nearbyint(Wert::Anfangszahl(text));
  return static_cast<int32_t>(std::min(wert, static_cast<double>(std::max(AnzahlMax, 0))));
}

// A limit the box cannot take is left as typed for OK to refuse: made 0,
// it would save an empty list without a word.
void TBAnaSave::TBSaveTextLimitAnz_LostFocus() {
  const std::optional<int32_t> n = limitGelesen();
  if (!n) return;
  AnzahlLimit = *n;
  textLimitAnz_->setText(QString::number(AnzahlLimit));
}

// The limit box as the settings dialog refuses a field: the message names
// it by its label and repeats what was typed.
bool TBAnaSave::limitGueltig() {
  TBSaveTextLimitAnz_LostFocus();
  if (limitGelesen()) return true;
  QString feld = findChild<QLabel*>(QStringLiteral("TBSaveLabelLimit1"))->text().trimmed();
  if (feld.endsWith(QLatin1Char(':'))) feld.chop(1);
  ui().messageBox(Sprache::MsgSTTLimitUngueltig.arg(feld, textLimitAnz_->text()),
                  MsgStil::Exclamation, Sprache::FehlerTitel);
  textLimitAnz_->setFocus();
  textLimitAnz_->selectAll();
  return false;
}

// The limit as typed counts even when the box still has the focus (the
// Enter key, a button pressed without the mouse). Input the window refuses
// keeps it open; a failed save closes it too.
void TBAnaSave::TBSaveButtonOk_Click() {
  // The results this window shows are gone once a run has started.
  if (DLL_TBAnaStatus() != 0) {
    ui().messageBox(Sprache::MsgTBAnaSpeichernLaeuft, MsgStil::Exclamation, Sprache::FehlerTitel);
    close();
    return;
  }
  if (!limitGueltig() || !dateinameUebernehmen() || !ersetzenErlaubt()) return;
  const QString liste = Dateiname.left(Dateiname.size() - 4) + kListenEndung;
  // Outside tablebase mode the results are gone: nothing is written.
  const Oberflaeche* o = Oberflaeche::instanz();
  const bool imModus = o && o->bTBModus != Falsch;
  if (!imModus || DLL_TBAnaSpeichern(liste, Dateiname, AnzahlLimit) != 0)
    ui().messageBox(Sprache::MsgFehlerSTTSpeichern, MsgStil::Critical, Sprache::FehlerTitel);
  close();
}

void TBAnaSave::TBSaveButtonAbbrechen_Click() { close(); }

void TBAnaSave::closeEvent(QCloseEvent* ereignis) {
  Form_Unload();
  ereignis->accept();
}

void TBAnaSave::Form_Unload() {
  if (entladen_) return;
  entladen_ = true;
  if (fenster() == this) fenster() = nullptr;
  Oberflaeche* o = Oberflaeche::instanz();
  if (o && !o->wirdEntladen()) {
    o->show();
    o->raise();
    o->activateWindow();
  }
}

}  // namespace galdrik
