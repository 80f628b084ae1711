// The engine's findings as texts of the message tables.
#include "shell/befund.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include "shell/enginecomm.h"
#include "shell/engineglobal.h"
#include "shell/sprache.h"

namespace galdrik::Befund {

using namespace EngineComm;

namespace {

// The engine's numbers for the faults of a FEN, an EPD record and a
// statistics file.
enum FEN : int32_t {
  // Codes count up from 1 in this order, so ImSchach is 17; the EPD codes start again at 30, which
  // leaves 18 to 29 to the default case of FENGrund.
  KeinText = 1,
  ZuKurz,
  Zeichen,
  Reihenlaenge,
  Reihenzahl,
  FeldFehlt,
  Seite,
  Rochade,
  EnPassant,
  Zaehler,
  Ueberzaehlig,
  Bauer,
  Material,
  KeinKoenig,
  ZweiKoenige,
  KoenigeNah,
  ImSchach,
  EPDNichtsDanach = 30,
  EPDZug,
  EPDMattTiefe,
};
// Codes count up from 1, so STTZaehler is 9; NichtLesbar has no case in STTMeldung and ends in its
// default.
enum STT : int32_t {
  NichtLesbar = 1,
  STTZuKurz,
  Laenge,
  Stellung,
  Maske,
  Klasse,
  Eintrag,
  Extrem,
  STTZaehler,
};

// A character of the board as the user sees it; a byte outside ASCII as
// its number.
QString zeichen(int32_t byte) {
  // Only '!' to '~' stand as themselves; a space, a control byte or a byte of 127 or more comes
  // out in hex with at least two digits, so 9 gives "0x09" and 200 "0xc8".
  if (byte > 32 && byte < 127) return QString(QChar(byte));
  return QStringLiteral("0x%1").arg(byte, 2, 16, QLatin1Char('0'));
}

}  // namespace

QString FENGrund(int32_t fehler, int32_t reihe, int32_t angabe) {
  namespace S = Sprache;
  // For the faults that name a side, a detail of 1 picks White's text and any other value Black's.
  const bool weiss = angabe == 1;
  switch (fehler) {
    case KeinText:
      return S::TxtFENKeinText;
    case ZuKurz:
      return S::TxtFENZuKurz;
    case Zeichen:
      // Here the detail is the byte itself, shown through zeichen, and reihe the row it stands in.
      return S::TxtFENZeichen.arg(reihe).arg(zeichen(angabe));
    case Reihenlaenge:
      return S::TxtFENReihenlaenge.arg(reihe).arg(angabe);
    case Reihenzahl:
      return S::TxtFENReihenzahl.arg(angabe);
    case FeldFehlt:
      // A detail of 2 picks the side's text, 3 the castling one, any other value the en passant
      // one.
      return angabe == 2   ? S::TxtFENSeiteFehlt
             : angabe == 3 ? S::TxtFENRochadeFehlt
                           : S::TxtFENEnPassantFehlt;
    case Seite:
      return S::TxtFENSeite;
    case Rochade:
      return S::TxtFENRochade;
    case EnPassant:
      return S::TxtFENEnPassant;
    case Zaehler:
      // A detail of 5 selects the half-move text; any other value the move number's.
      return angabe == 5 ? S::TxtFENHalbzuege : S::TxtFENZugnummer;
    case Ueberzaehlig:
      return S::TxtFENUeberzaehlig;
    case Bauer:
      return S::TxtFENBauer.arg(reihe);
    case Material:
      return weiss ? S::TxtFENMaterialWeiss : S::TxtFENMaterialSchwarz;
    case KeinKoenig:
      return weiss ? S::TxtFENKeinKoenigWeiss : S::TxtFENKeinKoenigSchwarz;
    case ZweiKoenige:
      return weiss ? S::TxtFENZweiKoenigeWeiss : S::TxtFENZweiKoenigeSchwarz;
    case KoenigeNah:
      return S::TxtFENKoenigeNah;
    case ImSchach:
      return weiss ? S::TxtFENSchachWeiss : S::TxtFENSchachSchwarz;
    case EPDNichtsDanach:
      return S::TxtEPDNichtsDanach;
    case EPDZug:
      // A detail of 1 puts "bm" into the text, any other value "am".
      return S::TxtEPDZug.arg(angabe == 1 ? QStringLiteral("bm") : QStringLiteral("am"));
    case EPDMattTiefe:
      return S::TxtEPDMattTiefe;
    default:
      // Code 0 and any code not listed give the empty string that marks a text without a fault.
      return {};
  }
}

QString FEN(const QString& fen) {
  // The bound counts UTF-8 bytes, so a character outside ASCII uses up more than one.
  const QByteArray text = fen.toUtf8();
  if (text.size() > EngineGlobal::kFENLaengeMax) return Sprache::TxtFENZuLang;
  // Zeroed so that a code for which the engine fills no details still reaches FENGrund with
  // defined values.
  int32_t angaben[2] = {0, 0};
  const int32_t fehler = DLL_FENPruefen(text, angaben);
  return FENGrund(fehler, angaben[0], angaben[1]);
}

QString EPDZeile(int32_t zeile) {
  int32_t angaben[2] = {0, 0};
  const int32_t fehler = DLL_EPDPruefen(zeile, angaben);
  return FENGrund(fehler, angaben[0], angaben[1]);
}

QString STTMeldung(const QString& pfad) {
  namespace S = Sprache;
  const auto falsch = [&](const QString& grund) {
    return S::MsgSTTUngueltig.arg(QDir::toNativeSeparators(pfad), grund);
  };
  int32_t angabe = 0;
  // The path goes to the engine in the local 8-bit encoding of file names; angabe receives the
  // number some texts show.
  switch (DLL_TBAnaDateiPruefen(QFile::encodeName(pfad), &angabe)) {
    case STTZuKurz:
      return falsch(S::TxtSTTZuKurz.arg(angabe));
    case Laenge:
      return falsch(S::TxtSTTLaenge.arg(angabe));
    case Stellung:
      return falsch(S::TxtSTTStellung);
    case Maske:
      return falsch(S::TxtSTTMaske);
    case Klasse:
      return falsch(S::TxtSTTKlasse);
    case Eintrag:
      return falsch(S::TxtSTTEintrag.arg(angabe));
    case Extrem:
      return falsch(S::TxtSTTExtrem);
    case STTZaehler:
      return falsch(S::TxtSTTZaehler);
    default:
      // Unreadable, or an engine that cannot say.
      return S::MsgFehlerSTTOeffnen;
  }
}

QString EGTBDateienMeldung(int32_t fehlerhaft) {
  namespace S = Sprache;
  // Runs of CR and LF split the names and empty parts are dropped, so a trailing line break adds
  // no empty name.
  const QStringList namen =
      EngineGlobal::EngineStringHolen(EngineComm::DLL_TBErrorDateien())
          .split(QRegularExpression(QStringLiteral("[\r\n]+")), Qt::SkipEmptyParts);
  // Exactly 1 takes the singular text; 0 and anything above take the plural one.
  QString text = fehlerhaft == 1 ? S::MsgEGTBDateiFehler : S::MsgEGTBDateienFehler;
  // The text names the log by its file name alone: here by its full path,
  // and the files by theirs before the first full stop.
  const QString log = QDir(EngineGlobal::Benutzerdatenordner()).filePath(QStringLiteral("Log.txt"));
  text.replace(QStringLiteral("'Log.txt'"),
               QLatin1Char('\'') + QDir::toNativeSeparators(log) + QLatin1Char('\''));
  // Names go in only when the engine gave any and the text has a full stop after its first
  // character; otherwise only the log path changes.
  if (const qsizetype ende = text.indexOf(QLatin1Char('.')); !namen.isEmpty() && ende > 0) {
    // For example 5 faulty files with 2 names gives 3 more; when the names cover the count, no
    // such remark is added.
    const qsizetype weitere = fehlerhaft - namen.size();
    text.insert(ende, S::TxtEGTBDateienGenannt.arg(
                          namen.join(QStringLiteral(", ")),
                          weitere > 0 ? S::TxtUndWeitere.arg(weitere) : QString()));
  }
  // The count follows the heading directly, with nothing between them.
  return S::MsgFehlerEGTB + QString::number(fehlerhaft) + text;
}

}  // namespace galdrik::Befund
