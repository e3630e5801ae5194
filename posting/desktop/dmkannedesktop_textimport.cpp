/*
 * Feeds the lines of a text file into the engine's head and row datasets, asking the user when an
 * account or a code cannot be resolved. ImportTextFile opens the importer, records the session in
 * the run's transaction and passes the parsed lines to importTextLine, which posts the open entry
 * when a line starts another. m_textImportEntryOpen carries the state between them: it goes up
 * once NewKanne has succeeded and down before the entry is posted for the last time. Within a row
 * the account comes first, then the sub-account, and the reference near the end, because the later
 * steps read what the earlier ones set.
 */
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanne_textimport_reader.h"
#include "posting/desktop/kanneimport_run.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/journal/kanne_caches.h"
#include "ledger/journal/kanne_lookups.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/ehtextfileimp.h"
#include "ui/lookup/otsija.h"

#include <QCoreApplication>
#include <QDateTime>

// The text import of journal entries: one line of the file is one entry
// row, consecutive lines with the same entry number one entry. The entries
// are made and posted through the engine one by one, as typed entries are,
// so its checks and the desktop's row rules apply; every entry carries the
// run's import session. A failure ends the run with the entries posted
// before it kept and the session without FINISHED.

using namespace zq::util;
using zq::db::DataSet;

