// The message tables: every variable in both languages against a transcript
// of the texts kept beside this test, the labels the engine receives, and
// filling the tables without an engine.
#include "shell/sprache.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>

#include "fakeui.h"
#include "guitest.h"
#include "standin.h"

using namespace galdrik;

namespace {

// Returns an empty object when the file cannot be opened or does not parse, so every lookup below
// yields an empty array; the data function then fails its size check instead of quietly running
// zero rows.
QJsonObject transkript() {
  QFile datei(QStringLiteral(GALDRIK_GUI_TEST_DATA "/sprachtexte.json"));
  if (!datei.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(datei.readAll()).object();
}

// Searches the table linearly and returns a pointer to the live variable, not its text. A caller
// can keep the pointer and read it again after each language switch to see what the switch wrote.
// Returns nullptr for a name the table lacks, which the test reports by name.
const QString* variable(const QString& name) {
  for (const Sprache::Meldungstext& t : Sprache::Meldungstexte()) {
    if (name == QLatin1String(t.name)) return t.variable;
  }
  return nullptr;
}

// The engine call with every label of the language, as the stand-in
// records it.
QString bezeichnungsAufruf(const char* export_, const QJsonArray& zeilen, int sprache) {
  // Each row of a label array holds one text per language: column 0 German, column 1 English,
  // unlike the Texte rows, where column 0 is the name. For example, export "DLL_TBBezSet" with
  // rows [["a","b"],["c","d"]] and sprache 1 gives DLL_TBBezSet("b","d"): each text is quoted and
  // the texts are joined by commas with no spaces.
  QStringList texte;
  for (const QJsonValue& z : zeilen) texte << '"' + z.toArray()[sprache].toString() + '"';
  return QStringLiteral("%1(%2)").arg(QLatin1String(export_), texte.join(','));
}

}  // namespace

class SpracheTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs before every test. It undoes ohneEngine and ohneTablebaseBezeichnungen, which set another
  // library inside the test, so the next test does not inherit it.
  void init() { test::standinLaden(GALDRIK_STANDIN_PATH); }
  // Runs once after the last test and replaces whatever library is still set with a
  // default-constructed path.
  void cleanupTestCase() { EngineComm::setBibliothek({}); }

