#include "core/maindata/maindata.h"

#include "core/db/decimal.h"
#include "core/db/query.h"
#include "core/util/translation.h"

#include <QSet>

using namespace zq::util;

namespace zq::maindata {

// Countries, public holidays, working time and the names of the small
// central classifiers (each read once and kept while logged in).

bool TdmMainData::IsRiigiKoodText(const QString& text) {
    const QString t = text.trimmed();
    return t.size() == 2 && t[0] >= u'A' && t[0] <= u'Z' && t[1] >= u'A' && t[1] <= u'Z';
}

bool TdmMainData::IsNadalavahetus(const QDate& date) {
    return date.isValid() && date.dayOfWeek() >= 6;
}

QHash<QString, QString> TdmMainData::loadNameMap(const QString& sql) {
    auto it = m_nameCaches.constFind(sql);
    if (it != m_nameCaches.cend())
        return *it;
    QHash<QString, QString> map;
    zq::db::Transaction tr(dbMainData, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(tr, sql);
    q.open();
    while (q.next())
        map.insert(q.value(0).toString().trimmed(), q.isNull(1) ? QString() : q.value(1).toString());
    m_nameCaches.insert(sql, map);
    return map;
}

namespace {
QString lookupName(const QHash<QString, QString>& map, const QString& key) {
    const QString k = key.trimmed();
    return k.isEmpty() ? QString() : map.value(k);
}
} // namespace

bool TdmMainData::IsRiikSepa(const QString& riigiKood) {
    return lookupName(loadNameMap(QStringLiteral("SELECT RIIGI_KOOD, ON_SEPA FROM RIIGID")),
                      riigiKood.toUpper())
               .toInt() > 0;
}

bool TdmMainData::IsRiikIban(const QString& riigiKood) {
    return lookupName(loadNameMap(QStringLiteral("SELECT RIIGI_KOOD, ON_IBAN FROM RIIGID")),
                      riigiKood.toUpper())
               .toInt() > 0;
}

QString TdmMainData::GetRiikIsoKood3(const QString& riigiKood) {
    return lookupName(loadNameMap(QStringLiteral("SELECT RIIGI_KOOD, RIIGI_ISO_KOOD_3 FROM RIIGID")),
                      riigiKood.toUpper())
        .trimmed();
}

QString TdmMainData::GetIncotermNimi(const QString& kood, bool secondLanguage) {
    if (secondLanguage) {
        const QString second = lookupName(
            loadNameMap(QStringLiteral("SELECT INCOTERM_KOOD, INCOTERM_NIMI_2 FROM INCOTERMS")), kood);
        if (!second.trimmed().isEmpty())
            return second;
    }
    return lookupName(loadNameMap(QStringLiteral("SELECT INCOTERM_KOOD, INCOTERM_NIMI FROM INCOTERMS")),
                      kood);
}

QString TdmMainData::GetIncotermKoht(const QString& kood) {
    return lookupName(loadNameMap(QStringLiteral("SELECT INCOTERM_KOOD, INCOTERM_KOHT FROM INCOTERMS")),
                      kood);
}

QString TdmMainData::GetTranspLiikNimi(int id) {
    return lookupName(
        loadNameMap(QStringLiteral("SELECT TRANSP_LIIK_ID, TRANSP_LIIK_NIMI FROM TRANSPORDI_LIIK")),
        QString::number(id));
}

QString TdmMainData::GetIstatTehLiikNimi(const QString& kood) {
    return lookupName(
        loadNameMap(QStringLiteral("SELECT ISTAT_TEH_LIIK_KOOD, ISTAT_TEH_LIIK_NIMI FROM ISTAT_TEH_LIIK")),
        kood);
}

QString TdmMainData::GetCnMootyhik(const QString& knYhikKood) {
    return lookupName(loadNameMap(QStringLiteral("SELECT KN_YHIK_KOOD, KN_MOOTYHIK FROM ART_KN_YHIKUD")),
                      knYhikKood);
}

QString TdmMainData::GetSeotuseLiikNimi(int id) {
    return lookupName(
        loadNameMap(QStringLiteral("SELECT SEOTUSELIIK_ID, SEOTUSELIIK_NIMI FROM SEOTUSELIIGID")),
        QString::number(id));
}

QString TdmMainData::GetDokStateNimi(int state) {
    static const char* const names[] = {"KEHTIV",         "PARANDATUD",   "KUSTUTATUD",
                                        "REDIGEERIMISEL", "PARANDAMISEL", "UUS"};
    if (state < 0 || state > 5)
        return {};
    return _(names[state]);
}

QString TdmMainData::GetKarvl2020apByArgs(const QString&, bool f1, bool f2, bool f3) {
    if (f1)
        return (f2 || f3) ? QStringLiteral("3") : QStringLiteral("2");
    return (f2 || f3) ? QStringLiteral("1") : QString();
}

QString TdmMainData::GetKarvl2020apByDokTyyp(const QString& dokTyyp) {
    const QString t = dokTyyp.trimmed().toUpper();
    return t == QStringLiteral("OAR") || t == QStringLiteral("MYA") ? QStringLiteral("3") : QString();
}

// --- holidays of the company's regulating country ---------------------------

bool TdmMainData::IsPyha(double* shorteningHours, const QDateTime& dateTime) {
    if (!dateTime.isValid() || dateTime.time() != QTime(0, 0))
        return false;
    return IsPyha(shorteningHours, dateTime.date());
}

bool TdmMainData::IsPyha(double* shorteningHours, const QDate& date) {
    if (!date.isValid() || !dbFirma.isAttached())
        return false;
    zq::db::Transaction tr(dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT EELN_TOOP_LYHEM_H FROM PYHAD WHERE KUUPAEV = :K AND RIIGI_KOOD = :R"));
    q.setParam(QStringLiteral("K"), date);
    q.setParam(QStringLiteral("R"), GetFirmaRegulRiigiKood());
    q.open();
    if (!q.next())
        return false;
    if (shorteningHours) {
        const auto h = zq::Decimal::fromVariant(q.value(0));
        *shorteningHours = h ? h->toDouble() : 0.0;
    }
    return true;
}

int TdmMainData::GetPyhad(QList<QDate>& dates, const QDate& from, const QDate& to) {
    if (!dbFirma.isAttached() || !from.isValid() || !to.isValid())
        return 0;
    zq::db::Transaction tr(dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    zq::db::Query q(
        tr, QStringLiteral("SELECT KUUPAEV FROM PYHAD WHERE KUUPAEV BETWEEN :A AND :L AND RIIGI_KOOD = :R "
                           "ORDER BY KUUPAEV"));
    q.setParam(QStringLiteral("A"), from);
    q.setParam(QStringLiteral("L"), to);
    q.setParam(QStringLiteral("R"), GetFirmaRegulRiigiKood());
    q.open();
    int n = 0;
    while (q.next()) {
        dates.append(q.value(0).toDate());
        ++n;
    }
    return n;
}

int TdmMainData::getPyhaPaevadeArv(const QDate& end, const QDate& start) {
    if (!dbFirma.isAttached())
        return 0;
    zq::db::Transaction tr(dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
    const QVariant v = zq::db::selectValue(
        tr,
        QStringLiteral(
            "SELECT COUNT(DISTINCT KUUPAEV) FROM PYHAD WHERE KUUPAEV BETWEEN :A AND :L AND RIIGI_KOOD = :R"),
        {{QStringLiteral("A"), start},
         {QStringLiteral("L"), end},
         {QStringLiteral("R"), GetFirmaRegulRiigiKood()}});
    return v.toInt();
}

// 8 hours for every working day; a working day before a holiday loses the
// holiday's shortening, and the holiday itself is passed over.
double TdmMainData::GetNormTunnid(const QDate& end, const QDate& start) {
    if (!start.isValid() || !end.isValid() || end < start)
        return 0.0;
    QHash<QDate, double> holidays;
    if (dbFirma.isAttached()) {
        zq::db::Transaction tr(dbFirma, zq::db::TransactionOptions::readCommittedReadOnly());
        zq::db::Query q(
            tr, QStringLiteral("SELECT KUUPAEV, EELN_TOOP_LYHEM_H FROM PYHAD WHERE KUUPAEV BETWEEN :A AND :L "
                               "AND RIIGI_KOOD = :R"));
        q.setParam(QStringLiteral("A"), start);
        q.setParam(QStringLiteral("L"), end.addDays(1));
        q.setParam(QStringLiteral("R"), GetFirmaRegulRiigiKood());
        q.open();
        while (q.next()) {
            const auto h = zq::Decimal::fromVariant(q.value(1));
            holidays.insert(q.value(0).toDate(), h ? h->toDouble() : 0.0);
        }
    }
    double hours = 0;
    for (QDate d = start; d <= end; d = d.addDays(1)) {
        if (IsNadalavahetus(d) || holidays.contains(d))
            continue;
        hours += 8.0;
        const QDate next = d.addDays(1);
        auto it = holidays.constFind(next);
        if (it != holidays.cend()) {
            hours -= *it;
            d = next; // the holiday itself gives no hours
        }
    }
    return hours;
}

QTime TdmMainData::GetOhtuAjaAlgus(int jurKood) {
    return jurKood == 1 ? QTime(16, 0) : QTime(18, 0);
}
QTime TdmMainData::GetOoAjaAlgus(int jurKood) {
    return jurKood == 1 ? QTime(23, 0) : QTime(22, 0);
}
QTime TdmMainData::GetOoAjaLopp(int) {
    return QTime(6, 0);
}

} // namespace zq::maindata
