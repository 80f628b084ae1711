// The main window's keyboard: its shortcuts, a move typed as text, a
// position entered as FEN by a double click on the FEN field, and the focus
// handling that lets the keys reach the window.
#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextEdit>
#include <functional>
#include <utility>

#include "shell/befund.h"
#include "shell/controls/tasten.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"

namespace galdrik {

using namespace EngineComm;

namespace {

// Hands the events it watches to the window; an event goes on to its
// receiver unless the window answers that it took it.
class Ereignisfilter : public QObject {
 public:
  Ereignisfilter(QObject* eltern, std::function<bool(QObject*, QEvent*)> weiter)
      : QObject(eltern), weiter_(std::move(weiter)) {}

  bool eventFilter(QObject* objekt, QEvent* ereignis) override { return weiter_(objekt, ereignis); }

 private:
  std::function<bool(QObject*, QEvent*)> weiter_;
};

// A control the user types into keeps its keys, the arrows included.
bool nimmtText(const QWidget* w) {
  if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QAbstractSpinBox*>(w)) return true;
  if (auto* text = qobject_cast<const QPlainTextEdit*>(w)) return !text->isReadOnly();
  if (auto* text = qobject_cast<const QTextEdit*>(w)) return !text->isReadOnly();
  if (auto* auswahl = qobject_cast<const QComboBox*>(w)) return auswahl->isEditable();
  return false;
}

// Keys that edit no text go on to the window even from a one-line field:
// the function keys, the page keys and Ctrl+S. The analysis panel's
// distance boxes hold a number alone and pass Ctrl+X on too, the panel's
// key for its special mask.
bool editiertKeinenText(const QWidget* fokus, const QKeyEvent* ereignis) {
  if (!qobject_cast<const QLineEdit*>(fokus)) return false;
  const int taste = ereignis->key();
  const Qt::KeyboardModifiers mods =
      ereignis->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  if ((taste >= Qt::Key_F1 && taste <= Qt::Key_F12) || taste == Qt::Key_PageUp ||
      taste == Qt::Key_PageDown)
    return true;
  if (mods != Qt::ControlModifier) return false;
  if (taste == Qt::Key_S) return true;
  return taste == Qt::Key_X && fokus->objectName().startsWith(QLatin1String("TBATextMatt"));
}

// Ten steps with one redraw: nine quiet ones, then the last.
constexpr int kSchritteLeise = 9;

}  // namespace

// The window sees every key meant for one of its controls before the
// control does, as a form with key preview would; a field that takes text
// keeps its keys.
void Oberflaeche::tastaturVerbinden() {
  textZugEingabe_ = teil<QLineEdit>(QStringLiteral("TextZugEingabe"));
  buttonZugEingabe_ = teil<QPushButton>(QStringLiteral("ButtonZugEingabe"));
  frameBrett_->setFocusPolicy(Qt::ClickFocus);

  tastenfilter_ = new Ereignisfilter(this, [this](QObject* objekt, QEvent* ereignis) {
    const QEvent::Type typ = ereignis->type();
    if (objekt == frameBrett_ && typ == QEvent::FocusIn) {
      FrameBrett_GotFocus();
    } else if (objekt == textZugEingabe_ && typ == QEvent::FocusIn) {
      TextZugEingabe_GotFocus();
    } else if (objekt == brettFEN_ && typ == QEvent::MouseButtonDblClick) {
      BrettFEN_DblClick();
    }
    return false;
  });
  for (QObject* o : {static_cast<QObject*>(this), static_cast<QObject*>(frameBrett_),
                     static_cast<QObject*>(textZugEingabe_), static_cast<QObject*>(brettFEN_)})
    o->installEventFilter(tastenfilter_);
  // Keys go to the control with the focus, so they are caught on their way
  // there. A child of the filter above, so it goes with it.
  auto* tastenweiche = new Ereignisfilter(tastenfilter_, [this](QObject* objekt, QEvent* ereignis) {
    return ereignis->type() == QEvent::KeyPress &&
           tasteFuerFenster(objekt, static_cast<QKeyEvent*>(ereignis));
  });
  QCoreApplication::instance()->installEventFilter(tastenweiche);

  // Enter in the move field submits the move, as the default button would.
  connect(textZugEingabe_, &QLineEdit::returnPressed, this, &Oberflaeche::ButtonZugEingabe_Click);
  connect(buttonZugEingabe_, &QPushButton::clicked, this, &Oberflaeche::ButtonZugEingabe_Click);
}

// A key that the control with the focus leaves goes on to its parents; the
// window looks at it once, on its way to that control. A key the window
// took does not reach the control as well: a button would move the focus
// on, the notation its caret.
bool Oberflaeche::tasteFuerFenster(QObject* empfaenger, QKeyEvent* ereignis) {
  auto* w = qobject_cast<QWidget*>(empfaenger);
  if (!w || w->window() != this) return false;
  QWidget* fokus = focusWidget();
  if (w != (fokus ? fokus : this)) return false;
  if (nimmtText(fokus) && !editiertKeinenText(fokus, ereignis)) return false;
  const int code = tasten::KeyCode(ereignis->key());
  if (code == 0) return false;
  auto taste = static_cast<int16_t>(code);
  Form_KeyDown(taste, static_cast<int16_t>(tasten::ShiftWort(ereignis->modifiers())));
  return taste == 0;
}

