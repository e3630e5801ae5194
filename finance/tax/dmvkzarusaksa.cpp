#include "finance/tax/dmvkzarusaksa.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/db/transaction_scope.h"
#include "core/util/cp1257.h"
#include "core/util/error.h"
#include "core/util/file_names.h"
#include "core/util/file_writer.h"
#include "core/util/filter_sql.h"
#include "core/util/http_ftp.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/framework/hdatatxtexport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zq::tax {

using zq::util::_;
using zq::util::EZQError;

namespace {

const QString kVkzLogSeparator = QStringLiteral(";");

QString vkzSettingText(zq::db::Query& q, const char* column) {
    const QVariant v = q.value(QLatin1String(column));
    return v.isNull() ? QString() : v.toString().trimmed();
}

QString vkzShownPath(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A local path: the folder and one name below it.
QString vkzLocalPath(const QString& folder, const QString& name) {
    return folder.isEmpty() ? name : QDir(folder).filePath(name);
}

} // namespace

TdmVKZAruSaksa::TdmVKZAruSaksa(zq::ledger::TdmZQMainData& mainData, Clock now)
    : m_now(std::move(now))
    , m_dm(mainData)
    , m_trFirTrans(std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                         zq::db::TransactionOptions::readCommittedNoWait()))
    , m_trYldTrans(std::make_unique<zq::db::Transaction>(mainData.GetKeskbaas(),
                                                         zq::db::TransactionOptions::readCommittedReadOnly()))
    , m_export(std::make_unique<zq::ui::THDataTxtExport>()) {
    zq::ui::THDataTxtExport& ex = *m_export;
    ex.ColNames = true;
    ex.FieldSepar = u';';
    ex.StringSepar = QChar();
    ex.TxtEncoding = zq::ui::THDataTxtExportEncoding::hteeUTF8;
    ex.ExportMethod = zq::ui::THDataTxtExportMethod::hteOverWrite;
    ex.OnWriteColText = [](zq::ui::THDataTxtExport&, const QString&, zq::db::Field*, const QString&,
                           QString& text) { text = CleanCellText(text); };
    createExportDataSets();
    createSetupDataSets();
}

TdmVKZAruSaksa::~TdmVKZAruSaksa() {
    m_ftp.reset();
    // The datasets go before their transactions.
    for (auto* ds :
         {&m_quKontoMapExp, &m_quKontoHierarhiaExp, &m_quArtiklidExp, &m_quMitteOmaArtExp, &m_quKliendidExp,
          &m_quTootajadExp, &m_quMappingICExp, &m_quRiigidExp, &m_quSalesFactsExp, &m_quAccountingFactsExp,
          &m_quReceivablesFactsExp, &m_quPayablesFactsExp, &m_quHRFactsExp, &m_quProvisionFactsExp,
          &m_quKontoMap, &m_quParams})
        ds->reset();
    m_export.reset();
    for (auto* tr : {&m_trFirTrans, &m_trYldTrans})
        if (*tr && (*tr)->isActive())
            (*tr)->rollback();
}

QString TdmVKZAruSaksa::CleanCellText(const QString& text) {
    QString s = text;
    for (QChar& c : s)
        if (c == u';' || c == u'\r' || c == u'\n')
            c = u' ';
    return s;
}

bool TdmVKZAruSaksa::targetsLocal() const {
    return m_settings.TARGET_TYPE != TVkzTarget::Ftp;
}

bool TdmVKZAruSaksa::targetsFtp() const {
    return m_settings.TARGET_TYPE != TVkzTarget::Local;
}

bool TdmVKZAruSaksa::AskPeriod() {
    int aasta = Aasta;
    int kuu = Kuu;
    if (!m_aknad || !m_aknad->PeriodDialog(aasta, kuu))
        return false;
    Aasta = aasta;
    Kuu = kuu;
    return true;
}

void TdmVKZAruSaksa::setPeriod() {
    if (Aasta < 1 || Aasta > 9999 || Kuu < 1 || Kuu > 12)
        throw EZQError(_("Periood väärtustamata"));
    m_perAlgus = QDate(Aasta, Kuu, 1);
    m_perLopp = m_perAlgus.addMonths(1).addDays(-1);
}

QString TdmVKZAruSaksa::FileInfix() const {
    return QStringLiteral("_%1_%2_%3_")
        .arg(Aasta)
        .arg(Kuu, 2, 10, QLatin1Char('0'))
        .arg(m_settings.CLIENT_ID);
}

