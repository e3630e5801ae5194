#include "ledger/autopost/demo/demo_pvv_posting.h"

#include "core/util/vardata.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"

using zq::util::VarData;

namespace zq::autopost::demo {

namespace {

// A description of staged statement lines: its header variables are the
// line's columns (the posting desktop gives each its value from the line),
// the entry is dated by the line's transaction date, in euros. The partner's
// label and the message of a missing amount differ by the money's
// direction; the caller adds the rows and the entry's explanation.
ContVarGroup& addStatementLineHeader(ContDesc& desc, const QString& partnerLabel, const QString& noAmount) {
    auto* group = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc.Groups.Add(group);
    addDemoVariable(*group, QStringLiteral("TEHINGU_KUUP"), QStringLiteral("Tehingu kuupäev"), VarData::Date)
        .Required = true;
    ContVariableDesc& summa =
        addDemoVariable(*group, QStringLiteral("SUMMA"), QStringLiteral("Summa"), VarData::Double);
    summa.Required = true;
    summa.CheckExpression = QStringLiteral("SUMMA<=0");
    summa.CheckFailedMess = noAmount;
    addDemoVariable(*group, QStringLiteral("PARTNER"), partnerLabel, VarData::String);
    addDemoVariable(*group, QStringLiteral("SELGITUS"), QStringLiteral("Selgitus"), VarData::String);
    desc.Header.KandeKuupVar = QStringLiteral("TEHINGU_KUUP");
    desc.Header.DokKuupVar = QStringLiteral("TEHINGU_KUUP");
    desc.Header.DefVal = QStringLiteral("EUR");
    return *group;
}

const QString kLineExplanation = QStringLiteral("<#PARTNER#>: <#SELGITUS#>");

} // namespace

std::unique_ptr<ContDesc> pvvValjamakseDescription() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Pangaväljavõtte väljamakse");
    desc->Created = QDateTime(QDate(2025, 7, 1), QTime(9, 0));
    desc->Comment = QStringLiteral("Väljavõtte rida: tasutud võlg tarnijale pangakontolt");
    ContVarGroup& group =
        addStatementLineHeader(*desc, QStringLiteral("Saaja"), QStringLiteral("Väljamakse summa puudub"));
    TRowDesc& volg = addDemoRow(group, QStringLiteral("VOLG"), QStringLiteral("2000"));
    volg.ReaString = kLineExplanation;
    volg.DSumma = QStringLiteral("SUMMA");
    // The money leaves the bank account: the payment is a cash flow of the
    // operating activities, which balances the bank row's.
    volg.RVKlass = QStringLiteral("1");
    TRowDesc& pank = addDemoRow(group, QStringLiteral("PANK"), QStringLiteral("1020"));
    pank.ReaString = kLineExplanation;
    pank.KSumma = QStringLiteral("SUMMA");
    desc->Header.KandeSelgitus = QStringLiteral("Väljamakse <#PARTNER#>");
    return desc;
}

QString pvvPostingSql() {
    auto desc = pvvValjamakseDescription();
    return QStringLiteral(
               "-- The posting of \"Demo OÜ\"'s staged bank statement lines (\"Kanded\" -> \"Impordid\"\n"
               "-- -> \"Pangaväljavõtete import vahetabeli kaudu\", \"Tee &kanded\"): the supplier\n"
               "-- pay-out type PVVMAKSE, set on the staged pay-out of the December payment order.\n"
               "-- Written by the program pvv_posting_demo_gen; do not edit the stream by hand.\n\n"
               "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (3831, 'Pangaväljavõtte "
               "väljamakse',\n"
               "    X'%1');\n"
               "SET GENERATOR KONT_ID_GEN TO 3831;\n\n"
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, "
               "AKTIIVNE)\n"
               "    VALUES ('PV', 'PVVMAKSE', 'Väljamakse pangaväljavõtte realt', 3831, 2, 0, 1);\n"
               "UPDATE PVV_READ SET TEH_LIIK_KOOD = 'PVVMAKSE' WHERE PVV_REA_ID = 3830;\n")
        .arg(contDescHex(*desc));
}

