// The claims export: the period's unpaid invoices whose reference number has
// a direct-debit contract, as bank files, e-invoice files or sent e-invoices.
#include "core/db/database.h"
#include "core/db/field.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/exception_report.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "posting/einvoice/earvekoostaja.h"
#include "posting/einvoice/earvesaatmine.h"
#include "posting/einvoice/earveseaded.h"
#include "ui/framework/hdatatxtexport.h"
#include "warehouse/directdebit/dmotsekorraldused.h"

#include <QDir>

namespace zq::directdebit {

using namespace zq::util;
using zq::db::DataSet;
using zq::db::Field;
using zq::ui::THDATATXTEXPORTPARAM;

namespace {

// One value of a bank layout: a claim column by its label, a constant, or
// a column the claims may lack (then written empty).
struct LayoutValue {
    // The same name doubles as the mapping name of a constant, so it must be filled in for each
    // kind.
    const char* name;
    // The defaults let a plain column be written as just {"SUMMA"}; the kind, and for a constant
    // its text, are spelled out only where they differ.
    enum Kind { Column, Optional, Constant } kind = Column;
    const char* constant = "";
};

// The order of values is the order of the fields in the written line, and one claim column may
// stand in it more than once.
struct BankLayout {
    QChar separator;
    std::vector<LayoutValue> values;
};

// Banks 1 to 3 have a layout. For any other id the function returns false and leaves layout
// untouched, which ExportBankFile turns into a warning and no file.
bool bankLayout(int bankId, BankLayout& layout) {
    using K = LayoutValue;
    switch (bankId) {
    case 1:
        layout = {QLatin1Char(','),
                  {{"PART_AADR"},
                   {"VIITENUMBER"},
                   {"VIITENUMBER"},
                   {"PART_NIMI"},
                   {"SUMMA"},
                   {"SALDO", K::Optional},
                   {"SELGITUS"}}};
        return true;
    case 2:
        layout = {QLatin1Char(','),
                  {{"VIITENUMBER"},
                   {"SUMMA"},
                   {"MAKSELIMIIT", K::Optional},
                   {"MAKSE_KUUP"},
                   {"PART_NIMI"},
                   {"PART_REGNR"},
                   {"VIITENUMBER2", K::Optional},
                   {"SELGITUS"}}};
        return true;
    case 3:
        // This layout separates with a semicolon and ends with a constant, the same 720 that
        // OkPangaKood(3) returns, so the two belong together when either changes.
        layout = {QLatin1Char(';'),
                  {{"VIITENUMBER"},
                   {"SUMMA"},
                   {"VAL"},
                   {"MAKSE_KUUP"},
                   {"PART_NIMI"},
                   {"PART_REGNR"},
                   {"VIITENUMBER"},
                   {"SELGITUS"},
                   {"PANGA_KOOD", K::Constant, "720"}}};
        return true;
    default:
        return false;
    }
}

// A column counts as present under its display label or its field name, compared with letter case.
// The labels are those prepareClaimFields has set, so for the module's own claims it has to run
// first.
bool hasColumn(DataSet& ds, const QString& name) {
    for (Field* f : ds.fieldList())
        if (f->displayLabel() == name || f->fieldName() == name)
            return true;
    return false;
}

// The whole array is cleared first so that nothing of an earlier, longer format remains behind the
// new text. The text has to fit into FormatLength characters.
void setFormat(std::array<QChar, THDATATXTEXPORTPARAM::FormatLength>& to, const char* text) {
    to.fill(QChar());
    for (size_t i = 0; text[i]; ++i)
        to[i] = QLatin1Char(text[i]);
}

QString fileDate(const QDate& d) {
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// An empty folder stays empty instead of becoming "/", so the caller can still tell that no folder
// was given. "C:/out" becomes "C:/out/", and a folder ending in either kind of slash is returned
// as it is.
QString withSeparator(QString folder) {
    if (!folder.isEmpty() && !folder.endsWith(u'/') && !folder.endsWith(u'\\'))
        folder += u'/';
    return folder;
}

} // namespace

// The query starts from the contracts and joins the documents by reference number, so a document
// whose number is listed under two banks gives two rows, one per bank. The period stays as
// parameters that ExportClaims binds; the action and the number filter change the text itself.
QString TdmOtseKorraldused::claimsSql(int action, const QString& numberFilter) const {
    QString bankCode = QStringLiteral("CASE O.OK_PANK_ID");
    // Builds an SQL CASE that turns the module's bank id into the code kept in PANGAD, for example
    // " WHEN 1 THEN '767'" for the first bank. The join to PANGAD uses it to find the BIC.
    for (int b = OkPankMin; b <= OkPankMax; ++b)
        bankCode += QStringLiteral(" WHEN %1 THEN '%2'").arg(b).arg(OkPangaKood(b));
    bankCode += QStringLiteral(" END");
    // From the changeover on, a document kept in kroons is presented in euros.
    const bool euro = (m_s.teenused ? m_s.teenused->today() : QDate::currentDate()) >= QDate(2011, 1, 1);
    const QString valuuta =
        euro ? QStringLiteral("CASE WHEN LH1.VAL_KOOD = 'EEK' THEN 'EUR' ELSE LH1.VAL_KOOD END")
             : QStringLiteral("LH1.VAL_KOOD");
    // The amount must switch on the same condition as the currency above: a row shown as EUR with
    // the unconverted EEK amount would claim the wrong sum. Rows in other currencies keep their
    // code and amount.
    const QString summa =
        euro ? QStringLiteral("CASE WHEN LH1.VAL_KOOD = 'EEK' THEN ESITUS_SUM(LH1.DOK_KUUP, 'EEK', "
                              "'EUR', LH1.KOIK_KOKKU_VAL) ELSE LH1.KOIK_KOKKU_VAL END")
             : QStringLiteral("LH1.KOIK_KOKKU_VAL");
    // The three fragments go in through one arg call, which replaces %1, %2 and %3 in a single
    // pass and does not scan the inserted text again. MAKSE_KUUP is the document date plus AEG
    // days: 10 March with 14 gives 24 March, and without a payment term the document date itself.
    // MAKSE_T and PANGAD are left joins, so a missing row there leaves the claim in the result
    // with nulls; checkClaims then catches the missing BIC for the e-invoice actions.
    QString sql = QStringLiteral(
                      "SELECT LH1.PART_ID, O.OK_PANK_ID, P.FULL_NAME AS PART_NIMI, P.REGNR AS PART_REGNR, "
                      "LH1.L_DOK_HEAD_ID, LH1.DOK_NR, LH1.DOK_TYYP_KOOD, LH1.DOK_TEG_NIMI, LH1.SELGITUS, "
                      "CAST('Arve ' || LH1.DOK_NR || COALESCE(', ' || LH1.SELGITUS, '') AS VARCHAR(1100)) "
                      "AS SELGITUS2, LH1.DOK_KUUP, CAST(%1 AS VARCHAR(3)) AS VAL_KOOD, "
                      "CAST(%2 AS NUMERIC(18,2)) AS SUMMA, LH1.VIITENUMBER, P.AADR AS PART_AADR, "
                      "CAST(LH1.DOK_KUUP + COALESCE(MT.AEG, 0) AS DATE) AS MAKSE_KUUP, LH1.MAKSE_T_ID, "
                      "LH1.LAHTE_LADU, LH1.SIHT_LADU, LH1.TEH_LIIK_KOOD, LH1.STATE, PG.BIC AS OK_PANK_BIC, "
                      "(SELECT FIRST 1 COALESCE(NULLIF(PK.IBAN, ''), PK.PKONTO_NR) FROM PART_PANGAKONTOD PK "
                      "JOIN PANGAKONTO_LIIK PL ON PL.PK_LIIK_KOOD = PK.PK_LIIK_KOOD "
                      "WHERE PK.PART_ID = LH1.PART_ID AND PK.PANK_ID = PG.PANK_ID AND PK.PKONTO_AKTIIVNE = 1 "
                      "AND PL.LUBATUD_ARVEL = 1 ORDER BY PK.POHIKONTO DESC) AS OK_PART_PKONTO_NR "
                      "FROM OK_LEPINGUD O "
                      "JOIN L_DOK_HEAD LH1 ON LH1.VIITENUMBER = O.VIITENUMBER "
                      "JOIN PARTNER P ON P.PART_ID = LH1.PART_ID "
                      "LEFT JOIN MAKSE_T MT ON MT.MAKSE_T_ID = LH1.MAKSE_T_ID "
                      "LEFT JOIN PANGAD PG ON PG.PANGA_KOOD = %3 "
                      "WHERE LH1.DOK_KUUP BETWEEN :ALATES_KUUP AND :KUNI_KUUP AND LH1.STATE = 0 "
                      "AND LH1.TAHAB_LAEKUMIST = 1 AND (MT.MAKSE_T_ID IS NULL OR MT.MAKSE_VIIS = 0)")
                      .arg(valuuta, summa, bankCode);
    // Only the bank files are limited to documents with LAHTE_LADU set and SIHT_LADU empty; the
    // e-invoice actions take the other matching documents too.
    if (action == 0)
        sql += QStringLiteral(" AND LH1.LAHTE_LADU IS NOT NULL AND LH1.SIHT_LADU IS NULL");
    // The typed numbers are checked as whole numbers: nothing typed reaches
    // the statement but numbers and the filter's own operators.
    const QString filter = FilterExprToSql(numberFilter, QStringLiteral("LH1.DOK_NR"), false, fvkInteger);
    // The parentheses keep an OR inside the filter from escaping the period and state conditions
    // before it. An empty filter adds nothing, so all numbers pass.
    if (!filter.isEmpty())
        sql += QStringLiteral(" AND (") + filter + u')';
    sql += QStringLiteral(" ORDER BY LH1.PART_ID, O.OK_PANK_ID, LH1.DOK_NR");
    return sql;
}

// Works on the fields of the opened query, so ExportClaims calls it after open and before the
// preview or any file. The handlers change only the displayed text; checkClaims still reads the
// stored values.
void TdmOtseKorraldused::prepareClaimFields() {
    DataSet& ds = *m_arved;
    for (const char* name : {"PART_NIMI", "SELGITUS", "SELGITUS2", "DOK_TEG_NIMI", "PART_AADR"}) {
        Field& f = ds.fieldByName(QLatin1String(name));
        // AnnaPuhasTekst takes out the characters that would split or end a field in the bank
        // files. Since RunTxtExport writes strings as displayed, the preview and the files show
        // the same cleaned text.
        f.onGetText = [](Field& field, QString& text, bool) {
            text = AnnaPuhasTekst(field.value().toString());
        };
    }
    Field& pank = ds.fieldByName(QStringLiteral("OK_PANK_ID"));
    pank.onGetText = [](Field& field, QString& text, bool) {
        text = field.isNull() ? QString() : OkPangaNimi(field.value().toInt());
    };
    // After these renames the label SELGITUS belongs to SELGITUS2, the composed text such as "Arve
    // 1001, märts", while the document's own SELGITUS is labelled ARVE_SELGITUS. The bank layouts
    // name SELGITUS and VAL in this sense, so changing a label here changes what they refer to.
    const std::pair<const char*, const char*> labels[] = {{"DOK_TYYP_KOOD", "DOK_TYYP"},
                                                          {"SELGITUS", "ARVE_SELGITUS"},
                                                          {"SELGITUS2", "SELGITUS"},
                                                          {"VAL_KOOD", "VAL"},
                                                          {"OK_PART_PKONTO_NR", "PART_PANGAKONTO"}};
    for (const auto& [name, label] : labels)
        ds.fieldByName(QLatin1String(name)).setDisplayLabel(QLatin1String(label));
    for (const char* name : {"L_DOK_HEAD_ID", "DOK_TEG_NIMI", "SELGITUS", "PART_AADR", "MAKSE_T_ID",
                             "LAHTE_LADU", "SIHT_LADU", "TEH_LIIK_KOOD", "STATE"})
        ds.fieldByName(QLatin1String(name)).setVisible(false);
    ds.fieldByName(QStringLiteral("SUMMA")).setDisplayFormat(QStringLiteral("#,##0.00"));
}

// Returns the message for the first claim that lacks something, or an empty string when all pass.
// The cursor is left on the failing row or at the end, which is why ExportClaims moves back to the
// first row before the preview.
QString TdmOtseKorraldused::checkClaims(int action) {
    DataSet& ds = *m_arved;
    const auto text = [&ds](const char* name) { return ds.value(QLatin1String(name)).toString().trimmed(); };
    for (ds.first(); !ds.eof(); ds.next()) {
        // Only bank 1's layout writes the address, so only its claims need one, and only for bank
        // files. The value is trimmed first, so an address of blanks counts as missing.
        if (action == 0 && ds.value(QStringLiteral("OK_PANK_ID")).toInt() == 1 && text("PART_AADR").isEmpty())
            return _("Viga: ") + OkPangaNimi(1) + _(": partneri aadress vajalik!");
        if (text("PART_REGNR").isEmpty())
            return _("Viga: Partneri reg.nr väärtustamata!");
        if (text("PART_NIMI").isEmpty())
            return _("Viga: Partneri nimi väärtustamata!");
        // The e-invoice actions need the receiving bank's BIC and the partner's account in that
        // bank, while no bank file layout contains either of them.
        if (action != 0 && text("OK_PANK_BIC").isEmpty())
            return _("Viga: Sihtpanga BIC väärtustamata!");
        if (action != 0 && text("OK_PART_PKONTO_NR").isEmpty())
            return _("Viga: Ei leia partneri pangakontot sihtpangas!");
    }
    return {};
}

void TdmOtseKorraldused::ExportClaimsDialog(const QString& folder, zq::db::Database& db) {
    m_saatmiseNimi.clear();
    zq::einvoice::EInvoiceSendServices* send = m_s.teenused ? m_s.teenused->eInvoice() : nullptr;
    // The call returns the sending mode and also fills in its caption. Both are kept in the module
    // because sendEInvoices uses them after the dialog is gone.
    m_saatmisViis = zq::einvoice::GetEArveSaatmisViis(m_s.mainData, m_saatmiseNimi, false,
                                                      send ? send->channels : nullptr);
    const std::optional<TOkExpValik> v = m_s.aknad.EkspordiParameetrid(m_saatmiseNimi, m_saatmisViis, folder);
    if (!v)
        return;
    // The database is set only after the dialog is confirmed, so a cancelled one leaves the module
    // on the database it had.
    SetDatabase(db);
    TMyHourGlass wait;
    ExportClaims(folder, v->eelvaade, v->arveNrFilter.trimmed(), v->tegevus, v->alates, v->kuni);
}

// Runs one export from query to result: open, prepare the fields, check, preview if asked for or
// if a check failed, make the folder ready, then hand over to the chosen action. Each early return
// leaves before anything is written or sent.
void TdmOtseKorraldused::ExportClaims(QString folder, bool preview, const QString& numberFilter, int action,
                                      const QDate& from, const QDate& to) {
    m_filterBank = 0;
    m_alates = from;
    m_kuni = to;
    // The earlier run's query is destroyed before the new one is built. If building the SQL
    // throws, quOkArved is then null instead of still showing old claims.
    m_arved.reset();
    m_arved = std::make_unique<zq::db::QueryDataSet>(tr(), claimsSql(action, numberFilter));
    m_arved->setObjectName(QStringLiteral("quOkArved"));
    m_arved->setParam(QStringLiteral("ALATES_KUUP"), from);
    m_arved->setParam(QStringLiteral("KUNI_KUUP"), to);
    // The filter reads m_filterBank when it runs, so the export loops switch banks by setting that
    // member and calling refilter, without querying again. The captured module must outlive the
    // dataset, which it does as its owner.
    m_arved->onFilterRecord = [this](DataSet& ds, bool& accept) {
        accept = m_filterBank == 0 || ds.value(QStringLiteral("OK_PANK_ID")).toInt() == m_filterBank;
    };
    m_arved->setFiltered(true);
    // The destructor runs on every way out, including an exception from a missing e-invoice
    // service. It closes the query before committing the transaction the query reads in. The guard
    // stands before open so that a failing open is cleaned up as well.
    struct Close {
        TdmOtseKorraldused& m;
        ~Close() {
            m.m_arved->close();
            if (m.m_tr->isActive())
                m.m_tr->commit();
        }
    } close{*this};
    {
        TMyHourGlassSQL wait;
        m_arved->open();
    }
    prepareClaimFields();
    if (m_arved->isEmpty()) {
        getUserDialogs().Info(_("Ei leidnud ühtegi sobivat arvet"));
        return;
    }
    const QString failure = checkClaims(action);
    if (!failure.isEmpty())
        getUserDialogs().Error(failure);
    // A failed check shows the list even when no preview was asked for, so the user can find the
    // faulty claim. OK is then disabled, and the run ends after the list whatever it returns.
    if (preview || !failure.isEmpty()) {
        const QString caption = _("Otsekorralduste ") + (action == 0 ? _("maksenõuded") : _("e-arved")) +
                                (action == 2 ? _(": saada") : _(": salvesta faili"));
        m_arved->first();
        const bool ok = m_s.aknad.NaitaNimekirja(*m_arved, caption, QStringLiteral("OK_NOUDED_PREVIEW"),
                                                 failure.isEmpty());
        if (!ok || !failure.isEmpty())
            return;
    }
    // The files need their folder: a missing one is asked for and made
    // before anything is written, with or without the preview.
    if (action != 2 && !CheckExportFolder(folder))
        return;
    if (action == 0)
        exportBankFiles(folder, from, to);
    else if (action == 1)
        exportEInvoiceFiles(folder, from, to);
    else if (action == 2)
        sendEInvoices();
}

// Writes one file per bank that has claims, narrowing the single open query to each bank in turn.
// A bank without claims gets no file, and one whose export returns false is left out of the final
// message while the loop goes on.
void TdmOtseKorraldused::exportBankFiles(const QString& folder, const QDate& from, const QDate& to) {
    QString written;
    for (int bank = OkPankMin; bank <= OkPankMax; ++bank) {
        m_filterBank = bank;
        m_arved->refilter();
        if (m_arved->isEmpty())
            continue;
        // For bank 1 and March 2024 the name is "hansa-2024-03-01-2024-03-31.txt" straight after
        // the folder, so the folder must already end with a separator.
        const QString name = folder + OkPangaFailiPrefiks(bank) + u'-' + fileDate(from) + u'-' +
                             fileDate(to) + QStringLiteral(".txt");
        if (ExportBankFile(bank, *m_arved, name))
            written += QStringLiteral("\n* ") + name;
    }
    // Without the reset the dataset would stay narrowed to the last bank of the loop.
    m_filterBank = 0;
    m_arved->refilter();
    getUserDialogs().Info(_("Otsekorralduste maksenõuded salvestatud faili:") + written);
}

bool TdmOtseKorraldused::ExportBankFile(int bankId, DataSet& claims, const QString& fileName) {
    BankLayout layout;
    if (!bankLayout(bankId, layout)) {
        getUserDialogs().Warning(OkPangaNimi(bankId) + _(": Maksenõuete ekspordiformaat pole teada"));
        return false;
    }
    QStringList columns;
    // Each value becomes one mapping: a column is passed by name as SUMMA, a constant as
    // PANGA_KOOD="720", and an absent optional column as SALDO="". The empty mapping keeps the
    // later fields in their places. The module's own query has no SALDO, MAKSELIMIIT or
    // VIITENUMBER2, but another dataset given to this method may have them.
    for (const LayoutValue& v : layout.values) {
        const QString name = QString::fromLatin1(v.name);
        if (v.kind == LayoutValue::Constant)
            columns << name + QStringLiteral("=\"") + QString::fromLatin1(v.constant) + u'"';
        else if (v.kind == LayoutValue::Optional && !hasColumn(claims, name))
            columns << name + QStringLiteral("=\"\"");
        else
            columns << name;
    }
    // These settings are shared by all banks; only the field separator comes from the layout. The
    // file has no header line, amounts have two decimals with a point, and dates are written
    // without separators, as in 20240315.
    THDATATXTEXPORTPARAM p;
    p.ColNames = false;
    p.FieldSepar = layout.separator;
    p.StringSepar = QLatin1Char('"');
    setFormat(p.FloatFormatStr, "#0.00");
    p.DecimalSepar = QLatin1Char('.');
    setFormat(p.DateFormatStr, "yyyymmdd");
    p.DateSepar = QChar();
    p.TimeSepar = QLatin1Char(':');
    return RunTxtExport(claims, fileName, columns, p);
}

// An exception is reported here and turned into false instead of passing on, so one bank's failed
// file does not stop the export of the next banks.
bool TdmOtseKorraldused::RunTxtExport(DataSet& claims, const QString& fileName, const QStringList& columns,
                                      const THDATATXTEXPORTPARAM& params) {
    try {
        zq::ui::THDataTxtExport exp;
        exp.SetDataSet(&claims);
        exp.DestFileName = fileName;
        exp.ExportMethod = zq::ui::THDataTxtExportMethod::hteOverWrite;
        exp.LoeParameetrid(&params);
        exp.SetMappings(columns);
        exp.TxtEncoding = zq::ui::THDataTxtExportEncoding::hteeANSI;
        // Amounts and dates in the layouts' own forms; texts as shown.
        exp.UseAllDisplayText = false;
        exp.UseStringDisplayText = true;
        exp.Execute(true, false);
        return true;
    } catch (...) {
        reportCurrentException();
        return false;
    }
}

// Follows the same bank-by-bank path as exportBankFiles, but SaadaEArved builds each file. The
// service is asked for again here, and a null one throws before any bank is processed.
void TdmOtseKorraldused::exportEInvoiceFiles(const QString& folder, const QDate& from, const QDate& to) {
    zq::einvoice::EInvoiceSendServices* send = m_s.teenused ? m_s.teenused->eInvoice() : nullptr;
    if (!send)
        throw EZQError(_("E-arvete koostamine pole siin võimalik"));
    QString written;
    int total = 0;
    bool declined = false;
    for (int bank = OkPankMin; bank <= OkPankMax; ++bank) {
        m_filterBank = bank;
        m_arved->refilter();
        if (m_arved->isEmpty())
            continue;
        QString name = folder + OkPangaFailiPrefiks(bank) + u'-' + fileDate(from) + u'-' + fileDate(to) +
                       QStringLiteral(".xml");
        const int n =
            zq::einvoice::SaadaEArved(*send, *m_arved, zq::einvoice::EInvoiceSendMode::File, name, true);
        // A positive result is the number of invoices made and adds the file to the message. Zero
        // leaves the bank out silently, and a negative one is remembered as declined.
        if (n > 0) {
            written += QStringLiteral("\n* ") + name;
            total += n;
        } else if (n < 0) {
            declined = true;
        }
    }
    m_filterBank = 0;
    m_arved->refilter();
    const QString title = _("E-arvete koostamine");
    // With 3 invoices for one bank and 4 for another the message says 7 and lists both files. The
    // "nothing found" message appears only if no bank declined; after a refusal with nothing made
    // the run ends without a message.
    if (total > 0)
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     _("Koostatud ") + QString::number(total) + _(" e-arvet.") + u'\n' +
                                         _("Tulemus salvestatud faili") + written,
                                     title);
    else if (!declined)
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     title + QStringLiteral("\n\n") + _("Ei leidnud ühtegi sobivat arvet"),
                                     title);
}