QString TdmVKZAruSaksa::FileName(const QString& prefix, const QString& namePart) const {
    return prefix + FileInfix() + namePart;
}

void TdmVKZAruSaksa::LoadSettings() {
    setPeriod();
    TVkzSettings s;
    {
        zq::db::TransactionScope scope(*m_trFirTrans);
        zq::db::Query q(
            *m_trFirTrans,
            QStringLiteral("SELECT FIRST 1 CLIENT_ID, DEFAULT_OBJKL_KOOD, RE_KONTOD, RE_KONTOD_NEG, "
                           "PA_KONTOD, HR_KONTOD, PRO_OMA_ART_GRUPID, TARGET_TYPE, FTP_HOST, "
                           "FTP_USERNAME FROM VKZ_SA_PARAMS"));
        q.open();
        if (q.next()) {
            s.CLIENT_ID = vkzSettingText(q, "CLIENT_ID");
            s.DEFAULT_OBJKL_KOOD = vkzSettingText(q, "DEFAULT_OBJKL_KOOD");
            s.RE_KONTOD = vkzSettingText(q, "RE_KONTOD");
            s.RE_KONTOD_NEG = vkzSettingText(q, "RE_KONTOD_NEG");
            s.PA_KONTOD = vkzSettingText(q, "PA_KONTOD");
            s.HR_KONTOD = vkzSettingText(q, "HR_KONTOD");
            s.PRO_OMA_ART_GRUPID = vkzSettingText(q, "PRO_OMA_ART_GRUPID");
            const int target = q.value(QStringLiteral("TARGET_TYPE")).toInt();
            s.TARGET_TYPE = target == 1   ? TVkzTarget::Ftp
                            : target == 2 ? TVkzTarget::FtpAndLocal
                                          : TVkzTarget::Local;
            if (target > 0) {
                s.FTP_HOST = vkzSettingText(q, "FTP_HOST");
                s.FTP_USERNAME = vkzSettingText(q, "FTP_USERNAME");
            }
        }
        q.close();
        scope.commit();
    }
    if (s.CLIENT_ID.isEmpty())
        throw EZQError(_("Parameeter 'Kliendi ID' määramata"));
    // The client ID names every file here and on the server, and its ";" would
    // split the summary lines.
    if (zq::util::validFileName(s.CLIENT_ID, zq::util::FileNameChars::PunctuationAndBlanks) != s.CLIENT_ID)
        throw EZQError(_("Parameeter 'Kliendi ID' sisaldab märke, mis ei sobi failinimesse"));
    if (s.TARGET_TYPE != TVkzTarget::Local && (s.FTP_HOST.isEmpty() || s.FTP_USERNAME.isEmpty()))
        throw EZQError(_("FTP parameetrid määramata"));
    m_settings = s;
    m_baseFolder.clear();
    m_runFolder.clear();
    m_logFolder.clear();
    if (!targetsLocal())
        return;
    const QString dok = m_dm.GetFirmaDokKataloog(false);
    if (!dok.isEmpty()) {
        m_baseFolder = vkzLocalPath(dok, QStringLiteral("ARU_SAKSA"));
    } else {
        QString chosen;
        if (!m_aknad || !m_aknad->FolderChooser(_("Lokaalse sihtkataloogi valik"), chosen) ||
            chosen.trimmed().isEmpty())
            zq::db::abortAction();
        m_baseFolder = chosen.trimmed();
    }
    m_logFolder = vkzLocalPath(m_baseFolder, QStringLiteral("EXPORT_LOG"));
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("%1_%2_%3").arg(Aasta).arg(Kuu, 2, 10, QLatin1Char('0')).arg(n);
        m_runFolder = vkzLocalPath(m_baseFolder, name);
        if (!QFileInfo(m_runFolder).isDir())
            break;
    }
}

void TdmVKZAruSaksa::prepareFolders() {
    for (const QString& folder : {m_runFolder, m_logFolder})
        if (!QDir().mkpath(folder))
            throw EZQError(_("Kausta '%1' ei saa luua").arg(vkzShownPath(folder)));
}

