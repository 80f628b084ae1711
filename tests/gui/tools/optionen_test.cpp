// The settings dialog: sizes with units and the number fields' corrections;
// the mapping between controls and settings in both directions, Cancel and
// the close box; OK's engine calls and messages against the recording
// stand-in, refused while a job runs and with sizes that cannot work; the
// book and key buttons; the captions of both languages with screenshots of
// every tab; and, against the real library, a tablebase folder registered
// at OK and a hash size the machine cannot hold.
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <utility>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <cmath>

#include "captions/optionen_beschriftung.h"
#include "fakeui.h"
#include "fensterstart.h"
#include "guitest.h"
#include "shell/engineglobal.h"
#include "shell/sprache.h"
#include "tools/groessen.h"
#include "tools/optionen.h"

using namespace galdrik;

// Registers the optional string as a Qt metatype. buchKompilieren's data column holds a QList of
// them, where a nullopt stands for a cancelled file dialog, and QFETCH can carry the list only
// when this type is known to Qt.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The exports OK, the book and the key buttons call. The status polls
// before them and the main window's own calls when it lays itself out
// again are left out of the logs below.
const QStringList kDialogExporte = {"DLL_TBMetrik",    "DLL_Einstellen",       "DLL_HashParam",
                                    "DLL_HashReAllok", "DLL_GegenfeldReAllok", "DLL_TBInit",
                                    "DLL_TBError",     "DLL_TBCache",          "DLL_BuchGen",
                                    "DLL_HashPfad",    "DLL_HashCodeGen",      "DLL_HashLeeren"};

// Filters the engine log down to the exports above, so the status polls and the main window's
// relayout calls that OK also causes do not disturb the exact sequences compared below. Those
// comparisons depend on the calls staying in the order they were made.
QStringList aufrufe() { return test::aufrufeVon(kDialogExporte); }

// Whether the main window laid itself out again (it redraws the board).
bool neuAngeordnet() { return !test::aufrufeVon("DLL_FENOutput").isEmpty(); }

const char* const kOhneAenderung[] = {"DLL_TBMetrik(0)", "DLL_Einstellen(1,0,1,1,5,1,0,0,0)",
                                      "DLL_HashParam(17,3,8)"};

// Builds a new list on every call, so a test can overwrite entry 0 (the metric) or entry 2 (the
// hash parameters) without changing the constant.
QStringList grundaufrufe() {
  QStringList l;
  for (const char* a : kOhneAenderung) l << QString::fromLatin1(a);
  return l;
}

// Aborts the whole run with the control's name when it is missing. Returning null would only crash
// later, at the first use, with no hint of which control was renamed.
template <typename T>
T* teil(QWidget* w, const QString& name) {
  T* t = w->findChild<T*>(name);
  if (!t) qFatal("no control %s", qPrintable(name));
  return t;
}

QLineEdit* feld(QWidget* w, const char* name) { return teil<QLineEdit>(w, name); }
QCheckBox* box(QWidget* w, const QString& name) { return teil<QCheckBox>(w, name); }

// Collects the recorded message texts in order. A failed comparison then shows every message at
// once, and a second, unexpected message makes the whole list differ.
QStringList texte(const QList<test::RecordingUi::Box>& boxen) {
  QStringList t;
  for (const auto& b : boxen) t << b.text;
  return t;
}

// The dialog as the menu opens it, with a fresh log.
Optionen* oeffnen(Oberflaeche* o) {
  // Opens the dialog through the menu, as a user would, so the test goes through the same setup
  // and instance handling.
  test::menue(o, "MenüExtrasEinstellungen");
  // Clears the log after the dialog has opened. The calls made at start-up and while opening are
  // not counted, and only what the test does afterwards appears in aufrufe().
  test::Standin_Zuruecksetzen();
  return Optionen::instanz();
}

void okDruecken(Optionen* d) { teil<QPushButton>(d, "ButtonOk")->click(); }

// Hands the helper a QPointer, which Qt sets to null once the dialog object is deleted. Closing by
// deletion and closing by hiding can then both be reported as closed.
bool zu(Optionen* d) { return test::geschlossen(QPointer<Optionen>(d)); }

}  // namespace

// Each test starts the program afresh with the recording library loaded by init. Most tests open
// the dialog through oeffnen and check three things: the controls, the engine log, the recorded
// message boxes and the settings store.
class OptionenTest : public QObject {
  Q_OBJECT

 private slots:
  // Loads the recording library before every test. ohneTablebases and echteBibliothek replace it
  // with another library before they start the program.
  void init() { test::standinLaden(GALDRIK_STANDIN_PATH); }
  // Deletes a dialog that is still open before the program is wound down, so the next test's
  // oeffnen does not find a leftover instance.
  void cleanup() {
    if (Optionen* d = Optionen::instanz()) delete d;
    test::beenden();
  }

  // ------------------------------------------------------------ sizes

  void speichergroesse_data() {
    QTest::addColumn<double>("bytes");
    QTest::addColumn<QString>("text");
    // The unit changes only above 1024 of it: 1024 bytes stay "1024 Bytes", and one byte more goes
    // to KB.
    QTest::newRow("1024") << 1024.0 << "1024 Bytes";
    // 1025 / 1024 = 1.000977, which rounds at four places to 1.0010 and is shown without the
    // trailing zero.
    QTest::newRow("1025") << 1025.0 << "1.001 KB";
    // 1048576 is exactly 1024 × 1024, so it still shows as KB, just as 1024 bytes show as bytes.
    QTest::newRow("1048576") << 1048576.0 << "1024 KB";
    // 1048577 / 1048576 = 1.00000095, which rounds to 1, so the value shows as "1 MB" with no
    // decimals.
    QTest::newRow("1048577") << 1048577.0 << "1 MB";
    QTest::newRow("32 MB") << 33554432.0 << "32 MB";
    QTest::newRow("0") << 0.0 << "0 Bytes";
    // Numbers below one lose their leading zero: 0.5 shows as ".5".
    QTest::newRow("halbes Byte") << 0.5 << ".5 Bytes";
    // 1500000 / 1048576 = 1.430511, which rounds to 1.4305 at four places.
    QTest::newRow("1500000") << 1500000.0 << "1.4305 MB";
    // Halves of the fourth place go to the even neighbour.
    QTest::newRow("1056") << 1056.0 << "1.0312 KB";
    // 1120 / 1024 = 1.09375. Here the tie goes up to 1.0938, because 8 is even.
    QTest::newRow("1120") << 1120.0 << "1.0938 KB";
    // 3 × 2^40 bytes is the largest unit exercised. One step further, 2^50, has no unit (see
    // speichergroesseAusserhalb).
    QTest::newRow("3 TB") << 3.0 * 1099511627776.0 << "3 TB";
  }
  void speichergroesse() {
    QFETCH(double, bytes);
    QFETCH(QString, text);
    QCOMPARE(Groessen::SpeicherGroesse(bytes), std::optional<QString>(text));
  }

  void speichergroesseAusserhalb() {
    // 2^50 bytes would need a unit above TB, so there is no text at all. The fixed-point overload
    // gives the same "0 Bytes" as the double 0.
    QCOMPARE(Groessen::SpeicherGroesse(std::ldexp(1.0, 50)), std::nullopt);
    QCOMPARE(Groessen::SpeicherGroesse(Groessen::Festkomma{0}), QStringLiteral("0 Bytes"));
  }

