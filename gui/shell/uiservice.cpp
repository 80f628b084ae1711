// The Qt implementation of the box and dialog service.
#include "shell/uiservice.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QInputDialog>
#include <QGridLayout>
#include <QList>
#include <QMessageBox>
#include <QSpacerItem>
#include <QRegularExpression>
#include <QUrl>

#include "shell/controls/farbe.h"
#include "shell/controls/textbreite.h"

namespace galdrik {

namespace {

// A function-local static, so the Qt service is built on first use and lives until the program
// ends; ui() falls back to it whenever no other service is in place.
QtUiService& qtDienst() {
  static QtUiService dienst;
  return dienst;
}

// Returns a reference to the pointer so that setUi can assign through it; nullptr means no service
// has been put in place.
UiService*& aktuellerDienst() {
  static UiService* dienst = nullptr;
  return dienst;
}

// The message boxes waiting for an answer, the innermost last.
QList<QMessageBox*>& offeneBoxen() {
  static QList<QMessageBox*> boxen;
  return boxen;
}

// Only the button bits count: `stil & 7`. For example, 36 (Question 32 + YesNo 4) gives 4, so
// Yes|No; an unlisted value such as 6 or 7 gives a lone Ok.
QMessageBox::StandardButtons knoepfe(int stil) {
  switch (stil & MsgStil::Knoepfe) {
    case MsgStil::OkCancel:
      return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgStil::AbortRetryIgnore:
      return QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    case MsgStil::YesNoCancel:
      return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MsgStil::YesNo:
      return QMessageBox::Yes | QMessageBox::No;
    case MsgStil::RetryCancel:
      return QMessageBox::Retry | QMessageBox::Cancel;
    default:
      return QMessageBox::Ok;
  }
}

// Only the icon bits count: `36 & 112` is 32, so Question. Exclamation shows Qt's Warning icon.
QMessageBox::Icon symbol(int stil) {
  switch (stil & MsgStil::Symbole) {
    case MsgStil::Critical:
      return QMessageBox::Critical;
    case MsgStil::Question:
      return QMessageBox::Question;
    case MsgStil::Exclamation:
      return QMessageBox::Warning;
    case MsgStil::Information:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// exec() returns the standard button's value; any value not listed, Ok among them, maps to
// MsgAntwort::Ok.
int antwort(int knopf) {
  switch (knopf) {
    case QMessageBox::Cancel:
      return MsgAntwort::Cancel;
    case QMessageBox::Abort:
      return MsgAntwort::Abort;
    case QMessageBox::Retry:
      return MsgAntwort::Retry;
    case QMessageBox::Ignore:
      return MsgAntwort::Ignore;
    case QMessageBox::Yes:
      return MsgAntwort::Yes;
    case QMessageBox::No:
      return MsgAntwort::No;
    default:
      return MsgAntwort::Ok;
  }
}

// A pattern proposed as file name only filters the view; a real name is
// proposed inside the starting folder.
QString startpfad(const DateiAnfrage& anfrage) {
  // With ordner "C:/x": dateiname "*.pgn" gives "C:/x", and "a.pgn" gives "C:/x/a.pgn". With no
  // folder, "a.pgn" stays as it is.
  const QString& name = anfrage.dateiname;
  if (name.isEmpty() || name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?')))
    return anfrage.ordner;
  if (anfrage.ordner.isEmpty()) return name;
  return QDir(anfrage.ordner).filePath(name);
}

// Qt's file dialogs return an empty string when cancelled; that becomes nullopt.
std::optional<QString> gewaehlt(const QString& pfad) {
  if (pfad.isEmpty()) return std::nullopt;
  return pfad;
}

}  // namespace

UiService& ui() {
  UiService* dienst = aktuellerDienst();
  return dienst ? *dienst : qtDienst();
}

UiService* setUi(UiService* dienst) {
  UiService* alt = aktuellerDienst();
  aktuellerDienst() = dienst;
  return alt;
}

int QtUiService::messageBox(const QString& text, int stil, const QString& titel) {
  QMessageBox box(symbol(stil), titel, text, knoepfe(stil), QApplication::activeWindow());
  // The box sizes itself to its text; a short text would leave too little
  // room for the title in the title bar.
  if (auto* raster = qobject_cast<QGridLayout*>(box.layout()))
    raster->addItem(new QSpacerItem(Titelbreite(titel), 0, QSizePolicy::Fixed), raster->rowCount(),
                    0, 1, raster->columnCount());
  // No is the default when the buttons include No, otherwise Cancel; OkCancel and RetryCancel thus
  // default to Cancel.
  if (stil & MsgStil::ZweiterKnopfVorgabe)
    box.setDefaultButton(knoepfe(stil) & QMessageBox::No ? QMessageBox::No : QMessageBox::Cancel);
  // The box is listed only while exec() runs its nested event loop. A timer's messageBoxSchliessen
  // can find it there, and it is removed before the stack object goes away.
  offeneBoxen().append(&box);
  const int knopf = box.exec();
  offeneBoxen().removeOne(&box);
  return antwort(knopf);
}

void QtUiService::messageBoxSchliessen(const QString& text) {
  // done() only ends the box's event loop. Its exec() returns after control goes back to that
  // loop, so the list is not changed while this loop runs. A box picked here returns the chosen
  // button through antwort.
  for (QMessageBox* box : offeneBoxen()) {
    if (box->text() != text) continue;
    const QMessageBox::StandardButtons da = box->standardButtons();
    box->done(da & QMessageBox::Cancel ? QMessageBox::Cancel
              : da & QMessageBox::No   ? QMessageBox::No
                                       : QMessageBox::Ok);
  }
}

std::optional<QString> QtUiService::inputBox(const QString& prompt, const QString& titel,
                                             const QString& vorgabe) {
  // ok stays false when the dialog is cancelled, which tells that apart from OK with an empty
  // field.
  bool ok = false;
  QString text = QInputDialog::getText(QApplication::activeWindow(), titel, prompt,
                                       QLineEdit::Normal, vorgabe, &ok);
  if (!ok) return std::nullopt;
  return text;
}

std::optional<QString> QtUiService::dateiOeffnen(const DateiAnfrage& anfrage) {
  return gewaehlt(QFileDialog::getOpenFileName(QApplication::activeWindow(), anfrage.titel,
                                               startpfad(anfrage), QtFilter(anfrage.filter)));
}

std::optional<QString> QtUiService::dateiSpeichern(const DateiAnfrage& anfrage) {
  // The program appends to most of the files it saves, so it asks before
  // overwriting only when the caller wants that.
  QFileDialog::Options optionen;
  // Qt confirms overwriting by default, so the prompt is switched off unless the caller's flags
  // ask for it.
  if (!(anfrage.flags & DateiFlags::OverwritePrompt)) optionen |= QFileDialog::DontConfirmOverwrite;
  return gewaehlt(QFileDialog::getSaveFileName(QApplication::activeWindow(), anfrage.titel,
                                               startpfad(anfrage), QtFilter(anfrage.filter),
                                               nullptr, optionen));
}

void QtUiService::beep() { QApplication::beep(); }

std::optional<int32_t> QtUiService::farbeWaehlen(int32_t vorgabe) {
  // The stored value is reinterpreted as unsigned for the conversion; a cancelled dialog yields an
  // invalid QColor.
  const QColor farbe = QColorDialog::getColor(farbe::AlsQColor(static_cast<uint32_t>(vorgabe)),
                                              QApplication::activeWindow());
  if (!farbe.isValid()) return std::nullopt;
  return farbe::AusQColor(farbe);
}

bool QtUiService::dokumentOeffnen(const QString& pfad) {
  // The path becomes a file URL, so the desktop's handler for that file type opens it.
  return QDesktopServices::openUrl(QUrl::fromLocalFile(pfad));
}

// The parts are read in pairs. "PGN (*.pgn)|*.pgn; *.epd" gives "PGN (*.pgn *.epd)". An odd last
// part serves as its own pattern, and an empty description shows the pattern in its place.
QString QtFilter(const QString& filter) {
  // Matches one trailing parenthesised group, along with the spaces around it.
  static const QRegularExpression musterInKlammern(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
  static const QRegularExpression trenner(QStringLiteral("[;\\s]+"));
  const QStringList teile = filter.split(QLatin1Char('|'));
  QStringList eintraege;
  for (qsizetype i = 0; i < teile.size(); i += 2) {
    QString beschreibung = teile[i].trimmed();
    const QString muster = (i + 1 < teile.size() ? teile[i + 1] : teile[i]).trimmed();
    // An empty pair, such as the one after a trailing "||", adds no entry.
    if (beschreibung.isEmpty() && muster.isEmpty()) continue;
    beschreibung.remove(musterInKlammern);
    const QStringList einzelne = muster.split(trenner, Qt::SkipEmptyParts);
    eintraege << QStringLiteral("%1 (%2)").arg(beschreibung.isEmpty() ? muster : beschreibung,
                                               einzelne.join(QLatin1Char(' ')));
  }
  return eintraege.join(QStringLiteral(";;"));
}

}  // namespace galdrik
