/*
 * Computes turnover and tax for the sales-tax administrators and prints the result as
 * declarations. A run builds the statement, sets its parameters, reads the query's rows into
 * memory and lets MyygiMaksuHaldurid total them into tamAruanne, the table the window shows.
 * Print, preview and PDF export share PrintDeklaratsioon, which takes its amounts from that table
 * and does not query the turnover again, so the form agrees with the grid. The printed period,
 * however, is read from PerAlgus and PerLopp at print time, so changing them calls for a new run
 * before printing.
 */
#include "finance/tax_ui/fmmyygimaksudaru.h"

#include "core/db/datasource.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/date_text.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements_ui/fmpaevarprint.h"
#include "finance/tax/myygimaksud.h"
#include "finance/tax_ui/fmmyygimaksudeklarprndata.h"
#include "ledger/maindata/zqmaindata.h"
#include "ui/report/report.h"

#include <QApplication>
#include <QListWidget>

using zq::util::_;

namespace zq::tax {

namespace {

using zq::db::FieldKind;
using zq::db::FieldType;

const QString kAmountFormat = QStringLiteral("#,##0.00");
// The "Trüki" choice of the last declaration print lives for the program
// run and is shared by every sales-tax window: it rides on the application.
const char* const kTrykiValik = "zqMyygiMaksudTrykiValik";

// Keeps null apart from zero. This matters for the tax rate, where no rate and a rate of 0 are
// different inputs; callers that need a plain number add value_or.
std::optional<zq::Decimal> decimalOf(const zq::db::Field& f) {
    if (f.isNull())
        return std::nullopt;
    return f.asDecimal();
}

// Amounts keep four decimals but show two, so 12.3456 stays exact in the field while the grid
// shows it rounded. The field is returned for further changes, as MM_MAAR does when it drops the
// amount format.
zq::db::Field& amountField(zq::db::DataSet& ds, const QString& name, const QString& caption,
                           FieldKind kind = FieldKind::Data) {
    zq::db::Field& f = ds.addField(name, FieldType::Numeric, 18, kind);
    f.setScale(4);
    f.setDisplayLabel(caption);
    f.setDisplayFormat(kAmountFormat);
    return f;
}

} // namespace

TfmMyygiMaksudAru::TfmMyygiMaksudAru(zq::ui::TWindowServices& services, zq::ledger::TdmZQMainData& mainData,
                                     QWidget* owner)
    : TfmLihtAruBaas(services, owner)
    , m_dm(mainData) {
    setObjectName(QStringLiteral("fmMyygiMaksudAru"));
    setWindowTitle(_("Müügimaksud"));
    // The report has its own read-only transaction, and the query must be attached to it before it
    // is opened.
    m_tr = std::make_unique<zq::db::Transaction>(mainData.GetFirmaBaas(),
                                                 zq::db::TransactionOptions::readCommittedReadOnly());
    quAruanne->setTransaction(m_tr.get());
    // Creates tamAruanne, so it has to come before the data source is pointed at that table.
    setupFields();
    dsAruanne->setDataSet(tamAruanne);
}

// The query is inherited and outlives m_tr, which is destroyed with this class's members. Closing
// it here ends its use of the transaction while that still exists.
TfmMyygiMaksudAru::~TfmMyygiMaksudAru() {
    quAruanne->close();
}

void TfmMyygiMaksudAru::setupFields() {
    zq::db::QueryDataSet& q = *quAruanne;
    q.addField(QStringLiteral("MM_HALDUR_ID"), FieldType::Integer).setVisible(false);
    q.addField(QStringLiteral("MM_HALDUR_NIMI"), FieldType::VarChar, 100).setDisplayLabel(_("MaksuHaldur"));
    q.addField(QStringLiteral("MM_KOOD"), FieldType::VarChar, 20).setDisplayLabel(_("Mmkl"));
    zq::db::Field& nimi = q.addField(QStringLiteral("MM_NIMI"), FieldType::VarChar, 100);
    nimi.setDisplayLabel(_("MüügiMaksuNimetus"));
    nimi.onGetText = [this](zq::db::Field& f, QString& text, bool) { quAruanneMM_NIMIGetText(f, text); };
    amountField(q, QStringLiteral("MM_MAAR"), _("MaksuMäär%")).setDisplayFormat(QString());
    amountField(q, QStringLiteral("KAIVE"), _("Käive"));
    // Calculated, so it is not expected from the statement: quAruanneCalcFields fills it from
    // KAIVE and MM_MAAR.
    amountField(q, QStringLiteral("MAKSU_SUMMA"), _("MaksuSumma"), FieldKind::Calculated);
    q.onCalcFields = [this](zq::db::DataSet&) { quAruanneCalcFields(); };

    tamAruanne = new zq::db::MemDataSet(this);
    tamAruanne->setObjectName(QStringLiteral("tamAruanne"));
    tamAruanne->addField(QStringLiteral("MM_HALDUR_ID"), FieldType::Integer).setVisible(false);
    zq::db::Field& haldur = tamAruanne->addField(QStringLiteral("MM_HALDUR_NIMI"), FieldType::VarChar, 100);
    haldur.setDisplayLabel(_("Müügimaksu_haldur"));
    haldur.setDisplayWidth(40);
    amountField(*tamAruanne, QStringLiteral("KAIVE_KOKKU"), _("Kogukäive"));
    amountField(*tamAruanne, QStringLiteral("MITTEMAKSUST_KAIVE"), _("Mittemaksustatav_käive"));
    amountField(*tamAruanne, QStringLiteral("MAKSUST_KAIVE"), _("Maksustatav_käive"));
    amountField(*tamAruanne, QStringLiteral("MAKSU_SUMMA"), _("Maksu_summa"));
    tamAruanne->open();
}

// The built statement is kept in m_sql because SetReportParams takes the parameter values from it
// afterwards. The accounts are read again on each build, so a change in the chart is picked up by
// the next run.
void TfmMyygiMaksudAru::BuildReportSQL(QStringList& statementLines) {
    Kontod = MyygiMaksuKaibeKontod(m_dm);
    m_sql = std::make_unique<TMyygiMaksudSql>(BuildMyygiMaksudSql(Kontod, PerAlgus, PerLopp, EsitusValuuta));
    statementLines = QStringList{m_sql->text};
}

// Needs the m_sql of the current build; with none, only the title and the parameter list are set.
// The list is cleared first, so a repeated run does not pile up lines.
void TfmMyygiMaksudAru::SetReportParams() {
    if (m_sql)
        for (auto it = m_sql->params.cbegin(); it != m_sql->params.cend(); ++it)
            quAruanne->setParam(it.key(), it.value());
    const QString periood =
        zq::util::DateText(PerAlgus) + QStringLiteral(" - ") + zq::util::DateText(PerLopp);
    setWindowTitle(_("Müügimaksud") + u' ' + periood);
    lbAruParams->clear();
    lbAruParams->addItem(_("Periood: ") + periood);
    lbAruParams->addItem(_("Kontod: ") + Kontod);
    lbAruParams->addItem(_("Esitusvaluuta: ") + EsitusValuuta);
}

// The base class runs the query and leaves it open; its rows are then collected, totalled and the
// query closed.
void TfmMyygiMaksudAru::RunReport() {
    TfmLihtAruBaas::RunReport();
    quAruanneAfterOpen();
}

void TfmMyygiMaksudAru::RefreshData() {
    zq::util::TMyHourGlassSQL wait;
    RunReport();
}

// A null turnover counts as zero, while a null rate is passed on as no rate. When MyygiMaksuSumma
// gives no amount, the field becomes null and not 0.
void TfmMyygiMaksudAru::quAruanneCalcFields() {
    const zq::db::Field& kaive = quAruanne->fieldByName(QStringLiteral("KAIVE"));
    const std::optional<zq::Decimal> maks =
        MyygiMaksuSumma(decimalOf(kaive).value_or(zq::Decimal()),
                        decimalOf(quAruanne->fieldByName(QStringLiteral("MM_MAAR"))));
    quAruanne->fieldByName(QStringLiteral("MAKSU_SUMMA")).setValue(maks ? maks->toVariant() : QVariant());
}

// A row without a class code holds the untaxed turnover, so it shows a fixed text in place of a
// name.
void TfmMyygiMaksudAru::quAruanneMM_NIMIGetText(zq::db::Field& field, QString& text) {
    if (quAruanne->fieldByName(QStringLiteral("MM_KOOD")).asString().trimmed().isEmpty())
        text = _("Mittemaksustatav käive");
    else
        text = field.asString();
}

// Time of compilation is stamped here, once per run, so printing the same result twice carries the
// same time.
void TfmMyygiMaksudAru::quAruanneAfterOpen() {
    KoostamAeg = QDateTime::currentDateTime();
    std::vector<TMyygiMaksuRida> read;
    for (quAruanne->first(); !quAruanne->eof(); quAruanne->next()) {
        TMyygiMaksuRida r;
        // A null id is not assigned, so haldurId keeps its initial value.
        const zq::db::Field& id = quAruanne->fieldByName(QStringLiteral("MM_HALDUR_ID"));
        if (!id.isNull())
            r.haldurId = id.asInteger();
        r.haldurNimi = quAruanne->fieldByName(QStringLiteral("MM_HALDUR_NIMI")).asString();
        r.kaive = decimalOf(quAruanne->fieldByName(QStringLiteral("KAIVE"))).value_or(zq::Decimal());
        // The rate stays optional, unlike the turnover above, so that the totalling can still tell
        // a missing rate from 0.
        r.maar = decimalOf(quAruanne->fieldByName(QStringLiteral("MM_MAAR")));
        read.push_back(r);
    }
    // From here on the copied rows suffice. The result table is closed and opened again before
    // filling, because a refresh fills the same table once more.
    quAruanne->close();
    tamAruanne->close();
    tamAruanne->open();
    for (const TMyygiMaksuHaldur& h : MyygiMaksuHaldurid(read)) {
        tamAruanne->append();
        tamAruanne->setValue(QStringLiteral("MM_HALDUR_ID"), h.haldurId);
        tamAruanne->setValue(QStringLiteral("MM_HALDUR_NIMI"), h.haldurNimi);
        tamAruanne->setValue(QStringLiteral("KAIVE_KOKKU"), h.kaiveKokku.toVariant());
        tamAruanne->setValue(QStringLiteral("MITTEMAKSUST_KAIVE"), h.mittemaksustKaive.toVariant());
        tamAruanne->setValue(QStringLiteral("MAKSUST_KAIVE"), h.maksustKaive.toVariant());
        tamAruanne->setValue(QStringLiteral("MAKSU_SUMMA"), h.maksuSumma.toVariant());
        tamAruanne->post();
    }
    // The appends leave the cursor on the last row. Its place matters beyond the grid, as printing
    // a single declaration takes the current row.
    tamAruanne->first();
}

// --- printing ------------------------------------------------------------------

void TfmMyygiMaksudAru::Print(int /*count*/) {
    // The count passed in is ignored; the number of copies comes from the print options dialog.
    PrintDeklaratsioon(1);
}

void TfmMyygiMaksudAru::Preview() {
    PrintDeklaratsioon(2);
}

bool TfmMyygiMaksudAru::ExportPDF(const QString& fileName, bool /*forMail*/) {
    // False covers a report that cannot be printed, a form that is not described and a cancelled
    // options dialog.
    return PrintDeklaratsioon(3, fileName) == 1;
}

// Checks that a form exists before asking for options, then copies the parameters and the chosen
// rows into prn's tables and runs the form. Errors from opening the data or loading the form are
// not caught here.
int TfmMyygiMaksudAru::PrintDeklaratsioon(int kind, const QString& fileName) {
    if (!CanPrint())
        return 0;
    TfmMyygiMaksuDeklarPrnData prn(m_dm);
    prn.OpenData(0);
    if (!prn.HasForm()) {
        zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, _("Trükivorm kirjeldamata !"),
                                               QString());
        return 0;
    }
    zq::statements::TfmPaevarPrint options(this, &Services());
    options.hideTextPrintBoxes();
    // Choosing between the current row and all rows has a point only when there are at least two.
    options.setTrykiVisible(tamAruanne->recordCount() > 1);
    // Before the first print the property is unset and toInt gives 0, which means all rows; 1
    // means the current row only.
    options.setTrykiIndex(qApp ? qApp->property(kTrykiValik).toInt() : 0);
    if (options.exec() != QDialog::Accepted)
        return 0;
    // The printer, copies and page the options' "Printer" chose print the form.
    if (zq::report::Report* chosen = options.GetQuickRep()) {
        prn.ReportPrinterDialog1.PrinterName = chosen->printerName();
        prn.ReportPrinterDialog1.Copies = chosen->copies();
    }
    // Remembered only after the options were accepted, so a cancelled dialog does not change the
    // next proposal.
    const int valik = options.trykiIndex();
    if (qApp)
        qApp->setProperty(kTrykiValik, valik);
    prn.ARU_PARAM().append();
    prn.ARU_PARAM().setValue(QStringLiteral("PER_ALGUS"), PerAlgus);
    prn.ARU_PARAM().setValue(QStringLiteral("PER_LOPP"), PerLopp);
    prn.ARU_PARAM().setValue(QStringLiteral("KOOSTAM_AEG"), KoostamAeg);
    prn.ARU_PARAM().post();
    // Copies tamAruanne's current row by field name, so these names must exist in both tables.
    const auto copyRow = [&] {
        prn.DOKUMENDI_PAIS().append();
        for (const char* name : {"MM_HALDUR_ID", "MM_HALDUR_NIMI", "KAIVE_KOKKU", "MITTEMAKSUST_KAIVE",
                                 "MAKSUST_KAIVE", "MAKSU_SUMMA"})
            prn.DOKUMENDI_PAIS().setValue(QString::fromLatin1(name),
                                          tamAruanne->value(QString::fromLatin1(name)));
        prn.DOKUMENDI_PAIS().post();
    };
    // An empty table adds no row, and the form is still run with its parameters alone.
    if (valik == 1) {
        if (!tamAruanne->isEmpty())
            copyRow();
    } else {
        // The loop moves the cursor the grid shares, so the current administrator is noted and
        // found again. With three rows and the cursor on the second, three rows are copied and the
        // cursor returns to the second.
        const QVariant current = tamAruanne->value(QStringLiteral("MM_HALDUR_ID"));
        for (tamAruanne->first(); !tamAruanne->eof(); tamAruanne->next())
            copyRow();
        tamAruanne->locate(QStringLiteral("MM_HALDUR_ID"), current);
    }
    // Run reports no outcome, so 1 means that it returned without raising, not that paper came
    // out.
    prn.Run(kind, fileName);
    return 1;
}

} // namespace zq::tax