void TdmVKZAruSaksa::RunExport() {
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    LoadSettings();
    QString text = _("Aruandefailid salvestada:");
    if (targetsFtp())
        text += QStringLiteral("\r\n") + _("* FTP aadress '%1'").arg(m_settings.FTP_HOST);
    if (targetsLocal())
        text += QStringLiteral("\r\n") + _("* Lokaalkataloog '%1'").arg(vkzShownPath(m_runFolder));
    cursor.Set(zq::util::CursorShape::Default);
    if (!zq::util::getUserDialogs().askOkCancel(text, _("Kinnita")))
        return;
    cursor.Set(zq::util::CursorShape::HourGlass);
    if (targetsLocal())
        prepareFolders();
    m_ftp.reset();
    m_askPassword = true;
    try {
        if (targetsFtp())
            PrepareFtp(false);
        zq::db::TransactionScope scope(*m_trFirTrans);
        zq::db::TransactionScope central(*m_trYldTrans);
        ExportKontenrahmenAttribute();
        ExportKontenrahmenHierarchie();
        ExportProdukteAttribute();
        ExportProdukteHierarchie();
        ExportKundenAttribute();
        ExportEmployeeAttribute();
        ExportMappingIC();
        ExportMappingSC();
        ExportSalesFacts();
        ExportAccountingFacts();
        ExportReceivablesFacts();
        ExportPayablesFacts();
        ExportHRFacts();
        ExportProvisionsFacts();
        central.commit();
        scope.commit();
    } catch (...) {
        // What was written stays; the password goes with the session.
        m_ftp.reset();
        throw;
    }
    m_ftp.reset();
}

void TdmVKZAruSaksa::exportAndLog(zq::db::QueryDataSet& query, const QString& prefix,
                                  const QString& namePart) {
    const QString name = FileName(prefix, namePart);
    const int rows = ExportDataSet(query, name);
    LogFileSummary(name, rows);
}

bool TdmVKZAruSaksa::checkAccounts(const QString& criteria, const QString& message) {
    if (!criteria.isEmpty())
        return true;
    zq::util::getUserDialogs().Warning(message);
    return false;
}

int TdmVKZAruSaksa::ExportDataSet(zq::db::QueryDataSet& query, const QString& fileName) {
    zq::ui::THDataTxtExport& ex = *m_export;
    const bool local = targetsLocal();
    ex.SetDataSet(&query);
    ex.SetToMemoryStream(!local);
    const QString path = local ? vkzLocalPath(m_runFolder, fileName) : QString();
    ex.DestFileName = path;
    const bool wasOpen = query.isActive();
    QByteArray bytes;
    int rows = 0;
    try {
        if (!wasOpen)
            query.open();
        ex.StartSession();
        ex.Execute(true, false); // ends the session itself when it fails
        rows = query.isEmpty() ? 0 : query.recordCount();
        if (!local)
            bytes = ex.GetMemoryStream()->data();
        ex.EndSession(true);
    } catch (...) {
        ex.SetDataSet(nullptr);
        if (!wasOpen && query.isActive())
            query.close();
        throw;
    }
    ex.SetDataSet(nullptr);
    if (!wasOpen)
        query.close();
    if (!targetsFtp())
        return rows;
    if (local) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            throw EZQError(_("Faili '%1' ei saa lugeda: %2").arg(vkzShownPath(path), f.errorString()));
        bytes = f.readAll();
    }
    PrepareFtp(true);
    m_ftp->store(fileName, bytes, false);
    return rows;
}

void TdmVKZAruSaksa::LogFileSummary(const QString& fileName, int rowCount) {
    const QDateTime at = (m_now ? m_now() : QDateTime::currentDateTime()).addSecs(-3600);
    const QString line = QStringLiteral("SUM_") + fileName + kVkzLogSeparator +
                         at.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")) + kVkzLogSeparator +
                         at.date().toString(QStringLiteral("dd.MM.yyyy")) + kVkzLogSeparator +
                         QString::number(rowCount);
    WriteLogLine(vkzLocalPath(m_logFolder, QStringLiteral("SUM_") + fileName), line, true);
}

void TdmVKZAruSaksa::WriteLogLine(const QString& path, const QString& line, bool append) {
    const QByteArray bytes = zq::util::encodeCp1257(QString(line + QStringLiteral("\r\n")));
    if (targetsLocal()) {
        // Through the one file writer: a log cut short by a failed write
        // keeps its old lines.
        zq::util::AtomicFileWriter f(path, append ? zq::util::AtomicFileWriter::Start::WithOldContent
                                                  : zq::util::AtomicFileWriter::Start::Empty);
        f.write(bytes);
        f.commit();
    }
    if (targetsFtp()) {
        PrepareFtp(true);
        m_ftp->store(QFileInfo(path).fileName(), bytes, append);
        CloseFtp();
    }
}