// ------------------------------------------------------------- shortcuts

// A key the window answers, if only with a beep, comes back as KeyCode 0,
// so that the control with the focus does not act on it too.
void Oberflaeche::Form_KeyDown(int16_t& KeyCode, int16_t Shift) {
  namespace vk = tasten::vk;
  constexpr int16_t ctrl = tasten::kCtrl;
  // Changing the mode or the position under a running engine job would pull
  // its memory or its position away from under it.
  const bool jobLaeuft = bSucheLaeuft != Falsch || bTBAnaLaeuft != Falsch ||
                         bTBZugfolgeLaeuft != Falsch || bVernetzungLaeuft != Falsch ||
                         EngineGlobal::EPDTestLaeuft();
  bool genommen = false;

  if (KeyCode == 'P' && Shift == ctrl) {
    knopfDruecken("ButtonBrettZeichnen");
    genommen = true;
  }
  if (bPGNModus != Falsch || bZeichenModus != Falsch) {
    if (genommen) KeyCode = 0;
    return;
  }

  if ((KeyCode == 'T' || KeyCode == 'E') && Shift == ctrl) {
    genommen = true;
    if (jobLaeuft) {
      ui().beep();
    } else if (KeyCode == 'T') {
      ButtonBrettTB_Click();
    } else {
      knopfDruecken("ButtonBrettEditieren");
    }
  }

  if (bEditModus == Falsch) {
    genommen = genommen || KeyCode == vk::Left || KeyCode == vk::Right || KeyCode == vk::Up ||
               KeyCode == vk::Down;
    switch (KeyCode) {
      case vk::Left:
        setFocus();
        ButtonBrettZurueck_Click();
        break;
      case vk::Right:
        setFocus();
        ButtonBrettVorwaerts_Click();
        break;
      case vk::Up:
      case vk::Down: {
        setFocus();
        const auto schritt = KeyCode == vk::Up ? &Oberflaeche::ButtonBrettZurueck_Click
                                               : &Oberflaeche::ButtonBrettVorwaerts_Click;
        bBrettNichtZeichnen = Wahr;
        for (int i = 0; i < kSchritteLeise; ++i) (this->*schritt)();
        bBrettNichtZeichnen = Falsch;
        (this->*schritt)();
        break;
      }
      default:
        break;
    }
  }

  if (bEditModus == Falsch && bTBModus != Falsch) {
    genommen = true;
    if (KeyCode == vk::PageUp || KeyCode == vk::PageDown) {
      tbAnalyse_->ErgebnisBlaettern(KeyCode, Shift);
    } else if (KeyCode == 'Z' && Shift == ctrl) {
      if (jobLaeuft) {
        ui().beep();
      } else {
        knopfDruecken("MenüPopUpDatenbankDarstellungZugfolgeHinzu");
      }
    } else if (KeyCode == vk::F3 && Shift == 0) {
      // The analysis button also stops a running analysis; only a search
      // keeps it from starting one.
      if (bSucheLaeuft != Falsch) {
        ui().beep();
      } else {
        knopfDruecken("ButtonTBASuche");
      }
    } else if (KeyCode == 'X' && Shift == ctrl) {
      knopfDruecken("ButtonTBASpezielles");
    } else if (KeyCode == 'S' && Shift == ctrl) {
      tbAnalyse_->ButtonTBAStatistik_Click();
    } else if (KeyCode == 'A' && Shift == ctrl) {
      tbAnalyse_->MarkTyp_Click(0);
    } else if (KeyCode == 'A' && Shift == (ctrl | tasten::kShift)) {
      tbAnalyse_->SymmetrieMaske();
    } else {
      genommen = false;
    }
  }
  bBrettNichtZeichnen = Falsch;
  if (genommen) KeyCode = 0;
}

void Oberflaeche::knopfDruecken(const char* name) {
  QObject* ziel = findChild<QObject*>(QString::fromUtf8(name));
  if (auto* knopf = qobject_cast<QAbstractButton*>(ziel)) {
    knopf->click();
  } else if (auto* eintrag = qobject_cast<QAction*>(ziel)) {
    eintrag->trigger();
  }
}

// ----------------------------------------------------------------- focus

void Oberflaeche::FrameBrett_GotFocus() { setFocus(); }

void Oberflaeche::TextZugEingabe_GotFocus() { buttonZugEingabe_->setDefault(true); }

// ------------------------------------------------------------ typed move

