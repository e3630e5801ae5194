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

#include <algorithm>
#include <limits>

namespace zq::payroll {

using zq::util::_;

namespace {

const QString kTooaegKokku = QStringLiteral("TOOAEG_KOKKU_");
const QString kKeskmTasu = QStringLiteral("PER_KESKM_TASU_ALUSTASUD_KOKKU");

QVariant dateOrNull(const QDate& d) {
    return d.isValid() ? QVariant(d) : QVariant();
}

QVariant textOrNull(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

} // namespace

TdmPalgaArvestKaart::TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData, QObject* owner)
    : TdmPalgaDokBaas(dmZQMainData, owner) {}

TdmPalgaArvestKaart::TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData, TPalgaKaardiAken& aken,
                                         QObject* owner)
    : TdmPalgaDokBaas(dmZQMainData, owner)
    , m_aken(&aken) {}

TdmPalgaArvestKaart::TdmPalgaArvestKaart(zq::ledger::TdmZQMainData& dmZQMainData,
                                         TPalgaArvutuseKontekst& kontekst, QObject* owner)
    : TdmPalgaDokBaas(dmZQMainData, kontekst, owner) {}

TdmPalgaArvestKaart::~TdmPalgaArvestKaart() = default;

void TdmPalgaArvestKaart::Open(bool uus) {
    if (koosKinnitus())
        Kontekst()->kaartAlgab();
    m_head = {};
    m_read.clear();
    m_headPosted = false;
    m_uusIlmaRidadeta = false;
    if (!uus && PalgaAkHeadId > 0) {
        loadHead();
        loadRead();
        m_headPosted = true;
    }
    m_open = true;
}