namespace zq::posting {

namespace {

// The origin the finance main data module names "ZQ1 imp".
constexpr int kTextImportParitolu = 11;

// Gives null for empty text, so a blank cell does not end up as an empty string in the field.
QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// The percentage as "##0.##".
QString percentText(double percent) {
    QString text = QString::number(percent, 'f', 2);
    // Two decimals are printed, so the point stops the loop before it reaches the whole part:
    // "12.50" becomes "12.5", and "100.00" becomes "100." and then "100", not "1".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

// Gives -1 until a first import has made the importer, which is kept after the run ends.
int TdmKanneDesktop::GetImportColIndex(const QString& name, bool required) {
    if (!m_tiImporter)
        return -1;
    return TKanneTextImportReader::columnIndex(*m_tiImporter, name, required);
}

void TdmKanneDesktop::tiImporterProgress(zq::ui::TEHTextFileImp&, double percent, bool& proceed) {
    if (m_aknad)
        m_aknad->ShowImportProgress(_("Töödeldud %1 %").arg(percentText(percent)));
    // The progress report does not stop an import. The whole run is one long call, so waiting
    // events are handled here to let the window repaint.
    proceed = true;
    QCoreApplication::processEvents();
}

// Returns true when the import may go on to the next entry. A result of 0 from PostKanne is
// success; with another result the user first decides whether the entry is cancelled or left
// unfinished, and only with continueAsked whether to go on. Without it the answer after a refusal
// is false.
bool TdmKanneDesktop::PostImportedKanne(bool continueAsked) {
    const int result = PostKanne(true);
    if (result == 0)
        return true;
    QString note;
    const QString question = _("Ei saa kannet salvestada:") + u' ' + GetCheckErrorText(result) +
                             QStringLiteral(" !\r\n\r\n") + _("Kas tühistame kande ?");
    if (getUserDialogs().askYesNo(question, _("Kinnita"))) {
        CancelKanne(true);
        note = _("Kanne tühistati");
    } else {
        note = _("Kanne jäetud poolikusse seisu");
    }
    if (continueAsked)
        return getUserDialogs().askYesNo(note + QStringLiteral(".\r\n\r\n") + _("Kas jätkame importi ?"),
                                         _("Kinnita"));
    getUserDialogs().ShowMessage(MessageKind::Information, note, _("Teade"));
    return false;
}

void TdmKanneDesktop::ImportTextFile() {
    if (!m_aknad)
        return;
    const QString fileName = m_aknad->AskImportFileName();
    if (fileName.isEmpty())
        return;
    const DialogAnswer references = getUserDialogs().askYesNoCancel(_("Kas peaksime arvestama viidetega?"),
                                                                    _("Küsimus"), DialogAnswer::Cancel);
    if (references == DialogAnswer::Cancel)
        return;

    // These members outlive a run, so they are reset before anything can fail and reach finish()
    // with the state of an earlier import.
    m_textImportSession = 0;
    m_textImportEntryOpen = false;
    m_tiImporter = std::make_unique<zq::ui::TEHTextFileImp>();
    zq::ui::TEHTextFileImp& importer = *m_tiImporter;
    importer.OnProgress = [this](zq::ui::TEHTextFileImp& sender, double percent, bool& proceed) {
        tiImporterProgress(sender, percent, proceed);
    };
    importer.SetFileName(fileName);
    importer.SetIsActive(true);
    m_import.reset();
    zq::db::Transaction& trImport = importRun().trImport;
    // Closes the run on both ways out. After a full run the flag is already down, so the posting
    // here happens only when an error has cut the import short with an entry still open. The flag
    // drops first, so the entry is not tried again.
    auto finish = [&] {
        if (m_textImportEntryOpen) {
            m_textImportEntryOpen = false;
            PostKanne(true);
        }
        importer.SetIsActive(false);
        if (trImport.isActive())
            trImport.commit();
    };
    try {
        TCursorScope cursor(CursorShape::SqlWait);
        TKanneTextImportReader reader(importer, dmZQMainData().UsesRRmtp(), dmZQMainData().UsesPVKlass());

        trImport.ensureStarted();
        const int sessId = int(zq::db::generatorValue(trImport, QStringLiteral("GEN_IMP_SESS_ID")));
        zq::db::Query ins(
            trImport, QStringLiteral("INSERT INTO IMP_SESS (IMP_SESS_ID, MADE_BY, IMP_FILE_NAME, STARTED, "
                                     "COMMENTS) VALUES (:ID, :MADE_BY, :FILE_NAME, :STARTED, 'ZQ1')"));
        ins.setParam(QStringLiteral("ID"), sessId);
        ins.setParam(QStringLiteral("MADE_BY"), dmZQMainData().Kasutaja().UserName.left(63));
        ins.setParam(QStringLiteral("FILE_NAME"), fileName.left(500));
        ins.setParam(QStringLiteral("STARTED"), QDateTime::currentDateTime());
        ins.execute();
        // Makes the session row permanent before the first line is read, so it remains when a
        // later line fails. The retaining commit keeps the transaction open for the FINISHED
        // update.
        trImport.commitRetaining();
        m_textImportSession = sessId;

        TKanneTextImportLine line;
        while (reader.next(line))
            importTextLine(line, references == DialogAnswer::Yes, sessId);
        // An entry is normally posted by the line that starts the next one; the last entry has no
        // such line and is posted here. The flag is lowered first so that finish() does not post
        // it a second time.
        if (m_textImportEntryOpen) {
            m_textImportEntryOpen = false;
            PostImportedKanne(false);
        }
        zq::db::Query done(trImport,
                           QStringLiteral("UPDATE IMP_SESS SET FINISHED = :NOW WHERE IMP_SESS_ID = :ID"));
        done.setParam(QStringLiteral("NOW"), QDateTime::currentDateTime());
        done.setParam(QStringLiteral("ID"), sessId);
        done.execute();
    } catch (...) {
        // The open entry is kept as far as the engine takes it; a failure
        // there must not hide the error that ended the import.
        try {
            finish();
        } catch (const std::exception&) {
        }
        throw;
    }
    finish();
}

// Handles one parsed line. With entry numbers 1, 1, 2 the first line makes an entry and its row,
// the second adds a row, and the third posts entry 1 before it makes entry 2. Errors are thrown to
// ImportTextFile, which ends the run.
void TdmKanneDesktop::importTextLine(const TKanneTextImportLine& line, bool references, int impSessId) {
    DataSet& head = quKandeHead();
    DataSet& rows = quKandeRead();
    if (line.startsEntry) {
        if (m_textImportEntryOpen && !PostImportedKanne(true)) {
            // Without this, finish() would post again the entry that the user has just cancelled
            // or chosen to leave unfinished.
            m_textImportEntryOpen = false;
            throw EZQError(_("Import katkestatud"));
        }
        // Lowered before the period check and NewKanne, because an error in either would otherwise
        // make finish() post the previous entry once more.
        m_textImportEntryOpen = false;
        // Stands before NewKanne, so an error here leaves no half-made entry behind. A line
        // without a document date passes an invalid QDate.
        dmZQMainData().periodLocks().CheckFinPeriodOpen(line.kandeKuup, line.dokKuup.value_or(QDate()));
        // Only a positive result means that there is an entry to fill; otherwise the engine's own
        // error text ends the import.
        if (NewKanne(0) <= 0)
            throw EZQError(LastErrorText());
        m_textImportEntryOpen = true;
        if (!head.isEditing())
            head.edit();
        head.setValue(QStringLiteral("IMP_SESS_ID"), impSessId);
        head.setValue(QStringLiteral("KANDE_KUUP"), line.kandeKuup);
        head.setValue(QStringLiteral("KANDE_SELGITUS"), line.selgitus);
        head.setValue(QStringLiteral("DOK_TEG_NR"), line.dokNr);
        // Optional cells are written only when the line has them, so the field otherwise keeps
        // what NewKanne left there. The document type is different: an empty one is written as
        // null.
        if (line.dokNimi)
            head.setValue(QStringLiteral("DOK_TEG_NIMI"), *line.dokNimi);
        head.setValue(QStringLiteral("DOK_TYYP"), textOrNull(line.dokTyyp));
        if (line.dokKuup && line.dokKuup->isValid())
            head.setValue(QStringLiteral("DOK_KUUP"), *line.dokKuup);
        if (line.makseKuup)
            head.setValue(QStringLiteral("MAKSE_KUUP"), *line.makseKuup);
        head.setValue(QStringLiteral("PARITOLU"), kTextImportParitolu);
        // Stores the head record only. The entry as a whole is posted by PostKanne, when the next
        // entry starts or the file ends.
        head.post();
        // Taken from the line that starts the entry, since importTextRowReference needs them for
        // the later rows of the same entry as well.
        m_textImportDokTyyp = line.dokTyyp.trimmed();
        m_textImportDokNr = line.dokNr.trimmed();
    }
    // A line whose amount rounds to nothing needs no account either.
    if (line.summa == 0)
        return;
    rows.append();
    // Must come first: the sub-account is looked up under the KONTO_NR that this call puts in the
    // row, which may differ from the file's text after a pick.
    importTextRowAccount(line.konto);
    if (!line.allkonto.isEmpty())
        importTextRowAllkonto(line.allkonto);
    // An empty answer leaves the row's currency as it was after the append.
    if (!line.valuuta.isEmpty())
        if (const QString val = pickInEntry({}, 4, line.valuuta); !val.isEmpty())
            rows.setValue(QStringLiteral("VAL_KOOD"), val);
    // Becomes a decimal with two places before it reaches the row. A credit line of 100.5 sets
    // K_SUM_VAL to 100.50 and leaves D_SUM_VAL alone.
    const QVariant amount = QVariant::fromValue(zq::Decimal::fromDouble(line.summa, 2));
    rows.setValue(line.deebet ? QStringLiteral("D_SUM_VAL") : QStringLiteral("K_SUM_VAL"), amount);
    rows.setValue(QStringLiteral("REA_SELGITUS"), textOrNull(line.reaSisu));

    auto exactlyOne = [this](const char* sql, int id) {
        return zq::db::selectValue(trKanne(), QString::fromLatin1(sql), {{QStringLiteral("ID"), id}})
                   .toInt() == 1;
    };
    // An empty answer becomes null; toInt() alone would turn it into 0 and store that as an id.
    auto pickedId = [](const QString& answer) {
        return answer.isEmpty() ? QVariant() : QVariant(answer.toInt());
    };
    // The number in the file is used only if it is an existing PROJEKT_ID. Otherwise the user
    // picks, starting from the cell's text, and no choice leaves the field null. The contract
    // below follows the same rule.
    if (line.projektId) {
        if (exactlyOne("SELECT COUNT(PROJEKT_ID) FROM PROJEKT WHERE PROJEKT_ID = :ID", *line.projektId))
            rows.setValue(QStringLiteral("PROJEKT_ID"), *line.projektId);
        else
            rows.setValue(QStringLiteral("PROJEKT_ID"),
                          pickedId(pickInEntry(QStringLiteral("PickProjekt"), 7, line.projektText)));
    }
    if (line.lepingId) {
        if (exactlyOne("SELECT COUNT(LEPING_ID) FROM LEPING WHERE LEPING_ID = :ID", *line.lepingId))
            rows.setValue(QStringLiteral("LEPING_ID"), *line.lepingId);
        else
            rows.setValue(QStringLiteral("LEPING_ID"),
                          pickedId(pickInEntry(QStringLiteral("PickLeping"), 6, line.lepingText)));
    }
    if (!line.rvKlass.isEmpty()) {
        // A class without a name in the caches counts as unknown and goes to the picker; declining
        // it stores null.
        const QString rvk = Caches().GetRVKlassNimi(line.rvKlass).isEmpty()
                                ? pickInEntry(QStringLiteral("PickRVKlass"), 38, line.rvKlass)
                                : line.rvKlass;
        rows.setValue(QStringLiteral("RVK_ID"), textOrNull(rvk));
    }
    for (const auto& [field, code] : line.codes) {
        if (!importCodeKnown(field, code))
            rows.fieldByName(field).setText(code); // the engine's own check of the field
        else
            rows.setValue(field, code);
    }
    // Needs the sub-account already settled, as the reference name begins with it, and must run
    // before the row is posted.
    if (references)
        importTextRowReference(line);
    rows.post();
}

// A code is known when its lookup gives a non-empty name. For a field not listed here the answer
// is false, so importTextLine hands the code to the field as typed text and does not store it
// directly. A new code column therefore works without a branch here, but always takes that way.
bool TdmKanneDesktop::importCodeKnown(const QString& field, const QString& code) {
    zq::journal::TKanneCaches& c = Caches();
    if (field == QLatin1String("KM_KOOD"))
        return !Lookups().GetKMKoodNimi(code).isEmpty();
    if (field == QLatin1String("RIIGI_KOOD"))
        return !Lookups().GetRiikNimi(code, false).isEmpty();
    if (field == QLatin1String("PVK_KOOD"))
        return !c.GetPVKlassNimi(code).isEmpty();
    if (field == QLatin1String("OMAKAPIT_KOOD"))
        return !c.GetOmaKapitaliKlassNimi(code).isEmpty();
    // The prefix also covers the numbered columns such as OBJKL_KOOD_2, which share one list of
    // classes.
    if (field.startsWith(QLatin1String("OBJKL_KOOD")))
        return !c.GetObjKlassNimi(code).isEmpty();
    if (field == QLatin1String("TEGEVUSALA_KOOD"))
        return !c.GetFirTegevusAlaNimi(code).isEmpty();
    if (field == QLatin1String("EMTAK_KOOD"))
        return !c.GetFirEMTAKNimi(code).isEmpty();
    if (field == QLatin1String("MM_KOOD"))
        return !c.GetMyygiMaksuNimi(code).isEmpty();
    if (field == QLatin1String("R_TEH_PART_KOOD"))
        return !c.GetRTehPartnerNimi(code).isEmpty();
    if (field == QLatin1String("R_TEGEVUSALA_KOOD"))
        return !c.GetRTegevusalaNimi(code).isEmpty();
    if (field == QLatin1String("R_ALLIKAS_KOOD"))
        return !c.GetRAllikasNimi(code).isEmpty();
    if (field == QLatin1String("R_RAHAVOO_KOOD"))
        return !c.GetRRahavooNimi(code).isEmpty();
    return false;
}

// An account found in KONTOPLAAN is entered as if typed, through SetRowFieldText; any other text
// opens the picker with that text as the start.
void TdmKanneDesktop::importTextRowAccount(const QString& konto) {
    DataSet& rows = quKandeRead();
    trKanne().ensureStarted();
    const int count = zq::db::selectValue(trKanne(),
                                          QStringLiteral("SELECT COUNT(KONTO_NR) FROM KONTOPLAAN WHERE "
                                                         "KONTO_NR = :NR"),
                                          {{QStringLiteral("NR"), konto}})
                          .toInt();
    if (count == 1)
        SetRowFieldText(QStringLiteral("KONTO_NR"), konto);
    else
        rows.setValue(QStringLiteral("KONTO_NR"),
                      textOrNull(pickInEntry(QStringLiteral("PickKonto"), 1, konto)));
    // Checked after both ways, since a declined pick leaves null. The error ends the whole import,
    // not just this row.
    if (rows.value(QStringLiteral("KONTO_NR")).toString().trimmed().isEmpty())
        throw EZQError(_("Konto number on kohustuslik!"));
}

// Resolves the cell through IMP_AK_VAST, which remembers which sub-account a text stood for under
// a given account. If "A12" under account 1210 was matched to 5 and 5 still exists there, the row
// gets 5 with no question; otherwise the user picks and the choice is remembered.
void TdmKanneDesktop::importTextRowAllkonto(const QString& cell) {
    DataSet& rows = quKandeRead();
    const QString text = cell.trimmed();
    const QString konto = rows.value(QStringLiteral("KONTO_NR")).toString().trimmed();
    zq::db::Query maps(
        trKanne(),
        QStringLiteral("SELECT V.IMP_AK_VAST_ID, V.ALLKONTO_NR, A.ALLKONTO_NR AS ALLKONTO_NR_OK "
                       "FROM IMP_AK_VAST V LEFT JOIN ALLKONTOD A ON A.KONTO_NR = V.KONTO_NR AND "
                       "A.ALLKONTO_NR = V.ALLKONTO_NR WHERE V.IMP_AK = :AK AND V.KONTO_NR = :KONTO "
                       "ORDER BY V.IMP_AK_VAST_ID"));
    maps.setParam(QStringLiteral("AK"), text.left(50));
    maps.setParam(QStringLiteral("KONTO"), konto);
    maps.open();
    int found = 0, firstId = 0, firstAk = 0, firstOk = 0;
    while (maps.next()) {
        if (++found == 1) {
            firstId = maps.value(0).toInt();
            firstAk = maps.value(1).toInt();
            // The left join gives null for a sub-account that no longer exists under the account,
            // which reads as 0 and sends the row to the picker.
            firstOk = maps.value(2).toInt();
        }
    }
    maps.close();
    // Only a single match that still exists is taken unasked; two or more are ambiguous and go to
    // the picker.
    if (found == 1 && firstOk > 0) {
        rows.setValue(QStringLiteral("ALLKONTO_NR"), firstAk);
        return;
    }
    const QString chosen = pickInEntry(QStringLiteral("PickAllkonto"), 2, text, konto);
    // A declined pick leaves the row without a sub-account and the table of matches unchanged.
    if (chosen.isEmpty())
        return;
    SetRowFieldText(QStringLiteral("ALLKONTO_NR"), chosen);
    const int allkonto = chosen.toInt();
    // No match yet, so the choice is stored under the same 50-character cut that the search uses;
    // otherwise a longer text would not be found again.
    if (found == 0) {
        zq::db::Query add(trKanne(),
                          QStringLiteral("INSERT INTO IMP_AK_VAST (IMP_AK_VAST_ID, KONTO_NR, IMP_AK, "
                                         "ALLKONTO_NR) VALUES (:ID, :KONTO, :AK, :ALLKONTO)"));
        add.setParam(QStringLiteral("ID"),
                     zq::db::generatorValue(trKanne(), QStringLiteral("IMP_AK_VAST_ID_GEN")));
        add.setParam(QStringLiteral("KONTO"), konto);
        add.setParam(QStringLiteral("AK"), text.left(50));
        add.setParam(QStringLiteral("ALLKONTO"), allkonto);
        add.execute();
    } else if (firstAk != allkonto) {
        zq::db::Query upd(
            trKanne(),
            QStringLiteral("UPDATE IMP_AK_VAST SET ALLKONTO_NR = :ALLKONTO WHERE IMP_AK_VAST_ID = :ID"));
        upd.setParam(QStringLiteral("ALLKONTO"), allkonto);
        upd.setParam(QStringLiteral("ID"), firstId);
        upd.execute();
    }
}

// Builds a reference name and links the row to the ARVE record of that name. With sub-account 5, a
// reference "A7" in the file gives "5A7". Without one, document number 123 gives "5-123", but only
// for account groups 1 to 3 and the types MYA and OAR; other rows get no reference.
void TdmKanneDesktop::importTextRowReference(const TKanneTextImportLine& line) {
    DataSet& rows = quKandeRead();
    const QString allkonto = rows.value(QStringLiteral("ALLKONTO_NR")).toString().trimmed();
    QString name;
    if (!line.viide.isEmpty()) {
        name = allkonto + line.viide;
    } else {
        const int group = GetKontoAKGId(line.konto);
        if (group >= 1 && group <= 3 &&
            (m_textImportDokTyyp == QLatin1String("MYA") || m_textImportDokTyyp == QLatin1String("OAR")))
            name = allkonto + u'-' + m_textImportDokNr;
    }
    if (name.isEmpty())
        return;
    // Cut before both the search and the insert, so a long name finds the record it made earlier.
    name = name.left(100);
    zq::db::Query q(trKanne(), QStringLiteral("SELECT ARVE_ID FROM ARVE WHERE NIMI = :N OR NIMI = :P"));
    q.setParam(QStringLiteral("N"), name);
    // A record whose name has a leading "p" counts as the same reference: "5-123" also finds
    // "p5-123".
    q.setParam(QStringLiteral("P"), QString(u'p' + name).left(100));
    q.open();
    int found = 0, arveId = 0;
    while (q.next())
        if (++found == 1)
            arveId = q.value(0).toInt();
    q.close();
    // No record makes a new one, a single one is used as it is, and several let the user choose.
    // Declining that choice leaves ARVE_ID untouched.
    if (found == 0) {
        arveId = int(zq::db::generatorValue(trKanne(), QStringLiteral("ARVE_ID_GEN")));
        zq::db::Query add(trKanne(), QStringLiteral("INSERT INTO ARVE (ARVE_ID, NIMI) VALUES (:ID, :NIMI)"));
        add.setParam(QStringLiteral("ID"), arveId);
        add.setParam(QStringLiteral("NIMI"), name);
        add.execute();
    } else if (found > 1) {
        const QString chosen = pickInEntry(QStringLiteral("PickViide"), 5, name);
        if (chosen.isEmpty())
            return;
        arveId = chosen.toInt();
    }
    rows.setValue(QStringLiteral("ARVE_ID"), arveId);
}

} // namespace zq::posting