std::unique_ptr<ContDesc> pvvLaekumineDescription() {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = QStringLiteral("Pangaväljavõtte laekumine");
    desc->Created = QDateTime(QDate(2027, 1, 4), QTime(9, 0));
    desc->Comment = QStringLiteral("Väljavõtte rida: ostja tasus arve pangakontole");
    ContVarGroup& group =
        addStatementLineHeader(*desc, QStringLiteral("Maksja"), QStringLiteral("Laekumise summa puudub"));
    addDemoVariable(group, QStringLiteral("KLIENDI_VIIDE"), QStringLiteral("Viitenumber"), VarData::String);
    TRowDesc& pank = addDemoRow(group, QStringLiteral("PANK"), QStringLiteral("1020"));
    pank.ReaString = kLineExplanation;
    pank.DSumma = QStringLiteral("SUMMA");
    // A reference number the company gave one of its invoices leads to that
    // invoice's sub-account and reference without a question; a payer known
    // only by name is matched through the payer mappings, asked about or
    // picked by the user.
    TRowDesc& noue = addDemoRow(group, QStringLiteral("NOUE"), QStringLiteral("1200"));
    noue.ReaString = kLineExplanation;
    noue.KSumma = QStringLiteral("SUMMA");
    // The money comes into the bank account: the receipt is a cash flow of
    // the operating activities, which balances the bank row's.
    noue.RVKlass = QStringLiteral("1");
    noue.Allkonto = QStringLiteral("$ALLK_PVV(PARTNER; KLIENDI_VIIDE; '1200')");
    noue.ViideVar = QStringLiteral("$ARVE_PVV(PARTNER; KLIENDI_VIIDE; '1200'; '1'; SELGITUS)");
    desc->Header.KandeSelgitus = QStringLiteral("Laekumine <#PARTNER#>");
    return desc;
}

QString pvvReceiptSql() {
    auto desc = pvvLaekumineDescription();
    const QString about = QStringLiteral(
        "-- The posting of \"Demo OÜ\"'s staged customer receipts (\"Kanded\" -> \"Impordid\"\n"
        "-- -> \"Pangaväljavõtete import vahetabeli kaudu\", \"Tee &kanded\"): the receipt type\n"
        "-- PVVLAEK, which the statement import definition gives the customers' credit\n"
        "-- transfers; any other receipt is still staged without a type.\n"
        "-- Written by the program pvv_receipt_demo_gen; do not edit the stream by hand.\n\n");
    const QString description =
        QStringLiteral("INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (5341, %1,\n"
                       "    X'%2');\n"
                       "SET GENERATOR KONT_ID_GEN TO 5341;\n\n")
            .arg(sqlQuoted(desc->Name), contDescHex(*desc));
    // Customers pay by credit transfer; a receipt of any other kind (a
    // refund, interest) keeps no type, for the user to post by hand.
    const QString typeAndMapping = QStringLiteral(
        "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, RES_OPT, "
        "AKTIIVNE)\n"
        "    VALUES ('PV', 'PVVLAEK', 'Laekumine pangaväljavõtte realt', 5341, 2, 0, 1);\n\n"
        "UPDATE IMP_TEHINGUD SET SYS_NIMI = 'PMNT/RCDT/*/C', SELGITUS = 'Laekumised ostjatelt',\n"
        "    TEH_LIIK_KOOD = 'PVVLAEK' WHERE IMP_DEF_ID = 5270 AND IMP_TEH_ID = 3;\n"
        "INSERT INTO IMP_TEHINGUD (IMP_DEF_ID, IMP_TEH_ID, SYS_NIMI, SELGITUS, TEH_LIIK_KOOD)\n"
        "    VALUES (5270, 4, '*/*/*/C', 'Muud laekumised', NULL);\n");
    return about + description + typeAndMapping;
}

} // namespace zq::autopost::demo