  void masseinheit_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("faktor");
    // A number without a unit counts as bytes, with factor 1.
    QTest::newRow("Zahl") << "512" << 1.0;
    QTest::newRow("byte") << "100 byte" << 1.0;
    QTest::newRow("Bytes der Anzeige") << "1024 Bytes" << 1.0;
    QTest::newRow("B") << "512 B" << 1.0;
    // Each unit step is a factor of 1024, and the case of the letters does not matter (see the
    // "kb" row).
    QTest::newRow("KB") << "64 KB" << 1024.0;
    QTest::newRow("kb") << "10 kb" << 1024.0;
    // The blank between number and unit is optional, and blanks around the whole text are ignored
    // (see the GB row).
    QTest::newRow("MB ohne Blank") << "32MB" << 1048576.0;
    QTest::newRow("GB") << " 2 GB " << 1073741824.0;
    QTest::newRow("TB") << "1 TB" << 1099511627776.0;
    // Units beyond TB have no factor and give 0, the same as an unknown unit.
    QTest::newRow("PB") << "2 PB" << 0.0;
    QTest::newRow("EB") << "2 EB" << 0.0;
    // A single letter K or M is enough, in either case.
    QTest::newRow("K") << "5 K" << 1024.0;
    QTest::newRow("m") << "32m" << 1048576.0;
    QTest::newRow("P") << "1 P" << 0.0;
    QTest::newRow("anderes") << "5 XB" << 0.0;
    // A whole word after the letter is not taken as a unit, even though it starts with K.
    QTest::newRow("Wort") << "5 Kilo" << 0.0;
    QTest::newRow("leer") << "" << 0.0;
    // A unit with no number still yields its factor. An empty text yields 0.
    QTest::newRow("nur Einheit") << "KB" << 1024.0;
  }
  void masseinheit() {
    QFETCH(QString, text);
    QFETCH(double, faktor);
    QCOMPARE(Groessen::Masseinheit(text).wert(), faktor);
  }

  void zahlen() {
    // Only the leading number is read. A comma is not a decimal point, so "1,5" gives 1.
    QCOMPARE(Groessen::Anfangszahl("1,5 MB"), std::optional<double>(1));
    // Blanks inside the number are skipped: "1 5" reads as 15.
    QCOMPARE(Groessen::Anfangszahl("  1 5 "), std::optional<double>(15));
    QCOMPARE(Groessen::Anfangszahl("2.5e3x"), std::optional<double>(2500));
    // An exponent mark with no digits after it is ignored, so the 5 stays.
    QCOMPARE(Groessen::Anfangszahl("5E"), std::optional<double>(5));
    // Text that does not start with a number yields 0, not nullopt. nullopt is kept for overflow,
    // as 1e400 shows.
    QCOMPARE(Groessen::Anfangszahl("x5"), std::optional<double>(0));
    QCOMPARE(Groessen::Anfangszahl("1e400"), std::nullopt);
    QCOMPARE(Groessen::AlsText(0.25), QStringLiteral(".25"));
    QCOMPARE(Groessen::AlsText(-0.5), QStringLiteral("-.5"));
    // A float is printed at float precision, so 0.2f gives ".2" and not the longer double
    // expansion of 0.2f.
    QCOMPARE(Groessen::AlsText(0.2f), QStringLiteral(".2"));
    QCOMPARE(Groessen::AlsText(1.5f), QStringLiteral("1.5"));
    // Rounding sends halves to the even neighbour: 2.5 goes to 2 and 3.5 goes to 4.
    QCOMPARE(Groessen::Gerundet32(2.5), std::optional<int32_t>(2));
    QCOMPARE(Groessen::Gerundet32(3.5), std::optional<int32_t>(4));
    // 2147483647.5 rounds to the even 2147483648, which is one past the int32 maximum, so the
    // result is nullopt.
    QCOMPARE(Groessen::Gerundet32(2147483647.5), std::nullopt);
    // 40000 is beyond the 16-bit maximum of 32767.
    QCOMPARE(Groessen::Gerundet16(40000), std::nullopt);
    // Abgerundet32 rounds toward minus infinity: -0.5 becomes -1.
    QCOMPARE(Groessen::Abgerundet32(-0.5), std::optional<int32_t>(-1));
  }

  // Each number field corrects its text when it loses the focus; three of
  // them recompute a size.
  void feldkorrektur_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("eingabe");
    QTest::addColumn<QString>("ergebnis");
    // The search depth is clamped to the range 0 to 64.
    QTest::newRow("Tiefe 70") << "OptTextSuchTiefe"
                              << "70"
                              << "64";
    QTest::newRow("Tiefe -3") << "OptTextSuchTiefe"
                              << "-3"
                              << "0";
    // The depth rounds halves to even: 7.5 goes to 8 and 6.5 goes to 6.
    QTest::newRow("Tiefe 7.5") << "OptTextSuchTiefe"
                               << "7.5"
                               << "8";
    QTest::newRow("Tiefe 6.5") << "OptTextSuchTiefe"
                               << "6.5"
                               << "6";
    // A depth that is not a number becomes 0 on focus loss. rueckleseTexte shows that OK without a
    // focus loss does not take it.
    QTest::newRow("Tiefe ohne Zahl") << "OptTextSuchTiefe"
                                     << "tief"
                                     << "0";
    // The minimum search time is raised from 0 to 1. A negative one is not raised at all (see
    // suchzeitenAbgelehnt).
    QTest::newRow("Zeit 0") << "OptTextSuchZeit1"
                            << "0"
                            << "1";
    // The maximum search time stops at 3600.
    QTest::newRow("Zeit 4000") << "OptTextSuchZeit2"
                               << "4000"
                               << "3600";
    // The hash index is cut down, not rounded: 16.9 becomes 16. The depth, by contrast, rounds.
    QTest::newRow("Index 16.9") << "OptTextHashIndex"
                                << "16.9"
                                << "16";
    QTest::newRow("Index 0") << "OptTextHashIndex"
                             << "0"
                             << "1";
    // 3e9 does not fit 32 bits. It falls back to 1 instead of being held at some top value.
    QTest::newRow("Index 3e9") << "OptTextHashIndex"
                               << "3e9"
                               << "1";
    // The entry count is not capped while typing. A count the engine cannot take, such as 256, is
    // refused only at OK (see hashGroesseUnmoeglich).
    QTest::newRow("Einträge 99") << "OptTextHashEntrys"
                                 << "99"
                                 << "99";
    QTest::newRow("Systeme -4") << "OptTextGegenfeldHashSys"
                                << "-4"
                                << "1";
    QTest::newRow("Min -2") << "OptTextEGTBVarMin"
                            << "-2"
                            << "0";
    // The variant minimum is cut down, 3.7 to 3, and a negative one is raised to 0.
    QTest::newRow("Min 3.7") << "OptTextEGTBVarMin"
                             << "3.7"
                             << "3";
    // 40000 does not fit 16 bits, so the maximum becomes 0 rather than 32767.
    QTest::newRow("Max 40000") << "OptTextEGTBVarMax"
                               << "40000"
                               << "0";
    // Decimal fields show their value without the leading zero.
    QTest::newRow("a 0.25") << "OptTextEGTBVarA"
                            << "0.25"
                            << ".25";
    QTest::newRow("b ohne Zahl") << "OptTextEGTBVarB"
                                 << "b"
                                 << "0";
  }
  void feldkorrektur() {
    QFETCH(QString, name);
    QFETCH(QString, eingabe);
    QFETCH(QString, ergebnis);
    // The recorder is created before the program starts, so messages from start-up are captured
    // too. beideKaestchenLeer clears such messages explicitly.
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    QLineEdit* f = teil<QLineEdit>(d, name);
    f->setText(eingabe);
    // Calls the handler directly rather than sending an event. groessenanzeige checks that a real
    // FocusOut event runs the same correction.
    d->Text_LostFocus(f);
    QCOMPARE(f->text(), ergebnis);
  }

  // A negative search time is not bent into range, and a minimum above the
  // maximum is not stored: OK refuses both with a message that names the
  // field, in the language in force, and the dialog stays open with
  // nothing taken.
  void suchzeitenAbgelehnt_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("min");
    QTest::addColumn<QString>("max");
    QTest::addColumn<QString>("meldung");
    QTest::newRow("über dem Maximum")
        << "Dt"
        << "5"
        << "3"
        << "Fehler! 'minimale Zeit' (5 sec) liegt über 'maximale Zeit' (3 sec). Die "
           "Einstellungen wurden nicht übernommen.";
    QTest::newRow("above the maximum")
        << "En"
        << "5"
        << "3"
        << "Error! 'minimal time' (5 sec) lies above 'maximal time' (3 sec). The settings were "
           "not taken.";
    QTest::newRow("Maximum negativ")
        << "Dt"
        << "2"
        << "-5"
        << "Fehler! 'maximale Zeit' darf nicht negativ sein. Die Einstellungen wurden nicht "
           "übernommen.";
    QTest::newRow("minimum negative")
        << "En"
        << "-1"
        << "20"
        << "Error! 'minimal time' must not be negative. The settings were not taken.";
  }
  void suchzeitenAbgelehnt() {
    QFETCH(QString, sprache);
    QFETCH(QString, min);
    QFETCH(QString, max);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    // The language comes from the stored setting, so the refusal text must appear in that
    // language.
    Oberflaeche* o = test::starten({{QStringLiteral("Sprache/OptLanguage"), sprache}});
    QVERIFY(o);
    const int32_t vorher1 = EngineGlobal::einstellungen.OptSuchZeit1;
    const int32_t vorher2 = EngineGlobal::einstellungen.OptSuchZeit2;
    Optionen* d = oeffnen(o);
    // Neither field is corrected on focus loss. A negative time stays as typed, unlike 0, which
    // becomes 1. This leaves it to OK to refuse the value.
    for (const auto& [name, text] :
         {std::pair{"OptTextSuchZeit1", min}, {"OptTextSuchZeit2", max}}) {
      QLineEdit* f = teil<QLineEdit>(d, name);
      f->setText(text);
      d->Text_LostFocus(f);
      QCOMPARE(f->text(), text);
    }
    // Only one refusal is expected even when both times are wrong in some way. Each row has
    // exactly one fault.
    okDruecken(d);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(ui.boxen[0].text, meldung);
    QVERIFY(!zu(d));
    QCOMPARE(EngineGlobal::einstellungen.OptSuchZeit1, vorher1);
    QCOMPARE(EngineGlobal::einstellungen.OptSuchZeit2, vorher2);
    // The key was never written, which the store helper reports as "<fehlt>". A refused OK
    // therefore writes none of the settings.
    QCOMPARE(test::gespeichert(QStringLiteral("Optionen/OptSuchZeit2")), QStringLiteral("<fehlt>"));
    // Mended, the same OK takes them.
    teil<QLineEdit>(d, "OptTextSuchZeit1")->setText(QStringLiteral("3"));
    teil<QLineEdit>(d, "OptTextSuchZeit2")->setText(QStringLiteral("5"));
    okDruecken(d);
    QCOMPARE(ui.boxen.size(), 1);
    QCOMPARE(EngineGlobal::einstellungen.OptSuchZeit1, 3);
    QCOMPARE(EngineGlobal::einstellungen.OptSuchZeit2, 5);
  }

  // The size displays follow the fields; a size beyond the fixed-point
  // range keeps the text shown before.
  void groessenanzeige() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    // The defaults fit 16 bytes × entries × 2^index: 2^17 × 3 × 16 = 6291456 = 6 MB. The
    // co-ordinate display fits 8 KB per system: 8 × 8 KB = 64 KB.
    QCOMPARE(feld(d, "OptTextHashGrösse")->text(), QStringLiteral("6 MB"));
    QCOMPARE(feld(d, "OptTextGegenfeldHashPlatz")->text(), QStringLiteral("64 KB"));
    QCOMPARE(feld(d, "OptTextEGTBCache1")->text(), QStringLiteral("1024 KB"));
    QCOMPARE(feld(d, "OptTextEGTBCache2")->text(), QStringLiteral("32 MB"));
    auto verlassen = [d](const char* name, const char* text) {
      feld(d, name)->setText(QString::fromLatin1(text));
      d->Text_LostFocus(feld(d, name));
    };
    verlassen("OptTextHashIndex", "16");
    // 2^16 × 3 × 16 = 3 MB, and 2^20 × 3 × 16 = 48 MB on the next line.
    QCOMPARE(feld(d, "OptTextHashGrösse")->text(), QStringLiteral("3 MB"));
    verlassen("OptTextHashIndex", "20");
    QCOMPARE(feld(d, "OptTextHashGrösse")->text(), QStringLiteral("48 MB"));
    // One entry at index 20 gives 2^20 × 16 = 16 MB. The next check relies on that being the text
    // shown before.
    verlassen("OptTextHashEntrys", "1");
    // 2^46 × 16 = 2^50 bytes, which has no unit (speichergroesseAusserhalb). The display therefore
    // keeps the 16 MB shown before.
    verlassen("OptTextHashIndex", "46");
    QCOMPARE(feld(d, "OptTextHashGrösse")->text(), QStringLiteral("16 MB"));
    // Three systems at 8 KB each give 24 KB.
    verlassen("OptTextGegenfeldHashSys", "3");
    QCOMPARE(feld(d, "OptTextGegenfeldHashPlatz")->text(), QStringLiteral("24 KB"));
    // The lost focus itself runs the same correction.
    QLineEdit* tiefe = feld(d, "OptTextSuchTiefe");
    tiefe->setText("99");
    QFocusEvent weg(QEvent::FocusOut);
    // A real focus-out event reaches the same correction as Text_LostFocus, so 99 is clamped to
    // 64.
    QApplication::sendEvent(tiefe, &weg);
    QCOMPARE(tiefe->text(), QStringLiteral("64"));
  }

  // ---------------------------------------------------------- mapping

  // Shown and read back unchanged, every variable keeps its value: with the
  // defaults and with a set of other values.
  void rundreise_data() {
    QTest::addColumn<bool>("andere");
    QTest::newRow("Vorgaben") << false;
    QTest::newRow("andere Werte") << true;
  }
  void rundreise() {
    QFETCH(bool, andere);
    test::Werte werte;
    if (andere) {
      // These values include ones whose display is rounded: cache 2 at 33554433 shows "32 MB", and
      // cache 1 at 1500000 shows "1.4305 MB", which parses back to 1499988. Equality afterwards
      // therefore requires that an unchanged text keeps the stored number instead of being parsed
      // again.
      werte = {{"Optionen/OptSuchModus", "0"},        {"Optionen/OptSuchTiefe", "12"},
               {"Optionen/OptBuchZufall", "2"},       {"Optionen/OptSuchErwFutility", "1"},
               {"Optionen/OptSuchErwGegenfeld", "3"}, {"Optionen/OptHashIndex", "20"},
               {"EGTB/OptEGTBCache1", "1500000"},     {"EGTB/OptEGTBCache2", "33554433"},
               {"EGTB/OptEGTBMetrikStd", "5"},        {"EGTB/OptEGTBPfad2(4)", "/tb/dtz50"},
               {"EGTB/OptEGTBPfadUse2(4)", "-1"},     {"EGTB/OptEGTBVarDeltaA", "0.37"},
               {"EGTB/OptEGTBVarDeltaMin", "-7"},     {"Ansicht/OptAnsichtNotat", "0"}};
    }
    test::RecordingUi ui;
    Oberflaeche* o = test::starten(werte);
    QVERIFY(o);
    const Einstellungen vorher = EngineGlobal::einstellungen;
    Optionen* d = oeffnen(o);
    // Reads every control back into the settings without pressing OK, so no engine calls or store
    // writes get in the way of the comparison.
    d->EinstellungenUebernehmen();
    QVERIFY(EngineGlobal::einstellungen == vorher);
  }

  // What a control shows for a stored value and reads back from it; out of
  // range stored values open the dialog and are shown as their defaults.
  void abbildung_data() {
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<QString>("steuerelement");
    QTest::addColumn<QString>("gezeigt");
    QTest::addColumn<QString>("zurueck");
    // Search mode 5 is out of range. It opens the dialog with the time radio button checked and is
    // written back as 1.
    QTest::newRow("Suchmodus 5") << "Optionen/OptSuchModus"
                                 << "5"
                                 << "OptRadioSuchZeit"
                                 << "1"
                                 << "1";
    QTest::newRow("Gegenfeld 0") << "Optionen/OptSuchErwGegenfeld"
                                 << "0"
                                 << "OptRadioGegenfeldNie"
                                 << "1"
                                 << "0";
    // 4 and -1 are out of range. Both are shown as the "never" button and stored back as 0, like a
    // stored 0.
    QTest::newRow("Gegenfeld 4") << "Optionen/OptSuchErwGegenfeld"
                                 << "4"
                                 << "OptRadioGegenfeldNie"
                                 << "1"
                                 << "0";
    QTest::newRow("Gegenfeld -1") << "Optionen/OptSuchErwGegenfeld"
                                  << "-1"
                                  << "OptRadioGegenfeldNie"
                                  << "1"
                                  << "0";
    QTest::newRow("Gegenfeld 2") << "Optionen/OptSuchErwGegenfeld"
                                 << "2"
                                 << "OptRadioGegenfeldTeil"
                                 << "1"
                                 << "2";
    // Any nonzero value ticks the box, and the box then writes 1.
    QTest::newRow("Nullzug 7") << "Optionen/OptSuchErwNullmove"
                               << "7"
                               << "OptCheckNullzug"
                               << "1"
                               << "1";
    // Book randomness has three states. Stored 2 is the partial check state and goes back as 2.
    // Stored 5 is out of range and shows as a plain tick, so it goes back as 1.
    QTest::newRow("Buch zufällig 2") << "Optionen/OptBuchZufall"
                                     << "2"
                                     << "OptCheckBuchZufall"
                                     << "2"
                                     << "2";
    QTest::newRow("Buch zufällig 5") << "Optionen/OptBuchZufall"
                                     << "5"
                                     << "OptCheckBuchZufall"
                                     << "1"
                                     << "1";
    // An unknown metric, above or below the range, shows DTM and is stored as 0.
    QTest::newRow("Metrik 9") << "EGTB/OptEGTBMetrikStd"
                              << "9"
                              << "OptComboEGTBPrimMetrik"
                              << "DTM"
                              << "0";
    QTest::newRow("Metrik -1") << "EGTB/OptEGTBMetrikStd"
                               << "-1"
                               << "OptComboEGTBPrimMetrik"
                               << "DTM"
                               << "0";
    // The field drops the leading zero, but the store writes it back as "0.2".
    QTest::newRow("Variante a") << "EGTB/OptEGTBVarDeltaA"
                                << "0.2"
                                << "OptTextEGTBVarA"
                                << ".2"
                                << "0.2";
  }
  void abbildung() {
    QFETCH(QString, schluessel);
    QFETCH(QString, gespeichert);
    QFETCH(QString, steuerelement);
    QFETCH(QString, gezeigt);
    QFETCH(QString, zurueck);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten({{schluessel, gespeichert}});
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    QVERIFY(d);
    QObject* s = d->findChild<QObject*>(steuerelement);
    QVERIFY(s);
    if (auto* r = qobject_cast<QRadioButton*>(s)) {
      QCOMPARE(r->isChecked(), true);
    } else if (auto* c = qobject_cast<QCheckBox*>(s)) {
      // Maps the three check states onto the stored numbers: ticked is 1, empty is 0, partial is
      // 2. This matches the randomness rows.
      const int wert = c->checkState() == Qt::Checked     ? 1
                       : c->checkState() == Qt::Unchecked ? 0
                                                          : 2;
      QCOMPARE(QString::number(wert), gezeigt);
    } else if (auto* k = qobject_cast<QComboBox*>(s)) {
      QCOMPARE(k->currentText(), gezeigt);
    } else {
      QCOMPARE(qobject_cast<QLineEdit*>(s)->text(), gezeigt);
    }
    // Pressing OK writes the control's value to the store. No message may appear for any of these
    // rows.
    okDruecken(d);
    QCOMPARE(test::gespeichert(schluessel), zurueck);
    QVERIFY(ui.boxen.isEmpty());
  }

  // Texts read back: paths lose their blanks, caches take the unit and
  // stop at 768 MB; a cache that does not fit 32 bits, or is below 1 MB,
  // keeps its value and the user is told.
  void rueckleseTexte_data() {
    QTest::addColumn<QString>("steuerelement");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("schluessel");
    QTest::addColumn<QString>("gespeichert");
    QTest::addColumn<bool>("meldung");
    // Leading and trailing blanks are trimmed from a path before it is stored.
    QTest::newRow("Pfad mit Blanks") << "OptTextEGTBPfad1(2)"
                                     << "  /tb/dtc50  "
                                     << "EGTB/OptEGTBPfad1(2)"
                                     << "/tb/dtc50" << false;
    // 1 GB is above the cap and is stored as 768 MB = 768 × 1048576 = 805306368.
    QTest::newRow("Cache 1 GB") << "OptTextEGTBCache1"
                                << "1 GB"
                                << "EGTB/OptEGTBCache1"
                                << "805306368" << false;
    QTest::newRow("Cache 768 MB") << "OptTextEGTBCache2"
                                  << "768 MB"
                                  << "EGTB/OptEGTBCache2"
                                  << "805306368" << false;
    // The comma ends the number, so "1,5 MB" is read as 1 MB = 1048576. That is exactly the
    // minimum and raises no message.
    QTest::newRow("Cache 1,5 MB") << "OptTextEGTBCache2"
                                  << "1,5 MB"
                                  << "EGTB/OptEGTBCache2"
                                  << "1048576" << false;
    QTest::newRow("Cache 5 M") << "OptTextEGTBCache1"
                               << "5 M"
                               << "EGTB/OptEGTBCache1"
                               << "5242880" << false;
    QTest::newRow("Cache Bytes") << "OptTextEGTBCache1"
                                 << "2000000 Bytes"
                                 << "EGTB/OptEGTBCache1"
                                 << "2000000" << false;
    // 2 GB = 2147483648 is one past the int32 range. The old 1048576 stays and a message is shown.
    QTest::newRow("Cache 2 GB") << "OptTextEGTBCache1"
                                << "2 GB"
                                << "EGTB/OptEGTBCache1"
                                << "1048576" << true;
    // 500 KB = 512000 is below 1 MB, so the value is refused.
    QTest::newRow("Cache 500 KB") << "OptTextEGTBCache1"
                                  << "500 KB"
                                  << "EGTB/OptEGTBCache1"
                                  << "1048576" << true;
    // An unknown unit has factor 0, so the old 33554432 (32 MB) stays.
    QTest::newRow("Cache ohne Einheit") << "OptTextEGTBCache2"
                                        << "32 X"
                                        << "EGTB/OptEGTBCache2"
                                        << "33554432" << true;
    // Without a focus loss, OK does not turn "tief" into 0: the store receives 7.
    QTest::newRow("Tiefe ohne Zahl") << "OptTextSuchTiefe"
                                     << "tief"
                                     << "Optionen/OptSuchTiefe"
                                     << "7" << false;
    // The index text 18.5 is cut down to 18 at OK, as on focus loss.
    QTest::newRow("Index 2.5") << "OptTextHashIndex"
                               << "18.5"
                               << "Optionen/OptHashIndex"
                               << "18" << false;
  }
  void rueckleseTexte() {
    QFETCH(QString, steuerelement);
    QFETCH(QString, text);
    QFETCH(QString, schluessel);
    QFETCH(QString, gespeichert);
    QFETCH(bool, meldung);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    teil<QLineEdit>(d, steuerelement)->setText(text);
    okDruecken(d);
    QCOMPARE(test::gespeichert(schluessel), gespeichert);
    QCOMPARE(ui.boxen.size(), meldung ? 1 : 0);
    // The message quotes the text the user typed. The refused size is also never handed to the
    // engine.
    if (meldung) QCOMPARE(ui.boxen[0].text, Sprache::MsgEGTBCacheUngueltig.arg(text));
    if (meldung) QVERIFY(test::aufrufeVon("DLL_TBCache").isEmpty());
  }

  // Choosing "DTZ" stores 3 and hands 3 to the engine.
  void metrikWahl() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    // DTZ is fourth in the list DTM, DTC, DTC50, DTZ, so its index is 3. The same numbering
    // appears in the metric tabs checked in beschriftung.
    teil<QComboBox>(d, "OptComboEGTBPrimMetrik")->setCurrentText("DTZ");
    d->EinstellungenUebernehmen();
    QCOMPARE(EngineGlobal::einstellungen.OptEGTBMetrikStd, 3);
    // EinstellungenUebernehmen on its own makes only the metric call. The settings and hash calls
    // of kOhneAenderung come from OK.
    QCOMPARE(aufrufe(), QStringList{"DLL_TBMetrik(3)"});
  }

  // Cancel and the close box drop every edit; both show the main window,
  // the main window's layout follows only Cancel.
  void ohneUebernehmen_data() {
    QTest::addColumn<bool>("abbrechen");
    QTest::newRow("Abbrechen") << true;
    QTest::newRow("Schließfeld") << false;
  }
  void ohneUebernehmen() {
    QFETCH(bool, abbrechen);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    const Einstellungen vorher = EngineGlobal::einstellungen;
    Optionen* d = oeffnen(o);
    // The dialog is a tool window owned by the main window.
    QCOMPARE(d->parentWidget(), o);
    QVERIFY(d->windowFlags().testFlag(Qt::Tool));
    feld(d, "OptTextHashIndex")->setText("22");
    feld(d, "OptTextEGTBPfad1(3)")->setText("/tb/dtz");
    box(d, "OptCheckNullzug")->setChecked(false);
    teil<QComboBox>(d, "OptComboEGTBPrimMetrik")->setCurrentIndex(4);
    o->hide();
    if (abbrechen)
      teil<QPushButton>(d, "ButtonAbbrechen")->click();
    else
      d->close();
    QVERIFY(zu(d));
    QVERIFY(Optionen::instanz() == nullptr);
    QVERIFY(EngineGlobal::einstellungen == vorher);
    QVERIFY(aufrufe().isEmpty());
    // The relayout, seen through DLL_FENOutput, follows Cancel but not the close box.
    QCOMPARE(neuAngeordnet(), abbrechen);
    QVERIFY(o->isVisible());
    QVERIFY(ui.boxen.isEmpty());
    // A second opening takes the values afresh.
    d = oeffnen(o);
    // The dropped edit of 22 is gone. The field is filled again from the settings, where the index
    // is still 17.
    QCOMPARE(feld(d, "OptTextHashIndex")->text(), QStringLiteral("17"));
  }

  // The menu shows the one dialog; a second choice brings it to the front.
  void einInstanz() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    QVERIFY(d && d->isVisible());
    // A second menu choice must reuse the open dialog, not create a second one.
    test::menue(o, "MenüExtrasEinstellungen");
    QCOMPARE(Optionen::instanz(), d);
    QCOMPARE(o->findChildren<Optionen*>().size(), 1);
    // With these settings the compile and key buttons are disabled. buchKompilieren and
    // schluesselErzeugen therefore call their slots directly.
    QVERIFY(!teil<QPushButton>(d, "ButtonBookGen")->isEnabled());
    QVERIFY(!teil<QPushButton>(d, "ButtonHashKeyGen")->isEnabled());
    QVERIFY(teil<QPushButton>(d, "ButtonBookChange")->isEnabled());
  }

  // ------------------------------------------------------------- OK

  // The engine calls of OK for each kind of change.
  void okAufrufe_data() {
    QTest::addColumn<QString>("steuerelement");
    QTest::addColumn<QString>("wert");
    QTest::addColumn<bool>("tbModus");
    QTest::addColumn<QStringList>("danach");
    QTest::newRow("ohne Änderung") << ""
                                   << "" << false << QStringList();
    // Index and entry changes reallocate the main table. A change of systems reallocates only the
    // co-ordinate table.
    QTest::newRow("Index") << "OptTextHashIndex"
                           << "18" << false << QStringList{"DLL_HashReAllok()"};
    QTest::newRow("Einträge") << "OptTextHashEntrys"
                              << "4" << false << QStringList{"DLL_HashReAllok()"};
    QTest::newRow("Systeme") << "OptTextGegenfeldHashSys"
                             << "16" << false << QStringList{"DLL_GegenfeldReAllok()"};
    QTest::newRow("Index im TB-Modus") << "OptTextHashIndex"
                                       << "18" << true << QStringList();
    // Cache 1 goes to the engine only outside tablebase mode, as 2 × 1048576 = 2097152. Cache 2
    // only inside it, as 64 MB = 67108864.
    QTest::newRow("Cache 1") << "OptTextEGTBCache1"
                             << "2 MB" << false << QStringList{"DLL_TBCache(2097152)"};
    QTest::newRow("Cache 1 im TB-Modus") << "OptTextEGTBCache1"
                                         << "2 MB" << true << QStringList();
    QTest::newRow("Cache 2") << "OptTextEGTBCache2"
                             << "64 MB" << false << QStringList();
    QTest::newRow("Cache 2 im TB-Modus") << "OptTextEGTBCache2"
                                         << "64 MB" << true << QStringList{"DLL_TBCache(67108864)"};
    // A metric's two directories are joined as "path1;path2". Here path 1 is empty and the metric
    // number is 3. Every registration is followed by DLL_TBError and DLL_TBMetrik.
    QTest::newRow("DTZ Pfad 2") << "OptCheckEGTBPfad2(3)"
                                << "/tb/dtz" << false
                                << QStringList{"DLL_TBInit(\";/tb/dtz\",3)", "DLL_TBError()",
                                               "DLL_TBMetrik(0)"};
    QTest::newRow("DTC Pfad 1") << "OptCheckEGTBPfad1(1)"
                                << "/tb/dtc" << false
                                << QStringList{"DLL_TBInit(\"/tb/dtc;\",1)", "DLL_TBError()",
                                               "DLL_TBMetrik(0)"};
    // A path text edited while its box is unticked still registers the metric, but with an empty
    // list.
    QTest::newRow("Pfadtext geändert, Kästchen leer")
        << "OptTextEGTBPfad1(6)"
        << "/tb/dtr" << false
        << QStringList{"DLL_TBInit(\"\",6)", "DLL_TBError()", "DLL_TBMetrik(0)"};
    // With DTZR (index 5) chosen, the metric call both before and after registration carries 5.
    QTest::newRow("Metrik und Pfad")
        << "OptCheckEGTBPfad1(5)+DTZR"
        << "/tb/dtzr" << false
        << QStringList{"DLL_TBInit(\"/tb/dtzr;\",5)", "DLL_TBError()", "DLL_TBMetrik(5)"};
  }
  void okAufrufe() {
    QFETCH(QString, steuerelement);
    QFETCH(QString, wert);
    QFETCH(bool, tbModus);
    QFETCH(QStringList, danach);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    // Tablebase mode is set before the dialog opens, so OK sees it.
    o->bTBModus = tbModus ? Wahr : Falsch;
    Optionen* d = oeffnen(o);
    // Answering registration with 1 avoids the no-tables message, which a 0 causes (see
    // okMeldungen).
    test::Standin_Antwort("DLL_TBInit", 1);
    // A "+DTZR" suffix on the row's control name also selects that metric. The part before the
    // plus sign is the control to edit.
    const QString name = steuerelement.section('+', 0, 0);
    QStringList erwartet = grundaufrufe();
    if (steuerelement.endsWith("+DTZR")) {
      teil<QComboBox>(d, "OptComboEGTBPrimMetrik")->setCurrentText("DTZR");
      erwartet[0] = "DLL_TBMetrik(5)";
    }
    // A tick-box row ticks the box and puts the value into the path field of the same name, with
    // OptCheck replaced by OptText.
    if (name.startsWith("OptCheck")) {
      box(d, name)->setChecked(true);
      QString textfeld = name;
      feld(d, qPrintable(textfeld.replace("OptCheck", "OptText")))->setText(wert);
    } else if (!name.isEmpty()) {
      teil<QLineEdit>(d, name)->setText(wert);
    }
    // The default hash call takes the row's new value in the matching position: index, entries or
    // systems.
    if (name == "OptTextHashIndex") erwartet[2] = "DLL_HashParam(18,3,8)";
    if (name == "OptTextHashEntrys") erwartet[2] = "DLL_HashParam(17,4,8)";
    if (name == "OptTextGegenfeldHashSys") erwartet[2] = "DLL_HashParam(17,3,16)";
    okDruecken(d);
    // The logs are joined into lines so that a failure shows both sequences readably.
    QCOMPARE(aufrufe().join('\n'), (erwartet + danach).join('\n'));
    QVERIFY(zu(d));
    QVERIFY(neuAngeordnet());
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(texte(ui.boxen).join('\n')));
    // Every setting is in the store, those the dialog does not show too.
    QCOMPARE(test::gespeichert("Optionen/OptSuchErwPondern"), QStringLiteral("0"));
    QCOMPARE(test::gespeichert("Sprache/OptLanguage"), QStringLiteral("Dt"));
  }

  // Folders left as they were are registered again while the engine holds
  // refused files of them: sound files put in their place are taken at OK.
  void abgewieseneDateienBeiOkNeu() {
    test::RecordingUi ui;
    // Metric 1 starts with /tb/dtc ticked; in the store, a ticked box is -1.
    Oberflaeche* o =
        test::starten({{"EGTB/OptEGTBPfad1(1)", "/tb/dtc"}, {"EGTB/OptEGTBPfadUse1(1)", "-1"}});
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    // Drops any message from start-up, so only OK's messages would count.
    ui.boxen.clear();
    // The engine reports two refused files for metric 1. This is why OK registers the unchanged
    // folder again.
    test::Standin_Antwort("DLL_TBAbgewiesen(1)", 2);
    test::Standin_Antwort("DLL_TBInit", 1);
    okDruecken(d);
    QCOMPARE(aufrufe(), grundaufrufe() + QStringList({"DLL_TBInit(\"/tb/dtc;\",1)", "DLL_TBError()",
                                                      "DLL_TBMetrik(0)"}));
  }

  // Both boxes of a metric cleared: it is registered with no directory,
  // without the no-tables message.
  void beideKaestchenLeer() {
    test::RecordingUi ui;
    // Both directories of metric 2 start ticked, so start-up registers them.
    Oberflaeche* o = test::starten({{"EGTB/OptEGTBPfad1(2)", "/a"},
                                    {"EGTB/OptEGTBPfadUse1(2)", "-1"},
                                    {"EGTB/OptEGTBPfad2(2)", "/b"},
                                    {"EGTB/OptEGTBPfadUse2(2)", "-1"}});
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    // Both boxes of metric 2 are then unticked.
    ui.boxen.clear();  // the start found no tables there
    box(d, "OptCheckEGTBPfad1(2)")->setChecked(false);
    box(d, "OptCheckEGTBPfad2(2)")->setChecked(false);
    okDruecken(d);
    // Registering with an empty list still follows the usual order of registration, error count
    // and metric.
    QCOMPARE(aufrufe(), grundaufrufe() + QStringList({"DLL_TBInit(\"\",2)", "DLL_TBError()",
                                                      "DLL_TBMetrik(0)"}));
    QVERIFY(ui.boxen.isEmpty());
    // An unticked box is stored as 0, a ticked one as -1.
    QCOMPARE(test::gespeichert("EGTB/OptEGTBPfadUse1(2)"), QStringLiteral("0"));
  }

  // The first DTM field emptied means the tables made with the program,
  // at OK as after a restart; its tick box cleared switches them off, at
  // OK as after a restart.
  void leeresDTMFeld() {
    const QString tabellen = QDir(EngineGlobal::Datenordner()).filePath("tablebases");
    const QString ordner = tabellen + "/dtm";
    QVERIFY(QDir().mkpath(ordner));
    // Removes the tablebases folder when the test function returns. This also happens when a
    // QVERIFY returns early, so later tests do not find the folder.
    struct Aufraeumen {
      QString pfad;
      ~Aufraeumen() { QDir(pfad).removeRecursively(); }
    } aufraeumen{tabellen};
    QFile tabelle(ordner + "/kqk.nbw");
    QVERIFY(tabelle.open(QIODevice::WriteOnly));
    tabelle.close();
    // Start-up registers the folder followed by a semicolon, as the first DTM directory with the
    // second left empty.
    const QString angemeldet = QStringLiteral("DLL_TBInit(\"%1;\",0)").arg(ordner);
    // Start-up again from the stored settings, as the next run would.
    auto neustart = [] {
      test::beenden();
      test::standinLaden(GALDRIK_STANDIN_PATH);
      QCOMPARE(EngineGlobal::Main(QString()), 0);
    };

    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    // The folder is registered at start-up although no setting names it.
    QVERIFY(test::aufrufeVon("DLL_TBInit").contains(angemeldet));
    Optionen* d = oeffnen(o);
    // The dialog shows that folder in the empty first DTM field.
    QCOMPARE(feld(d, "OptTextEGTBPfad1(0)")->text(), ordner);
    // Blanks only; after trimming this is an empty field.
    feld(d, "OptTextEGTBPfad1(0)")->setText("  ");
    okDruecken(d);
    // An emptied field still means the same folder, so OK does not register anything again.
    QCOMPARE(aufrufe(), grundaufrufe());
    QVERIFY(zu(d));
    // The store keeps the field empty, not the folder name.
    QCOMPARE(test::gespeichert("EGTB/OptEGTBPfad1(0)"), QString());
    // A new opening shows the folder again for the empty field.
    QCOMPARE(oeffnen(o)->findChild<QLineEdit*>("OptTextEGTBPfad1(0)")->text(), ordner);
    // The dialog is deleted before the restart, so it does not outlive the main window it belongs
    // to.
    delete Optionen::instanz();
    neustart();
    QVERIFY(test::aufrufeVon("DLL_TBInit").contains(angemeldet));

    // The old window pointer is gone after the restart, so the new main window is fetched through
    // instanz().
    d = oeffnen(Oberflaeche::instanz());
    // Unticking the box switches the tables off. The registration with an empty list survives a
    // restart.
    box(d, "OptCheckEGTBPfad1(0)")->setChecked(false);
    okDruecken(d);
    QCOMPARE(aufrufe(), grundaufrufe() + QStringList({"DLL_TBInit(\"\",0)", "DLL_TBError()",
                                                      "DLL_TBMetrik(0)"}));
    neustart();
    QVERIFY(test::aufrufeVon("DLL_TBInit").contains("DLL_TBInit(\"\",0)"));
  }

  // A library without tablebase access: OK keeps the directories and the
  // cache in the settings and calls nothing of it.
  void ohneTablebases() {
    // A library without the tablebase exports.
    test::standinLaden(GALDRIK_STANDIN_OHNE_TB_PATH);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    box(d, "OptCheckEGTBPfad1(1)")->setChecked(true);
    feld(d, "OptTextEGTBPfad1(1)")->setText("/tb/dtc");
    feld(d, "OptTextEGTBCache1")->setText("8 MB");
    okDruecken(d);
    // Drops the metric call at the front of the defaults. With no tablebase access there is no
    // metric, registration or cache call at all.
    QCOMPARE(aufrufe(), grundaufrufe().mid(1));
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(texte(ui.boxen).join('\n')));
    QCOMPARE(test::gespeichert("EGTB/OptEGTBPfad1(1)"), QStringLiteral("/tb/dtc"));
    // The cache is still stored, as 8 × 1048576 = 8388608.
    QCOMPARE(test::gespeichert("EGTB/OptEGTBCache1"), QStringLiteral("8388608"));
  }

  // The messages of a registration and of the cache, and what is stored;
  // the dialog closes after each.
  void okMeldungen_data() {
    QTest::addColumn<int>("tbInit");
    QTest::addColumn<int>("tbError");
    QTest::addColumn<int>("tbCache");
    QTest::addColumn<QStringList>("meldungen");
    QTest::addColumn<QString>("pfad");
    QTest::addColumn<QString>("cache");
    // The count message joins this prefix, the singular or plural sentence and the pointer to the
    // log file.
    const QString fehlerhaft = "Fehler beim Einlesen der EGTB: ";
    const QString log =
        QStringLiteral(" Für genauere Informationen lesen Sie bitte die Datei '%1'.")
            .arg(QDir::toNativeSeparators(EngineGlobal::Benutzerdatenordner() + "/Log.txt"));
    const QString neuerPfad = "/tb/dtz50", neuerCache = "4194304";
    // Registration answering 0 means no tables were found.
    QTest::newRow("keine Tabellen")
        << 0 << 0 << 0 << QStringList{Sprache::MsgKeineEGTB} << neuerPfad << neuerCache;
    // With registration at 1, the error count picks the text: 1 gives the singular, 3 the plural.
    QTest::newRow("eine fehlerhaft")
        << 1 << 1 << 0 << QStringList{fehlerhaft + "1 Datei ist fehlerhaft." + log} << neuerPfad
        << neuerCache;
    QTest::newRow("drei fehlerhaft")
        << 1 << 3 << 0 << QStringList{fehlerhaft + "3 Dateien sind fehlerhaft." + log} << neuerPfad
        << neuerCache;
    // No tables and bad files together give two messages, the no-tables one first.
    QTest::newRow("keine und zwei fehlerhaft")
        << 0 << 2 << 0
        << QStringList{Sprache::MsgKeineEGTB, fehlerhaft + "2 Dateien sind fehlerhaft." + log}
        << neuerPfad << neuerCache;
    QTest::newRow("Cache -1") << 1 << 0 << -1 << QStringList{Sprache::MsgEGTBCacheMinimal}
                              << neuerPfad << neuerCache;
    QTest::newRow("Cache -2") << 1 << 0 << -2 << QStringList{Sprache::MsgEGTBCacheFehler}
                              << neuerPfad << neuerCache;
    // A job started since the dialog's own check holds the tables or the
    // cache: the engine changed nothing, and the refused directory or size
    // is stored as it was, so the next OK, once the job has ended, makes it.
    QTest::newRow("Registrierung belegt")
        << -4 << 0 << 0 << QStringList{Sprache::MsgOptionenJobLaeuft} << "" << neuerCache;
    // A cache answer of -4 leaves the old 1048576 in the store, while the new path is kept.
    QTest::newRow("Cache belegt") << 1 << 0 << -4 << QStringList{Sprache::MsgOptionenJobLaeuft}
                                  << neuerPfad << "1048576";
  }
  void okMeldungen() {
    QFETCH(int, tbInit);
    QFETCH(int, tbError);
    QFETCH(int, tbCache);
    QFETCH(QStringList, meldungen);
    QFETCH(QString, pfad);
    QFETCH(QString, cache);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    test::Standin_Antwort("DLL_TBInit", tbInit);
    test::Standin_Antwort("DLL_TBError", tbError);
    test::Standin_Antwort("DLL_TBCache", tbCache);
    // Ticks a DTZ50 directory and sets cache 1 to 4 MB = 4194304, so both registration and cache
    // are handed over.
    box(d, "OptCheckEGTBPfad1(4)")->setChecked(true);
    feld(d, "OptTextEGTBPfad1(4)")->setText("/tb/dtz50");
    feld(d, "OptTextEGTBCache1")->setText("4 MB");
    okDruecken(d);
    QCOMPARE(texte(ui.boxen), meldungen);
    for (const auto& b : ui.boxen) QCOMPARE(b.titel, Sprache::FehlerTitel);
    // Only the last box's icon is checked. Critical applies to cache -1 and -2; every other row's
    // last message has the exclamation icon.
    const int symbol = tbCache == -1 || tbCache == -2 ? MsgStil::Critical : MsgStil::Exclamation;
    QCOMPARE(ui.boxen.last().stil, symbol);
    QCOMPARE(test::gespeichert("EGTB/OptEGTBPfad1(4)"), pfad);
    QCOMPARE(test::gespeichert("EGTB/OptEGTBCache1"), cache);
    QVERIFY(zu(d));
  }

  // While an engine job runs, OK is refused: nothing is applied or stored,
  // and the dialog stays open.
  void okWaehrendJob_data() {
    QTest::addColumn<QString>("statusExport");
    QTest::addColumn<qint64>("antwort");
    // Each row makes one status export give its row's answer. With that answer, OK must see a job
    // running.
    QTest::newRow("Suche") << "DLL_SuchFertig" << qint64(0);
    QTest::newRow("EPD-Test") << "DLL_EPDTestFertig" << qint64(0);
    QTest::newRow("Analyse") << "DLL_TBAnaStatus" << qint64(1);
    QTest::newRow("Zugfolge") << "DLL_TBZugfolgeStatus" << qint64(3);
    QTest::newRow("Vernetzung") << "DLL_TBAnaSpezDB_VernetzungStatus" << qint64(0);
    QTest::newRow("Integritätsprüfung") << "DLL_TBManagIntegerStatus" << qint64(2);
  }
  void okWaehrendJob() {
    QFETCH(QString, statusExport);
    QFETCH(qint64, antwort);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    test::Standin_Antwort64(statusExport.toLatin1().constData(), antwort);
    // The main window marks the move sequence it started.
    o->bTBZugfolgeLaeuft = Wahr;
    feld(d, "OptTextHashIndex")->setText("19");
    okDruecken(d);
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgOptionenJobLaeuft});
    QVERIFY(aufrufe().isEmpty());
    // The settings still hold the old index 17. Nothing was applied before the refusal.
    QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 17);
    QCOMPARE(test::gespeichert("Optionen/OptHashIndex"), QStringLiteral("<fehlt>"));
    QVERIFY(!zu(d) && d->isVisible());
    // Once the job has ended, OK goes through.
    test::Standin_Zuruecksetzen();
    okDruecken(d);
    QCOMPARE(test::gespeichert("Optionen/OptHashIndex"), QStringLiteral("19"));
    QVERIFY(zu(d));
  }

  // A table the engine cannot make gives way to the old sizes, which are
  // stored; the program goes on. Without even the old table, the main
  // window makes one before its next search.
  void hashFehlgeschlagen_data() {
    QTest::addColumn<QList<int>>("ergebnisse");
    QTest::addColumn<bool>("tabelleFehlt");
    // The first reallocation, with the new sizes, fails with -2. The second, with the old sizes,
    // either succeeds with 0 or fails again.
    QTest::newRow("alte Größe gelingt") << QList<int>{-2, 0} << false;
    QTest::newRow("auch alte misslingt") << QList<int>{-2, -2} << true;
  }
  void hashFehlgeschlagen() {
    QFETCH(QList<int>, ergebnisse);
    QFETCH(bool, tabelleFehlt);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    for (int r : ergebnisse) test::Standin_Antwort("DLL_HashReAllok", r);
    feld(d, "OptTextHashIndex")->setText("26");
    feld(d, "OptTextHashEntrys")->setText("5");
    okDruecken(d);
    // After the failure the old parameters 17 and 3 are handed back and a second reallocation is
    // tried.
    QCOMPARE(aufrufe(), (QStringList{"DLL_TBMetrik(0)", "DLL_Einstellen(1,0,1,1,5,1,0,0,0)",
                                     "DLL_HashParam(26,5,8)", "DLL_HashReAllok()",
                                     "DLL_HashParam(17,3,8)", "DLL_HashReAllok()"}));
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgFehlerHashAllocAlt});
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    QCOMPARE(test::gespeichert("Optionen/OptHashIndex"), QStringLiteral("17"));
    QCOMPARE(test::gespeichert("Optionen/OptHashEntry"), QStringLiteral("3"));
    QCOMPARE(EngineGlobal::einstellungen.OptHashIndex, 17);
    // The missing-table flag is set only when the old sizes fail too.
    QCOMPARE(o->bHashtabelleFehlt, tabelleFehlt ? Wahr : Falsch);
    QVERIFY(Oberflaeche::instanz() == o);
    QVERIFY(zu(d));
  }

  // Sizes the engine cannot take or the machine cannot hold never reach
  // the engine or the store; the rest of OK goes on.
  void hashGroesseUnmoeglich_data() {
    QTest::addColumn<QString>("index");
    QTest::addColumn<QString>("eintraege");
    // Index 32 is refused outright. So is 256 entries, on the next row.
    QTest::newRow("32 Bits") << "32"
                             << "3";
    QTest::newRow("256 Einträge") << "17"
                                  << "256";
    // At index 31 with 255 entries, the size formula of the display gives 2^31 × 255 × 16 bytes,
    // about 8 TB.
    QTest::newRow("mehr als der Speicher") << "31"
                                           << "255";
  }
  void hashGroesseUnmoeglich() {
    QFETCH(QString, index);
    QFETCH(QString, eintraege);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    feld(d, "OptTextHashIndex")->setText(index);
    feld(d, "OptTextHashEntrys")->setText(eintraege);
    // A change of systems, so that the rest of OK can be seen to go on despite the refused size.
    feld(d, "OptTextGegenfeldHashSys")->setText("9");
    okDruecken(d);
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgHashGroesseUngueltig});
    // The old index and entries go out with the new 9 systems. Only the co-ordinate table is
    // reallocated; the main table is not.
    QCOMPARE(aufrufe(), (QStringList{"DLL_TBMetrik(0)", "DLL_Einstellen(1,0,1,1,5,1,0,0,0)",
                                     "DLL_HashParam(17,3,9)", "DLL_GegenfeldReAllok()"}));
    QCOMPARE(test::gespeichert("Optionen/OptHashIndex"), QStringLiteral("17"));
    QCOMPARE(test::gespeichert("Optionen/OptHashGegenfeld"), QStringLiteral("9"));
    // 2^24 × 3 × 16 bytes is 768 MB, a size the check accepts.
    QVERIFY(Optionen::HashGroesseMoeglich(24, 3));
  }

  // -------------------------------------------------- book and keys

  void buchWahl() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    const QString alt = EngineGlobal::einstellungen.OptBuchPfad;
    // Cancel: the selection error, nothing changed.
    d->ButtonBookChange_Click();
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgFehlerBuchWahl});
    QCOMPARE(ui.boxen[0].stil, MsgStil::Critical);
    // The file dialog starts at the current book path.
    QCOMPARE(ui.dialoge[0].anfrage.dateiname, alt);
    QCOMPARE(ui.dialoge[0].anfrage.flags, 4096);
    QCOMPARE(ui.dialoge[0].anfrage.titel, Sprache::TitelBuchWahl);
    QCOMPARE(EngineGlobal::einstellungen.OptBuchPfad, alt);
    QCOMPARE(feld(d, "OptTextBuchPfad")->text(), alt);
    // A chosen book: path, field and folder at once, the store at OK.
    ui.boxen.clear();
    // A chosen book changes the path, the field and the last folder at once. The store is written
    // only at OK.
    ui.dialogAntworten << QStringLiteral("/buecher/Mein.bk2");
    d->ButtonBookChange_Click();
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgBuchNeustart});
    QCOMPARE(ui.boxen[0].titel, Sprache::ProgTitel);
    // The remembered folder is the book's directory, with the trailing slash.
    QCOMPARE(EngineGlobal::LetzterOrdner, QStringLiteral("/buecher/"));
    QCOMPARE(feld(d, "OptTextBuchPfad")->text(), QStringLiteral("/buecher/Mein.bk2"));
    QCOMPARE(EngineGlobal::einstellungen.OptBuchPfad, QStringLiteral("/buecher/Mein.bk2"));
    QCOMPARE(test::gespeichert("Optionen/OptBuchPfad"), QStringLiteral("<fehlt>"));
    okDruecken(d);
    QCOMPARE(test::gespeichert("Optionen/OptBuchPfad"), QStringLiteral("/buecher/Mein.bk2"));
  }

  // The compile button: a No asks nothing more; the book path changes
  // only with a compiled book.
  void buchKompilieren_data() {
    QTest::addColumn<int>("antwort");
    QTest::addColumn<QList<std::optional<QString>>>("dateien");
    QTest::addColumn<int>("ergebnis");
    QTest::addColumn<QString>("meldung");
    // With No, no file dialog opens and only the question is shown.
    QTest::newRow("Nein") << int(MsgAntwort::No) << QList<std::optional<QString>>() << 0 << "";
    // A nullopt answer cancels that dialog. Cancelling the source stops before the target is asked
    // for.
    QTest::newRow("Abbruch Quelle")
        << int(MsgAntwort::Yes) << QList<std::optional<QString>>{std::nullopt} << 0
        << Sprache::MsgFehlerBuchKompilieren;
    QTest::newRow("Abbruch Ziel") << int(MsgAntwort::Yes)
                                  << QList<std::optional<QString>>{"/q/a.bk1", std::nullopt} << 0
                                  << Sprache::MsgFehlerBuchKompilieren;
    // The compiler's result picks the message: 1 is an error, 0 is success, -3 means a job is
    // running.
    QTest::newRow("Compiler-Fehler")
        << int(MsgAntwort::Yes) << QList<std::optional<QString>>{"/q/a.bk1", "/z/b.bk2"} << 1
        << Sprache::MsgFehlerBuchKompilieren;
    QTest::newRow("gelungen") << int(MsgAntwort::Yes)
                              << QList<std::optional<QString>>{"/q/a.bk1", "/z/b.bk2"} << 0
                              << Sprache::MsgBuchKompiliertOk;
    QTest::newRow("Suche läuft") << int(MsgAntwort::Yes)
                                 << QList<std::optional<QString>>{"/q/a.bk1", "/z/b.bk2"} << -3
                                 << Sprache::MsgJobLaeuft;
  }
  void buchKompilieren() {
    QFETCH(int, antwort);
    QFETCH(QList<std::optional<QString>>, dateien);
    QFETCH(int, ergebnis);
    QFETCH(QString, meldung);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    const QString alt = EngineGlobal::einstellungen.OptBuchPfad;
    ui.boxAntworten << antwort;
    ui.dialogAntworten = dateien;
    test::Standin_Antwort("DLL_BuchGen", ergebnis);
    d->ButtonBookGen_Click();
    QCOMPARE(ui.boxen[0].text, Sprache::MsgBuchKompilieren);
    QCOMPARE(ui.boxen[0].stil, MsgStil::YesNoCancel | MsgStil::Exclamation);
    // As many file dialogs open as answers are queued, so a cancelled source ends after one.
    QCOMPARE(ui.dialoge.size(), dateien.size());
    const bool kompiliert = dateien.size() == 2 && dateien[1].has_value();
    const bool gelungen = meldung == Sprache::MsgBuchKompiliertOk;
    // The last message is the result. After No it is still the question itself.
    QCOMPARE(ui.boxen.last().text, meldung.isEmpty() ? Sprache::MsgBuchKompilieren : meldung);
    QCOMPARE(test::aufrufeVon("DLL_BuchGen"),
             kompiliert ? QStringList{"DLL_BuchGen(\"/q/a.bk1\",\"/z/b.bk2\")"} : QStringList());
    // The book path follows only a successful compile.
    const QString pfad = gelungen ? QStringLiteral("/z/b.bk2") : alt;
    QCOMPARE(EngineGlobal::einstellungen.OptBuchPfad, pfad);
    QCOMPARE(feld(d, "OptTextBuchPfad")->text(), pfad);
    // The target dialog uses the same flags as the key file dialog in schluesselErzeugen.
    if (dateien.size() == 2) QCOMPARE(ui.dialoge[1].anfrage.flags, 8198);
  }

  // New keys: the engine writes them where the user chose and the table
  // is emptied; a failure sets the engine's key file back to the one it
  // had, the shipped one first and then the last one written.
  void schluesselErzeugen() {
    test::RecordingUi ui;
    Oberflaeche* o = test::starten();
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    // The key file in the data folder. It is the engine's key file until new keys are written.
    const QString geliefert = QDir(EngineGlobal::Datenordner()).filePath("HashCode.key");
    // Each run clears the log and the messages, answers Yes to the question, picks the given file
    // and sets the generator's result.
    auto erzeugen = [&](const char* pfad, int ergebnis) {
      test::Standin_Zuruecksetzen();
      ui.boxen.clear();
      ui.boxAntworten << MsgAntwort::Yes;
      ui.dialogAntworten << QString::fromLatin1(pfad);
      test::Standin_Antwort("DLL_HashCodeGen", ergebnis);
      d->ButtonHashKeyGen_Click();
    };
    // A failed generation sets the path back to the shipped key file.
    erzeugen("/k/a.key", -1);
    QCOMPARE(aufrufe(), (QStringList{"DLL_HashPfad(\"/k/a.key\")", "DLL_HashCodeGen()",
                                     "DLL_HashPfad(\"" + geliefert + "\")"}));
    QCOMPARE(ui.boxen.last().text, Sprache::MsgFehlerHashKeysErzeugen);
    QCOMPARE(ui.boxen.last().stil, MsgStil::Critical);
    // The save dialog starts at the key file in use.
    QCOMPARE(ui.dialoge.last().anfrage.dateiname, geliefert);
    QCOMPARE(ui.dialoge.last().anfrage.flags, 8198);
    // Success empties the table, so no entries made with the old keys remain.
    erzeugen("/k/b.key", 0);
    QCOMPARE(aufrufe(),
             (QStringList{"DLL_HashPfad(\"/k/b.key\")", "DLL_HashCodeGen()", "DLL_HashLeeren()"}));
    QCOMPARE(ui.boxen.last().text, Sprache::MsgHashKeysOk);
    // After a success, a failure falls back to /k/b.key, the last key file written, not to the
    // shipped one.
    erzeugen("/k/c.key", -1);
    QCOMPARE(aufrufe().last(), QStringLiteral("DLL_HashPfad(\"/k/b.key\")"));
    // A running job reads the keys: the engine refuses with -3.
    erzeugen("/k/d.key", -3);
    QCOMPARE(aufrufe().last(), QStringLiteral("DLL_HashPfad(\"/k/b.key\")"));
    QCOMPARE(ui.boxen.last().text, Sprache::MsgJobLaeuft);
    QCOMPARE(ui.boxen.last().stil, MsgStil::Exclamation);
    // A path the engine refuses as too long to keep: no keys are made, the
    // old path is set again and the refused one named.
    test::Standin_Zuruecksetzen();
    ui.boxAntworten << MsgAntwort::Yes;
    ui.dialogAntworten << QStringLiteral("/k/e.key");
    // When the path itself is refused, no keys are generated, and b.key is set again.
    test::Standin_Antwort("DLL_HashPfad", -1);
    d->ButtonHashKeyGen_Click();
    QCOMPARE(aufrufe(), (QStringList{"DLL_HashPfad(\"/k/e.key\")", "DLL_HashPfad(\"/k/b.key\")"}));
    QCOMPARE(ui.boxen.last().text, Sprache::MsgPfadZuLang.arg("/k/e.key"));
    // Cancel at the question does nothing further.
    test::Standin_Zuruecksetzen();
    // Cancel at the question opens no dialog and calls nothing.
    ui.boxAntworten << MsgAntwort::Cancel;
    d->ButtonHashKeyGen_Click();
    QVERIFY(aufrufe().isEmpty());
  }

  // -------------------------------------------------------- captions

  void beschriftung_data() {
    QTest::addColumn<QString>("sprache");
    QTest::addColumn<QString>("titel");
    QTest::addColumn<QStringList>("tabs");
    QTest::addColumn<QString>("pfad1");
    QTest::newRow("Dt") << "Dt"
                        << "Galdrik - Einstellungen"
                        << QStringList{"Allgemein",         "Spielstufe",
                                       "Engine-Details",    "Gegenfeld-Algorithmus",
                                       "Endspieldatenbank", "Endspiel-Analyse"}
                        << "EGTB-Pfad 1:";
    QTest::newRow("En") << "En"
                        << "Galdrik - Options"
                        << QStringList{"General",          "Play level",
                                       "Engine details",   "Co-ordinate squares algo",
                                       "Endgame database", "Endgame analysis"}
                        << "EGTB path 1:";
  }
  void beschriftung() {
    QFETCH(QString, sprache);
    QFETCH(QString, titel);
    QFETCH(QStringList, tabs);
    QFETCH(QString, pfad1);
    test::RecordingUi ui;
    Oberflaeche* o = test::starten({{"Sprache/OptLanguage", sprache}});
    QVERIFY(o);
    Optionen* d = oeffnen(o);
    // The caption table has 69 rows. Applying it to the dialog is expected to return 0.
    QCOMPARE(Sprache::TabelleOptionen().size(), size_t(69));
    QCOMPARE(Beschriften(*d, Sprache::TabelleOptionen(), sprache), 0);
    const bool deutsch = sprache == "Dt";
    // Every row's text is on its control.
    for (const Beschriftung& b : Sprache::TabelleOptionen()) {
      const QString text = QString::fromUtf8(deutsch ? b.deutsch : b.englisch);
      QVERIFY2(!text.isEmpty(), b.steuerelement);
    }
    QCOMPARE(d->windowTitle(), titel);
    auto* tab = teil<QTabWidget>(d, "SSTab1");
    QStringList gezeigt;
    for (int i = 0; i < tab->count(); ++i) gezeigt << tab->tabText(i);
    QCOMPARE(gezeigt, tabs);
    // All six tabs fit on the bar without scroll buttons.
    QVERIFY(!tab->tabBar()->usesScrollButtons());
    auto* metriken = teil<QTabWidget>(d, "Metrikwahl");
    // The seven metric tabs follow the metric numbers used above: DTC is 1, DTZ is 3, DTZR is 5,
    // DTR is 6.
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(metriken->tabText(i),
               QString::fromLatin1(
                   std::array{"DTM", "DTC", "DTC50", "DTZ", "DTZ50", "DTZR", "DTR"}[size_t(i)]));
      QCOMPARE(box(d, QStringLiteral("OptCheckEGTBPfad1(%1)").arg(i))->text(), pfad1);
      // Every second-path field shares the first DTM path field's tool tip.
      QCOMPARE(feld(d, qPrintable(QStringLiteral("OptTextEGTBPfad2(%1)").arg(i)))->toolTip(),
               feld(d, "OptTextEGTBPfad1(0)")->toolTip());
    }
    QCOMPARE(teil<QPushButton>(d, "ButtonBookGen")->text(),
             deutsch ? QStringLiteral("Buch kompilieren...") : QStringLiteral("Compile Book..."));
    // This label carries the same text in both languages.
    QCOMPARE(teil<QLabel>(d, "OptLabelEGTBVarMin")->text(), QStringLiteral("min = "));
    QCOMPARE(feld(d, "OptTextEGTBCache1")->toolTip(),
             deutsch ? QStringLiteral("Cache-Größe unter Angabe der Maßeinheit (KB, MB, GB)")
                     : QStringLiteral("Cache size with indication of measurement (KB, MB, GB)"));
    // Another code changes nothing; a second application gives the same.
    QCOMPARE(Beschriften(*d, Sprache::TabelleOptionen(), "Fr"), 0);
    QCOMPARE(d->windowTitle(), titel);

    // One picture per tab for review; every label, box and button keeps
    // its whole text.
    d->show();
    for (int i = 0; i < tab->count(); ++i) {
      tab->setCurrentIndex(i);
      // Lays out the current tab and handles the pending events, so the widths measured below are
      // final.
      d->adjustSize();
      QCoreApplication::processEvents();
      for (QWidget* w : tab->widget(i)->findChildren<QWidget*>()) {
        // Skips controls hidden on this tab, whose widths are not meaningful.
        if (!w->isVisibleTo(tab->widget(i))) continue;
        // A label that does not wrap must be at least as wide as its size hint, so no text is cut.
        // The same holds for buttons and boxes; tool buttons are excluded.
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->wordWrap())
          QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
        if (auto* k = qobject_cast<QAbstractButton*>(w); k && !qobject_cast<QToolButton*>(w))
          QVERIFY2(k->width() >= k->sizeHint().width(), qPrintable(k->objectName()));
      }
      // One picture file per language and tab index.
      const QString datei =
          QStringLiteral(GALDRIK_TEST_OUTPUT "/optionen-%1-%2.png").arg(sprache).arg(i);
      QVERIFY(d->grab().save(datei));
    }
  }

  // ------------------------------------------------- real library

  // A DTM folder ticked in the dialog is registered at OK: a position of
  // its tables then has a value. A hash size beyond the machine is refused
  // and the search goes on with the old table.
  void echteBibliothek() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral(GALDRIK_LIBRARY_PATH));
    // Skips the test unless the real library can register tables and this build names a DTM folder
    // that exists.
    if (!EngineComm::vorhanden("DLL_TBInit") || QString(GALDRIK_TB_DTM_DIR).isEmpty() ||
        !QDir(GALDRIK_TB_DTM_DIR).exists())
      QSKIP("no tablebase access or no DTM tables in this build");
    Oberflaeche* o =
        test::starten({{"EGTB/OptEGTBPfad1(0)", "/nirgends"}, {"EGTB/OptEGTBPfadUse1(0)", "0"}});
    QVERIFY(o);
    QVERIFY2(ui.boxen.isEmpty(), qPrintable(texte(ui.boxen).join('\n')));
    EngineComm::Export<int32_t(int32_t*, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                               int64_t*)>
        probe{"DLL_TBProbeReport", 32767};
    auto wert = [&probe] {
      int32_t a, b, c, d, e, f;
      int64_t index;
      return probe(&a, &b, &c, &d, &e, &f, &index);
    };
    // White king e1, queen d1, black king e8: a win in DTM.
    QVERIFY(EngineComm::DLL_FENInput("4k3/8/8/8/8/8/8/3QK3 w - - 0 1") > 0);
    // Before registration the position has no value.
    QCOMPARE(wert(), 32767);

    test::menue(o, "MenüExtrasEinstellungen");
    Optionen* d = Optionen::instanz();
    feld(d, "OptTextEGTBPfad1(0)")->setText(GALDRIK_TB_DTM_DIR);
    box(d, "OptCheckEGTBPfad1(0)")->setChecked(true);
    // Index 31 with 255 entries is the size refused in hashGroesseUnmoeglich. The same OK must
    // still register the folder.
    feld(d, "OptTextHashIndex")->setText("31");
    feld(d, "OptTextHashEntrys")->setText("255");
    okDruecken(d);
    QCOMPARE(texte(ui.boxen), QStringList{Sprache::MsgHashGroesseUngueltig});
    QVERIFY(zu(d));
    const int32_t w = wert();
    // Neither 32767 nor 0: the registered tables now give the position a value.
    QVERIFY2(w != 32767 && w != 0, qPrintable(QString::number(w)));
    QCOMPARE(test::gespeichert("EGTB/OptEGTBPfad1(0)"), QString(GALDRIK_TB_DTM_DIR));
    QCOMPARE(test::gespeichert("Optionen/OptHashIndex"), QStringLiteral("17"));
    // The table is still there: a search runs and ends with a move.
    EngineComm::DLL_SuchParam(2, 100000, 100000);
    QCOMPARE(EngineComm::DLL_SuchStart(), 0);
    // Polls for up to 20 seconds until the search reports that it has ended.
    QTRY_COMPARE_WITH_TIMEOUT(EngineComm::DLL_SuchFertig(), 1, 20000);
    // The old hash table survived the refused size, so the flag for a missing table is not set.
    QCOMPARE(o->bHashtabelleFehlt, Falsch);
  }
};

GALDRIK_GUI_TEST_MAIN(OptionenTest)
#include "optionen_test.moc"