void TdmVKZAruSaksa::PrepareFtp(bool connect) {
    if (m_ftp && m_ftp->isConnected())
        return;
    if (!m_ftp || m_askPassword) {
        QString password;
        if (!zq::util::MyPasswordQuery(QStringLiteral("FTP Login"),
                                       m_settings.FTP_USERNAME + u'@' + m_settings.FTP_HOST, password))
            zq::db::abortAction();
        m_ftp = std::make_unique<zq::util::FtpSession>(
            zq::util::FtpLogin{m_settings.FTP_HOST, m_settings.FTP_USERNAME, password, FtpTrust});
        // An empty answer is asked again at the next connection.
        m_askPassword = password.isEmpty();
        password.fill(QChar(u'\0'));
    }
    if (connect)
        m_ftp->connect();
}

void TdmVKZAruSaksa::CloseFtp() {
    if (m_ftp)
        m_ftp->close();
}

// --- the setup -------------------------------------------------------------------

void TdmVKZAruSaksa::createSetupDataSets() {
    m_quKontoMap = std::make_unique<zq::db::QueryDataSet>(
        *m_trFirTrans,
        QStringLiteral(
            "SELECT K.KONTO_NR, M.KONTO_MAP_ID, M.ANALYSIS_CODE_CA, M.ANALYSIS_CODE_CT, M.SWITCHOVER "
            "FROM KONTOPLAAN K LEFT JOIN VKZ_SA_KONTO_MAP M ON M.KONTO_NR = K.KONTO_NR "
            "ORDER BY K.KONTO_NR"));
    zq::db::QueryDataSet& map = *m_quKontoMap;
    map.setObjectName(QStringLiteral("quKontoMap"));
    map.addField(QStringLiteral("KONTO_NR"), zq::db::FieldType::VarChar).setReadOnly(true);
    map.addField(QStringLiteral("KONTO_MAP_ID"), zq::db::FieldType::Integer).setVisible(false);
    map.addField(QStringLiteral("ANALYSIS_CODE_CA"), zq::db::FieldType::VarChar);
    map.addField(QStringLiteral("ANALYSIS_CODE_CT"), zq::db::FieldType::VarChar);
    map.addField(QStringLiteral("SWITCHOVER"), zq::db::FieldType::SmallInt);
    map.fieldByName(QStringLiteral("KONTO_NR")).setDisplayLabel(_("Konto"));
    map.fieldByName(QStringLiteral("ANALYSIS_CODE_CA")).setDisplayLabel(_("Analüüsikood CA"));
    map.fieldByName(QStringLiteral("ANALYSIS_CODE_CT")).setDisplayLabel(_("Analüüsikood CT"));
    map.fieldByName(QStringLiteral("SWITCHOVER")).setDisplayLabel(_("Switchover (1 = jah)"));
    // A row of an account without a mapping is inserted, one with a
    // mapping updated: the account keys both.
    zq::db::UpdateSql mapSql;
    mapSql.modifySql = QStringLiteral(
        "UPDATE OR INSERT INTO VKZ_SA_KONTO_MAP (KONTO_NR, ANALYSIS_CODE_CA, ANALYSIS_CODE_CT, SWITCHOVER) "
        "VALUES (:KONTO_NR, :ANALYSIS_CODE_CA, :ANALYSIS_CODE_CT, :SWITCHOVER) MATCHING (KONTO_NR) "
        "RETURNING KONTO_MAP_ID");
    mapSql.refreshSql = QStringLiteral(
        "SELECT K.KONTO_NR, M.KONTO_MAP_ID, M.ANALYSIS_CODE_CA, M.ANALYSIS_CODE_CT, M.SWITCHOVER FROM "
        "KONTOPLAAN K "
        "LEFT JOIN VKZ_SA_KONTO_MAP M ON M.KONTO_NR = K.KONTO_NR WHERE K.KONTO_NR = :KONTO_NR");
    mapSql.deleteSql = QStringLiteral("DELETE FROM VKZ_SA_KONTO_MAP WHERE KONTO_NR = :OLD_KONTO_NR");
    map.setUpdateSql(mapSql);
    // The grid lists the chart: it takes no rows of its own.
    map.beforeInsert = [](zq::db::DataSet&) { zq::db::abortAction(); };
    map.beforeDelete = [this](zq::db::DataSet& ds) { quKontoMapBeforeDelete(ds); };
    map.afterPost = [this](zq::db::DataSet& ds) { SaveChangesAfterPost(ds); };

    m_quParams = std::make_unique<zq::db::QueryDataSet>(
        *m_trFirTrans,
        QStringLiteral("SELECT CLIENT_ID, DEFAULT_OBJKL_KOOD, RE_KONTOD, RE_KONTOD_NEG, PA_KONTOD, "
                       "HR_KONTOD, PRO_OMA_ART_GRUPID, TARGET_TYPE, FTP_HOST, FTP_USERNAME "
                       "FROM VKZ_SA_PARAMS"));
    zq::db::QueryDataSet& params = *m_quParams;
    params.setObjectName(QStringLiteral("quParams"));
    const QString columns =
        QStringLiteral("CLIENT_ID, DEFAULT_OBJKL_KOOD, RE_KONTOD, RE_KONTOD_NEG, PA_KONTOD, "
                       "HR_KONTOD, PRO_OMA_ART_GRUPID, TARGET_TYPE, FTP_HOST, FTP_USERNAME");
    const QString values =
        QStringLiteral(":CLIENT_ID, :DEFAULT_OBJKL_KOOD, :RE_KONTOD, :RE_KONTOD_NEG, :PA_KONTOD, "
                       ":HR_KONTOD, :PRO_OMA_ART_GRUPID, :TARGET_TYPE, :FTP_HOST, :FTP_USERNAME");
    zq::db::UpdateSql paramsSql;
    paramsSql.insertSql = QStringLiteral("INSERT INTO VKZ_SA_PARAMS (") + columns +
                          QStringLiteral(") VALUES (") + values + u')';
    paramsSql.modifySql = QStringLiteral(
        "UPDATE VKZ_SA_PARAMS SET CLIENT_ID = :CLIENT_ID, DEFAULT_OBJKL_KOOD = :DEFAULT_OBJKL_KOOD, "
        "RE_KONTOD = :RE_KONTOD, RE_KONTOD_NEG = :RE_KONTOD_NEG, PA_KONTOD = :PA_KONTOD, HR_KONTOD = "
        ":HR_KONTOD, "
        "PRO_OMA_ART_GRUPID = :PRO_OMA_ART_GRUPID, TARGET_TYPE = :TARGET_TYPE, FTP_HOST = :FTP_HOST, "
        "FTP_USERNAME = :FTP_USERNAME WHERE CLIENT_ID = :OLD_CLIENT_ID");
    paramsSql.deleteSql = QStringLiteral("DELETE FROM VKZ_SA_PARAMS WHERE CLIENT_ID = :OLD_CLIENT_ID");
    params.setUpdateSql(paramsSql);
    params.afterPost = [this](zq::db::DataSet& ds) { SaveChangesAfterPost(ds); };
    params.afterDelete = [this](zq::db::DataSet& ds) { SaveChangesAfterPost(ds); };
}