void Oberflaeche::ButtonZugEingabe_Click() {
  if (bSucheLaeuft != Falsch || bEditModus != Falsch || bZeichenModus != Falsch ||
      bPGNModus != Falsch || bTBAnaLaeuft != Falsch || EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  // The engine matches the text against the legal moves it listed last; the
  // count lists them for the position shown.
  DLL_ZugAnz();
  const QString text = textZugEingabe_->text().trimmed();
  const int32_t r = DLL_PGNInput(text, Sprache::FigurBuchstaben);
  if (r >= 0) {
    DLL_ZugMachen(r);
    ZugGemacht();
    textZugEingabe_->clear();
  } else {
    // The text stays for the user to mend; the status line says why. A long
    // text is quoted by its start: the reason is what the line is for.
    ui().beep();
    constexpr qsizetype kZitatLaenge = 16;
    const QString zitat =
        text.size() > kZitatLaenge ? text.left(kZitatLaenge - 1) + QChar(0x2026) : text;
    brett_->statusZeigen(Sprache::TxtZugNichtGespielt.arg(zitat, zugGrund(text)));
  }
  textZugEingabe_->setFocus();
}

// Why a typed move was not played. A text that is no move with this
// language's piece letters but is one with the other language's names them.
QString Oberflaeche::zugGrund(const QString& text) {
  const QString andere = Sprache::FigurBuchstaben == QLatin1String("PNBRQK")
                             ? QStringLiteral("BSLTDK")
                             : QStringLiteral("PNBRQK");
  const auto lesbar = [&text](const QString& buchstaben) {
    const QString figur = QRegularExpression::escape(buchstaben);
    const QRegularExpression zug(QStringLiteral("^(?:[O0o]-[O0o](?:-[O0o])?|[%1]?[a-h]?[1-8]?[-x:]?"
                                                "[a-h][1-8](?:=?[%1])?|[a-h][-x:]?[a-h])"
                                                "[+#]?[!?]*$")
                                     .arg(figur));
    return zug.match(text).hasMatch();
  };
  if (!lesbar(Sprache::FigurBuchstaben)) {
    return lesbar(andere) ? Sprache::TxtZugAndereSprache.arg(Sprache::FigurBuchstaben)
                          : Sprache::TxtZugUnlesbar;
  }
  switch (DLL_PGNInputGrund.vorhanden() ? DLL_PGNInputGrund(text, Sprache::FigurBuchstaben) : -1) {
    case 1:
      return Sprache::TxtZugMehrdeutig;
    case 3:
      return Sprache::TxtZugImSchach;
    default:
      return Sprache::TxtZugKeinZug;
  }
}

// ------------------------------------------------------------- FEN entry

void Oberflaeche::BrettFEN_DblClick() {
  if (bSucheLaeuft != Falsch || bTBAnaLaeuft != Falsch || bPGNModus != Falsch ||
      bZeichenModus != Falsch || EngineGlobal::EPDTestLaeuft()) {
    ui().beep();
    return;
  }
  const QString fen = ui().inputBox(Sprache::TxtFENEingabe, Sprache::ProgTitel, brettFEN_->text())
                          .value_or(QString());
  if (fen.isEmpty()) return;
  fenSetzen(fen);
}

// A refused text brings the position saved before it back, so the game is
// untouched, and a message says what is wrong with it; a text longer than
// the engine reads never reaches it.
void Oberflaeche::fenSetzen(const QString& fen) {
  const QByteArray text = fen.toUtf8();
  const auto ablehnen = [](const QString& grund) {
    ui().messageBox(
        Sprache::MsgFENUngueltig.arg(grund.isEmpty() ? Sprache::TxtFENAllgemein : grund),
        MsgStil::Exclamation, Sprache::FehlerTitel);
  };
  if (text.size() > EngineGlobal::kFENLaengeMax) {
    ablehnen(Sprache::TxtFENZuLang);
    return;
  }
  DLL_StellungSave();
  const int32_t r = DLL_FENInput(QByteArray(text));
  if (r < 0) {
    DLL_StellungLoad();
    ablehnen(Befund::FEN(QString::fromUtf8(text)));
    return;
  }
  const int32_t zugnummer = (r + 1) / 2;
  if (bEditModus != Falsch) {
    // The setup takes the position over with its own OK.
    DLL_StellungKill();
    DLL_StellungGet(tStellungKopie.data());
    tStellungKopie[GS::Zugnummer] = zugnummer;
    BrettAktualisieren(0);
    return;
  }
  DLL_StellungGet(tStellungKopie.data());
  int16_t steine = 0;
  FigurSumme(steine);
  if (bTBModus != Falsch && (steine < 3 || steine > 6)) {
    ui().messageBox(Sprache::MsgKeineTBPosition, MsgStil::Information, Sprache::ProgTitel);
    DLL_StellungLoad();
    DLL_StellungGet(tStellungKopie.data());
    BrettAktualisieren(0);
    DLL_AutoFENLog();
    return;
  }
  tStellungKopie[GS::Zugnummer] = zugnummer;
  DLL_StellungKill();
  // The position starts a new game record at its own half-move.
  DLL_PositionFix(2 * zugnummer - tStellungKopie[GS::AmZug]);
  // A new game record: the title no longer names the game before it.
  PartieTitelZeigen();
  DLL_StellungGet(tStellungKopie.data());
  iZugAnzahl = DLL_ZugAnz();
  if (bTBModus != Falsch) tbAnalyse_->StellungImModus();
  BrettAktualisieren(0);
  DLL_AutoFENLog();
}

}  // namespace galdrik
