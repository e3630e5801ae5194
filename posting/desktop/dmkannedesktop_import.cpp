/*
 * Runs one import through a plug-in library, from reading the import definition to closing the
 * session. ImportWithDll drives it: it starts a fresh run object, loads the definition and then
 * the library, calls BeginDllImport, imports the transactions and hands the result to
 * EndDllImport. The steps share that run object, which holds the plug-in handle, the entry points,
 * the session id and the error count. Session records and errors go through the run's own
 * transaction, staged rows through a separate one, so a failed run can drop its rows and still
 * keep its error log.
 */
#include "posting/desktop/dmkannedesktop.h"
#include "posting/desktop/kanneimport_run.h"

#include "core/db/blob.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/maindata/maindata_ini.h"
#include "core/maindata/signature.h"
#include "core/maindata/updater_package.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/file_digest.h"
#include "core/util/file_writer.h"
#include "core/util/inifile.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "posting/payments/dmpvvimport.h"
#include "posting/payments/import_sessions.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

// Binding an import plug-in library and the import session around a run.

using namespace zq::util;

namespace zq::posting {

namespace {

// Both sizes count UTF-16 units including the terminator, and both are told to the plug-in's
// Alusta.
constexpr int kPathBuffer = 500;
constexpr int kCommentBuffer = 300;

// Takes the text up to the first terminator; if the plug-in filled the buffer completely and left
// none, the whole buffer is the text, and nothing beyond it is read.
QString bufferText(const std::vector<char16_t>& buffer) {
    const auto end = std::find(buffer.begin(), buffer.end(), u'\0');
    return QString::fromUtf16(buffer.data(), end - buffer.begin());
}

// The buffer must not be empty. The text is cut to one unit less than the buffer, so a terminator
// remains: with 500 units at most 499 are copied and the last stays zero.
void fillBuffer(std::vector<char16_t>& buffer, const QString& text) {
    std::fill(buffer.begin(), buffer.end(), u'\0');
    const std::u16string s = text.left(int(buffer.size()) - 1).toStdU16String();
    std::copy(s.begin(), s.end(), buffer.begin());
}

} // namespace

// Creates the run on first use. The returned reference holds until ImportWithDll replaces the run,
// so it must not be kept from one import to the next.
TKanneImportRun& TdmKanneDesktop::importRun() {
    if (!m_import)
        m_import = std::make_unique<TKanneImportRun>(dmZQMainData().GetFirmaBaas());
    return *m_import;
}

// Looks at the run without creating one, unlike importRun, so asking has no side effect.
bool TdmKanneDesktop::IsImportSessionOpen() const {
    return m_import && m_import->handle;
}

QString TdmKanneDesktop::ImportDefName() const {
    return m_import ? m_import->defName : QString();
}

// A shared import module takes precedence; otherwise the run makes its own on first use and owns
// it. Since merely calling this can create a module, callers test pvvVahetabel first.
TdmPvvImport& TdmKanneDesktop::pvvImport() {
    if (m_pvvImportShared)
        return *m_pvvImportShared;
    TKanneImportRun& run = importRun();
    if (!run.ownPvvImport)
        run.ownPvvImport = std::make_unique<TdmPvvImport>(dmZQMainData().GetFirmaBaas());
    return *run.ownPvvImport;
}

// Reads the definition into the run and reports a missing one to the user. The mapping is emptied
// first, so a failed load leaves no pairs of an earlier definition behind.
bool TdmKanneDesktop::LoadImpDef(int impDefId) {
    TKanneImportRun& run = importRun();
    run.mapping.clear();
    zq::db::Transaction& tr = run.trImport;
    tr.ensureStarted();
    zq::db::Query q(tr, QStringLiteral("SELECT IMP_DEF_ID, IMP_DEF_NIMI, DLL_ID, PVV_VAHETABEL FROM IMP_DEFS "
                                       "WHERE IMP_DEF_ID = :ID"));
    q.setParam(QStringLiteral("ID"), impDefId);
    q.open();
    if (!q.next()) {
        getUserDialogs().Error(_("Ei leia impordikirjeldust !"), _("Viga"));
        return false;
    }
    run.impDefId = impDefId;
    run.defName = q.value(QStringLiteral("IMP_DEF_NIMI")).toString().trimmed();
    run.dllId = q.value(QStringLiteral("DLL_ID")).toString().trimmed();
    run.pvvVahetabel = q.value(QStringLiteral("PVV_VAHETABEL")).toInt() > 0;
    // Assumed until the plug-in has been asked: BeginDllImport clears this and pvvVahetabel when
    // the plug-in does not supply transactions.
    run.importTehingud = true;
    run.noPvvTable = !run.pvvVahetabel;
    return true;
}

// Brings the local copy of the plug-in in line with the central database, loads it through the
// signature check and resolves its entry points. LoadImpDef must have run, because the library is
// looked up by the dllId it stored. Each failure is shown to the user here, so the caller only has
// to stop.
bool TdmKanneDesktop::LoadImportDll() {
    TKanneImportRun& run = importRun();
    zq::db::Transaction central(dmZQMainData().GetKeskbaas(),
                                zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(central,
                    QStringLiteral("SELECT DLL_NAME, DLL_BIN, DLL_VERSION, DLL_SIGNATURE FROM IMP_DLL "
                                   "WHERE TRIM(DLL_ID) = :DLL_ID"));
    q.setParam(QStringLiteral("DLL_ID"), run.dllId);
    q.open();
    // An empty id is refused even if the query would find a row for it.
    if (run.dllId.isEmpty() || !q.next()) {
        getUserDialogs().Error(_("Vale DLL_ID !"), _("Viga"));
        return false;
    }
    // Only the last part of the stored name is used, so directories in it do not move the file out
    // of the plug-in directory.
    const QString dllName = QFileInfo(q.value(QStringLiteral("DLL_NAME")).toString().trimmed()).fileName();
    const int version = q.value(QStringLiteral("DLL_VERSION")).toInt();
    const QString path = QDir(dmZQMainData().PluginDir).absoluteFilePath(dllName);
    TUTF8IniFile ini(dmZQMainData().GetIniFileName());
    const QString section = QStringLiteral("IMPORT_DLL");
    // The ini file remembers which version was last written for this library. With 3 noted there
    // and 4 in the database the file is replaced; a library with no entry counts as version 0. A
    // missing file is written again whatever the ini says.
    if (!QFileInfo::exists(path) || ini.ReadInteger(section, dllName, 0) != version) {
        const QByteArray bin = q.value(QStringLiteral("DLL_BIN")).toByteArray();
        const QByteArray sig = q.value(QStringLiteral("DLL_SIGNATURE")).toByteArray();
        // Each file in one piece: a half-written library never exists.
        if (!bin.isEmpty()) {
            zq::util::writeFileAtomically(path, bin);
            if (!sig.isEmpty())
                zq::util::writeFileAtomically(path + QStringLiteral(".sig"),
                                              zq::maindata::detachedSignatureText(sig));
            // Noted only after the files are written: an exception from either write leaves the
            // old number in place, and the next run tries again.
            ini.WriteInteger(section, dllName, version);
        }
    }
    q.close();
    central.commit();

    const QString cannotOpen = _("Ei saa imporditeeki '%1' avada!").arg(path);
    const QByteArray key = zq::maindata::readUpdateSettings(TUTF8IniFile(dmZQMainData().GetIniFileName()),
                                                            zq::maindata::GetProgramDir())
                               .publicKeyPem;
    try {
        // The check works on the content handed to the callback and on the bare file name, not on
        // the database row, so a copy already lying in the plug-in directory is checked on each
        // load as well.
        run.library = TVerifiedLibrary::Load(path, [&](const QByteArray& content) {
            return zq::maindata::librarySignatureRefusal(importPluginSignedMessage(dllName, content), path,
                                                         key);
        });
    } catch (const EZQError& e) {
        QString text = cannotOpen;
        // Only a refusal adds its reason to the message; for other errors the user sees just that
        // the library could not be opened.
        if (dynamic_cast<const ELibraryRefused*>(&e))
            text += u'\n' + e.message();
        getUserDialogs().Error(text, _("Viga"));
        return false;
    }
    TImpDllEntries& d = run.dll;
    auto resolve = [&run](const char* name) { return run.library->Resolve(name); };
    d.Alusta = reinterpret_cast<TImpAlustaFn>(resolve(kImpAlustaName));
    d.LeiaTehing = reinterpret_cast<TImpLeiaTehingFn>(resolve(kImpLeiaTehingName));
    d.LeiaGrupiRida = reinterpret_cast<TImpLeiaGrupiRidaFn>(resolve(kImpLeiaGrupiRidaName));
    d.AnnaMuutujad = reinterpret_cast<TImpAnnaMuutujadFn>(resolve(kImpAnnaMuutujadName));
    d.PuhastaMuutujateList =
        reinterpret_cast<TImpPuhastaMuutujateListFn>(resolve(kImpPuhastaMuutujateListName));
    d.Lopeta = reinterpret_cast<TImpLopetaFn>(resolve(kImpLopetaName));
    d.KinnitaViimaneTehing =
        reinterpret_cast<TImpKinnitaViimaneTehingFn>(resolve(kImpKinnitaViimaneTehingName));
    d.TehinguTyypToetatud = reinterpret_cast<TImpTehinguTyypToetatudFn>(resolve(kImpTehinguTyypToetatudName));
    d.SalvestaTehinguRida = reinterpret_cast<TImpSalvestaTehinguRidaFn>(resolve(kImpSalvestaTehinguRidaName));
    // All nine entry points are required, because later steps call them without testing the
    // pointers again. One missing name is enough to turn the library down and unload it.
    if (!d.Alusta || !d.LeiaTehing || !d.LeiaGrupiRida || !d.AnnaMuutujad || !d.PuhastaMuutujateList ||
        !d.Lopeta || !d.KinnitaViimaneTehing || !d.TehinguTyypToetatud || !d.SalvestaTehinguRida) {
        run.forgetLibrary();
        getUserDialogs().Error(_("'%1' ei ole sobiv imporditeek!").arg(path), _("Viga"));
        return false;
    }
    return true;
}

// Opens the plug-in session and prepares all that the first transaction needs. It returns false
// when the plug-in or the user declines, or when a check fails; the handle may be open by then, so
// the caller must run EndDllImport(false, 0) in that case, as ImportWithDll does. The user's
// questions come before the session record is inserted, so cancelling one of them leaves no
// record.
bool TdmKanneDesktop::BeginDllImport(int impDefId) {
    TKanneImportRun& run = importRun();
    QString dokPath;
    dmZQMainData().GetFirmaDokPath(QString(), 0, dokPath, {}, false, false);
    std::vector<char16_t> path(kPathBuffer), comment(kCommentBuffer);
    // The buffer works both ways: it goes in holding the company's document path and may come back
    // holding the chosen file.
    fillBuffer(path, dokPath);
    std::int32_t mode = 2;
    run.handle = run.dll.Alusta(run.kind(), &mode, path.data(), kPathBuffer, comment.data(), kCommentBuffer);
    if (!run.handle)
        return false;
    // The plug-in may change mode. Zero means that the path buffer names no file, and the empty
    // file name then skips the checksum and the question about a repeated file.
    run.fileName = mode != 0 ? bufferText(path) : QString();
    run.proposedComment = bufferText(comment);
    ForgetContDesc();
    run.currentSysNimi.clear();
    run.typePrepared = false;

    // Bit 1 of the answer says that the plug-in supplies rows of this kind. An answer of 2 has it
    // clear, so no transactions are read and nothing is staged, but partners and balances are
    // still exchanged; an answer of 3 leaves both flags as the definition set them.
    if ((run.dll.TehinguTyypToetatud(run.handle, run.kind()) & 1) == 0) {
        run.importTehingud = false;
        run.pvvVahetabel = false;
    }
    // Held back until the session record exists, since LogImportError stores a text only under a
    // session id.
    QString warning;
    if (run.importTehingud) {
        loadImportMapping();
        if (run.mapping.empty()) {
            getUserDialogs().Error(_("VIGA:") + u' ' + _("Imporditehingud kirjeldamata !"), run.defName);
            return false;
        }
        if (run.pvvVahetabel && !CheckPvvImport(warning))
            return false;
    }
    // A file read before is asked about first: its rows would be staged or
    // posted a second time, and rows without a bank reference are not
    // recognised as repeated.
    if (!run.fileName.isEmpty()) {
        run.checksum = zq::util::FileSha256Hex(run.fileName);
        // Without a checksum there is nothing to compare with earlier sessions, so the question is
        // skipped.
        if (!run.checksum.isEmpty() && !confirmRepeatedFile())
            return false;
    }
    QCoreApplication::processEvents();
    QString explanation = run.proposedComment;
    InputRequest request;
    request.caption = run.defName;
    request.prompt = _("Sisestage imporditoimingu selgitus");
    if (!getUserDialogs().inputQuery(request, explanation))
        return false;

    // The session record is committed before the first row is staged (the
    // staged rows' key needs it): an earlier run of this user cut off in
    // between left its record with nothing kept, which goes now. Only
    // housekeeping: a failure of it is logged and the import goes on.
    try {
        zq::payments::removeDeadImportSessions(dmZQMainData().GetFirmaBaas());
    } catch (const EZQError& e) {
        qWarning().noquote() << "Removing the records of cut-off imports failed:" << e.message()
                             << e.detail();
    }
    zq::db::Transaction& tr = run.trImport;
    run.impSessId = zq::payments::insertImportSession(tr, {.name = run.defName,
                                                           .fileName = run.fileName,
                                                           .madeBy = dmZQMainData().Kasutaja().UserName,
                                                           .impDefId = impDefId,
                                                           .comments = explanation,
                                                           .checksum = run.checksum});
    tr.commitRetaining();
    if (!warning.isEmpty())
        LogImportError(warning, false, 0, 0);
    run.headerStored = false;
    run.pvvId = 0;
    // The staging transaction is opened only now, after the session record is committed, and stays
    // open until EndDllImport commits or rolls it back.
    if (run.pvvVahetabel)
        pvvImport().trPvvImport().ensureStarted();
    // The partners the plug-in supplies come first: the transactions may
    // name them by their external ids.
    try {
        ImportDllPartners();
    } catch (const std::exception& e) {
        const auto* z = dynamic_cast<const EZQError*>(&e);
        LogImportError(_("Partnerite import:") + u' ' + (z ? z->message() : QString::fromUtf8(e.what())),
                       false, 0, 0);
        // The error is already in the session's log, so the caller gets a plain false and
        // EndDllImport shows the text with the others.
        return false;
    }
    return true;
}

// Returns true when the import may go on: either no earlier session kept anything of a file with
// this checksum, or the user agrees to import it again. The file is recognised by its content, so
// a renamed copy is found too. The question names the latest such session.
bool TdmKanneDesktop::confirmRepeatedFile() {
    TKanneImportRun& run = importRun();
    zq::db::Transaction& tr = run.trImport;
    tr.ensureStarted();
    // The session record is committed before its first row is staged (the
    // staged rows' key needs it), so a run cut off in between leaves a record
    // of a file of which nothing was kept: only a session that kept staged
    // rows or entries makes the file one imported before.
    zq::db::Query q(tr,
                    QStringLiteral("SELECT FIRST 1 S.STARTED, S.MADE_BY FROM IMP_SESS S WHERE "
                                   "S.IMP_CHECKSUM = :CHECKSUM AND S.DELETED IS NULL AND (EXISTS (SELECT 1 "
                                   "FROM PVV_PAIS P WHERE P.IMP_SESS_ID = S.IMP_SESS_ID) OR EXISTS (SELECT 1 "
                                   "FROM KANDE_HEAD H WHERE H.IMP_SESS_ID = S.IMP_SESS_ID)) "
                                   "ORDER BY S.IMP_SESS_ID DESC"));
    q.setParam(QStringLiteral("CHECKSUM"), run.checksum);
    q.open();
    if (!q.next())
        return true;
    const QString when = q.value(0).toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm"));
    const QString who = q.value(1).toString().trimmed();
    q.close();
    return getUserDialogs().askYesNo(_("Fail '%1' on juba imporditud (%2, %3). Kas impordime selle uuesti?")
                                         .arg(QFileInfo(run.fileName).fileName(), when, who),
                                     run.defName, DialogAnswer::No);
}

// Fills the mapping from plug-in names to transaction type codes in the order of the definition's
// rows. A code without a matching type gives a null option, which is stored as 0. BeginDllImport
// refuses to go on when the result is empty.
void TdmKanneDesktop::loadImportMapping() {
    TKanneImportRun& run = importRun();
    run.mapping.clear();
    zq::db::Transaction& tr = run.trImport;
    tr.ensureStarted();
    // A code's type is the company's; the first type of that code gives the
    // sub-ledger option when several document types carry it.
    zq::db::Query q(
        tr, QStringLiteral("SELECT T.SYS_NIMI, T.TEH_LIIK_KOOD, (SELECT FIRST 1 L.RES_OPT FROM TEH_LIIK L "
                           "WHERE L.TEH_LIIK_KOOD = T.TEH_LIIK_KOOD) AS RES_OPT FROM IMP_TEHINGUD T "
                           "WHERE T.IMP_DEF_ID = :ID ORDER BY T.IMP_TEH_ID"));
    q.setParam(QStringLiteral("ID"), run.impDefId);
    q.open();
    while (q.next())
        run.mapping.push_back(
            {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toInt()});
}

// Closes the run, whether it succeeded, failed or was given up halfway in BeginDllImport, and so
// checks at each step what was actually opened. The order matters: deferred rows and balances need
// the plug-in handle, the handle must be closed while the library is loaded, and the error list is
// read before the run's transaction ends.
void TdmKanneDesktop::EndDllImport(bool ok, int kandeNr) {
    TKanneImportRun& run = importRun();
    if (run.handle) {
        if (ok && run.pvvVahetabel && run.importTehingud) {
            // The loop goes over a copy, so a change to the run's list while rows are being staged
            // cannot disturb it.
            const QList<int> positions = run.deferredPositions;
            // Rows put off earlier are fetched again by position, with an empty name; a position
            // the plug-in no longer finds is passed over.
            for (const int position : positions)
                if (run.dll.LeiaTehing(run.handle, run.kind(), u"", position))
                    StagePvvRow({}, 0, true);
        }
        if (ok) {
            // A failed export is logged; the session still ends as it was.
            try {
                ExportDllSaldod();
            } catch (const std::exception& e) {
                const auto* z = dynamic_cast<const EZQError*>(&e);
                LogImportError(_("Saldode eksport:") + u' ' +
                                   (z ? z->message() : QString::fromUtf8(e.what())),
                               false, 0, 0);
            }
        }
        run.dll.Lopeta(run.handle);
        // Cleared at once so that the run's destructor does not end the same session a second
        // time.
        run.handle = nullptr;
        // Only a good run gets a finish time; a failed one keeps its record without it.
        if (ok && run.impSessId > 0) {
            zq::db::Query q(run.trImport,
                            QStringLiteral("UPDATE IMP_SESS SET FINISHED = :NOW WHERE IMP_SESS_ID = :ID"));
            q.setParam(QStringLiteral("NOW"), QDateTime::currentDateTime());
            q.setParam(QStringLiteral("ID"), run.impSessId);
            q.execute();
            run.trImport.commitRetaining();
        }
    }
    if (run.errorCount > 0)
        showImportErrors(ok);
    // Committed even when the run failed, so the session record and its errors remain although the
    // staged rows are rolled back below.
    if (run.trImport.isActive())
        run.trImport.commit();
    if (run.pvvVahetabel) {
        zq::db::Transaction& tr = pvvImport().trPvvImport();
        Q_UNUSED(kandeNr);
        // The staged rows of a run are all or nothing.
        if (tr.isActive()) {
            if (ok)
                tr.commit();
            else
                tr.rollback();
        }
    }
    run.forgetLibrary();
}

// Shows the logged errors of the session in one message, with equal texts merged and counted.
// Needs the run's transaction, so EndDllImport calls it before the commit.
void TdmKanneDesktop::showImportErrors(bool ok) {
    TKanneImportRun& run = importRun();
    zq::db::Query q(run.trImport,
                    QStringLiteral("SELECT ERR_TEXT FROM IMP_SESS_ERRORS WHERE IMP_SESS_ID = :ID "
                                   "ORDER BY IMP_SESS_ERROR_ID"));
    q.setParam(QStringLiteral("ID"), run.impSessId);
    q.open();
    QStringList texts;
    QList<int> counts;
    QStringList folded;
    while (q.next()) {
        const QString text = q.value(0).toString();
        // The three lists run in parallel, and texts differing only in case count as one: "Vale
        // konto" followed by "vale KONTO" gives one line, "* Vale konto (2 viga)". A sequence
        // number added by LogImportError is part of the text, so "(#3)" and "(#4)" stay separate
        // lines.
        const int at = folded.indexOf(text.toLower());
        if (at >= 0) {
            ++counts[at];
        } else {
            texts << text;
            folded << text.toLower();
            counts << 1;
        }
    }
    q.close();
    QString message =
        run.defName + QStringLiteral(": ") + _("impordil tekkisid vead:") + QStringLiteral("\r\n\r\n");
    for (int i = 0; i < texts.size(); ++i) {
        message += QStringLiteral("* ") + texts[i];
        if (counts[i] > 1)
            message += QStringLiteral(" (") + _("%1 viga").arg(counts[i]) + u')';
        message += QStringLiteral("\r\n");
    }
    if (!ok)
        message += QStringLiteral("\r\n\r\n") + _("Import katkestatud");
    getUserDialogs().Info(message);
}

// Stores the text under the current session and, if asked, shows it at once. Before there is a
// session id nothing is stored or counted, so such a text reaches the user only with show set. The
// result is true in either case and says nothing about storing.
bool TdmKanneDesktop::LogImportError(const QString& text, bool show, int seqNr, int kandeNr) {
    TKanneImportRun& run = importRun();
    QString full = text;
    if (seqNr > 0)
        full += QStringLiteral(" (#") + QString::number(seqNr) + u')';
    if (run.impSessId > 0) {
        zq::db::Transaction& tr = run.trImport;
        tr.ensureStarted();
        zq::db::Query q(tr,
                        QStringLiteral("INSERT INTO IMP_SESS_ERRORS (IMP_SESS_ID, ERR_TEXT, KANDE_NR) VALUES "
                                       "(:ID, :TEXT, :KANDE_NR)"));
        q.setParam(QStringLiteral("ID"), run.impSessId);
        q.setParam(QStringLiteral("TEXT"), full);
        // Zero means that the error belongs to no entry and is stored as null.
        q.setParam(QStringLiteral("KANDE_NR"), kandeNr != 0 ? QVariant(kandeNr) : QVariant());
        q.execute();
        // Committed straight away, so the error outlives whatever later goes wrong in the run.
        // This also commits other pending work in the same transaction.
        tr.commitRetaining();
        ++run.errorCount;
    }
    if (show)
        getUserDialogs().Error(full, run.defName + QStringLiteral(" : ") + _("VIGA"));
    return true;
}

// Runs a whole import and returns true only if it ended well. Resetting the run first ends a
// plug-in session left from an earlier import and clears its counters and ids.
bool TdmKanneDesktop::ImportWithDll(int impDefId) {
    m_import.reset();
    TKanneImportRun& run = importRun();
    run.forgetLibrary();
    if (!LoadImpDef(impDefId) || !LoadImportDll())
        return false;
    bool started = false;
    try {
        started = BeginDllImport(impDefId);
    } catch (...) {
        // The plug-in session may already be open, so it is closed before the exception travels
        // on.
        EndDllImport(false, 0);
        throw;
    }
    if (!started) {
        EndDllImport(false, 0);
        return false;
    }
    // Stays true when the plug-in supplies no transactions, so a run that only exchanges partners
    // or balances still ends as a good one.
    bool ok = true;
    if (run.importTehingud) {
        try {
            ok = ImportTransactions();
        } catch (const EZQError& e) {
            // Logged without a dialog, because EndDllImport shows all errors together.
            LogImportError(e.message(), false, 0, 0);
            ok = false;
        } catch (const std::exception& e) {
            LogImportError(QString::fromUtf8(e.what()), false, 0, 0);
            ok = false;
        }
    }
    try {
        EndDllImport(ok, 0);
    } catch (const EZQError& e) {
        // Finishing failed: nothing of the run stays staged.
        if (run.pvvVahetabel && pvvImport().trPvvImport().isActive())
            pvvImport().trPvvImport().rollback();
        run.forgetLibrary();
        throw;
    }
    return ok;
}

// --- the run's state ------------------------------------------------------------

TKanneImportRun::TKanneImportRun(zq::db::Database& dbFirma)
    : trImport(dbFirma) {}

// Ends a session still open when the run is dropped. The library is a member and is released only
// after this body, so the call still reaches loaded code.
TKanneImportRun::~TKanneImportRun() {
    if (handle && dll.Lopeta)
        dll.Lopeta(handle);
    handle = nullptr;
}

// Does not end a plug-in session, it only drops the handle, so Lopeta has to be called beforehand.
// The entry points are cleared before the library is released, so none is left pointing into
// unloaded code.
void TKanneImportRun::forgetLibrary() {
    handle = nullptr;
    dll = {};
    library.reset();
}

// Builds the bytes that a plug-in's signature covers. The file name is among them, so a signature
// made for one library does not fit the same content under another name. Whoever signs must build
// exactly the same bytes: a change of the tag, the order or the encoding makes existing signatures
// fail.
QByteArray importPluginSignedMessage(const QString& fileName, const QByteArray& content) {
    return zq::maindata::framedSignedMessage(QByteArrayLiteral("zq-import-plugin-v1"),
                                             {fileName.toUtf8(), content});
}

} // namespace zq::posting
