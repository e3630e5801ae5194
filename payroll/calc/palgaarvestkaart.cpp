// The calculation card: its head and rows on its own transaction, the
// computation from the person's pay packages, and saving or giving it up
// through the card procedures.

#include "payroll/calc/palgaarvestkaart.h"

#include "core/db/query.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/rounding.h"
#include "core/util/translation.h"
#include "ledger/maindata/zqmaindata.h"

namespace zq::payroll {

using zq::util::_;

namespace {

const QString kTooaegKokku = QStringLiteral("TOOAEG_KOKKU_");

QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

TdmPalgaArvestKaart::TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : TdmPalgaDokBaas(dmZQMainData, owner) {}

TdmPalgaArvestKaart::~TdmPalgaArvestKaart() = default;

void TdmPalgaArvestKaart::Open(bool uus) {
    zq::db::Transaction& tr = trTrans();
    if (!tr.isActive())
        tr.start();
    m_head = {};
    m_read.clear();
    m_headPosted = false;
    m_tooaegKokkuLaetud = false;
    if (!uus && PalgaAkHeadId > 0) {
        loadHead();
        loadRead();
        m_headPosted = true;
    }
    m_open = true;
}

void TdmPalgaArvestKaart::loadHead() {
    zq::db::Query q(trTrans(),
                    QStringLiteral("SELECT H.PALGA_AK_NR, H.I_K_ID, H.P_PER_ID, H.VERSIOON, H.STATE, "
                                   "H.LISAKAART, P.P_PER_ALGUS, P.P_PER_LOPP, H.P_PER_ALGUS_ERI, "
                                   "H.P_PER_LOPP_ERI, H.MAKSTA_KUUP, H.KINNITATUD, "
                                   "(SELECT FIRST 1 K.ISIK_KOGUNIMI FROM ISIKU_KAARDID K WHERE "
                                   "K.I_K_ID = H.I_K_ID ORDER BY K.VERSIOON DESC) FROM PALGA_AK_HEAD H "
                                   "JOIN PALGA_PERIOODID P ON P.P_PER_ID = H.P_PER_ID WHERE "
                                   "H.PALGA_AK_HEAD_ID = :ID"));
    q.setParam(QStringLiteral("ID"), PalgaAkHeadId);
    q.open();
    if (!q.next())
        throw zq::util::EZQError(_("Palgaarvestuskaarti %1 ei leitud!").arg(PalgaAkHeadId));
    TPalgaAkHead& h = m_head;
    h.palgaAkHeadId = PalgaAkHeadId;
    h.palgaAkNr = q.value(0).toInt();
    h.iKId = q.value(1).toInt();
    h.pPerId = q.value(2).toInt();
    h.versioon = q.value(3).toInt();
    h.state = q.value(4).toInt();
    h.lisakaart = q.value(5).toInt();
    h.perAlgus = q.value(6).toDate();
    h.perLopp = q.value(7).toDate();
    h.algusEri = q.value(8).toDate();
    h.loppEri = q.value(9).toDate();
    h.makstaKuup = q.value(10).toDate();
    h.kinnitatud = q.value(11).toDateTime();
    h.isikuNimi = q.value(12).toString();
}

void TdmPalgaArvestKaart::loadRead() {
    m_read.clear();
    zq::db::Query q(trTrans(),
                    QStringLiteral("SELECT PALGA_AK_READ_ID, TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID, "
                                   "SELGITUS, KOGUS, SUMMA, VAL_KOOD FROM PALGA_AK_READ WHERE "
                                   "PALGA_AK_HEAD_ID = :ID ORDER BY PALGA_AK_READ_ID"));
    q.setParam(QStringLiteral("ID"), m_head.palgaAkHeadId);
    q.open();
    while (q.next()) {
        TPalgaAkRida r;
        r.palgaAkReadId = q.value(0).toInt();
        r.tasuLiik = q.value(1).toString().trimmed();
        r.valemId = q.value(2).toInt();
        r.selgitus = q.value(3).toString();
        if (!q.isNull(4))
            r.kogus = zq::Decimal::fromVariant(q.value(4));
        r.summa = zq::Decimal::fromVariant(q.value(5)).value_or(zq::Decimal());
        r.valKood = q.value(6).toString().trimmed();
        m_read.push_back(r);
    }
}

void TdmPalgaArvestKaart::New() {
    if (!m_open)
        Open(true);
    zq::db::Transaction& tr = trTrans();
    m_head = {};
    m_head.palgaAkHeadId =
        static_cast<int>(zq::db::generatorValue(tr, QStringLiteral("PALGA_AK_HEAD_ID_GEN")));
    m_head.palgaAkNr = static_cast<int>(zq::db::generatorValue(tr, QStringLiteral("PALGA_AK_NR_GEN")));
    m_head.state = 5;
    m_headPosted = false;
    m_read.clear();
}

void TdmPalgaArvestKaart::PostHead() {
    TPalgaAkHead& h = m_head;
    // A special date equal to the period's own is no special date.
    if (h.algusEri.isValid() && h.algusEri == h.perAlgus)
        h.algusEri = QDate();
    if (h.loppEri.isValid() && h.loppEri == h.perLopp)
        h.loppEri = QDate();
    if (h.algusUse() > h.loppUse())
        throw zq::util::EZQError(_("Viga:") + u' ' +
                                 _("Perioodi alguskuupäev ei saa olla suurem perioodi lõpukuupäevast!"));
    if (!h.makstaKuup.isValid())
        throw zq::util::EZQError(_("Viga:") + u' ' + _("Eeldatav maksekuupäev on kohustuslik täita!"));
    zq::db::Query q(
        trTrans(),
        m_headPosted
            ? QStringLiteral("UPDATE PALGA_AK_HEAD SET I_K_ID = :I, P_PER_ID = :P, P_PER_ALGUS_ERI = "
                             ":A, P_PER_LOPP_ERI = :L, MAKSTA_KUUP = :M, LISAKAART = :LK WHERE "
                             "PALGA_AK_HEAD_ID = :ID")
            : QStringLiteral("INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, "
                             "P_PER_ALGUS_ERI, P_PER_LOPP_ERI, VERSIOON, STATE, LISAKAART, MAKSTA_KUUP) "
                             "VALUES (:ID, :NR, :P, :I, :A, :L, 1, 5, :LK, :M)"));
    q.setParam(QStringLiteral("ID"), h.palgaAkHeadId);
    if (!m_headPosted)
        q.setParam(QStringLiteral("NR"), h.palgaAkNr);
    q.setParam(QStringLiteral("I"), h.iKId);
    q.setParam(QStringLiteral("P"), h.pPerId);
    q.setParam(QStringLiteral("A"), dateOrNull(h.algusEri));
    q.setParam(QStringLiteral("L"), dateOrNull(h.loppEri));
    q.setParam(QStringLiteral("M"), h.makstaKuup);
    q.setParam(QStringLiteral("LK"), h.lisakaart);
    q.execute();
    m_headPosted = true;
    PalgaAkHeadId = h.palgaAkHeadId;
}

QDate TdmPalgaArvestKaart::GetKonstKuupaev(const QString&) {
    return m_head.algusUse();
}

QDate TdmPalgaArvestKaart::GetAtribKuupaev(const QString&) {
    return m_head.makstaKuup.isValid() ? m_head.makstaKuup : m_head.loppUse();
}

void TdmPalgaArvestKaart::loadTooaegKokku() {
    m_tooaegKokku.clear();
    zq::db::Query q(trTrans(),
                    QStringLiteral("SELECT TAK.* FROM TOOAEG_KOKKU TAK JOIN ISIKUTE_POHI IP ON "
                                   "IP.ISIK_ID = TAK.ISIK_ID WHERE IP.I_K_ID = :I AND TAK.P_PER_ID = :P"));
    q.setParam(QStringLiteral("I"), m_head.iKId);
    q.setParam(QStringLiteral("P"), m_head.pPerId);
    q.open();
    const bool rida = q.next();
    // Without a row every column reads as empty, which a formula sees as 0.
    for (int i = 0; i < q.fieldCount(); ++i)
        m_tooaegKokku.insert(q.fieldInfo(i).alias.toUpper(), rida ? q.value(i) : QVariant());
    m_tooaegKokkuLaetud = true;
}

bool TdmPalgaArvestKaart::FindVarInDataSets(const QString& name, double& value) {
    const TPalgaAkHead& h = m_head;
    if (name == QLatin1String("I_K_ID") || name == QLatin1String("PALGA_AK_HEAD_I_K_ID")) {
        value = h.iKId;
        return true;
    }
    if (name == QLatin1String("P_PER_ID") || name == QLatin1String("PALGA_AK_HEAD_P_PER_ID")) {
        value = h.pPerId;
        return true;
    }
    if (name == QLatin1String("LISAKAART")) {
        value = h.lisakaart;
        return true;
    }
    if (name.startsWith(kTooaegKokku)) {
        if (!m_tooaegKokkuLaetud)
            loadTooaegKokku();
        const QString col = name.mid(kTooaegKokku.size());
        auto it = m_tooaegKokku.constFind(col);
        if (it == m_tooaegKokku.constEnd())
            return false;
        value = it->isNull() ? 0 : zq::Decimal::fromVariant(*it).value_or(zq::Decimal()).toDouble();
        return true;
    }
    return false;
}

double TdmPalgaArvestKaart::GetVariable(const QString& name, bool& found) {
    if (name == QLatin1String("TOOYHIKUTE_KOGUS")) {
        found = true;
        return m_tooyhikuteKogus;
    }
    if (name == QLatin1String("KOGUS")) {
        found = m_kogusLeitud;
        return m_kogusLeitud ? m_kogus : 0;
    }
    if (name == QLatin1String("ISIKU_PALGA_ASTE")) {
        found = m_palgaAsteLeitud;
        return m_palgaAsteLeitud ? m_palgaAste : 0;
    }
    return TdmPalgaDokBaas::GetVariable(name, found);
}

double TdmPalgaArvestKaart::tooyhikuteKogus(const QString& koodid, bool yhikudReale, QString* yhik) {
    const QStringList codes = koodid.split(u';', Qt::SkipEmptyParts);
    if (codes.isEmpty())
        return 0;
    QString in;
    QVariantMap params{{QStringLiteral("I"), m_head.iKId}, {QStringLiteral("P"), m_head.pPerId}};
    for (int i = 0; i < codes.size(); ++i) {
        const QString p = QStringLiteral("K%1").arg(i);
        in += (i ? QStringLiteral(", :") : QStringLiteral(":")) + p;
        params.insert(p, codes[i].trimmed());
    }
    zq::db::Query q(trTrans(),
                    QStringLiteral("SELECT MIN(T.TOO_YHIK_KOOD), SUM(T.TTY_KOGUS) FROM "
                                   "TEHTUD_TOOYHIKUID T JOIN ISIKUTE_POHI IP ON IP.ISIK_ID = T.ISIK_ID "
                                   "WHERE IP.I_K_ID = :I AND T.P_PER_ID = :P AND T.TOO_YHIK_KOOD IN (") +
                        in + u')');
    for (auto it = params.begin(); it != params.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    if (!q.next() || q.isNull(1))
        return 0;
    if (yhikudReale && yhik)
        *yhik = q.value(0).toString().trimmed();
    return zq::Decimal::fromVariant(q.value(1)).value_or(zq::Decimal()).toDouble();
}

void TdmPalgaArvestKaart::lisaRida(const TPalgaAkRida& rida) {
    zq::db::Query q(trTrans(),
                    QStringLiteral("INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, "
                                   "TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID, SELGITUS, KOGUS, SUMMA, "
                                   "VAL_KOOD, MASINA_TEHTUD) VALUES (GEN_ID(PALGA_AK_READ_ID_GEN, 1), "
                                   ":H, :T, :V, :S, :K, :SU, :VK, 1)"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.setParam(QStringLiteral("T"), rida.tasuLiik.isEmpty() ? QVariant() : QVariant(rida.tasuLiik));
    q.setParam(QStringLiteral("V"), rida.valemId);
    q.setParam(QStringLiteral("S"), rida.selgitus);
    q.setParam(QStringLiteral("K"), rida.kogus ? rida.kogus->toVariant() : QVariant());
    q.setParam(QStringLiteral("SU"), rida.summa.toVariant());
    q.setParam(QStringLiteral("VK"), rida.valKood.isEmpty() ? QVariant() : QVariant(rida.valKood));
    q.execute();
}

void TdmPalgaArvestKaart::ArvutaKaart() {
    if (!m_headPosted)
        PostHead();
    PostingMode = true;
    struct Reset {
        TdmPalgaArvestKaart* self;
        ~Reset() {
            self->PostingMode = false;
            self->m_kogusLeitud = false;
            self->m_palgaAsteLeitud = false;
        }
    } reset{this};
    m_tooaegKokkuLaetud = false;
    m_tooyhikuteKogus = 0;
    {
        zq::db::Query del(trTrans(),
                          QStringLiteral("DELETE FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND "
                                         "COALESCE(PALGA_VALEMID_ID, 0) <> 0"));
        del.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
        del.execute();
    }
    const QDate algus = m_head.algusUse();
    const QDate lopp = m_head.loppUse();
    struct Valem {
        int id;
        QString nimi, valem, tasuLiik, valKood, yhikud, selgitus, tingimus, koguseValem;
        bool yhikudReale;
        std::optional<int> aste;
    };
    std::vector<Valem> valemid;
    {
        // The formulas of the packages in force in the card's interval whose
        // own validity overlaps the part of the interval the package covers.
        zq::db::Query q(
            trTrans(),
            QStringLiteral("SELECT V.PALGA_VALEMID_ID, V.PALGA_VALEMID_NIMI, V.VALEM, "
                           "V.TOOTASU_LIIGID_KOOD, V.VAL_KOOD, V.SOBIVAD_TOOYHIKUD, V.SELGITUS_AK_REAL, "
                           "V.VALEMI_RAKEND_TING, V.KOGUSE_VALEM, V.TOOYHIKUD_AK_REALE, "
                           "P.ISIKU_PALGA_ASTE FROM ISIKU_PALGAPAKETT P JOIN PALGA_VALEMID V ON "
                           "V.PALGA_PAKETID_ID = P.PALGA_PAKETID_ID WHERE P.I_K_ID = :I AND "
                           "P.KEHTIB_ALATES <= :L AND (P.KEHTIB_KUNI IS NULL OR P.KEHTIB_KUNI >= :A) "
                           "AND (V.KEHTIV_ALATES IS NULL OR V.KEHTIV_ALATES <= MINVALUE(:L, "
                           "COALESCE(P.KEHTIB_KUNI, :L))) AND (V.KEHTIV_KUNI IS NULL OR "
                           "V.KEHTIV_KUNI >= MAXVALUE(:A, P.KEHTIB_ALATES)) "
                           "ORDER BY P.KEHTIB_ALATES, V.PALGA_VALEMID_ID"));
        q.setParam(QStringLiteral("I"), m_head.iKId);
        q.setParam(QStringLiteral("A"), algus);
        q.setParam(QStringLiteral("L"), lopp);
        q.open();
        while (q.next()) {
            Valem v;
            v.id = q.value(0).toInt();
            v.nimi = q.value(1).toString();
            v.valem = q.value(2).toString().trimmed();
            v.tasuLiik = q.value(3).toString().trimmed();
            v.valKood = q.value(4).toString().trimmed();
            v.yhikud = q.value(5).toString().trimmed();
            v.selgitus = q.value(6).isNull() ? v.nimi : q.value(6).toString();
            v.tingimus = q.value(7).toString().trimmed();
            v.koguseValem = q.value(8).toString().trimmed();
            v.yhikudReale = q.value(9).toInt() > 0;
            if (!q.isNull(10))
                v.aste = q.value(10).toInt();
            valemid.push_back(v);
        }
    }
    for (const Valem& v : valemid) {
        m_palgaAsteLeitud = v.aste.has_value();
        m_palgaAste = v.aste.value_or(0);
        m_kogusLeitud = !v.koguseValem.isEmpty();
        QString yhik;
        m_tooyhikuteKogus = tooyhikuteKogus(v.yhikud, v.yhikudReale, &yhik);
        if (m_kogusLeitud)
            m_kogus = ArvutaValem(v.koguseValem);
        m_valemiValuuta = v.valKood;
        if (!v.tingimus.isEmpty() && !ArvutaTingimus(v.tingimus))
            continue;
        const zq::Decimal summa = zq::Decimal::fromDouble(zq::util::RoundBank(ArvutaValem(v.valem)), 2);
        if (summa.isZero())
            continue;
        TPalgaAkRida r;
        r.tasuLiik = v.tasuLiik;
        r.valemId = v.id;
        r.selgitus = v.selgitus.left(100);
        r.summa = summa;
        r.valKood = v.valKood;
        if (!yhik.isEmpty())
            r.kogus = zq::Decimal::fromDouble(m_kogusLeitud ? m_kogus : m_tooyhikuteKogus, 4);
        lisaRida(r);
    }
    loadRead();
    if (m_head.state == 0)
        ArvutaKokku();
}

void TdmPalgaArvestKaart::ArvutaKokku() {
    zq::db::Query q(trTrans(), QStringLiteral("EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU :H"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
}

void TdmPalgaArvestKaart::Save() {
    if (!m_headPosted)
        PostHead();
    zq::db::Query q(trTrans(), QStringLiteral("SELECT OLD_ID FROM POST_PALGA_AK(:H)"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.open();
    if (!q.next() || q.value(0).toInt() < 0)
        throw zq::util::EZQError(
            _("Palgaarvestuskaarti ei saa salvestada: kaart on kustutatud või parandatud!"));
    q.close();
    trTrans().commit();
    PalgaAkHeadId = m_head.palgaAkHeadId;
    m_head.state = 0;
    trTrans().start();
}

void TdmPalgaArvestKaart::Cancel() {
    zq::db::Transaction& tr = trTrans();
    if (tr.isActive())
        tr.rollback();
    m_read.clear();
    if (m_head.palgaAkHeadId <= 0)
        return;
    // A version committed before (a card left in edit) is given up by the
    // database; one that never reached it went with the rollback.
    tr.start();
    zq::db::Query q(tr, QStringLiteral("SELECT OLD_ID FROM CANCEL_PALGA_AK(:H)"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.open();
    q.next();
    q.close();
    tr.commit();
    m_headPosted = false;
}

} // namespace zq::payroll