  // One row per transcript entry, laid out as [name, German, English].
  void jederTextInBeidenSprachen_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("deutsch");
    QTest::addColumn<QString>("englisch");
    const QJsonArray zeilen = transkript()[QLatin1String("Texte")].toArray();
    // Guards against a missing or truncated transcript, which would otherwise leave few or no rows
    // and pass.
    QVERIFY(zeilen.size() > 170);
    for (const QJsonValue& z : zeilen) {
      const QJsonArray t = z.toArray();
      // The row tag must be a char pointer, so the name is held as UTF-8 bytes for the duration of
      // the newRow call.
      const QByteArray name = t[0].toString().toUtf8();
      QTest::newRow(name.constData()) << t[0].toString() << t[1].toString() << t[2].toString();
    }
  }
  // Reads the same pointer after each switch, which shows that the switch rewrites the variable in
  // place. Ending on German leaves the tables German for the next row.
  void jederTextInBeidenSprachen() {
    QFETCH(QString, name);
    QFETCH(QString, deutsch);
    QFETCH(QString, englisch);
    const QString* v = variable(name);
    QVERIFY2(v, qPrintable(name + " fehlt in der Tabelle"));
    Sprache::SpracheEnglisch();
    QCOMPARE(*v, englisch);
    Sprache::SpracheDeutsch();
    QCOMPARE(*v, deutsch);
  }

  // Every row of the tables is in the transcript, but for the texts whose
  // wording is the program's own.
  void keinTextUeberzaehlig() {
    // Names that have a transcript row; the two sets below hold the table names that deliberately
    // have none.
    QSet<QString> bekannt;
    for (const QJsonValue& z : transkript()[QLatin1String("Texte")].toArray())
      bekannt << z.toArray()[0].toString();
    // Texts whose wording comes from the program itself rather than the transcript.
    const QSet<QString> eigene = {"TxtInfo",
                                  "MsgFehlerBibliothek",
                                  "MsgFehlerExport",
                                  "MsgHashStandard",
                                  "MsgDateiFehlt",
                                  "MsgKeineHashtabelle",
                                  "MsgPartieTeilweiseGelesen",
                                  "MsgDateiErstellen",
                                  "MsgEinstellungenNichtGespeichert",
                                  "MsgSpeedZeitZuKurz",
                                  "MsgOptionenJobLaeuft",
                                  "MsgHashGroesseUngueltig",
                                  "MsgFehlerHashAllocAlt",
                                  "MsgEGTBCacheUngueltig",
                                  "MsgRFEPParameterBereich",
                                  "MsgRFEPParameterPositiv",
                                  "MsgFehlerRFEPModell",
                                  "MsgFehlerRFEPDaten",
                                  "MsgFehlerRFEPPartien",
                                  "MsgMatrixGroesseUngueltig",
                                  "MsgTBSKlasseUnbekannt",
                                  "MsgKeinFeld",
                                  "MsgBildEndung",
                                  "MsgBildErsetzen",
                                  "TxtGespeichertVon",
                                  "TxtUntersucht",
                                  "TxtEinheit(0)",
                                  "TxtEinheit(1)",
                                  "TxtEinheit(2)",
                                  "TxtEinheit(3)",
                                  "MsgFehlerTBAnaZugriffe",
                                  "MsgFehlerTBAnaTabelle",
                                  "TxtTBUnbekanntGrund",
                                  "TxtTBGrundKeineTabelle",
                                  "TxtTBGrundFehlerhaft",
                                  "TxtTBGrundMetrik",
                                  "MsgJobLaeuft",
                                  "TxtEPDVervollstaendigen",
                                  "TxtTBAnaGestoppt",
                                  "TxtTBAnaUnvollstaendig",
                                  "MsgTBAnaSpeichernLaeuft",
                                  "MsgTBAnaKlasseAnders",
                                  "MsgMD5EigeneListe",
                                  "TxtEGTBDateienGenannt",
                                  "TxtUndWeitere",
                                  "TxtFehlzugriffeBisher",
                                  "TxtTBWiderspruch",
                                  "TxtTBWiderspruchOhneTabelle",
                                  "TxtTBGrundKeineSeite",
                                  "TxtTBGrundAbgelaufen",
                                  "TxtTBGrundGestoppt",
                                  "TxtDTXWiderspruch",
                                  "TxtDTXFehlzugriff",
                                  "MsgFehlerTBAnaZugriff",
                                  "TxtTBUnbekanntGrundEins",
                                  "TxtTBAnaGestopptEins",
                                  "TxtTBAnaUnvollstaendigEins",
                                  "MsgPfadZuLang"};
    // Why an input was refused, in the program's own words.
    const QSet<QString> befunde = {"MsgFENUngueltig",
                                   "TxtFENZuLang",
                                   "TxtFENAllgemein",
                                   "TxtFENKeinText",
                                   "TxtFENZuKurz",
                                   "TxtFENZeichen",
                                   "TxtFENReihenlaenge",
                                   "TxtFENReihenzahl",
                                   "TxtFENSeiteFehlt",
                                   "TxtFENRochadeFehlt",
                                   "TxtFENEnPassantFehlt",
                                   "TxtFENSeite",
                                   "TxtFENRochade",
                                   "TxtFENEnPassant",
                                   "TxtFENHalbzuege",
                                   "TxtFENZugnummer",
                                   "TxtFENUeberzaehlig",
                                   "TxtFENBauer",
                                   "TxtFENMaterialWeiss",
                                   "TxtFENMaterialSchwarz",
                                   "TxtFENKeinKoenigWeiss",
                                   "TxtFENKeinKoenigSchwarz",
                                   "TxtFENZweiKoenigeWeiss",
                                   "TxtFENZweiKoenigeSchwarz",
                                   "TxtFENKoenigeNah",
                                   "TxtFENSchachWeiss",
                                   "TxtFENSchachSchwarz",
                                   "TxtEPDNichtsDanach",
                                   "TxtEPDZug",
                                   "TxtEPDMattTiefe",
                                   "TxtEPDUnlesbar",
                                   "TxtEPDStellung",
                                   "MsgPGNDateiVeraendert",
                                   "MsgSTTUngueltig",
                                   "MsgSTTLimitUngueltig",
                                   "MsgSTTOrdnerFehlt",
                                   "MsgSTTNameLeer",
                                   "MsgSTTIstOrdner",
                                   "TxtSTTZuKurz",
                                   "TxtSTTLaenge",
                                   "TxtSTTStellung",
                                   "TxtSTTMaske",
                                   "TxtSTTKlasse",
                                   "TxtSTTEintrag",
                                   "TxtSTTExtrem",
                                   "TxtSTTZaehler",
                                   "MsgPGNNichtGeoeffnet",
                                   "TxtPGNKeinePartie",
                                   "TxtPGNTagZeile",
                                   "TxtPGNUnlesbar",
                                   "TxtPartieNummer",
                                   "TxtZugNichtGespielt",
                                   "TxtZugUnlesbar",
                                   "TxtZugAndereSprache",
                                   "TxtZugMehrdeutig",
                                   "TxtZugKeinZug",
                                   "TxtZugImSchach",
                                   "MsgSuchZeitNegativ",
                                   "MsgSuchZeitBereich",
                                   "MsgZugnummerUngueltig",
                                   "MsgStellungIllegalGrund"};
    // Each table name must be unique and must appear in at least one of the three sets.
    QSet<QString> namen;
    for (const Sprache::Meldungstext& t : Sprache::Meldungstexte()) {
      const QString name = QString::fromLatin1(t.name);
      QVERIFY2(!namen.contains(name), qPrintable(name + " doppelt"));
      namen << name;
      QVERIFY2(bekannt.contains(name) || eigene.contains(name) || befunde.contains(name),
               qPrintable(name));
    }
    // namen lies inside the union of the sets, so equality with the summed sizes holds only if the
    // sets do not overlap and every transcript name is also in the table. If TxtInfo were added to
    // the transcript while still listed in eigene, the sum would be one too large and this
    // comparison would fail.
    QCOMPARE(namen.size(), bekannt.size() + eigene.size() + befunde.size());
  }

  // The variables the rest of the program names directly, by their symbols.
  void benannteVariablen() {
    // Checks the symbols other code uses by name. Only the ending of TxtInfo is compared, so the
    // rest of that text is left open.
    Sprache::SpracheEnglisch();
    QCOMPARE(Sprache::SprachCode, QStringLiteral("En"));
    QCOMPARE(Sprache::FigurBuchstaben, QStringLiteral("PNBRQK"));
    QCOMPARE(Sprache::FarbBuchstaben, QStringLiteral("wb"));
    // Index 0 and index 12 of FigurName hold pieces of opposite colours; English and German are
    // each checked at one end.
    QCOMPARE(Sprache::FigurName[0], QStringLiteral("black king"));
    QCOMPARE(Sprache::TxtTBInstalliert, QStringLiteral("\tinstalled"));
    QVERIFY(Sprache::TxtInfo.endsWith(QStringLiteral("\r\n\r\nversion number: ")));
    Sprache::SpracheDeutsch();
    QCOMPARE(Sprache::SprachCode, QStringLiteral("Dt"));
    QCOMPARE(Sprache::FigurBuchstaben, QStringLiteral("BSLTDK"));
    QCOMPARE(Sprache::FarbBuchstaben, QStringLiteral("ws"));
    QCOMPARE(Sprache::FigurName[12], QString::fromUtf8("weißer König"));
    QCOMPARE(Sprache::TxtSchwarzKlammer, QStringLiteral(" (S)"));
    QVERIFY(Sprache::TxtInfo.endsWith(QStringLiteral("\r\n\r\nVersionsnummer: ")));
  }

  // One row per language; the body maps false to label column 0 and true to column 1.
  void engineBezeichnungen_data() {
    QTest::addColumn<bool>("englisch");
    QTest::newRow("Deutsch") << false;
    QTest::newRow("Englisch") << true;
  }
  void engineBezeichnungen() {
    QFETCH(bool, englisch);
    // Created before the switch so that any message box the switch raises is captured.
    test::RecordingUi ui;
    englisch ? Sprache::SpracheEnglisch() : Sprache::SpracheDeutsch();
    const QJsonObject t = transkript();
    const int spalte = englisch ? 1 : 0;
    const QStringList erwartet = {
        QStringLiteral("DLL_SetFigurName(\"%1\")").arg(englisch ? "PNBRQK" : "BSLTDK"),
        bezeichnungsAufruf("DLL_SetStatBez", t[QLatin1String("SetStatBez")].toArray(), spalte),
        bezeichnungsAufruf("DLL_TBBezSet", t[QLatin1String("TBBezSet")].toArray(), spalte),
        bezeichnungsAufruf("DLL_TBBezSetZusatz", t[QLatin1String("TBBezSetZusatz")].toArray(),
                           spalte),
    };
    // Compares the whole recorded list, so the switch must send exactly these four calls in this
    // order (piece letters first, then the three label sets); any extra call fails the test.
    QCOMPARE(test::standinProtokoll(), erwartet);
    QVERIFY(ui.boxen.isEmpty());
  }

  // Without an engine, or without one of the label exports, the tables are
  // filled all the same and nobody is bothered with a box.
  // Qt's own texts follow the language chosen, also when it changes at run
  // time: the standard buttons of a real message box and those of the file
  // dialog, rendered offscreen (the German box is kept for review).
  void qtTexte_data() {
    // Languages are applied in the listed order, and the expected button texts follow the last
    // one. "Deutsch, Englisch" picks German twice and then English, so repeating a language must
    // not pin Qt's texts to it.
    QTest::addColumn<QStringList>("folge");    // languages in the order chosen
    QTest::addColumn<QStringList>("knoepfe");  // Yes, No, OK, Cancel; file dialog's Cancel
    const QStringList deutsch{"&Ja", "&Nein", "OK", "Abbrechen", "Abbrechen"};
    const QStringList englisch{"&Yes", "&No", "OK", "Cancel", "Cancel"};
    QTest::newRow("Deutsch") << QStringList{"Dt"} << deutsch;
    QTest::newRow("Englisch") << QStringList{"En"} << englisch;
    QTest::newRow("Deutsch, Englisch") << QStringList{"Dt", "Dt", "En"} << englisch;
    QTest::newRow("Englisch, Deutsch") << QStringList{"En", "Dt", "Dt"} << deutsch;
  }
  void qtTexte() {
    QFETCH(QStringList, folge);
    QFETCH(QStringList, knoepfe);
    // The German rows need Qt's German catalogue; the test fails here with a hint rather than
    // comparing English labels against German expectations.
    QVERIFY2(QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm"),
             "Qt's German translations are missing (scripts/setup.sh installs them)");
    for (const QString& s : folge)
      s == "Dt" ? Sprache::SpracheDeutsch() : Sprache::SpracheEnglisch();
    // A real box with all four standard buttons, so each button label comes from Qt's own
    // translation.
    QMessageBox box(QMessageBox::Question, Sprache::ProgTitel, Sprache::MsgZugLoeschen,
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel);
    QStringList ist;
    for (auto knopf : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Ok, QMessageBox::Cancel})
      ist << box.button(knopf)->text();
    QFileDialog dateien;
    // A native dialog has no Qt button box among its children; this option makes findChild below
    // able to reach the Cancel button.
    dateien.setOption(QFileDialog::DontUseNativeDialog);
    ist << dateien.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
    QCOMPARE(ist, knoepfe);
    // Only the plain "Deutsch" row saves the picture, so the file is written once per run.
    if (QByteArray(QTest::currentDataTag()) == "Deutsch") {
      QMessageBox frage(QMessageBox::Question, Sprache::ProgTitel, Sprache::MsgZugLoeschen,
                        QMessageBox::Yes | QMessageBox::No);
      frage.show();
      // Waits until the box is shown on screen so that grab captures it laid out and painted.
      QVERIFY(QTest::qWaitForWindowExposed(&frage));
      QVERIFY(frage.grab().save(QStringLiteral(GALDRIK_TEST_OUTPUT "/messagebox-deutsch.png")));
    }
    // Whatever the row chose, later tests and rows start from the German tables.
    Sprache::SpracheDeutsch();
  }

  void ohneEngine() {
    test::RecordingUi ui;
    EngineComm::setBibliothek(QStringLiteral("/gibt/es/nicht/libGaldrik.so"));
    Sprache::SpracheEnglisch();
    // The text is still filled in English with no engine present, and no box reports the missing
    // library.
    QCOMPARE(Sprache::MsgKeineEGTB,
             QStringLiteral("No EGTBs were found in the given directories."));
    QVERIFY(ui.boxen.isEmpty());
  }

  void ohneTablebaseBezeichnungen() {
    test::RecordingUi ui;
    test::standinLaden(GALDRIK_STANDIN_OHNE_TB_PATH);
    Sprache::SpracheEnglisch();
    const QStringList aufrufe = test::standinProtokoll();
    QCOMPARE(aufrufe.size(), 2);
    QCOMPARE(aufrufe[0], QStringLiteral("DLL_SetFigurName(\"PNBRQK\")"));
    QVERIFY(aufrufe[1].startsWith(QStringLiteral("DLL_SetStatBez(")));
    QVERIFY(ui.boxen.isEmpty());
  }
};

// The moc output included after it is what lets QTest find the private slots as test functions.
GALDRIK_GUI_TEST_MAIN(SpracheTest)
#include "sprache_test.moc"
