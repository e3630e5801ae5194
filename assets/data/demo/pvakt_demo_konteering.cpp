#include "assets/data/demo/pvakt_demo_konteering.h"

#include "core/util/vardata.h"
#include "ledger/autopost/contvargroup.h"
#include "ledger/autopost/demo/demo_blob.h"
#include "ledger/autopost/demo/demo_variable.h"
#include "ledger/autopost/trowdesc.h"

using zq::autopost::ContDesc;
using zq::autopost::ContVarGroup;
using zq::autopost::TRowDesc;
using zq::autopost::demo::addDemoVariable;
using zq::util::VarData;

namespace zq::assets::demo {

namespace {

struct RowSpec {
    const char* name;
    const char* konto;
    const char* cond;
    const char* deebet; // the amount on the debit side, or nullptr
    const char* kreedit;
};

std::unique_ptr<ContDesc> description(const QString& name, const char* tehLiik, const QString& comment,
                                      const QString& selgitus, const QStringList& rowVariables,
                                      std::initializer_list<RowSpec> specs) {
    auto desc = std::make_unique<ContDesc>();
    desc->Name = name;
    desc->Name2 = QStringLiteral("MO");
    desc->Name3 = QLatin1String(tehLiik);
    desc->Created = QDateTime(QDate(2026, 1, 2), QTime(9, 0));
    desc->Comment = comment;
    auto* head = new ContVarGroup(QStringLiteral("HEADER_GROUP"));
    desc->Groups.Add(head);
    addDemoVariable(*head, QStringLiteral("DOK_KUUP"), QStringLiteral("Akti kuupäev"), VarData::Date);
    addDemoVariable(*head, QStringLiteral("PV_NIMI"), QStringLiteral("Põhivara"), VarData::String);
    auto* rows = new ContVarGroup(QStringLiteral("AKTI_READ"));
    desc->Groups.Add(rows);
    for (const QString& v : rowVariables)
        addDemoVariable(*rows, v, v, VarData::Double);
    for (const RowSpec& s : specs) {
        TRowDesc& r = *rows->Rows.Get(rows->NewRow(-1));
        r.ReaNimi = QString::fromLatin1(s.name);
        r.Konto = QString::fromLatin1(s.konto);
        r.UseCond = QString::fromLatin1(s.cond);
        r.ReaString = selgitus;
        if (s.deebet)
            r.DSumma = QString::fromLatin1(s.deebet);
        if (s.kreedit)
            r.KSumma = QString::fromLatin1(s.kreedit);
    }
    desc->Header.KandeKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.DokKuupVar = QStringLiteral("DOK_KUUP");
    desc->Header.KandeSelgitus = selgitus;
    desc->Header.DefVal = QStringLiteral("EUR");
    return desc;
}

QString descriptionSql(int kontId, const ContDesc& desc, const QByteArray& bytes, const char* tehLiik) {
    return QStringLiteral(
               "INSERT INTO KONTEERINGUD (KONT_ID, KONTO_NIMI, KONT_SISU) VALUES (%1, '%2',\n    "
               "X'%3');\n"
               "INSERT INTO TEH_LIIK (DOK_TYYP_KOOD, TEH_LIIK_KOOD, TEH_LIIK_NIMI, KONT_ID, KONT_OMA, "
               "RES_OPT, AKTIIVNE, KONTEERI_KOHE)\n    VALUES ('MO', '%4', '%2', %1, 2, 0, 1, 0);\n")
        .arg(kontId)
        .arg(desc.Name, QString::fromLatin1(bytes.toHex().toUpper()), QLatin1String(tehLiik));
}

} // namespace

std::unique_ptr<ContDesc> ymberhindluseKonteering() {
    const char* fall = "AKTI_READ_JAAKVAARTUS_A-AKTI_READ_JAAKVAARTUS";
    const char* rise = "AKTI_READ_JAAKVAARTUS-AKTI_READ_JAAKVAARTUS_A";
    return description(
        QStringLiteral("Põhivara ümberhindlus"), kYmberhindlusTehLiik,
        QStringLiteral("Ümberhindlusakt: jääkväärtuse muutus kulumi kontole, vastu põhivara kulum"),
        QStringLiteral("Ümberhindlus <#PV_NIMI#>"),
        {QStringLiteral("AKTI_READ_JAAKVAARTUS"), QStringLiteral("AKTI_READ_JAAKVAARTUS_A")},
        {{"LANGUS", "5300", "AKTI_READ_JAAKVAARTUS<AKTI_READ_JAAKVAARTUS_A", fall, nullptr},
         {"LANGUS_KULUM", "1790", "AKTI_READ_JAAKVAARTUS<AKTI_READ_JAAKVAARTUS_A", nullptr, fall},
         {"TOUS", "1790", "AKTI_READ_JAAKVAARTUS>AKTI_READ_JAAKVAARTUS_A", rise, nullptr},
         {"TOUS_KULU", "5300", "AKTI_READ_JAAKVAARTUS>AKTI_READ_JAAKVAARTUS_A", nullptr, rise}});
}

std::unique_ptr<ContDesc> mahakandmiseKonteering() {
    return description(
        QStringLiteral("Põhivara mahakandmine"), kMahakandmineTehLiik,
        QStringLiteral("Mahakandmisakt: soetusmaksumus põhivara kontolt maha, kulum ja jääkväärtus vastu"),
        QStringLiteral("Mahakandmine <#PV_NIMI#>"),
        {QStringLiteral("AKTI_READ_SOETUSMAKSUMUS_A"), QStringLiteral("AKTI_READ_JAAKVAARTUS_A")},
        {{"KULUM", "1790", "AKTI_READ_SOETUSMAKSUMUS_A-AKTI_READ_JAAKVAARTUS_A<>0",
          "AKTI_READ_SOETUSMAKSUMUS_A-AKTI_READ_JAAKVAARTUS_A", nullptr},
         {"JAAK", "5300", "AKTI_READ_JAAKVAARTUS_A<>0", "AKTI_READ_JAAKVAARTUS_A", nullptr},
         {"VARA", "1700", "AKTI_READ_SOETUSMAKSUMUS_A<>0", nullptr, "AKTI_READ_SOETUSMAKSUMUS_A"}});
}

QByteArray ymberhindluseKonteeringBytes() {
    return zq::autopost::demo::contDescBytes(*ymberhindluseKonteering());
}

QByteArray mahakandmiseKonteeringBytes() {
    return zq::autopost::demo::contDescBytes(*mahakandmiseKonteering());
}

QString aktiDemoSql() {
    QString sql = QStringLiteral(
        "-- \"Demo OÜ\"'s revaluation and write-off posting descriptions and transaction types (their acts\n"
        "-- wait to be posted), the default revaluation type, and the forklift: two components taken on\n"
        "-- the books, the battery written off and the frame revalued.\n"
        "-- Written by the program pvakt_demo_gen; do not edit the streams by hand.\n\n");
    sql += descriptionSql(kYmberhindlusKontId, *ymberhindluseKonteering(), ymberhindluseKonteeringBytes(),
                          kYmberhindlusTehLiik);
    sql += descriptionSql(kMahakandmineKontId, *mahakandmiseKonteering(), mahakandmiseKonteeringBytes(),
                          kMahakandmineTehLiik);
    sql += QStringLiteral(
               "\nINSERT INTO SETUP_PARAMS (PARAM_NAME, PARAM_STR_VALUE, PARAM_INT_VALUE, PARAM_COMMENT)\n"
               "    VALUES ('PV_YH_DEFAULT_TEH_LIIK', '%1', NULL, 'Põhivara ümberhindluse vaikimisi "
               "tehinguliik');\n\n")
               .arg(QLatin1String(kYmberhindlusTehLiik));
    sql +=
        QStringLiteral(
            "INSERT INTO POHIVARA (PV_ID, PV_NIMI, PV_GR_KOOD, ESMANE_ARVEL_ALATES, RESURSI_YHIK, "
            "VALINE_VARA)\n"
            "    VALUES (4530, 'Tõstuk', 'SOIDUK', DATE '2024-03-01', 'KUU', 0);\n"
            "INSERT INTO POHIVARA_KOMPONENT (PV_KOMP_ID, PV_ID, PVK_NIMI, AMORT_ALATES, ARVUTATUD_KUNI)\n"
            "    VALUES (4530, 4530, 'Tõstuki raam', DATE '2024-03-01', DATE '2025-12-31');\n"
            "INSERT INTO POHIVARA_KOMPONENT (PV_KOMP_ID, PV_ID, PVK_NIMI, AMORT_ALATES, ARVUTATUD_KUNI)\n"
            "    VALUES (4531, 4530, 'Tõstuki aku', DATE '2024-03-01', DATE '2025-12-31');\n"
            "INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
            "TEH_LIIK_KOOD, "
            "AP_KOOD, PVAL_KOOD)\n"
            "    VALUES (4530, DATE '2024-03-01', 1, 4530, 'Tõstuki soetus', 'PVSOET', 'LIN', 'EUR');\n"
            "INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, SOETUSMAKSUMUS, "
            "JAAKVAARTUS, "
            "EELDATAV_JAAK_VAARTUS,\n"
            "                         AMORDI_MAAR, KASULIK_ELUIGA, AMORT)\n"
            "    VALUES (4530, 4530, 4530, 8000, 8000, 0, 0, 5, 0);\n"
            "INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, SOETUSMAKSUMUS, "
            "JAAKVAARTUS, "
            "EELDATAV_JAAK_VAARTUS,\n"
            "                         AMORDI_MAAR, KASULIK_ELUIGA, AMORT)\n"
            "    VALUES (4531, 4530, 4531, 1200, 1200, 0, 0, 5, 0);\n"
            "INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
            "TEH_LIIK_KOOD, "
            "PVAL_KOOD)\n"
            "    VALUES (4531, DATE '2025-10-31', 3, 4530, 'Tõstuki aku mahakandmine', '%1', 'EUR');\n"
            "INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID) VALUES (4532, 4531, "
            "4531);\n"
            "INSERT INTO PV_AKT_HEAD (PV_AKT_HEAD_ID, DOK_KUUP, PV_AKTI_LIIK, PV_ID, SELGITUS, "
            "TEH_LIIK_KOOD, "
            "PVAL_KOOD)\n"
            "    VALUES (4532, DATE '2025-12-31', 2, 4530, 'Tõstuki raami ümberhindlus', '%2', 'EUR');\n"
            "INSERT INTO PV_AKT_READ (PV_AKT_READ_ID, PV_AKT_HEAD_ID, PV_KOMP_ID, JAAKVAARTUS, TURUVAARTUS)\n"
            "    VALUES (4533, 4532, 4530, 7000, 7000);\n")
            .arg(QLatin1String(kMahakandmineTehLiik), QLatin1String(kYmberhindlusTehLiik));
    return sql;
}

} // namespace zq::assets::demo