void TdmVKZAruSaksa::quKontoMapBeforeDelete(zq::db::DataSet& ds) {
    const QString konto = ds.value(QStringLiteral("KONTO_NR")).toString();
    zq::db::Query q(*m_trFirTrans, QStringLiteral("DELETE FROM VKZ_SA_KONTO_MAP WHERE KONTO_NR = :KONTO_NR"));
    q.setParam(QStringLiteral("KONTO_NR"), konto);
    q.execute();
    m_trFirTrans->commitRetaining();
    // The account stays listed, without its codes.
    m_quKontoMap->requery();
    m_quKontoMap->locate(QStringLiteral("KONTO_NR"), konto);
    zq::db::abortAction();
}

void TdmVKZAruSaksa::SaveChangesAfterPost(zq::db::DataSet&) {
    if (m_trFirTrans->isActive())
        m_trFirTrans->commitRetaining();
}

void TdmVKZAruSaksa::OpenSetup() {
    m_quKontoMap->open();
    m_quParams->open();
    // A company without settings starts them in the form.
    if (m_quParams->isEmpty())
        m_quParams->append();
}

void TdmVKZAruSaksa::CloseSetup() {
    for (zq::db::QueryDataSet* ds : {m_quKontoMap.get(), m_quParams.get()}) {
        // A settings row begun and left without its client ID is dropped.
        if (ds == m_quParams.get() && ds->state() == zq::db::DataSetState::Insert &&
            ds->value(QStringLiteral("CLIENT_ID")).toString().trimmed().isEmpty())
            ds->cancel();
        if (ds->isActive() && ds->isEditing())
            ds->post();
        ds->close();
    }
    if (m_trFirTrans->isActive())
        m_trFirTrans->commit();
}

} // namespace zq::tax