void TdmPalgaArvestKaart::loadHead() {
    zq::db::Query& q = lause(QStringLiteral(
        "SELECT H.PALGA_AK_NR, H.I_K_ID, H.P_PER_ID, H.VERSIOON, H.STATE, "
        "H.LISAKAART, P.P_PER_ALGUS, P.P_PER_LOPP, H.P_PER_ALGUS_ERI, "
        "H.P_PER_LOPP_ERI, H.MAKSTA_KUUP, H.KINNITATUD, "
        "(SELECT FIRST 1 K.ISIK_KOGUNIMI FROM ISIKU_KAARDID K WHERE "
        "K.I_K_ID = H.I_K_ID ORDER BY K.VERSIOON DESC), H.OBJKL_KOOD, H.OBJKL_KOOD_2, "
        "H.OBJKL_KOOD_3, H.PROJEKT_ID, H.LEPING_ID, H.KANDE_HEAD_ID, H.KORDUB_PERIOODIS, H.MADE_BY, "
        "H.MADE, COALESCE(H.I_K_VERSIOON, (SELECT V.VERSIOON FROM PALGA_AK_ISIKU_VERSIOON(H.I_K_ID, "
        "COALESCE(H.MAKSTA_KUUP, H.P_PER_LOPP_ERI, P.P_PER_LOPP)) V)) FROM PALGA_AK_HEAD H "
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
    h.objKl = q.value(13).toString();
    h.objKl2 = q.value(14).toString();
    h.objKl3 = q.value(15).toString();
    h.projektId = q.value(16).toInt();
    h.lepingId = q.value(17).toInt();
    h.kandeHeadId = q.value(18).toInt();
    h.kordubPerioodis = q.isNull(19) ? 1 : q.value(19).toInt();
    h.madeBy = q.value(20).toString().trimmed();
    h.made = q.value(21).toDateTime();
    // A card saved before it named its version: the one in force by its date.
    h.iKVersioon = q.value(22).toInt();
    q.close();
}

// The rows are sorted after the head's index found them: ordering by the
// row id alone would walk the whole primary key of every card's rows.
void TdmPalgaArvestKaart::loadRead() {
    m_read.clear();
    zq::db::Query& q =
        lause(QStringLiteral("SELECT PALGA_AK_READ_ID, TOOTASU_LIIGID_KOOD, PALGA_VALEMID_ID, "
                             "SELGITUS, KOGUS, SUMMA, VAL_KOOD, MASINA_TEHTUD, KORDUB_PERIOODIDES, "
                             "TOOTASU_LIIK_ALUS, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, "
                             "PROJEKT_ID, LEPING_ID, TOO_YHIK_KOOD FROM PALGA_AK_READ WHERE "
                             "PALGA_AK_HEAD_ID = :ID ORDER BY PALGA_AK_READ_ID + 0"));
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
        r.masinaTehtud = q.value(7).toInt() != 0;
        r.kordub = q.value(8).toInt() != 0;
        r.alusTasuLiik = q.value(9).toString().trimmed();
        r.objKl = q.value(10).toString();
        r.objKl2 = q.value(11).toString();
        r.objKl3 = q.value(12).toString();
        r.projektId = q.value(13).toInt();
        r.lepingId = q.value(14).toInt();
        r.tooYhik = q.value(15).toString().trimmed();
        m_read.push_back(r);
    }
    q.close();
}

void TdmPalgaArvestKaart::New(TUusPais pais) {
    if (!m_open)
        Open(true);
    m_head = {};
    // A head valid at once is posted right away: its insert takes the id
    // and the number, one statement fewer for every card of a run.
    if (pais == TUusPais::Koostamisel) {
        zq::db::Query& q = lause(QStringLiteral(
            "SELECT GEN_ID(PALGA_AK_HEAD_ID_GEN, 1), GEN_ID(PALGA_AK_NR_GEN, 1) FROM RDB$DATABASE"));
        q.open();
        q.next();
        m_head.palgaAkHeadId = q.value(0).toInt();
        m_head.palgaAkNr = q.value(1).toInt();
        q.close();
    }
    m_head.state = pais == TUusPais::Kehtiv ? 0 : 5;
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
    if (m_headPosted)
        kontrolliMuudetav();
    if (h.algusUse() > h.loppUse())
        throw zq::util::EZQError(_("Viga:") + u' ' +
                                 _("Perioodi alguskuupäev ei saa olla suurem perioodi lõpukuupäevast!"));
    if (!PostingMode) {
        // A run's card asks the run's context, which asks once per range.
        if (Kontekst() && h.algusUse().isValid() && h.loppUse().isValid()
                ? Kontekst()->perioodLopetatud(h.algusUse(), h.loppUse())
                : IsPerioodLopetatud())
            throw zq::util::EZQError(_("Viga:") + u' ' +
                                     _("Kaardi perioodiga kattuv(ad) palgaperiood(id) on kinnitatud!"));
        // A run's card is the main card the run found for the person.
        if (!Kontekst())
            kontrolliPohiKaart();
        // A card ending with its period is paid on the person's pay day.
        if (!h.makstaKuup.isValid() && !h.loppEri.isValid() && m_aken)
            h.makstaKuup = m_aken->makseKuupaev(h.iKId, h.perLopp);
    }
    if (!h.makstaKuup.isValid())
        throw zq::util::EZQError(_("Viga:") + u' ' + _("Eeldatav maksekuupäev on kohustuslik täita!"));
    const bool uus = !m_headPosted;
    zq::db::Query& q =
        lause(m_headPosted
                  ? QStringLiteral(
                        "UPDATE PALGA_AK_HEAD SET I_K_ID = :I, P_PER_ID = :P, P_PER_ALGUS_ERI = "
                        ":A, P_PER_LOPP_ERI = :L, MAKSTA_KUUP = :M, LISAKAART = :LK, KORDUB_PERIOODIS = :KP, "
                        "OBJKL_KOOD = :O1, "
                        "OBJKL_KOOD_2 = :O2, OBJKL_KOOD_3 = :O3, PROJEKT_ID = :PR, LEPING_ID = :LE, "
                        "I_K_VERSIOON = (SELECT VERSIOON FROM PALGA_AK_ISIKU_VERSIOON(:I, :KUUP)) "
                        "WHERE PALGA_AK_HEAD_ID = :ID RETURNING I_K_VERSIOON")
                  : QStringLiteral(
                        "INSERT INTO PALGA_AK_HEAD (PALGA_AK_HEAD_ID, PALGA_AK_NR, P_PER_ID, I_K_ID, "
                        "P_PER_ALGUS_ERI, P_PER_LOPP_ERI, VERSIOON, STATE, LISAKAART, KORDUB_PERIOODIS, "
                        "MAKSTA_KUUP, OBJKL_KOOD, OBJKL_KOOD_2, OBJKL_KOOD_3, PROJEKT_ID, LEPING_ID, "
                        "I_K_VERSIOON) VALUES "
                        "(IIF(:ID > 0, :ID, GEN_ID(PALGA_AK_HEAD_ID_GEN, 1)), IIF(:NR > 0, :NR, "
                        "GEN_ID(PALGA_AK_NR_GEN, 1)), :P, :I, :A, :L, 1, :ST, :LK, :KP, :M, :O1, :O2, :O3, "
                        ":PR, :LE, (SELECT VERSIOON FROM PALGA_AK_ISIKU_VERSIOON(:I, :KUUP))) RETURNING "
                        "I_K_VERSIOON, PALGA_AK_HEAD_ID, PALGA_AK_NR"));
    q.setParam(QStringLiteral("ID"), h.palgaAkHeadId);
    if (!m_headPosted) {
        q.setParam(QStringLiteral("NR"), h.palgaAkNr);
        // A new head is being made, unless New made it valid at once.
        q.setParam(QStringLiteral("ST"), h.state == 0 ? 0 : 5);
    }
    q.setParam(QStringLiteral("I"), h.iKId);
    q.setParam(QStringLiteral("P"), h.pPerId);
    q.setParam(QStringLiteral("A"), dateOrNull(h.algusEri));
    q.setParam(QStringLiteral("L"), dateOrNull(h.loppEri));
    q.setParam(QStringLiteral("M"), h.makstaKuup);
    q.setParam(QStringLiteral("LK"), h.lisakaart);
    q.setParam(QStringLiteral("KP"), h.kordubPerioodis);
    q.setParam(QStringLiteral("O1"), textOrNull(h.objKl));
    q.setParam(QStringLiteral("O2"), textOrNull(h.objKl2));
    q.setParam(QStringLiteral("O3"), textOrNull(h.objKl3));
    q.setParam(QStringLiteral("PR"), h.projektId > 0 ? QVariant(h.projektId) : QVariant());
    q.setParam(QStringLiteral("LE"), h.lepingId > 0 ? QVariant(h.lepingId) : QVariant());
    // The version the computation reads the person's data from: the one in
    // force on the card's attribute date.
    q.setParam(QStringLiteral("KUUP"), GetAtribKuupaev(QString()));
    q.execute();
    m_headPosted = true;
    h.iKVersioon = q.value(0).toInt();
    if (uus) {
        h.palgaAkHeadId = q.value(1).toInt();
        h.palgaAkNr = q.value(2).toInt();
        m_uusIlmaRidadeta = m_read.empty();
    }
    PalgaAkHeadId = h.palgaAkHeadId;
}

QDate TdmPalgaArvestKaart::GetKonstKuupaev(const QString&) {
    return m_head.algusUse();
}

QDate TdmPalgaArvestKaart::GetAtribKuupaev(const QString&) {
    return m_head.makstaKuup.isValid() ? m_head.makstaKuup : m_head.loppUse();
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
    // The totals come from the computation's context; a formula evaluated
    // outside a computation reads the card's own.
    if (name.startsWith(kTooaegKokku)) {
        const QString veerg = name.mid(kTooaegKokku.size());
        if (Kontekst() && Kontekst()->katab(h.iKId, h.pPerId))
            return Kontekst()->tooaegKokku(h.iKId, veerg, value);
        return TPalgaArvutuseKontekst(MainData(), trTrans(), h.pPerId, h.iKId)
            .tooaegKokku(h.iKId, veerg, value);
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
    if (name == kKeskmTasu) {
        found = true;
        return GetPerKeskmTasuAlustasud();
    }
    if (name == QLatin1String("ISIKU_PALGA_ASTE")) {
        found = m_palgaAsteLeitud;
        return m_palgaAsteLeitud ? m_palgaAste : 0;
    }
    return TdmPalgaDokBaas::GetVariable(name, found);
}

void TdmPalgaArvestKaart::lisaRida(TPalgaAkRida rida) {
    taidaAlustasuLiik(rida);
    zq::db::Query& q = lause(QStringLiteral(
        "INSERT INTO PALGA_AK_READ (PALGA_AK_READ_ID, PALGA_AK_HEAD_ID, TOOTASU_LIIGID_KOOD, "
        "PALGA_VALEMID_ID, "
        "SELGITUS, KOGUS, SUMMA, VAL_KOOD, MASINA_TEHTUD, KORDUB_PERIOODIDES, TOOTASU_LIIK_ALUS, OBJKL_KOOD, "
        "OBJKL_KOOD_2, OBJKL_KOOD_3, PROJEKT_ID, LEPING_ID, TOO_YHIK_KOOD) VALUES "
        "(GEN_ID(PALGA_AK_READ_ID_GEN, 1), :H, :T, :V, :S, :K, :SU, :VK, :M, :KP, :A, :O1, :O2, :O3, :P, :L, "
        ":Y) RETURNING PALGA_AK_READ_ID"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    bindReaVaartused(q, rida, &textOrNull);
    q.execute();
    rida.palgaAkReadId = q.value(0).toInt();
    m_read.push_back(std::move(rida));
}

// A pay type named as the vacation-pay, compensation or sick-benefit type
// of exactly one other takes that one as its base; the answer is kept for
// the module's life, as pay types do not change under a computation.
void TdmPalgaArvestKaart::taidaAlustasuLiik(TPalgaAkRida& rida) {
    if (rida.tasuLiik.isEmpty() || !rida.alusTasuLiik.isEmpty())
        return;
    // A computation's context has read all pay types once.
    if (Kontekst()) {
        const std::optional<QString> alus = Kontekst()->alusTasuLiik(rida.tasuLiik);
        if (!alus)
            throw zq::util::EZQError(_("Vajalik määrata alustasuliik!"));
        rida.alusTasuLiik = *alus;
        return;
    }
    auto it = m_alusTasuLiigid.find(rida.tasuLiik);
    if (it == m_alusTasuLiigid.end()) {
        zq::db::Query& q = lause(QStringLiteral(
            "SELECT COUNT(TOOTASU_LIIGID_KOOD), MAX(TOOTASU_LIIGID_KOOD) FROM TOOTASU_LIIGID_SISE WHERE "
            "PUHKUSE_TASULIIK = :T OR PUHKUSEKOMP_TASULIIK = :T OR HAIGUSHYV_TASULIIK = :T"));
        q.setParam(QStringLiteral("T"), rida.tasuLiik);
        q.open();
        const int arv = q.next() ? q.value(0).toInt() : 0;
        const QString alus = arv == 1 ? q.value(1).toString().trimmed() : QString();
        q.close();
        if (arv > 1)
            throw zq::util::EZQError(_("Vajalik määrata alustasuliik!"));
        it = m_alusTasuLiigid.emplace(rida.tasuLiik, alus).first;
    }
    rida.alusTasuLiik = it->second;
}

bool TdmPalgaArvestKaart::AlustasuLiikNoutud(const TPalgaAkRida& rida) {
    if (rida.tasuLiik.isEmpty() || !rida.alusTasuLiik.isEmpty())
        return false;
    // The row rule itself answers: it refuses exactly such a row.
    TPalgaAkRida proov = rida;
    try {
        taidaAlustasuLiik(proov);
    } catch (const zq::util::EZQError&) {
        return true;
    }
    return false;
}

bool TdmPalgaArvestKaart::AddRida(const QString& tasuLiik, const QString& valKood, bool kordub, int valemId,
                                  bool masinaTehtud, int lepingId, int projektId, const QString& objKl3,
                                  const QString& objKl2, const QString& objKl, const QString& alusTasuLiik,
                                  const QString& selgitus, const zq::Decimal& summa) {
    const TOmaMuutmine mode(*this);
    if (!m_headPosted)
        PostHead();
    TPalgaAkRida r;
    r.tasuLiik = tasuLiik.trimmed();
    r.valKood = valKood.trimmed();
    r.kordub = kordub;
    r.valemId = valemId;
    r.masinaTehtud = masinaTehtud;
    r.lepingId = lepingId;
    r.projektId = projektId;
    r.objKl3 = objKl3;
    r.objKl2 = objKl2;
    r.objKl = objKl;
    r.alusTasuLiik = alusTasuLiik.trimmed();
    r.selgitus = selgitus.left(100);
    // Four places as amounts are kept in the payroll, then the row's cents.
    r.summa = summa.roundedHalfEven(4).roundedHalfEven(2);
    lisaRida(std::move(r));
    m_uusIlmaRidadeta = false;
    return true;
}

bool TdmPalgaArvestKaart::SetLoppEri(const QDate& kuupaev) {
    if (kuupaev == m_head.perLopp || (m_head.loppEri.isValid() && kuupaev == m_head.loppEri))
        return false;
    const TOmaMuutmine mode(*this);
    m_head.loppEri = kuupaev;
    PostHead();
    return true;
}

void TdmPalgaArvestKaart::ArvutaKaart(TKaardiKokku kokku) {
    if (!m_headPosted)
        PostHead();
    // The inputs come from the run's context when it covers this card, else
    // from one made for this card alone.
    std::unique_ptr<TPalgaArvutuseKontekst> oma;
    TPalgaArvutuseKontekst* antud = Kontekst();
    if (!antud || !antud->katab(m_head.iKId, m_head.pPerId)) {
        oma = std::make_unique<TPalgaArvutuseKontekst>(MainData(), trTrans(), m_head.pPerId, m_head.iKId);
        setKontekst(oma.get());
    }
    PostingMode = true;
    struct Reset {
        TdmPalgaArvestKaart* self;
        TPalgaArvutuseKontekst* antud;
        ~Reset() {
            self->setKontekst(antud);
            self->PostingMode = false;
            self->m_kogusLeitud = false;
            self->m_palgaAsteLeitud = false;
        }
    } reset{this, antud};
    arvutaRead();
    if (m_head.state == 0 && kokku == TKaardiKokku::Arvuta)
        ArvutaKokku();
}

void TdmPalgaArvestKaart::arvutaRead() {
    TPalgaArvutuseKontekst& k = *Kontekst();
    m_tooyhikuteKogus = 0;
    // A card computed again mostly gets the rows it had: those are kept as
    // long as the new rows repeat them, and only the rest is written again.
    // That holds while the rows typed by hand all come before the computed
    // ones, so the new rows still follow them.
    m_vanad.clear();
    m_vanadPos = 0;
    m_vanadErinevad = false;
    if (!m_uusIlmaRidadeta) {
        int kasitsiMax = 0;
        int arvutatudMin = std::numeric_limits<int>::max();
        for (const TPalgaAkRida& r : m_read) {
            if (r.valemId != 0)
                arvutatudMin = std::min(arvutatudMin, r.palgaAkReadId);
            else
                kasitsiMax = std::max(kasitsiMax, r.palgaAkReadId);
        }
        if (kasitsiMax < arvutatudMin) {
            for (const TPalgaAkRida& r : m_read)
                if (r.valemId != 0)
                    m_vanad.push_back(r);
        } else {
            kustutaArvutatud(0);
        }
    }
    // The rows typed by hand stay; the new ones follow them.
    std::erase_if(m_read, [](const TPalgaAkRida& r) { return r.valemId != 0; });
    m_uusIlmaRidadeta = false;
    const std::vector<TKaardiValem> valemid = k.valemid(m_head.iKId, m_head.algusUse(), m_head.loppUse());
    // The formulas on the average-pay base wait for the rows of all others.
    m_keskmTasuValemid.clear();
    m_keskmTasuArvutatud = false;
    std::vector<char> keskmisel(valemid.size(), 0);
    for (size_t i = 0; i < valemid.size(); ++i) {
        if (valemid[i].valem->kasutabKeskmist) {
            keskmisel[i] = 1;
            m_keskmTasuValemid.push_back(valemid[i].valem->id);
        }
    }
    const int kaike = m_keskmTasuValemid.empty() ? 1 : 2;
    for (int kaik = 0; kaik < kaike; ++kaik) {
        // The average-pay base reads the rows of the first pass: an old row
        // of it not repeated must be gone by then.
        if (kaik == 1 && m_vanadPos < m_vanad.size() &&
            std::find(m_keskmTasuValemid.begin(), m_keskmTasuValemid.end(), m_vanad[m_vanadPos].valemId) ==
                m_keskmTasuValemid.end())
            lopetaVanad();
        for (size_t i = 0; i < valemid.size(); ++i) {
            if (kaike == 2 && (keskmisel[i] != 0) != (kaik == 1))
                continue;
            arvutaValem(valemid[i]);
        }
    }
    lopetaVanad();
    m_keskmTasuValemid.clear();
    m_keskmTasuArvutatud = false;
}

// One formula: once per work-unit group it applies to, or once without.
void TdmPalgaArvestKaart::arvutaValem(const TKaardiValem& kv) {
    TPalgaArvutuseKontekst& k = *Kontekst();
    const TPalgaValem& v = *kv.valem;
    m_palgaAsteLeitud = kv.aste.has_value();
    m_palgaAste = kv.aste.value_or(0);
    m_kogusLeitud = !v.koguseValem.isEmpty();
    std::vector<TTooyhikuGrupp> grupid = k.tooyhikuGrupid(m_head.iKId, v.yhikud, v.yhikudReale);
    const bool gruppideta = grupid.empty();
    if (gruppideta)
        grupid.emplace_back();
    for (const TTooyhikuGrupp& g : grupid) {
        m_tooyhikuteKogus = g.kogus;
        if (m_kogusLeitud)
            m_kogus = ArvutaValem(v.koguseValem);
        m_valemiValuuta = v.valKood;
        if (!v.tingimus.isEmpty() && !ArvutaTingimus(v.tingimus))
            continue;
        // One rounding to the cent: a step to 4 decimals first would make
        // halves of amounts that are none (73.0149728 would give 73.02).
        const zq::Decimal summa =
            zq::Decimal::fromDouble(zq::util::RoundCentHalfEven(ArvutaValem(v.valem)), 2);
        if (summa.isZero())
            continue;
        TPalgaAkRida r;
        r.tasuLiik = v.tasuLiik;
        r.valemId = v.id;
        r.selgitus = v.selgitus.left(100);
        r.summa = summa;
        r.valKood = v.valKood;
        if (!gruppideta) {
            // A dimension equal to the head's stays empty and reads as it.
            const TPalgaAkHead& h = m_head;
            r.objKl = g.objKl != h.objKl ? g.objKl : QString();
            r.objKl2 = g.objKl2 != h.objKl2 ? g.objKl2 : QString();
            r.objKl3 = g.objKl3 != h.objKl3 ? g.objKl3 : QString();
            r.projektId = g.projektId != h.projektId ? g.projektId : 0;
            r.lepingId = g.lepingId != h.lepingId ? g.lepingId : 0;
            if (v.yhikudReale) {
                r.tooYhik = g.yhik;
                r.kogus = zq::Decimal::fromDouble(m_kogusLeitud ? m_kogus : m_tooyhikuteKogus, 8)
                              .roundedHalfEven(4);
            }
        }
        lisaArvutatudRida(std::move(r));
    }
}

bool TdmPalgaArvestKaart::samaRida(const TPalgaAkRida& a, const TPalgaAkRida& b) {
    return a.valemId == b.valemId && a.tasuLiik == b.tasuLiik && a.summa == b.summa &&
           a.valKood == b.valKood && a.selgitus == b.selgitus && a.kogus == b.kogus &&
           a.alusTasuLiik == b.alusTasuLiik && a.objKl == b.objKl && a.objKl2 == b.objKl2 &&
           a.objKl3 == b.objKl3 && a.projektId == b.projektId && a.lepingId == b.lepingId &&
           a.tooYhik == b.tooYhik && a.kordub == b.kordub && a.masinaTehtud == b.masinaTehtud;
}

void TdmPalgaArvestKaart::lisaArvutatudRida(TPalgaAkRida rida) {
    if (!m_vanadErinevad && m_vanadPos < m_vanad.size()) {
        taidaAlustasuLiik(rida);
        if (samaRida(m_vanad[m_vanadPos], rida)) {
            m_read.push_back(m_vanad[m_vanadPos++]);
            return;
        }
        lopetaVanad();
    }
    lisaRida(std::move(rida));
}

// The old computed rows not repeated so far go, and every new row is
// written from here on.
void TdmPalgaArvestKaart::lopetaVanad() {
    if (m_vanadErinevad)
        return;
    m_vanadErinevad = true;
    if (m_vanadPos < m_vanad.size())
        kustutaArvutatud(m_vanad[m_vanadPos].palgaAkReadId);
}

// The rows are found by the head's index; a range on the row id would walk
// the primary key of every card after this one.
void TdmPalgaArvestKaart::kustutaArvutatud(int alatesId) {
    zq::db::Query& del =
        lause(QStringLiteral("DELETE FROM PALGA_AK_READ WHERE PALGA_AK_HEAD_ID = :H AND "
                             "COALESCE(PALGA_VALEMID_ID, 0) <> 0 AND PALGA_AK_READ_ID + 0 >= :A"));
    del.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    del.setParam(QStringLiteral("A"), alatesId);
    del.execute();
}

// The person's pay of the period that counts in the average: every saved
// card and this one, without the rows of the formulas that use it, in the
// formula's currency at the constants date; read once per computation.
// The person's cards are found by the person's index alone (the period's
// index beside it would walk every card of the period).
double TdmPalgaArvestKaart::GetPerKeskmTasuAlustasud() {
    if (m_keskmTasuArvutatud)
        return m_keskmTasuAlustasud;
    QString valja;
    if (!m_keskmTasuValemid.empty()) {
        QStringList ids;
        for (int id : m_keskmTasuValemid)
            ids << QString::number(id);
        valja = QStringLiteral(" AND COALESCE(PALGA_AK_READ.PALGA_VALEMID_ID, 0) NOT IN (") + ids.join(u',') +
                u')';
    }
    const QString sum = zq::ledger::TdmZQMainData::EsitusSumSql(
        QStringLiteral("CAST(:KP AS DATE)"), QStringLiteral("PALGA_AK_READ.VAL_KOOD"),
        QStringLiteral("CAST(:VAL AS CHAR(3))"), QStringLiteral("PALGA_AK_READ.SUMMA"), true);
    zq::db::Query& q = lause(
        QStringLiteral("SELECT ") + sum +
        QStringLiteral(
            " FROM PALGA_AK_READ JOIN PALGA_AK_HEAD ON PALGA_AK_HEAD.PALGA_AK_HEAD_ID = "
            "PALGA_AK_READ.PALGA_AK_HEAD_ID LEFT JOIN TOOTASU_LIIGID_SISE ON "
            "TOOTASU_LIIGID_SISE.TOOTASU_LIIGID_KOOD = PALGA_AK_READ.TOOTASU_LIIGID_KOOD LEFT JOIN "
            "TOOTASU_LIIGID_PSEAD ON TOOTASU_LIIGID_PSEAD.TOOTASU_LIIGID_PSEAD_KOOD = "
            "TOOTASU_LIIGID_SISE.TOOTASU_LIIGID_PSEAD_KOOD WHERE (PALGA_AK_HEAD.STATE = 0 OR "
            "PALGA_AK_HEAD.PALGA_AK_HEAD_ID = :H)") +
        valja +
        QStringLiteral(" AND TOOTASU_LIIGID_SISE.POTENTSIAALNE = 0 AND PALGA_AK_HEAD.I_K_ID = :I AND "
                       "PALGA_AK_HEAD.P_PER_ID + 0 = :P AND TOOTASU_LIIGID_PSEAD.SISALDUB_KESKMISES > 0"));
    q.setParam(QStringLiteral("KP"), GetKonstKuupaev(kKeskmTasu));
    q.setParam(QStringLiteral("VAL"), m_valemiValuuta);
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.setParam(QStringLiteral("I"), m_head.iKId);
    q.setParam(QStringLiteral("P"), m_head.pPerId);
    q.open();
    m_keskmTasuAlustasud = q.next() && !q.isNull(0) ? zq::Decimal::fromVariant(q.value(0))->toDouble() : 0;
    q.close();
    m_keskmTasuArvutatud = true;
    return m_keskmTasuAlustasud;
}

void TdmPalgaArvestKaart::ArvutaKokku() {
    if (!m_headPosted)
        PostHead();
    zq::db::Query& q = lause(QStringLiteral("EXECUTE PROCEDURE ARVUTA_PALGA_AK_KOKKU :H"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.execute();
    if (!koosKinnitus())
        trTrans().commitRetaining();
}

void TdmPalgaArvestKaart::Save() {
    if (!m_headPosted)
        PostHead();
    zq::db::Query& q = lause(QStringLiteral("SELECT OLD_ID FROM POST_PALGA_AK(:H)"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.open();
    const bool salvestatud = q.next() && q.value(0).toInt() >= 0;
    q.close();
    if (!salvestatud)
        throw zq::util::EZQError(
            _("Palgaarvestuskaarti ei saa salvestada: kaart on kustutatud või parandatud!"));
    if (koosKinnitus())
        Kontekst()->kaartSalvestatud();
    else
        commit();
    PalgaAkHeadId = m_head.palgaAkHeadId;
    m_head.state = 0;
}

bool TdmPalgaArvestKaart::koosKinnitus() {
    return Kontekst() && Kontekst()->koosKinnitus() && &Kontekst()->tr() == &trTrans();
}

// The transaction ends and the card's next statement begins the next; the
// prepared statements, which belong to the attachment, stay for the next card.
void TdmPalgaArvestKaart::commit() {
    trTrans().commit();
}

bool TdmPalgaArvestKaart::Cancel() {
    zq::db::Transaction& tr = trTrans();
    // Of a run's cards committed together only this one is undone.
    if (koosKinnitus() && tr.isActive())
        Kontekst()->kaartTagasi();
    else if (tr.isActive())
        tr.rollback();
    m_read.clear();
    m_uusIlmaRidadeta = false;
    if (m_head.palgaAkHeadId <= 0)
        return false;
    // A version committed before (a card left in edit) is given up by the
    // database; one that never reached it went with the rollback.
    const int eelmine = kaardiProtseduur(QStringLiteral("SELECT OLD_ID FROM CANCEL_PALGA_AK(:H)"));
    m_headPosted = false;
    if (eelmine <= 0)
        return false;
    PalgaAkHeadId = eelmine;
    Open();
    return true;
}

bool TdmPalgaArvestKaart::StartEdit() {
    if (m_head.palgaAkHeadId <= 0)
        return false;
    const int uus = kaardiProtseduur(QStringLiteral("SELECT NEXT_HEAD_ID FROM EDIT_PALGA_AK(:H)"));
    if (uus <= 1)
        return false;
    PalgaAkHeadId = uus;
    Open();
    return true;
}

bool TdmPalgaArvestKaart::Delete(bool taasta) {
    if (IsPerioodLopetatud())
        throw zq::util::EZQError(_("Viga:") + u' ' +
                                 _("Kaardi perioodiga kattuv(ad) palgaperiood(id) on kinnitatud!"));
    if (m_head.palgaAkHeadId <= 0)
        return false;
    const int id =
        dokProtseduur(QStringLiteral("SELECT HEAD_ID FROM KUSTUTA_PALGA_AK(:H, :T)"),
                      {{QStringLiteral("H"), m_head.palgaAkHeadId}, {QStringLiteral("T"), taasta ? 1 : 0}});
    loadHead();
    return id > 0;
}

void TdmPalgaArvestKaart::SetKinnitatud(bool kinnita) {
    if (m_head.palgaAkHeadId <= 0 || m_head.state != 0)
        throw zq::util::EZQError(_("Dokument ei ole muutmise seisus!"));
    if (IsPerioodLopetatud())
        throw zq::util::EZQError(_("Viga:") + u' ' +
                                 _("Kaardi perioodiga kattuv(ad) palgaperiood(id) on kinnitatud!"));
    if (kinnita && !m_head.makstaKuup.isValid())
        throw zq::util::EZQError(_("Vajalik määrata eeldatav maksekuupäev"));
    const TKontKandeInfo kanne = kinnitatavKanne(m_head.kandeHeadId);
    zq::db::Transaction& tr = trTrans();
    const TOmaMuutmine mode(*this);
    if (kinnita != IsKinnitatud())
        kirjutaKinnitus(QStringLiteral("UPDATE PALGA_AK_HEAD SET KINNITATUD = IIF(:K = 1, CURRENT_TIMESTAMP, "
                                       "NULL), KINNITAJA = IIF(:K = 1, "
                                       "CURRENT_USER, NULL) WHERE PALGA_AK_HEAD_ID = :H AND STATE = 0"),
                        m_head.palgaAkHeadId, kinnita);
    // A card with rows is posted; one without rows (a person with nothing
    // paid or withheld in the period) has nothing to post, and an entry it
    // had from earlier rows goes as on taking the confirmation back.
    if (kinnita && !m_read.empty()) {
        kinnitaKandega(
            kanne, QStringLiteral("UPDATE PALGA_AK_HEAD SET KANDE_HEAD_ID = :K WHERE PALGA_AK_HEAD_ID = :H"),
            m_head.palgaAkHeadId, TTagasivott::Uuesti);
        return;
    }
    // The entry of the confirmed card goes with the confirmation.
    zq::db::Query& q = lause(QStringLiteral(
        "SELECT K.DELETE_RESULT FROM PALGA_AK_HEAD H JOIN KANDE_HEAD E ON E.HEAD_ID = H.KANDE_HEAD_ID "
        "AND "
        "E.STATE = 0 CROSS JOIN KUSTUTA_KANNE(E.HEAD_ID) K WHERE H.PALGA_AK_HEAD_ID = :H"));
    q.setParam(QStringLiteral("H"), m_head.palgaAkHeadId);
    q.open();
    const bool keeldus = q.next() && q.value(0).toInt() != 0;
    q.close();
    if (keeldus) {
        tr.rollback();
        throw zq::util::EZQError(_("Kaardi kannet ei saa kustutada!"));
    }
    tr.commitRetaining();
    loadHead();
}

// The card's part in its confirmation: the posting's row is let go, a new
// entry gets the card's attachments, and the head is read again.
void TdmPalgaArvestKaart::konteerimineLopetatud() {
    m_konteeritavRida.reset();
}

void TdmPalgaArvestKaart::kanneSeotud(int kandeHeadId) {
    if (kandeHeadId != m_head.kandeHeadId) {
        m_head.kandeHeadId = kandeHeadId;
        CopyAttachmentsToEntry();
    }
}

void TdmPalgaArvestKaart::loePaisUuesti() {
    loadHead();
}

bool TdmPalgaArvestKaart::IsPerioodLopetatud() {
    const QDate algus = m_head.algusUse();
    const QDate lopp = m_head.loppUse();
    if (!algus.isValid() || !lopp.isValid())
        return false;
    return onLopetatudPeriood(lause(lopetatudPerioodSql()), algus, lopp);
}

// A life-cycle procedure of the card: its answer, committed unless the
// card's run commits its cards together.
int TdmPalgaArvestKaart::kaardiProtseduur(const QString& sql) {
    return dokProtseduur(sql, {{QStringLiteral("H"), m_head.palgaAkHeadId}}, !koosKinnitus());
}

} // namespace zq::payroll
