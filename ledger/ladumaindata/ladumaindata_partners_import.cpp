// Partners of imported data (bank statements, e-invoices, import files):
// the partner the data names is found by the most specific key it has, or
// created. Every value is a bound parameter.

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/text_tools.h"
#include "core/util/translation.h"
#include "ledger/ladumaindata/ladumaindata.h"
#include "ledger/maindata/zqmaindata.h"

using zq::db::Query;
using zq::util::_;

namespace zq::warehouse {

namespace {

// The first partner of the select; with unique, a second different partner
// in the result makes the match fail.
int firstPartner(Query& q, bool unique) {
    q.open();
    int found = 0;
    while (q.next()) {
        const int id = q.value(0).toInt();
        if (found == 0) {
            found = id;
            if (!unique)
                break;
        } else if (id != found) {
            found = 0;
            break;
        }
    }
    q.close();
    return found;
}

int partnerByColumn(zq::db::Transaction& tr, const char* column, const QString& value, const QString& riik) {
    Query q(tr, QStringLiteral("SELECT FIRST 1 PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 AND %1 = :V AND "
                               "(RIIGI_KOOD = :RIIK OR RIIGI_KOOD IS NULL OR TRIM(RIIGI_KOOD) = '') "
                               "ORDER BY PART_ID")
                    .arg(QLatin1String(column)));
    q.setParam(QStringLiteral("V"), value);
    q.setParam(QStringLiteral("RIIK"), riik);
    return firstPartner(q, false);
}

QVariant textOrNull(const QString& text) {
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

int TdmLaduMainData::FindOrCreatePartner(const TPartnerImportData& data, zq::db::Transaction& tr,
                                         bool* created) {
    if (created)
        *created = false;
    const QString nimi = zq::util::TrimWhitespaceEx(data.nimi, true, true, true);
    const QString riik = data.riigiKood.trimmed();
    if (!riik.isEmpty() && m_dm.GetRiigiNimi(riik).isEmpty())
        throw zq::util::EZQError(_("Tundmatu riigikood ") + QLatin1Char('\'') + riik + QLatin1Char('\''));
    tr.ensureStarted();
    int partId = 0;
    bool byExtId = false;
    if (!data.extId.isEmpty()) {
        Query q(tr, QStringLiteral(
                        "SELECT FIRST 1 PART_ID FROM PARTNER WHERE EXT_PART_ID = :E ORDER BY PART_ID"));
        q.setParam(QStringLiteral("E"), data.extId);
        partId = firstPartner(q, false);
        byExtId = partId > 0;
    }
    if (partId == 0 && !data.regNr.isEmpty())
        partId = partnerByColumn(tr, "REGNR", data.regNr, riik);
    if (partId == 0 && !data.kmRegNr.isEmpty())
        partId = partnerByColumn(tr, "KMREGNR", data.kmRegNr, riik);
    if (partId == 0 && !nimi.isEmpty()) {
        Query q(tr, QStringLiteral("SELECT PART_ID FROM PARTNER WHERE TYYP_KOOD = 1 AND "
                                   "FIRNIMICOMPARE(FULL_NAME, :NIMI) = 1 ORDER BY PART_ID"));
        q.setParam(QStringLiteral("NIMI"), nimi);
        partId = firstPartner(q, data.uniqueName);
    }
    if (partId > 0) {
        if (!byExtId && !data.extId.isEmpty()) {
            Query upd(tr, QStringLiteral("UPDATE PARTNER SET EXT_PART_ID = :E WHERE PART_ID = :P"));
            upd.setParam(QStringLiteral("E"), data.extId);
            upd.setParam(QStringLiteral("P"), partId);
            upd.execute();
        }
        return partId;
    }
    if (nimi.isEmpty())
        return 0;
    partId = int(zq::db::generatorValue(tr, QStringLiteral("PART_ID_GEN")));
    QString eesnimi, perenimi;
    if (data.isikuTyyp == 1)
        zq::util::SplitNameAtLastSpace(nimi, eesnimi, perenimi);
    // Only the columns the data gives are written; the others keep their
    // defaults. The column names are ours, every value a parameter.
    QList<std::pair<QString, QVariant>> columns{{QStringLiteral("PART_ID"), partId},
                                                {QStringLiteral("NIMI"), nimi},
                                                {QStringLiteral("TYYP_KOOD"), 1},
                                                {QStringLiteral("ISIKU_TYYP"), data.isikuTyyp}};
    const auto add = [&columns](const char* column, const QVariant& value) {
        if (!value.isNull())
            columns.append({QLatin1String(column), value});
    };
    add("REGNR", textOrNull(data.regNr));
    if (data.isikuTyyp == 1)
        add("ISIKUKOOD", textOrNull(data.regNr));
    add("RIIGI_KOOD", textOrNull(riik));
    add("KMREGNR", textOrNull(data.kmRegNr));
    add("EXT_PART_ID", textOrNull(data.extId));
    add("AADR", textOrNull(data.aadress));
    add("E_POST", textOrNull(data.ePost));
    if (data.klient >= 0)
        add("KLIENT", data.klient > 0 ? 1 : 0);
    if (data.hankija >= 0)
        add("HANKIJA", data.hankija > 0 ? 1 : 0);
    if (!eesnimi.isEmpty() && !perenimi.isEmpty()) {
        add("EESNIMI", eesnimi);
        add("PERENIMI", perenimi);
    }
    QStringList names, params;
    for (const auto& column : columns) {
        names << column.first;
        params << QLatin1Char(':') + column.first;
    }
    Query ins(tr, QStringLiteral("INSERT INTO PARTNER (%1) VALUES (%2)")
                      .arg(names.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))));
    for (const auto& column : columns)
        ins.setParam(column.first, column.second);
    ins.execute();
    if (OnLisaPartnerAllkonto)
        OnLisaPartnerAllkonto(partId, tr);
    if (created)
        *created = true;
    return partId;
}

} // namespace zq::warehouse
