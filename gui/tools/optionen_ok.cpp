// What the settings dialog does with the engine: OK saves every setting and
// rebuilds the engine structures whose sizes or directories the user
// changed, never under a running job; and the three buttons of the book
// and key files.
#include <QDir>
#include <QLabel>
#include <cmath>
#include <QLineEdit>
#include <unistd.h>

#include "shell/befund.h"
#include "shell/enginecomm.h"
#include "tools/groessen.h"
#include "shell/engineglobal.h"
#include "shell/oberflaeche.h"
#include "shell/sprache.h"
#include "shell/uiservice.h"
#include "tools/optionen.h"

namespace galdrik {

namespace {

using namespace EngineComm;

void fehler(const QString& text, int symbol) {
  ui().messageBox(text, symbol, Sprache::FehlerTitel);
}

void hinweis(const QString& text) {
  ui().messageBox(text, MsgStil::Information, Sprache::ProgTitel);
}

bool frage(const QString& text) {
  return ui().messageBox(text, MsgStil::YesNoCancel | MsgStil::Exclamation, Sprache::ProgTitel) ==
         MsgAntwort::Yes;
}

// The key file the engine reads and writes: the shipped one until new keys
// have been written elsewhere.
QString& schluesselDatei() {
  static QString pfad = QDir(EngineGlobal::Datenordner()).filePath(QStringLiteral("HashCode.key"));
  return pfad;
}

QString datendatei(const char* name) {
  return QDir(EngineGlobal::Datenordner()).filePath(QString::fromLatin1(name));
}

// The answer of the key generator and the book compiler while a job reads
// the keys or the book.
constexpr int32_t kSucheLaeuft = -3;

constexpr int16_t kOeffnen = DateiFlags::FileMustExist;
constexpr int16_t kSpeichern =
    DateiFlags::CreatePrompt | DateiFlags::HideReadOnly | DateiFlags::OverwritePrompt;

// First directory, separator, second; a switched-off one is left out, and
// the separator alone means none.
QString verzeichnisliste(const Einstellungen& e, size_t i) {
  const QString a = e.OptEGTBPfadUse1[i] != Falsch ? e.OptEGTBPfad1[i] : QString();
  const QString b = e.OptEGTBPfadUse2[i] != Falsch ? e.OptEGTBPfad2[i] : QString();
  const QString liste = a + QLatin1Char(';') + b;
  return liste == QLatin1String(";") ? QString() : liste;
}

}  // namespace

bool Optionen::EngineJobLaeuft() {
  if (DLL_SuchFertig.vorhanden() && DLL_SuchFertig() == 0) return true;
  if (DLL_EPDTestFertig.vorhanden() && DLL_EPDTestFertig() == 0) return true;
  if (DLL_TBAnaStatus.vorhanden() && DLL_TBAnaStatus() != 0) return true;
  // Before its first job the move sequence reports a depth as well, so the
  // main window, which starts it, says whether one was started.
  const Oberflaeche* o = Oberflaeche::instanz();
  if (DLL_TBZugfolgeStatus.vorhanden() && (!o || o->bTBZugfolgeLaeuft != Falsch)) {
    int32_t tiefe = -1;
    DLL_TBZugfolgeStatus(&tiefe);
    if (tiefe != -1) return true;
  }
  if (DLL_TBAnaSpezDB_VernetzungStatus.vorhanden() && DLL_TBAnaSpezDB_VernetzungStatus() >= 0)
    return true;
  if (DLL_TBManagIntegerStatus.vorhanden() && DLL_TBManagIntegerStatus() != -1) return true;
  return false;
}

bool Optionen::HashGroesseMoeglich(int32_t indexBits, int32_t eintraege) {
  // The engine keeps the entries per bucket in a byte and takes up to 31
  // index bits.
  if (indexBits < 1 || indexBits > 31 || eintraege < 1 || eintraege > 255) return false;
  const double bytes = std::ldexp(static_cast<double>(eintraege) * 16, indexBits);
  const long seiten = sysconf(_SC_PHYS_PAGES);
  const long seite = sysconf(_SC_PAGE_SIZE);
  if (seiten <= 0 || seite <= 0) return true;
  return bytes <= static_cast<double>(seiten) * static_cast<double>(seite);
}

// A negative time, or a minimum above the maximum, is no slip to be bent
// into range: the dialog stays open with nothing taken, and the message
// names the field by its label.
bool Optionen::SuchzeitenGueltig() {
  const auto label = [this](const char* name) {
    const auto* l = findChild<QLabel*>(QString::fromUtf8(name));
    QString text = l ? l->text().trimmed() : QString::fromUtf8(name);
    if (text.endsWith(QLatin1Char(':'))) text.chop(1);
    return text;
  };
  const QString min = label("OptLabelSpielstufeZeit1");
  const QString max = label("OptLabelSpielstufeZeit3");
  const double zeit1 = Groessen::Anfangszahl(textSuchZeit1_->text()).value_or(0);
  const double zeit2 = Groessen::Anfangszahl(textSuchZeit2_->text()).value_or(0);
  if (zeit1 < 0 || zeit2 < 0) {
    fehler(Sprache::MsgSuchZeitNegativ.arg(zeit1 < 0 ? min : max), MsgStil::Exclamation);
    return false;
  }
  const auto gerundet1 = Groessen::Gerundet32(zeit1), gerundet2 = Groessen::Gerundet32(zeit2);
  if (gerundet1 && gerundet2 && *gerundet1 > *gerundet2) {
    fehler(Sprache::MsgSuchZeitBereich.arg(min).arg(*gerundet1).arg(max).arg(*gerundet2),
           MsgStil::Exclamation);
    return false;
  }
  return true;
}

// The engine's structures belong to a running job, so OK waits for the
// user to end it; sizes that cannot work are refused before they are
// stored, and a table the engine could not make gives way to the old one.
void Optionen::ButtonOk_Click() {
  if (EngineJobLaeuft()) {
    fehler(Sprache::MsgOptionenJobLaeuft, MsgStil::Exclamation);
    return;
  }
  if (!SuchzeitenGueltig()) return;
  EinstellungenUebernehmen();

  Einstellungen& e = EngineGlobal::einstellungen;
  Oberflaeche* o = Oberflaeche::instanz();
  bool hashNeu = e.OptHashIndex != AltHashIndex || e.OptHashEntry != AltHashEntry;
  if (hashNeu && !HashGroesseMoeglich(e.OptHashIndex, e.OptHashEntry)) {
    fehler(Sprache::MsgHashGroesseUngueltig, MsgStil::Critical);
    e.OptHashIndex = AltHashIndex;
    e.OptHashEntry = AltHashEntry;
    hashNeu = false;
  }

  EngineGlobal::EinstellungenSpeichern();
  DLL_Einstellen(e.OptSuchErwNullmove, e.OptSuchErwFutility, e.OptSuchErwExtension,
                 e.OptSuchErwHashtable, e.OptSuchErwBuch + 4 * e.OptBuchZufall,
                 e.OptSuchErwGegenfeld, e.OptSuchErwPondern, e.OptSuchErwSilent, e.OptEGTBSuche);
  DLL_HashParam(e.OptHashIndex, e.OptHashEntry, e.OptHashGegenfeld);

  const bool tbModus = o && o->bTBModus != Falsch;
  if (!tbModus && hashNeu) {
    bool tabelle = DLL_HashReAllok() == 0;
    if (!tabelle) {
      e.OptHashIndex = AltHashIndex;
      e.OptHashEntry = AltHashEntry;
      DLL_HashParam(e.OptHashIndex, e.OptHashEntry, e.OptHashGegenfeld);
      tabelle = DLL_HashReAllok() == 0;
      EngineGlobal::EinstellungSpeichern(QStringLiteral("OptHashIndex"));
      EngineGlobal::EinstellungSpeichern(QStringLiteral("OptHashEntry"));
      fehler(Sprache::MsgFehlerHashAllocAlt, MsgStil::Critical);
    }
    // Without a table the main window makes one before its next search.
    if (o) o->bHashtabelleFehlt = AlsBoolean(!tabelle);
  }

  if (e.OptHashGegenfeld != AltHashGegenfeld) DLL_GegenfeldReAllok();

  // A library without tablebase access started as with "-noegtb"; its
  // directories wait for one that has it.
  const bool tablebases = DLL_TBInit.vorhanden() && DLL_TBError.vorhanden() &&
                          DLL_TBCache.vorhanden() && DLL_TBMetrik.vorhanden();
  // A job started since the check above keeps the tables, cache and metric
  // it reads; the engine then changes none of them.
  // What the engine refused is stored as it was, so the next OK, once the
  // job has ended, finds the change again and makes it.
  bool belegt = false;
  bool angemeldet = false;
  for (size_t i = 0; i < kEgtbMetriken && tablebases; ++i) {
    // Unchanged folders are registered again while the engine holds refused
    // files of them: the user may have put sound ones in their place.
    if (e.OptEGTBPfad1[i] == AltEGTBPfad1[i] && e.OptEGTBPfad2[i] == AltEGTBPfad2[i] &&
        e.OptEGTBPfadUse1[i] == AltEGTBPfadUse1[i] && e.OptEGTBPfadUse2[i] == AltEGTBPfadUse2[i] &&
        !(DLL_TBAbgewiesen.vorhanden() && DLL_TBAbgewiesen(static_cast<int32_t>(i)) > 0))
      continue;
    const QString liste = verzeichnisliste(e, i);
    const int32_t maenner =
        belegt ? EngineGlobal::kJobLaeuft : DLL_TBInit(liste, static_cast<int32_t>(i));
    if (maenner == EngineGlobal::kJobLaeuft) {
      belegt = true;
      e.OptEGTBPfad1[i] = AltEGTBPfad1[i];
      e.OptEGTBPfad2[i] = AltEGTBPfad2[i];
      e.OptEGTBPfadUse1[i] = AltEGTBPfadUse1[i];
      e.OptEGTBPfadUse2[i] = AltEGTBPfadUse2[i];
      continue;
    }
    if (maenner == 0 && !liste.isEmpty()) fehler(Sprache::MsgKeineEGTB, MsgStil::Exclamation);
    const int32_t fehlerhaft = DLL_TBError();
    if (fehlerhaft >= 1) {
      fehler(Befund::EGTBDateienMeldung(fehlerhaft), MsgStil::Exclamation);
    }
    angemeldet = true;
  }
  // Registering a metric's tables sets the engine back to DTM.
  if (angemeldet && DLL_TBMetrik(e.OptEGTBMetrikStd) == EngineGlobal::kJobLaeuft) belegt = true;

  int32_t cache = 0;
  int32_t& cacheWert = tbModus ? e.OptEGTBCache2 : e.OptEGTBCache1;
  const int32_t cacheAlt = tbModus ? AltEGTBCache2 : AltEGTBCache1;
  if (tablebases && cacheWert != cacheAlt) cache = DLL_TBCache(cacheWert);
  if (cache == -1) fehler(Sprache::MsgEGTBCacheMinimal, MsgStil::Critical);
  if (cache == -2) fehler(Sprache::MsgEGTBCacheFehler, MsgStil::Critical);
  if (cache == EngineGlobal::kJobLaeuft) {
    belegt = true;
    cacheWert = cacheAlt;
  }
  if (belegt) {
    EngineGlobal::EinstellungenSpeichern();
    fehler(Sprache::MsgOptionenJobLaeuft, MsgStil::Exclamation);
  }

  hide();
  if (o) o->ResizeExtern();
  close();
}

void Optionen::ButtonBookChange_Click() {
  Einstellungen& e = EngineGlobal::einstellungen;
  int16_t fehlercode = 0;
  const QString pfad =
      EngineGlobal::DateiOeffnenDialog(QString(), e.OptBuchPfad, Sprache::FilterBuchBk2,
                                       Sprache::TitelBuchWahl, kOeffnen, fehlercode);
  if (pfad.isEmpty()) {
    fehler(Sprache::MsgFehlerBuchWahl, MsgStil::Critical);
    return;
  }
  e.OptBuchPfad = pfad;
  textBuchPfad_->setText(pfad);
  hinweis(Sprache::MsgBuchNeustart);
}

// The book path changes only with a book that was compiled, and then in
// the field too, so the next OK keeps it.
void Optionen::ButtonBookGen_Click() {
  if (!frage(Sprache::MsgBuchKompilieren)) return;
  int16_t fehlercode = 0;
  const QString quelle = EngineGlobal::DateiOeffnenDialog(
      QString(), datendatei("Standard.bk1"), Sprache::FilterBuchBk1, Sprache::TitelBuchKompilieren,
      kOeffnen, fehlercode);
  const QString ziel = quelle.isEmpty()
                           ? QString()
                           : EngineGlobal::DateiSpeichernDialog(
                                 QString(), datendatei("Standard.bk2"), Sprache::FilterBuchBk2Ziel,
                                 Sprache::TitelBuchZiel, kSpeichern, fehlercode);
  const int32_t r = ziel.isEmpty() ? -1 : DLL_BuchGen(quelle, ziel);
  if (r == kSucheLaeuft) {
    fehler(Sprache::MsgJobLaeuft, MsgStil::Exclamation);
    return;
  }
  if (r != 0) {
    fehler(Sprache::MsgFehlerBuchKompilieren, MsgStil::Critical);
    return;
  }
  EngineGlobal::einstellungen.OptBuchPfad = ziel;
  textBuchPfad_->setText(ziel);
  hinweis(Sprache::MsgBuchKompiliertOk);
}

// New keys take effect at once: the transposition table's entries were
// stored under the old ones and go. A failed generation leaves the engine
// with the key file it had.
void Optionen::ButtonHashKeyGen_Click() {
  if (!frage(Sprache::MsgHashKeysErzeugen)) return;
  int16_t fehlercode = 0;
  const QString pfad =
      EngineGlobal::DateiSpeichernDialog(QString(), datendatei("HashCode.key"), Sprache::FilterKey,
                                         Sprache::TitelHashKeysSpeichern, kSpeichern, fehlercode);
  if (pfad.isEmpty()) {
    fehler(Sprache::MsgFehlerHashKeysErzeugen, MsgStil::Critical);
    return;
  }
  if (DLL_HashPfad(pfad) == -1) {
    DLL_HashPfad(schluesselDatei());
    fehler(Sprache::MsgPfadZuLang.arg(QDir::toNativeSeparators(pfad)), MsgStil::Critical);
    return;
  }
  if (const int32_t r = DLL_HashCodeGen(); r != 0) {
    DLL_HashPfad(schluesselDatei());
    if (r == kSucheLaeuft)
      fehler(Sprache::MsgJobLaeuft, MsgStil::Exclamation);
    else
      fehler(Sprache::MsgFehlerHashKeysErzeugen, MsgStil::Critical);
    return;
  }
  schluesselDatei() = pfad;
  DLL_HashLeeren();
  hinweis(Sprache::MsgHashKeysOk);
}

}  // namespace galdrik
