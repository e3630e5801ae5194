#include "warehouse/sales/demo/demo_rdok_contdesc.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "ui/framework/formdesc.h"

#include <QBuffer>

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::autopost::demo::addDemoVariable;
using zq::util::VarData;

namespace zq::sales::demo {

namespace {

// Debit and credit of the document's amount between the cash account and
// its counter account; the counter row carries the operating cash-flow
// class, so that the entry's cash flow balances.
std::unique_ptr<ContDesc> cashDescription(const QString& name, const QString& comment, const QString& text,
                                          const QString& deebet, const QString& kreedit) {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = name;
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = comment;
    auto* group = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(group);
    addDemoVariable(*group, QStringLiteral("DOK_KUUP"), QStringLiteral("Kuupäev"), VarData::Date);
    addDemoVariable(*group, QStringLiteral("DOK_NR"), QStringLiteral("Dokumendi number"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("SUMMA"), QStringLiteral("Summa"), VarData::Double);
    TRowDesc& d = *group->Rows.Get(group->NewRow(-1));
    d.ReaNimi = QStringLiteral("DEEBET");
    d.Konto = deebet;
    d.DSumma = QStringLiteral("SUMMA");
    d.ReaString = text;
    TRowDesc& k = *group->Rows.Get(group->NewRow(-1));
    k.ReaNimi = QStringLiteral("KREEDIT");
    k.Konto = kreedit;
    k.KSumma = QStringLiteral("SUMMA");
    k.ReaString = text;
    (deebet == QLatin1String("1000") ? k : d).RVKlass = QStringLiteral("1");
    desc->Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.DefVal = QStringLiteral("EUR");
    desc->Header.DokTegNrVar = QStringLiteral("DOK_NR");
    desc->Header.KandeSelgitus = text;
    return desc;
}

// The built-in cash layout without the cash box the type does not move
// money from or to, titled with the document's number.
QString formHexOf(const QString& title, const char* hidden) {
    zq::ui::RDokForm form;
    zq::ui::RDokForm::FillDefaults(form);
    form.caption = title;
    form.name = title;
    if (zq::ui::TFormControlDesc* c = form.findControl(QLatin1String(hidden)))
        c->visible = false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    form.SaveToStream(buffer);
    return QString::fromLatin1(bytes.toHex().toUpper());
}

QString quoted(const QString& text) {
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) +
           QLatin1Char('\'');
}

} // namespace

std::unique_ptr<ContDesc> cashReceiptDescription() {
    return cashDescription(QStringLiteral("Kassa sissetulek"),
                           QStringLiteral("Raha kassasse: kassa deebetis, nõue ostja vastu kreeditis"),
                           QStringLiteral("Kassa sissetulek <#DOK_NR#>"), QStringLiteral("1000"),
                           QStringLiteral("1200"));
}

std::unique_ptr<ContDesc> cashDisbursementDescription() {
    return cashDescription(QStringLiteral("Kassa väljaminek"),
                           QStringLiteral("Raha kassast: võlg tarnijale deebetis, kassa kreeditis"),
                           QStringLiteral("Kassa väljaminek <#DOK_NR#>"), QStringLiteral("2000"),
                           QStringLiteral("1000"));
}

QString demoSql() {
    QString sql = QStringLiteral(
        "-- The posting descriptions and screen forms of the cash receipt and\n"
        "-- disbursement of \"Demo OÜ\", given to their transaction types.\n"
        "-- Written by the program rdok_contdesc_demo_gen; do not edit the streams by hand.\n\n");
    const struct {
        int kontId;
        std::unique_ptr<ContDesc> desc;
        const char* tehLiik;
    } items[] = {{kReceiptKontId, cashReceiptDescription(), "KSO"},
                 {kDisbursementKontId, cashDisbursementDescription(), "KVO"}};
    for (const auto& item : items)
        sql += QStringLiteral(
                   "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, %2,\n    X'%3');\n")
                   .arg(item.kontId)
                   .arg(quoted(item.desc->Name), zq::autopost::demo::contDescHex(*item.desc));
    for (const auto& item : items)
        sql += QStringLiteral("UPDATE TEH_LIIK SET KONT_ID = %1, KONT_OMA = 2 WHERE TEH_LIIK_KOOD = '%2';\n")
                   .arg(item.kontId)
                   .arg(QLatin1String(item.tehLiik));
    sql += QStringLiteral("SET GENERATOR KONT_ID_GEN TO %1;\n").arg(kDisbursementKontId);
    const struct {
        int formId;
        const char* title;
        const char* hidden;
        const char* tehLiik;
    } forms[] = {{kReceiptFormId, "Kassa sissetulekuorder nr <#DOK_NR#>", "LAHTE_KASSA", "KSO"},
                 {kDisbursementFormId, "Kassa väljaminekuorder nr <#DOK_NR#>", "SIHT_KASSA", "KVO"}};
    for (const auto& f : forms) {
        const QString title = QString::fromUtf8(f.title);
        sql += QStringLiteral(
                   "INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%1, 1, "
                   "%2,\n    X'%3');\n")
                   .arg(f.formId)
                   .arg(quoted(title), formHexOf(title, f.hidden));
        sql +=
            QStringLiteral("UPDATE TEH_LIIK SET EKR_VORMI_ID = %1, EKR_OMA = 2 WHERE TEH_LIIK_KOOD = '%2';\n")
                .arg(f.formId)
                .arg(QLatin1String(f.tehLiik));
    }
    // Forms the user adds later take their ids after these.
    sql += QStringLiteral("SET GENERATOR VORM_ID_GEN TO %1;\n").arg(kDisbursementFormId);
    return sql;
}

std::unique_ptr<ContDesc> cashToBankDescription() {
    auto desc = cashDescription(
        QStringLiteral("Sularaha panka"),
        QStringLiteral("Kassast pangakontole: arveldusarve deebetis, kassa kreeditis"),
        QStringLiteral("Sularaha panka <#DOK_NR#>"), QStringLiteral("1020"), QStringLiteral("1000"));
    desc->Created = QDateTime(QDate(2027, 1, 2), QTime(9, 0));
    // Money moved between the company's own cash and bank account is no
    // cash flow: neither row carries a class.
    ContVarGroup* group = desc->FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    for (const char* name : {"DEEBET", "KREEDIT"})
        group->FindRowDesc(QLatin1String(name))->RVKlass.clear();
    return desc;
}

QString cashToBankSql() {
    const std::unique_ptr<ContDesc> desc = cashToBankDescription();
    const QString title = QStringLiteral("Sularaha panka nr <#DOK_NR#>");
    return QStringLiteral(
               "-- The cash a shop of \"Demo OÜ\" takes to the bank: the cash disbursement type\n"
               "-- \"Sularaha panka\" moves the amount out of the cash box (1000) onto the bank\n"
               "-- account (1020), with no partner, so that the deposit books as no supplier\n"
               "-- payment. Its form shows the cash box the money leaves and no target box.\n"
               "-- Written by the program rdok_contdesc_demo_gen; do not edit the streams by hand.\n\n"
               "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, %2,\n    X'%3');\n"
               "SET GENERATOR KONT_ID_GEN TO %1;\n"
               "INSERT INTO EKRAANIVORMID (VORM_ID, DOK_KLASS, VORM_NIMI, VORM_SISU) VALUES (%4, 1, %5,\n"
               "    X'%6');\n"
               "SET GENERATOR VORM_ID_GEN TO %4;\n"
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, RES_OPT, AKTIIVNE, "
               "KONTEERI_KOHE,\n"
               "                      DOK_MENYYGRUPP_ID, KASITSI_KOOSTATAV, KASITSI_MUUDETAV, "
               "KASITSI_TULETATAV, KONT_ID,\n"
               "                      KONT_OMA, EKR_VORMI_ID, EKR_OMA)\n"
               "    VALUES ('KVO', 'KVOPANK', 'Sularaha panka', 0, 1, 1, 3, 1, 1, 1, %1, 2, %4, 2);\n")
        .arg(kCashToBankKontId)
        .arg(quoted(desc->Name), zq::autopost::demo::contDescHex(*desc))
        .arg(kCashToBankFormId)
        .arg(quoted(title), formHexOf(title, "SIHT_KASSA"));
}

std::unique_ptr<ContDesc> cashReceiptAgainstInvoiceDescription() {
    auto desc = cashReceiptDescription();
    desc->Created = QDateTime(QDate(2027, 1, 2), QTime(9, 0));
    desc->Comment =
        QStringLiteral("Raha kassasse: kassa deebetis, nõue ostja vastu kreeditis; alusarve järgi "
                       "tehtud laekumine tasub selle arve ostja allkontol");
    ContVarGroup* group = desc->FindContVarGroup(QStringLiteral("HEADER_GROUP"));
    addDemoVariable(*group, QStringLiteral("PART_ID"), QStringLiteral("Partner"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("ALUSDOK_ID"), QStringLiteral("Alusdokument"), VarData::Int);
    addDemoVariable(*group, QStringLiteral("ALUSDOK_KLASS"), QStringLiteral("Alusdokumendi liik"),
                    VarData::Int);
    const QString allkonto = QStringLiteral("ALUSDOK_ID.ALLKONTO_NR.1200");
    const QString arve = QStringLiteral("ALUSDOK_ID.ARVE_ID.1200");
    addDemoVariable(*group, allkonto, QStringLiteral("Ostja allkonto"), VarData::Int);
    addDemoVariable(*group, arve, QStringLiteral("Tasutav arve"), VarData::Int);
    // The receivable the money settles: the basis invoice's own reference
    // on its sub-account, or the partner's sub-account without one.
    TRowDesc* kreedit = group->FindRowDesc(QStringLiteral("KREEDIT"));
    kreedit->Allkonto = QStringLiteral("<#") + allkonto + QStringLiteral("#>");
    kreedit->ViideVar = QStringLiteral("<#") + arve + QStringLiteral("#>");
    return desc;
}

QString cashReceiptAgainstInvoiceSql() {
    const std::unique_ptr<ContDesc> desc = cashReceiptAgainstInvoiceDescription();
    return QStringLiteral(
               "-- The cash receipt of \"Demo OÜ\" credits the receivable the money settles: a\n"
               "-- receipt made from a sales invoice (its basis document) on the invoice's own\n"
               "-- sub-account and reference, so that the sub-ledger shows the invoice paid;\n"
               "-- one without a basis on the partner's sub-account.\n"
               "-- Written by the program rdok_contdesc_demo_gen; do not edit the stream by hand.\n\n"
               "UPDATE KONTEERINGUD SET KONT_SISU =\n    X'%1'\n    WHERE KONT_ID = %2;\n")
        .arg(zq::autopost::demo::contDescHex(*desc))
        .arg(kReceiptKontId);
}

} // namespace zq::sales::demo