// Sends the claims of all banks in one call, relying on m_filterBank still being 0 from
// ExportClaims. The mode is the one ExportClaimsDialog stored, so a direct ExportClaims call with
// action 2 uses what the last dialog left there. A negative result shows no message.
void TdmOtseKorraldused::sendEInvoices() {
    zq::einvoice::EInvoiceSendServices* send = m_s.teenused ? m_s.teenused->eInvoice() : nullptr;
    if (!send)
        throw EZQError(_("E-arvete saatmine pole siin võimalik"));
    QString name;
    const int n =
        zq::einvoice::SaadaEArved(*send, *m_arved, zq::einvoice::EInvoiceSendMode(m_saatmisViis), name, true);
    if (n > 0)
        getUserDialogs().ShowMessage(MessageKind::Information,
                                     _("Saadetud ") + QString::number(n) + _(" e-arvet."), m_saatmiseNimi);
    else if (n == 0)
        getUserDialogs().ShowMessage(
            MessageKind::Information,
            m_saatmiseNimi + QStringLiteral("\n\n") + _("Ei leidnud ühtegi sobivat arvet"), m_saatmiseNimi);
}

// The folder is both input and output: an empty one is replaced by the user's choice, and the
// caller builds its file names from the result. False means that nothing may be written, because
// the choice or the creation was refused or failed.
bool TdmOtseKorraldused::CheckExportFolder(QString& folder) {
    if (folder.isEmpty()) {
        folder = m_s.aknad.ValiKataloog(_("Otsekorralduste ekspordikataloogi valik"));
        if (folder.isEmpty())
            return false;
        // Only a folder chosen here gets its separator added; one passed in is used as it stands.
        folder = withSeparator(folder);
    }
    if (folder.isEmpty())
        return false;
    if (QDir(folder).exists())
        return true;
    DialogQuestion q;
    q.buttons = DialogButtons::OkCancel;
    q.icon = MessageKind::Question;
    q.caption = _("Otsekorralduste eksport");
    q.text =
        _("Ei leia kataloogi '") + folder + QStringLiteral("'!\n") + _("Kas soovite seda kataloogi luua?");
    q.defaultAnswer = DialogAnswer::Ok;
    if (getUserDialogs().Ask(q) != DialogAnswer::Ok)
        return false;
    // mkpath also creates missing parent folders, and its result decides whether the export goes
    // on.
    return QDir().mkpath(folder);
}

} // namespace zq::directdebit
