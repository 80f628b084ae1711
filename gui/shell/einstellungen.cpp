// The settings keys, their defaults and the conversions of their stored text.
#include "shell/einstellungen.h"

#include "shell/engineglobal.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>
#include <QStringList>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace galdrik {

namespace {

using E = Einstellungen;

// Load and save order. The directory keys of the seven metrics take the
// place of the single entry of kind Verzeichnisse.
const Schluessel kSchluessel[] = {
    {"Optionen", "OptSuchErwNullmove", Art::Long, &E::OptSuchErwNullmove, "1"},
    {"Optionen", "OptSuchErwFutility", Art::Long, &E::OptSuchErwFutility, "0"},
    {"Optionen", "OptSuchErwExtension", Art::Long, &E::OptSuchErwExtension, "1"},
    {"Optionen", "OptSuchErwHashtable", Art::Long, &E::OptSuchErwHashtable, "1"},
    {"Optionen", "OptSuchErwBuch", Art::Long, &E::OptSuchErwBuch, "1"},
    {"Optionen", "OptSuchErwGegenfeld", Art::Long, &E::OptSuchErwGegenfeld, "1"},
    {"Optionen", "OptSuchErwPondern", Art::Long, &E::OptSuchErwPondern, "0"},
    {"Optionen", "OptSuchErwSilent", Art::Long, &E::OptSuchErwSilent, "0"},
    {"Optionen", "OptHashIndex", Art::Long, &E::OptHashIndex, "17"},
    {"Optionen", "OptHashEntry", Art::Long, &E::OptHashEntry, "3"},
    {"Optionen", "OptHashGegenfeld", Art::Long, &E::OptHashGegenfeld, "8"},
    {"Optionen", "OptSuchModus", Art::Long, &E::OptSuchModus, "1"},
    {"Optionen", "OptSuchTiefe", Art::Long, &E::OptSuchTiefe, "7"},
    {"Optionen", "OptSuchZeit1", Art::Long, &E::OptSuchZeit1, "10"},
    {"Optionen", "OptSuchZeit2", Art::Long, &E::OptSuchZeit2, "20"},
    {"Optionen", "OptBuchPfad", Art::Text, &E::OptBuchPfad, "Standard.bk2", Ort::Daten},
    {"Optionen", "OptBuchZufall", Art::Long, &E::OptBuchZufall, "1"},
    {"Optionen", "OptAutoAntw", Art::FlagZahl, &E::OptAutoAntw, "1"},
    {"Optionen", "OptTBAnaThreads", Art::Long, &E::OptTBAnaThreads, "0"},

    {"EGTB", "OptEGTBMetrikStd", Art::Long, &E::OptEGTBMetrikStd, "0"},
    {"EGTB", "OptEGTBPfad", Art::Verzeichnisse, std::monostate{}, ""},
    {"EGTB", "OptEGTBCache1", Art::Long, &E::OptEGTBCache1, "1048576"},
    {"EGTB", "OptEGTBCache2", Art::Long, &E::OptEGTBCache2, "33554432"},
    {"EGTB", "OptEGTBSuche", Art::Long, &E::OptEGTBSuche, "0"},
    {"EGTB", "OptEGTBDatei", Art::Long, &E::OptEGTBDatei, "0"},
    {"EGTB", "OptEGTBAutoZug", Art::FlagWort, &E::OptEGTBAutoZug, "0"},
    {"EGTB", "OptEGTBFigPfad", Art::FlagWort, &E::OptEGTBFigPfad, "0"},
    {"EGTB", "OptEGTBStatAuto", Art::FlagWort, &E::OptEGTBStatAuto, "1"},
    {"EGTB", "OptEGTBStartAuto", Art::FlagWort, &E::OptEGTBStartAuto, "0"},
    {"EGTB", "OptEGTBStartFEN", Art::Text, &E::OptEGTBStartFEN, ""},
    {"EGTB", "OptEGTBCmdZeigen", Art::FlagZahl, &E::OptEGTBCmdZeigen, "1"},
    {"EGTB", "OptEGTBVarDeltaMin", Art::Integer, &E::OptEGTBVarDeltaMin, "2"},
    {"EGTB", "OptEGTBVarDeltaMax", Art::Integer, &E::OptEGTBVarDeltaMax, "20"},
    {"EGTB", "OptEGTBVarDeltaA", Art::Single, &E::OptEGTBVarDeltaA, "0.2"},
    {"EGTB", "OptEGTBVarDeltaB", Art::Single, &E::OptEGTBVarDeltaB, "1.5"},
    {"EGTB", "OptEGTBPattfallen", Art::FlagZahl, &E::OptEGTBPattfallen, "1"},
    {"EGTB", "OptEGTBQuickUpd", Art::FlagZahl, &E::OptEGTBQuickUpd, "1"},
    {"EGTB", "OptEGTBManZeit", Art::FlagZahl, &E::OptEGTBManZeit, "1"},

    {"Ansicht", "OptAnsichtBrett", Art::FlagZahl, &E::OptAnsichtBrett, "1"},
    {"Ansicht", "OptAnsichtNotat", Art::FlagZahl, &E::OptAnsichtNotat, "1"},
    {"Ansicht", "OptAnsichtEngin", Art::FlagZahl, &E::OptAnsichtEngin, "1"},

    {"Sprache", "OptLanguage", Art::Text, &E::OptLanguage, ""},

    {"TBStat", "Opt_TBStatSkala", Art::Long, &E::Opt_TBStatSkala, "0"},
    {"TBStat", "Opt_TBStatStil", Art::Long, &E::Opt_TBStatStil, "0"},
    {"TBStat", "Opt_TBStatFigFarbe", Art::Long, &E::Opt_TBStatFigFarbe, "0"},
    {"TBStat", "Opt_TBStatFigTyp", Art::Long, &E::Opt_TBStatFigTyp, "5"},
    {"TBStat", "Opt_TBStatStatMode", Art::Long, &E::Opt_TBStatStatMode, "0"},

    {"Paint", "Opt_PaintFontName", Art::Text, &E::Opt_PaintFontName, "Tahoma"},
    {"Paint", "Opt_PaintFontSize", Art::Long, &E::Opt_PaintFontSize, "12"},
    {"Paint", "Opt_PaintFontBold", Art::FlagZahl, &E::Opt_PaintFontBold, "1"},
    {"Paint", "Opt_PaintFontDir", Art::Long, &E::Opt_PaintFontDir, "1"},
    {"Paint", "Opt_PaintSchraffur", Art::Long, &E::Opt_PaintSchraffur, "1"},

    {"RFEP", "Opt_RFEP_MaxD", Art::Long, &E::Opt_RFEP_MaxD, "50"},
    {"RFEP", "Opt_RFEP_Draw", Art::Long, &E::Opt_RFEP_Draw, "51"},
    {"RFEP", "Opt_RFEP_Loss", Art::Long, &E::Opt_RFEP_Loss, "102"},
    {"RFEP", "Opt_RFEP_CSim", Art::Double, &E::Opt_RFEP_CSim, "20"},
    {"RFEP", "Opt_RFEP_CMin", Art::Double, &E::Opt_RFEP_CMin, "0"},
    {"RFEP", "Opt_RFEP_CStp", Art::Double, &E::Opt_RFEP_CStp, "1"},
    {"RFEP", "Opt_RFEP_CNum", Art::Long, &E::Opt_RFEP_CNum, "51"},
    {"RFEP", "Opt_RFEP_GMov", Art::Long, &E::Opt_RFEP_GMov, "50"},
    {"RFEP", "Opt_RFEP_GNum", Art::Long, &E::Opt_RFEP_GNum, "10"},
    {"RFEP", "Opt_RFEP_FAtt", Art::Long, &E::Opt_RFEP_FAtt, "1"},
    {"RFEP", "Opt_RFEP_Horizon", Art::Long, &E::Opt_RFEP_Horizon, "1"},
    {"RFEP", "Opt_RFEP_Kappa", Art::Long, &E::Opt_RFEP_Kappa, "1"},
    {"RFEP", "Opt_RFEP_NoDraw", Art::Long, &E::Opt_RFEP_NoDraw, "1"},
    {"RFEP", "Opt_RFEP_NoLoss", Art::Long, &E::Opt_RFEP_NoLoss, "1"},
    {"RFEP", "Opt_RFEP_RandSeed", Art::Long, &E::Opt_RFEP_RandSeed, "-1"},
    {"RFEP", "Opt_RFEP_FileGam", Art::Text, &E::Opt_RFEP_FileGam, "RFEP.pgn", Ort::Benutzer},
    {"RFEP", "Opt_RFEP_FileMat", Art::Text, &E::Opt_RFEP_FileMat, "RFEP.mtx", Ort::Benutzer},
    {"RFEP", "Opt_RFEP_FileDat", Art::Text, &E::Opt_RFEP_FileDat, "RFEP.dat", Ort::Benutzer},
    {"RFEP", "Opt_RFEP_FileLog", Art::Text, &E::Opt_RFEP_FileLog, "RFEP.log", Ort::Benutzer},
    {"RFEP", "Opt_RFEP_Log", Art::Long, &E::Opt_RFEP_Log, "0"},
};

// Builds the INI path, as "EGTB/OptEGTBCache1" from section EGTB and that name.
QString schluesselPfad(const char* abschnitt, const QString& name) {
  return QString::fromLatin1(abschnitt) + QLatin1Char('/') + name;
}

// Adds the metric's index to a stem: "OptEGTBPfad1" and 3 give "OptEGTBPfad1(3)".
QString indiziert(const char* stamm, int metrik) {
  return QStringLiteral("%1(%2)").arg(QLatin1String(stamm)).arg(metrik);
}

// The stored text of a key, or the default when the key is missing. A value
// with a comma that was not written by the program comes back from the INI
// reader as a list; it is taken as the text it was.
QString gelesen(QSettings& speicher, const QString& pfad, const QString& vorgabe) {
  // The default applies only to a missing key; a key stored with an empty text reads as empty.
  if (!speicher.contains(pfad)) return vorgabe;
  const QVariant wert = speicher.value(pfad);
  // The parts are joined with single commas, so a stored "1,5" that the reader split into "1" and
  // "5" comes back as "1,5".
  if (wert.metaType().id() == QMetaType::QStringList)
    return wert.toStringList().join(QLatin1Char(','));
  return wert.toString();
}

QString vorgabeText(const Schluessel& s, const Vorgabeordner& ordner) {
  const QString name = QString::fromUtf8(s.vorgabe);
  switch (s.ort) {
    // Defaults of kind Daten and Benutzer are file names placed in the data or the user folder:
    // "Standard.bk2" becomes that name inside ordner.daten.
    case Ort::Daten:
      return QDir(ordner.daten).filePath(name);
    case Ort::Benutzer:
      return QDir(ordner.benutzer).filePath(name);
    case Ort::Keiner:
      break;
  }
  return name;
}

QString flagText(Boolean b, Art art) {
  // FlagWort keys store "True" or "False", every other kind "-1" or "0"; any nonzero value counts
  // as true.
  if (art == Art::FlagWort) return b ? QStringLiteral("True") : QStringLiteral("False");
  return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Reads one value of its kind; an unreadable text gives the default, which
// is itself read as a stored value would be.
template <typename T, typename Lesen>
T lesenOderVorgabe(const QString& text, const QString& vorgabe, Lesen lesen) {
  if (auto wert = lesen(text)) return static_cast<T>(*wert);
  // The default is read without a check, so it must read as a value of the kind; every default of
  // these kinds in kSchluessel does.
  return static_cast<T>(*lesen(vorgabe));
}

void wertLesen(Einstellungen& e, const Schluessel& s, const QString& text, const QString& vorgabe) {
  // Each kind needs the member pointer of its type in s.feld, else std::get throws: int32_t for
  // Long, int16_t for Integer and both flags, float for Single, double for Double, QString for
  // Text.
  switch (s.art) {
    case Art::Long:
      e.*std::get<int32_t E::*>(s.feld) = lesenOderVorgabe<int32_t>(text, vorgabe, Wert::Long);
      break;
    case Art::Integer:
      e.*std::get<int16_t E::*>(s.feld) = lesenOderVorgabe<int16_t>(text, vorgabe, Wert::Integer);
      break;
    case Art::FlagZahl:
      // FlagZahl never fails and so takes no default: an unreadable stored text counts as the
      // number 0.
      e.*std::get<int16_t E::*>(s.feld) = Wert::FlagZahl(text);
      break;
    case Art::FlagWort:
      e.*std::get<int16_t E::*>(s.feld) = lesenOderVorgabe<Boolean>(text, vorgabe, Wert::FlagWort);
      break;
    case Art::Single:
      e.*std::get<float E::*>(s.feld) = lesenOderVorgabe<float>(text, vorgabe, Wert::Single);
      break;
    case Art::Double:
      e.*std::get<double E::*>(s.feld) = lesenOderVorgabe<double>(text, vorgabe, Wert::Zahl);
      break;
    case Art::Text:
      // Text is kept as stored, without trimming; only a missing key gets the default.
      e.*std::get<QString E::*>(s.feld) = text;
      break;
    case Art::Verzeichnisse:
      // The directory keys are read by verzeichnisseLesen and never reach here.
      break;
  }
}

QString wertText(const Einstellungen& e, const Schluessel& s) {
  switch (s.art) {
    case Art::Long:
      return QString::number(e.*std::get<int32_t E::*>(s.feld));
    case Art::Integer:
      return QString::number(e.*std::get<int16_t E::*>(s.feld));
    case Art::FlagZahl:
    case Art::FlagWort:
      return flagText(e.*std::get<int16_t E::*>(s.feld), s.art);
    case Art::Single:
      // Floats and doubles are written with "." whatever the locale, through AlsText.
      return Wert::AlsText(e.*std::get<float E::*>(s.feld));
    case Art::Double:
      return Wert::AlsText(e.*std::get<double E::*>(s.feld));
    case Art::Text:
      return e.*std::get<QString E::*>(s.feld);
    case Art::Verzeichnisse:
      // schreiben hands directory keys to verzeichnisseSchreiben, so this empty text is never
      // stored.
      break;
  }
  return {};
}

// The mark of the directory keys' format, written with them. Stores
// without it were written by versions that stored 0 at every save for each
// metric 1..6 whose first field was empty, whether or not the user cleared
// its tick box; with it, a 0 is the user's choice.
const QString kFormatSchluessel = QStringLiteral("OptEGTBPfadFormat");
// A store whose mark is missing, unreadable or below 2 counts as unmarked.
constexpr int kFormat = 2;

// Metric 0 first takes the keys of the single directory pair that older
// stores hold without an index; its indexed keys, once saved, win over them.
void verzeichnisseLesen(Einstellungen& e, QSettings& speicher, const char* abschnitt) {
  auto text = [&](const QString& name, const QString& vorgabe) {
    return gelesen(speicher, schluesselPfad(abschnitt, name), vorgabe);
  };
  // A missing mark reads as the empty text, which Long refuses, so value_or gives 0.
  const bool markiert = Wert::Long(text(kFormatSchluessel, QString())).value_or(0) >= kFormat;
  QString pfad1 = text(QStringLiteral("OptEGTBPfad"), QString());
  // Each step keeps the previous value when its key is missing: "OptEGTBPfad1" overrides
  // "OptEGTBPfad", and the indexed key "(0)" below overrides both.
  pfad1 = text(QStringLiteral("OptEGTBPfad1"), pfad1);
  QString pfad2 = text(QStringLiteral("OptEGTBPfad2"), QString());
  // Without any stored tick, the first directory of metric 0 is in use and the second is not.
  Boolean use1 = Wert::FlagZahl(text(QStringLiteral("OptEGTBPfadUse1"), QStringLiteral("1")));
  Boolean use2 = Wert::FlagZahl(text(QStringLiteral("OptEGTBPfadUse2"), QStringLiteral("0")));
  e.OptEGTBPfad1[0] = EngineGlobal::ErsterOrdner(0, text(indiziert("OptEGTBPfad1", 0), pfad1));
  e.OptEGTBPfad2[0] = text(indiziert("OptEGTBPfad2", 0), pfad2);
  // The indexed tick, stored as "-1" or "0", is read as a word, which also takes numbers; a
  // missing key reads the older tick, and an unreadable one keeps it through value_or.
  e.OptEGTBPfadUse1[0] =
      Wert::FlagWort(text(indiziert("OptEGTBPfadUse1", 0), flagText(use1, Art::FlagWort)))
          .value_or(use1);
  e.OptEGTBPfadUse2[0] =
      Wert::FlagWort(text(indiziert("OptEGTBPfadUse2", 0), flagText(use2, Art::FlagWort)))
          .value_or(use2);
  // Metrics from 1 on have no older unindexed keys to fall back on.
  for (int i = 1; i < kEgtbMetriken; ++i) {
    // The tables of the metric made with the program, as for DTM: in use
    // until the user clears the tick box.
    const QString standard = EngineGlobal::StandardOrdner(i);
    const QString eigener = text(indiziert("OptEGTBPfad1", i), QString());
    e.OptEGTBPfad1[i] = EngineGlobal::ErsterOrdner(i, eigener);
    e.OptEGTBPfad2[i] = text(indiziert("OptEGTBPfad2", i), QString());
    // A metric without a standard folder has its tick cleared by default.
    const QString vorgabe = standard.isEmpty() ? QStringLiteral("0") : QStringLiteral("1");
    Boolean benutzt = Wert::FlagZahl(text(indiziert("OptEGTBPfadUse1", i), vorgabe));
    // Without a folder of the user's, an unmarked store's 0 was never chosen.
    if (!markiert && eigener.isEmpty() && !benutzt) benutzt = Wert::FlagZahl(vorgabe);
    // Example: in an unmarked store, metric 3 with a standard folder, no folder of the user's and
    // a stored 0 gets its tick back; with a folder of the user's, or in a marked store, the 0
    // stays.
    e.OptEGTBPfadUse1[i] = benutzt;
    // The second tick defaults to cleared for every metric.
    e.OptEGTBPfadUse2[i] =
        Wert::FlagZahl(text(indiziert("OptEGTBPfadUse2", i), QStringLiteral("0")));
  }
}

void verzeichnisseSchreiben(const Einstellungen& e, QSettings& speicher, const char* abschnitt) {
  // Every metric from 0 on is written under indexed keys; the older unindexed keys of metric 0
  // stay as they are and lose to these when read.
  for (int i = 0; i < kEgtbMetriken; ++i) {
    // A shipped folder is the default, not a choice: it is stored as the
    // empty setting, so a moved program still finds its own tables.
    const QString standard = EngineGlobal::StandardOrdner(i);
    const QString pfad1 =
        !standard.isEmpty() && e.OptEGTBPfad1[i] == standard ? QString() : e.OptEGTBPfad1[i];
    speicher.setValue(schluesselPfad(abschnitt, indiziert("OptEGTBPfad1", i)), pfad1);
    speicher.setValue(schluesselPfad(abschnitt, indiziert("OptEGTBPfad2", i)), e.OptEGTBPfad2[i]);
    // The ticks are written as numbers, which both FlagWort and FlagZahl read back.
    speicher.setValue(schluesselPfad(abschnitt, indiziert("OptEGTBPfadUse1", i)),
                      flagText(e.OptEGTBPfadUse1[i], Art::FlagZahl));
    speicher.setValue(schluesselPfad(abschnitt, indiziert("OptEGTBPfadUse2", i)),
                      flagText(e.OptEGTBPfadUse2[i], Art::FlagZahl));
  }
  // Every save of the directory keys writes the mark, so the next read takes each stored 0 as the
  // user's choice.
  speicher.setValue(schluesselPfad(abschnitt, kFormatSchluessel), QString::number(kFormat));
}

void schreiben(const Einstellungen& e, QSettings& speicher, const Schluessel& s) {
  // Directory keys expand to several indexed keys and the format mark instead of one key under
  // s.name.
  if (s.art == Art::Verzeichnisse) {
    verzeichnisseSchreiben(e, speicher, s.abschnitt);
    return;
  }
  speicher.setValue(schluesselPfad(s.abschnitt, QString::fromLatin1(s.name)), wertText(e, s));
}

bool gespeichert(QSettings& speicher) {
  // sync flushes the pending changes, so status shows whether writing the file succeeded.
  speicher.sync();
  return speicher.status() == QSettings::NoError;
}

// Trims white space at both ends, so " 17 " reads as 17.
QString ohneRand(const QString& text) { return text.trimmed(); }

}  // namespace

// The whole table, in load and save order.
std::span<const Schluessel> EinstellungsSchluessel() { return kSchluessel; }

void EinstellungenLesen(Einstellungen& e, QSettings& speicher, const Vorgabeordner& ordner) {
  // Keys are read in table order; each scalar key falls back to its default text, with a folder
  // prefixed where its Ort says so.
  for (const Schluessel& s : kSchluessel) {
    if (s.art == Art::Verzeichnisse) {
      verzeichnisseLesen(e, speicher, s.abschnitt);
      continue;
    }
    const QString vorgabe = vorgabeText(s, ordner);
    const QString text =
        gelesen(speicher, schluesselPfad(s.abschnitt, QString::fromLatin1(s.name)), vorgabe);
    // vorgabe is passed along so an unreadable stored text also gets the default.
    wertLesen(e, s, text, vorgabe);
  }
}

bool EinstellungenSchreiben(const Einstellungen& e, QSettings& speicher) {
  // Every key is set first and the store is synced once at the end.
  for (const Schluessel& s : kSchluessel) schreiben(e, speicher, s);
  return gespeichert(speicher);
}

bool EinstellungSchreiben(const Einstellungen& e, QSettings& speicher, const QString& name) {
  for (const Schluessel& s : kSchluessel) {
    // The name must match exactly, case included; the directory keys cannot be written one by one.
    if (s.art != Art::Verzeichnisse && name == QLatin1String(s.name)) {
      schreiben(e, speicher, s);
      return gespeichert(speicher);
    }
  }
  // An unknown name writes nothing, skips the sync and reports false.
  return false;
}

bool AbschnittSchreiben(const Einstellungen& e, QSettings& speicher, const char* abschnitt) {
  for (const Schluessel& s : kSchluessel) {
    // Section names compare exactly; the directory keys are skipped even when their section is
    // asked for.
    if (s.art != Art::Verzeichnisse && std::strcmp(s.abschnitt, abschnitt) == 0)
      schreiben(e, speicher, s);
  }
  // A section without keys writes nothing but still syncs and reports the store's state.
  return gespeichert(speicher);
}

namespace Wert {

std::optional<int32_t> Long(const QString& text) {
  static const QRegularExpression ganzzahl(QStringLiteral("^[+-]?[0-9]+$"));
  const QString t = ohneRand(text);
  // Only an optional sign and digits pass, so "1.5", "" or "0x10" give no value.
  if (!ganzzahl.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const qlonglong wert = t.toLongLong(&ok);
  // Texts beyond int32_t, such as "3000000000", or too long for toLongLong, give no value rather
  // than a wrapped one.
  if (!ok || wert < std::numeric_limits<int32_t>::min() ||
      wert > std::numeric_limits<int32_t>::max())
    return std::nullopt;
  return static_cast<int32_t>(wert);
}

std::optional<int16_t> Integer(const QString& text) {
  const auto wert = Long(text);
  // Narrows after Long's checks: 40000 fits int32_t but not int16_t and gives no value.
  if (!wert || *wert < std::numeric_limits<int16_t>::min() ||
      *wert > std::numeric_limits<int16_t>::max())
    return std::nullopt;
  return static_cast<int16_t>(*wert);
}

double Anfangszahl(const QString& text) {
  static const QRegularExpression zahl(
      QStringLiteral("^\\s*([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)"));
  // Leading white space and any trailing text are ignored: "12abc" gives 12, "-1" gives -1, and a
  // text without a leading number gives 0.
  const auto treffer = zahl.match(text);
  if (!treffer.hasMatch()) return 0;
  bool ok = false;
  const double wert = QLocale::c().toDouble(treffer.captured(1), &ok);
  // A number too large for a double, such as "1e999", also gives 0.
  return ok && std::isfinite(wert) ? wert : 0;
}

// Any nonzero leading number sets the flag, so "-1" and "0.5" both read as true; "True" has no
// number and reads as false.
Boolean FlagZahl(const QString& text) { return AlsBoolean(Anfangszahl(text) != 0); }

std::optional<Boolean> FlagWort(const QString& text) {
  const QString t = ohneRand(text);
  // Words match regardless of case, so "TRUE" and "false" read too.
  if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return Wahr;
  if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return Falsch;
  // A number is the fallback: "-1" is true, "0.0" false, and a text like "yes" gives no value.
  if (const auto wert = Zahl(t)) return AlsBoolean(*wert != 0);
  return std::nullopt;
}

std::optional<double> Zahl(const QString& text) {
  static const QRegularExpression zahl(
      QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
  QString t = ohneRand(text);
  // Stores written under a locale with a decimal comma hold "0,2".
  if (t.count(QLatin1Char(',')) == 1 && !t.contains(QLatin1Char('.')))
    t.replace(QLatin1Char(','), QLatin1Char('.'));
  // The whole trimmed text must be the number: ".5" and "1." pass, while "1e", "1,234.5" or
  // "1,2,3", whose commas stay, give no value.
  if (!zahl.match(t).hasMatch()) return std::nullopt;
  bool ok = false;
  const double wert = QLocale::c().toDouble(t, &ok);
  // Overflow to infinity, as with "1e999", gives no value.
  if (!ok || !std::isfinite(wert)) return std::nullopt;
  return wert;
}

std::optional<float> Single(const QString& text) {
  const auto wert = Zahl(text);
  // Magnitudes beyond the float range, such as "1e39", give no value rather than an infinity.
  if (!wert || std::fabs(*wert) > std::numeric_limits<float>::max()) return std::nullopt;
  return static_cast<float>(*wert);
}

// The shortest text that reads back as the same value, always with ".".
QString AlsText(double wert) {
  char puffer[32];
  // std::to_chars without a format gives the shortest round-trip form, so 20.0 becomes "20" and
  // 1e20 "1e+20"; 32 bytes hold the longest such text.
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
  return QString::fromLatin1(puffer, ende - puffer);
}

QString AlsText(float wert) {
  char puffer[32];
  // The float overload rounds to float precision, so 0.2f is written as "0.2" rather than the
  // longer digits of its double value.
  const auto ende = std::to_chars(puffer, puffer + sizeof puffer, wert).ptr;
  return QString::fromLatin1(puffer, ende - puffer);
}

}  // namespace Wert

}  // namespace galdrik
