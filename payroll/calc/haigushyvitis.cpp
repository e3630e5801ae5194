// The employer's sick benefit of a sick-leave certificate: the days of the
// illness counted over the chain of certificates it continues, the country's
// scheme of the certificate's first day, the average calendar-day pay of the
// six months before, the voluntary coefficients, the payment dialog and the
// extra card the benefit is written on.
#include "payroll/calc/toopalkfirma.h"

#include "core/db/displayformat.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/query.h"
#include "core/db/querydataset.h"
#include "core/db/transaction.h"
#include "core/util/error.h"
#include "core/util/format_settings.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgaarvestkaart_uus.h"

#include <algorithm>
#include <vector>

namespace zq::payroll {

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldKind;
using zq::db::FieldType;
using zq::util::_;
using zq::util::getUserDialogs;

namespace {

const QString kPealkiri = QStringLiteral("Isiku haigushüvitis");

QString kuup(const QDate& d) {
    return d.isValid() ? d.toString(zq::util::getFormatSettings().shortDateFormat) : QString();
}

// Only the first placeholder is filled, so a text takes one value. A text without a placeholder
// comes back unchanged, and a value that itself holds the placeholder is not expanded again.
QString fillS(QString text, const QString& value) {
    const qsizetype at = text.indexOf(QStringLiteral("%s"));
    if (at >= 0)
        text.replace(at, 2, value);
    return text;
}

// A missing field, a null and a value that cannot be read as a number all come back as zero. The
// callers rely on it: an unset limit or coefficient compares as not greater than zero, and its
// part is skipped.
zq::Decimal dec(const DataSet& ds, const char* name) {
    const Field* f = ds.findField(QString::fromLatin1(name));
    if (!f || f->isNull())
        return {};
    return zq::Decimal::fromVariant(f->value(), 6).value_or(zq::Decimal());
}

// One range of the scheme as the computation reads it.
struct TSkeemiRida {
    int id = 0;
    int skeemId = 0;
    // Day numbers of the illness, not dates. Both ends belong to the range, and the count runs on
    // over the chained certificates.
    int alates = 0;
    int kuni = 0;
    zq::Decimal koef;
    zq::Decimal v1;
};

} // namespace

// Built on the first call and kept for the life of the object, so the handlers are attached once
// and may hold this. Later calls return the same dataset in whatever state it was left; a new
// computation has to close and reopen it itself.
zq::db::MemDataSet& TdmTooPalkFirma::tamHHyvitRead() {
    if (m_tamHHyvitRead)
        return *m_tamHHyvitRead;
    m_tamHHyvitRead = std::make_unique<zq::db::MemDataSet>();
    zq::db::MemDataSet& ds = *m_tamHHyvitRead;
    ds.setObjectName(QStringLiteral("tamHHyvitRead"));
    const auto add = [&ds](const char* name, FieldType type, int scale = 0,
                           FieldKind kind = FieldKind::Data) -> Field& {
        Field& f = ds.addField(QString::fromLatin1(name), type, 0, kind);
        if (scale > 0) {
            f.setScale(scale);
            f.setDisplayFormat(scale == 2 ? QStringLiteral("#,##0.00") : QStringLiteral("0.####"));
        }
        f.setReadOnly(false);
        return f;
    };
    add("H_HYVIT_ARVUT_R_ID", FieldType::Integer).setVisible(false);
    add("H_HYVIT_ARVUT_ID", FieldType::Integer);
    add("ALATES_PAEVAST", FieldType::Integer);
    add("KUNI_PAEVANI", FieldType::Integer);
    add("PAEVI", FieldType::Integer, 0, FieldKind::Calculated);
    add("PAEVATASU", FieldType::Numeric, 2);
    add("PAEVATASU_KOEF", FieldType::Numeric, 4).setDisplayLabel(QStringLiteral("PAEVATASU_KOEF_K"));
    add("PAEVATASU_KOEF_MAX", FieldType::Numeric, 4).setVisible(false);
    add("PAEVATASU_KOEF_V1_APM", FieldType::Numeric, 4)
        .setDisplayLabel(QStringLiteral("PAEVATASU_KOEF_V_APM_MAX"));
    Field& use = add("PAEVATASU_KOEF_USE", FieldType::Numeric, 4);
    add("KOEF_K", FieldType::Numeric, 4);
    add("KOEF_V1_APM", FieldType::Numeric, 4);
    add("KOEF_V2_YPM", FieldType::Numeric, 4);
    Field& summa = add("SUMMA", FieldType::Numeric, 2);

    ds.onCalcFields = [](DataSet& d) {
        // Both ends count, so days 4 to 8 give 5. A row whose first day is not set yet gets no day
        // count.
        if (!d.value(QStringLiteral("ALATES_PAEVAST")).isNull())
            d.setValue(QStringLiteral("PAEVI"), d.value(QStringLiteral("KUNI_PAEVANI")).toInt() -
                                                    d.value(QStringLiteral("ALATES_PAEVAST")).toInt() + 1);
    };
    // The scheme's compulsory coefficient is the least the employer may pay.
    use.onValidate = [](Field& f) {
        DataSet& d = *f.dataSet();
        // The minimum is read from the row itself, so PAEVATASU_KOEF must be stored before
        // PAEVATASU_KOEF_USE when a row is filled. A null passes this check, and a coefficient
        // equal to the minimum is accepted.
        const zq::Decimal min = dec(d, "PAEVATASU_KOEF");
        if (!f.isNull() && f.asDecimal() < min)
            throw zq::util::EZQError(_("Minimaalne päevatasu koef on ") +
                                     d.fieldByName(QStringLiteral("PAEVATASU_KOEF")).displayText());
    };
    // A change of the coefficient redoes the split and the amount at once. The days, the daily pay
    // and both limits are read from the row at that moment, so they must already be in it.
    use.onChange = [this](Field& f) { jaotaHHyvitKoef(*f.dataSet()); };
    // Set as the value is stored, before the views hear of the change.
    summa.onValidate = [this](Field& f) {
        // The total shown while a row is being edited is the posted total with this row's old
        // amount exchanged for the new one. With 100.00 posted, an old amount of 40.00 and a new
        // one of 55.00, it shows 115.00. For an appended row the old amount is zero, so the whole
        // new amount is added.
        const std::optional<zq::Decimal> uus = zq::Decimal::fromVariant(f.value());
        HHyvitKokkuNaita = uus.value_or(zq::Decimal()) + HHyvitKokku - HHyvitReaSummaEnne;
    };
    // Remembers what the posted total already holds for this row. Without it, the edited amount
    // would be counted on top of the old one.
    ds.afterEdit = [this](DataSet& d) { HHyvitReaSummaEnne = dec(d, "SUMMA"); };
    ds.afterPost = [this](DataSet& d) {
        // The total is added up again from the rows instead of being corrected by the difference.
        // The walk moves the cursor, so the row number is kept first and restored afterwards; the
        // user stays on the row just posted.
        const int rida = d.recNo();
        zq::Decimal kokku;
        for (d.first(); !d.eof(); d.next())
            kokku += dec(d, "SUMMA");
        d.setRecNo(rida);
        HHyvitKokku = kokku;
        HHyvitReaSummaEnne = {};
        HHyvitKokkuNaita = HHyvitKokku;
    };
    // Before the cancel is told to the views, so they show the total it
    // leaves.
    ds.beforeCancel = [this](DataSet&) {
        // The posted total has not changed during the edit, so dropping the remembered amount and
        // showing that total again is enough.
        HHyvitReaSummaEnne = {};
        HHyvitKokkuNaita = HHyvitKokku;
    };
    ds.open();
    return ds;
}

// The coefficient to pay split into the compulsory part up to its limit,
// the first voluntary part up to its limit and the rest; each part's amount
// rounded to cents on its own.
void TdmTooPalkFirma::jaotaHHyvitKoef(DataSet& ds) {
    // The smallest step of a coefficient with four decimals. A remainder below it is treated as
    // nothing left to share out.
    const zq::Decimal piir(1, 4); // 0.0001
    // The remainder c is handed down from part to part. With 0.9 to pay, a compulsory limit of 0.7
    // and a first voluntary limit of 0.1, k takes 0.7 and leaves 0.2, v1 takes 0.1 and leaves 0.1,
    // and v2 gets that last 0.1. A limit of zero skips its part and passes the remainder on whole.
    zq::Decimal c = dec(ds, "PAEVATASU_KOEF_USE");
    zq::Decimal k, v1, v2;
    const zq::Decimal kMax = dec(ds, "PAEVATASU_KOEF_MAX");
    if (kMax > zq::Decimal()) {
        if (kMax < c) {
            k = kMax.rescaled(4);
            c -= k;
        } else {
            k = c;
            c = {};
        }
    }
    const zq::Decimal v1Max = dec(ds, "PAEVATASU_KOEF_V1_APM");
    if (c >= piir && v1Max > zq::Decimal()) {
        if (v1Max < c) {
            v1 = v1Max.rescaled(4);
            c -= v1;
        } else {
            v1 = c;
            c = {};
        }
    }
    if (c >= piir)
        v2 = c;
    ds.setValue(QStringLiteral("KOEF_K"), k.toVariant());
    ds.setValue(QStringLiteral("KOEF_V1_APM"), v1.toVariant());
    ds.setValue(QStringLiteral("KOEF_V2_YPM"), v2.toVariant());
    // The days are counted here from the two ends and not taken from the calculated PAEVI. For
    // days 4 to 8 at 30.33 the base x is 151.65; with parts of 0.7, 0.1 and 0.1 the amounts are
    // 106.16, 15.16 and 15.16, together 136.48. A half cent goes to the even cent, which is why
    // 15.165 becomes 15.16.
    const zq::Decimal x = zq::Decimal::fromInt(ds.value(QStringLiteral("KUNI_PAEVANI")).toInt() -
                                               ds.value(QStringLiteral("ALATES_PAEVAST")).toInt() + 1) *
                          dec(ds, "PAEVATASU");
    const zq::Decimal summa =
        (x * k).roundedHalfEven(2) + (x * v1).roundedHalfEven(2) + (x * v2).roundedHalfEven(2);
    // Storing the amount runs the check of SUMMA set up in tamHHyvitRead, which brings the shown
    // total up to date. It therefore comes last, after the three parts are in the row.
    ds.setValue(QStringLiteral("SUMMA"), summa.toVariant());
}

// Returns the number of the new card, or 0 when nothing was written: no scheme, nothing to
// compensate, failed average pay, a missing pay type or a refused payment. The user has been told
// the reason by then, except after a refusal. In the day arithmetic p is the days of the earlier
// certificates and n those of this one, so this certificate covers illness days p + 1 to p + n.
int TdmTooPalkFirma::ArvutaHaigushyvitis(int iKId, int hlPaevadeArv, int esmaneJarg, const QDate& hlLopp,
                                         const QDate& hlAlgus, const QDate& kuupaev) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    zq::db::Transaction& tr = GetTransaction();
    const QDate& S = hlAlgus;
    const int n = hlPaevadeArv;

    // The chain: certificates of the same illness end on the day before the
    // next begins; the walk stops at the first one.
    int p = 0;
    QString varasemad;
    if (esmaneJarg == 1) {
        // The date on which an earlier certificate must end to belong to the chain. It moves back
        // with each one found: for a certificate from 11 March it is 10 March, and if that one
        // began on 4 March, the next must end on 3 March.
        QDate d = S.addDays(-1);
        while (true) {
            zq::db::Query q(
                tr, QStringLiteral("SELECT FIRST 1 H.HL_ALGUS, H.HL_LOPP, H.HL_PAEVADE_ARV, H.ESMANE_JARG "
                                   "FROM HAIGUSLEHED H JOIN HAIGUSLEHE_LIIGID L ON L.KOOD = H.HL_LIIK "
                                   "WHERE L.HL_LIIK_TYYP = 0 AND H.HL_MAKSTA_HAIGUSHYV > 0 AND H.ISIK_ID = "
                                   "(SELECT ISIK_ID FROM ISIKUTE_POHI WHERE I_K_ID = :I_K_ID) "
                                   "AND H.HL_LOPP = :LOPP ORDER BY H.HL_ALGUS, H.HL_ID"));
            // The query goes from this record to the person and looks for the certificates by
            // person, so those are found whichever I_K_ID the computation was started with.
            q.setParam(QStringLiteral("I_K_ID"), iKId);
            q.setParam(QStringLiteral("LOPP"), d);
            q.open();
            // A certificate without a positive day count ends the walk just as a missing one does;
            // it adds neither days nor a line to the text.
            if (!q.next() || q.value(2).toInt() < 1)
                break;
            const QDate algus = q.value(0).toDate();
            const int paevi = q.value(2).toInt();
            varasemad += QStringLiteral("* ") + _("eelmine haigusleht") + u' ' + kuup(algus) +
                         QStringLiteral(" - ") + kuup(q.value(1).toDate()) + QStringLiteral(", ") +
                         _("%d päeva").replace(QStringLiteral("%d"), QString::number(paevi)) +
                         QStringLiteral("\r\n");
            p += paevi;
            d = algus.addDays(-1);
            // This certificate is the first of its illness. Its own days have been added above,
            // but nothing before it may be counted.
            if (q.value(3).toInt() == 0)
                break;
        }
    }

    // The scheme of the country in force on the certificate's first day.
    zq::db::QueryDataSet& skeemid = quHHyvitArvut();
    // Reopened so that the country parameter is set anew by the handler attached in
    // wireSickBenefit.
    skeemid.close();
    skeemid.open();
    int skeemiRida = 0;
    // The rows come in the order of their first valid date, so the last one not later than S is
    // the scheme in force. The loop ends one row past it or at the end, hence the remembered row
    // number.
    for (skeemid.first(); !skeemid.eof(); skeemid.next()) {
        if (skeemid.value(QStringLiteral("H_HYVIT_ARVUT_ALATES")).toDate() > S)
            break;
        skeemiRida = skeemid.recNo();
    }
    std::vector<TSkeemiRida> read;
    if (skeemiRida > 0) {
        // The ranges are a detail of the scheme dataset, so the scheme must be the current row
        // before they are read.
        skeemid.setRecNo(skeemiRida);
        zq::db::QueryDataSet& r = quHHyvitArvutR();
        if (!r.isActive())
            r.open();
        for (r.first(); !r.eof(); r.next())
            read.push_back({r.value(QStringLiteral("H_HYVIT_ARVUT_R_ID")).toInt(),
                            r.value(QStringLiteral("H_HYVIT_ARVUT_ID")).toInt(),
                            r.value(QStringLiteral("ALATES_PAEVAST")).toInt(),
                            r.value(QStringLiteral("KUNI_PAEVANI")).toInt(), dec(r, "PAEVATASU_KOEF"),
                            dec(r, "PAEVATASU_KOEF_V1_APM")});
    }
    // Covers two cases with one message: no scheme had begun by the certificate's first day, or
    // the one found has no ranges.
    if (read.empty()) {
        dialogs.Error(fillS(_("Haigushüvitise arvutusskeemi pole '%s' kirjeldatud"), kuup(S)), kPealkiri);
        return 0;
    }
    // The ranges are ordered by their first day, so front() holds the earliest day paid for. If it
    // is 4 and the illness has lasted 3 days in all, there is no need to compute the average pay.
    if (n + p < read.front().alates) {
        dialogs.Info(_("Ei kuulu hüvitamisele"), kPealkiri);
        return 0;
    }

    // The six months before the calculation date's month, from the day before
    // their first.
    const QDate M(kuupaev.year(), kuupaev.month(), 1);
    // For a calculation date of 15 August, M is 1 August and W is 1 February, so the check below
    // gets 31 July and 31 January. Its result does not stop the computation; the text in nb is
    // shown with the payment question.
    const QDate W = M.addMonths(-6);
    QString nb;
    const bool kinnitatud = KontrolliKinnitamataKaarte(iKId, tr, &nb, M.addDays(-1), W.addDays(-1));

    // Both are filled by the call below. KPP becomes the daily pay of the benefit rows, while k is
    // the divisor when the card's amounts are shared between the base pay types.
    int k = 0;
    zq::Decimal KPP;
    QString vead;
    if (!ArvutaPuhkuseSeis(iKId, tr, false, false, true, &k, &KPP, nullptr, &vead, nullptr, nullptr,
                           kuupaev)) {
        dialogs.Error(_("Tekkisid vead:") + u' ' + vead, kPealkiri);
        return 0;
    }
    QStringList puudu;
    zq::db::MemDataSet& alus = tamPTAlusTasud();
    // Only the pay type of the compulsory part is looked for here. Those of the voluntary parts
    // are checked in kirjutaHaigushyvitiseKaart, when the coefficients to pay have been settled.
    for (alus.first(); !alus.eof(); alus.next())
        if (alus.value(QStringLiteral("SISALDUB_KESKMISES")).toInt() >= 1 &&
            alus.value(QStringLiteral("HAIGUSHYV_TASULIIK")).toString().trimmed().isEmpty())
            puudu << u'\'' + alus.value(QStringLiteral("TOOTASU_LIIGID_KOOD")).toString().trimmed() + u'\'';
    if (!puudu.isEmpty()) {
        dialogs.Error(fillS(_("Haigushüvitise tasuliik väärtustamata (alustasuliik %s)!"),
                            puudu.join(QStringLiteral(", "))),
                      kPealkiri);
        return 0;
    }

    QString tekst = _("Haigusleht") + u' ' + kuup(S) + QStringLiteral(" - ") + kuup(hlLopp) +
                    QStringLiteral(", ") + _("%d päeva").replace(QStringLiteral("%d"), QString::number(n)) +
                    QStringLiteral("\r\n") + varasemad + QStringLiteral("\r\n");
    const QString valuuta = GetBaasValuuta(kuupaev);

    zq::db::MemDataSet& hyvit = tamHHyvitRead();
    hyvit.close();
    hyvit.open();
    // The totals are kept on the object and not in the dataset, so reopening it does not clear
    // them. Left as they were, the first appended row would show the total of the previous
    // computation until it is posted.
    HHyvitKokku = HHyvitReaSummaEnne = HHyvitKokkuNaita = {};
    zq::db::QueryDataSet& koefUse = quHHyvitKoefUse();
    koefUse.close();
    koefUse.setParam(QStringLiteral("I_K_ID"), iKId);
    // The voluntary coefficient is the one valid on the certificate's first day, the same day that
    // picks the scheme, and not the one of the calculation date.
    koefUse.setParam(QStringLiteral("KUUPAEV"), S);
    koefUse.open();
    // The person's own row wins over the company's general one.
    const auto vabatahtlik = [&koefUse, iKId](int reaId) -> std::optional<zq::Decimal> {
        // The first pass looks for the person's row and the second for one without a person.
        // Within a pass the first match is taken, so the sort order of quHHyvitKoefUse decides
        // between several valid rows.
        for (const bool isiku : {true, false})
            for (koefUse.first(); !koefUse.eof(); koefUse.next()) {
                if (koefUse.value(QStringLiteral("H_HYVIT_ARVUT_R_ID")).toInt() != reaId)
                    continue;
                const QVariant ik = koefUse.value(QStringLiteral("I_K_ID"));
                if (isiku ? (!ik.isNull() && ik.toInt() == iKId) : ik.isNull())
                    return dec(koefUse, "PAEVATASU_KOEF_USE");
            }
        return std::nullopt;
    };
    for (const TSkeemiRida& r : read) {
        // Cuts the range down to the days of this certificate. With p = 7 and n = 5 the days are 8
        // to 12: a range of 4 to 8 leaves day 8 alone, and one of 9 to 182 leaves days 9 to 12,
        // together the 5 days. A range wholly before or after them gives a count of zero or less
        // and is skipped.
        const int a = std::max(r.alates, p + 1);
        const int b = std::min(r.kuni, p + n);
        if (b - a + 1 <= 0)
            continue;
        // A voluntary coefficient can only raise the scheme's own. A lower one is passed over, so
        // the value stored below passes the minimum check of PAEVATASU_KOEF_USE.
        zq::Decimal u = r.koef;
        if (const std::optional<zq::Decimal> v = vabatahtlik(r.id); v && *v > u)
            u = *v;
        hyvit.append();
        // PAEVATASU_KOEF_USE has to be set last. Storing it checks the minimum and computes the
        // parts and the amount from the fields set before it.
        hyvit.setValue(QStringLiteral("H_HYVIT_ARVUT_R_ID"), r.id);
        hyvit.setValue(QStringLiteral("H_HYVIT_ARVUT_ID"), r.skeemId);
        hyvit.setValue(QStringLiteral("ALATES_PAEVAST"), a);
        hyvit.setValue(QStringLiteral("KUNI_PAEVANI"), b);
        hyvit.setValue(QStringLiteral("PAEVATASU"), KPP.toVariant());
        hyvit.setValue(QStringLiteral("PAEVATASU_KOEF"), r.koef.toVariant());
        hyvit.setValue(QStringLiteral("PAEVATASU_KOEF_MAX"), r.koef.toVariant());
        hyvit.setValue(QStringLiteral("PAEVATASU_KOEF_V1_APM"), r.v1.toVariant());
        hyvit.setValue(QStringLiteral("PAEVATASU_KOEF_USE"), u.toVariant());
        hyvit.post();
    }
    // Reached when the chain is long enough for the first range but no range touches this
    // certificate's own days, for example when the earlier certificates have used up the last one.
    if (hyvit.isEmpty()) {
        dialogs.Info(tekst + QStringLiteral("\r\n") + _("Ei kuulu hüvitamisele."), kPealkiri);
        return 0;
    }
    hyvit.first();
    tekst += _("Päevatasu määr") + QStringLiteral(": ") + zq::db::plainNumberText(KPP) + u' ' + valuuta +
             QStringLiteral("\r\n");
    if (!kinnitatud)
        tekst += QStringLiteral("\r\n") + _("NB!") + u' ' + nb + QStringLiteral("\r\n");
    // Without a payment dialog the answer counts as a refusal, and no card is written.
    if (!m_haigusHyvitiseMaksmine || !m_haigusHyvitiseMaksmine->kinnitaMaksmine(tekst))
        return 0;
    // The card is written from the rows of tamHHyvitRead as they stand after the confirmation, not
    // from the values computed above.
    const int nr = kirjutaHaigushyvitiseKaart(kuupaev, S, hlLopp, iKId, k, valuuta);
    // The coefficients are kept only when the card exists; a failed or cancelled payment leaves
    // the person's settings as they were.
    if (nr > 0 && SalvestaHHyvitKoefd)
        SalvestaIsikuHHyvitKoefid(iKId, S);
    return nr;
}

// The confirmed benefit on a new extra card: per base pay type counted in
// the average, per benefit row and per part with a coefficient, the base
// pay type's share of the average base.
int TdmTooPalkFirma::kirjutaHaigushyvitiseKaart(const QDate& kuupaev, const QDate& hlAlgus,
                                                const QDate& hlLopp, int iKId, int k,
                                                const QString& valuuta) {
    zq::util::UserDialogs& dialogs = getUserDialogs();
    zq::db::Transaction& tr = GetTransaction();
    // All the checks up to LooPalgaArvestKaart come before there is a card, so returning 0 from
    // them leaves nothing to cancel.
    const QDate makstaKuup = GetMakstaKuupaev(iKId, true, kuupaev);
    const TLeitudPalgaperiood per = LeiaPalgaperiood(kuupaev, tr);
    if (per.id == 0) {
        dialogs.Error(fillS(_("Ei leia sobivat palgaperioodi kuupäevale %s!"), kuup(kuupaev)), kPealkiri);
        return 0;
    }
    if (per.lopetatud) {
        dialogs.Error(fillS(_("Palgaperiood %s on kinnitatud!"), PerioodiNimi(per.algus, per.lopp)),
                      kPealkiri);
        return 0;
    }
    zq::db::MemDataSet& alus = tamPTAlusTasud();
    zq::db::MemDataSet& hyvit = tamHHyvitRead();
    QStringList puudu;
    for (alus.first(); !alus.eof(); alus.next()) {
        if (alus.value(QStringLiteral("SISALDUB_KESKMISES")).toInt() <= 0)
            continue;
        const QString kood =
            u'\'' + alus.value(QStringLiteral("TOOTASU_LIIGID_KOOD")).toString().trimmed() + u'\'';
        for (hyvit.first(); !hyvit.eof(); hyvit.next()) {
            if (hyvit.value(QStringLiteral("PAEVI")).toInt() < 1 ||
                dec(hyvit, "PAEVATASU_KOEF_USE") <= zq::Decimal())
                continue;
            // A voluntary pay type is required only if some benefit row really pays that part.
            // Base pay types without one are therefore accepted as long as just the compulsory
            // coefficient is used.
            const bool v1 =
                dec(hyvit, "KOEF_V1_APM") > zq::Decimal() &&
                alus.value(QStringLiteral("HAIGUSHYV_TASULIIK_V1_APM")).toString().trimmed().isEmpty();
            const bool v2 =
                dec(hyvit, "KOEF_V2_YPM") > zq::Decimal() &&
                alus.value(QStringLiteral("HAIGUSHYV_TASULIIK_V2_YPM")).toString().trimmed().isEmpty();
            if ((v1 || v2) && !puudu.contains(kood))
                puudu << kood;
        }
    }
    if (!puudu.isEmpty()) {
        dialogs.Error(
            fillS(_("Täiendava vabatahtliku haigushüvitise tasuliik väärtustamata (alustasuliik %s)!"),
                  puudu.join(QStringLiteral(", "))),
            kPealkiri);
        return 0;
    }
    std::unique_ptr<TdmPalgaArvestKaart> kaart =
        LooPalgaArvestKaart(iKId, per.id, per.algus, per.lopp, hlAlgus, hlLopp, makstaKuup, 0, 1);
    if (!kaart)
        return 0;
    try {
        // Without base days the share cannot be found: the rows are made
        // with 0.00 and the user is told to compute them by hand.
        if (k == 0)
            dialogs.Warning(
                _("Ei oska leida haigushüvitise päevatasu, kuna keskmise aluspäevade arv on null!") +
                    QStringLiteral("\r\n") + _("Haigushüvitise summad tuleb arvutada käsitsi."),
                kPealkiri);
        const QString lisa = QStringLiteral(" (") + _("haigusleht") + u' ' + kuup(hlAlgus) +
                             QStringLiteral(" - ") + kuup(hlLopp) + u')';
        // Tells salvestaUusKaart whether any row was put on the card at all.
        bool lisatud = false;
        for (alus.first(); !alus.eof(); alus.next()) {
            if (alus.value(QStringLiteral("SISALDUB_KESKMISES")).toInt() <= 0)
                continue;
            const zq::Decimal baas =
                zq::Decimal::fromDouble(alus.value(QStringLiteral("K_SUMMA_PVAL")).toDouble(), 6);
            for (hyvit.first(); !hyvit.eof(); hyvit.next()) {
                const int paevi = hyvit.value(QStringLiteral("PAEVI")).toInt();
                if (paevi <= 0)
                    continue;
                // Each round of the loop below fills the first placeholder still left, so the
                // order of the two field names decides that the first day comes before the last.
                QString s = _("Haigushüvitis %d...%d päeva eest");
                for (const char* f : {"ALATES_PAEVAST", "KUNI_PAEVANI"})
                    s.replace(s.indexOf(QStringLiteral("%d")), 2,
                              hyvit.value(QString::fromLatin1(f)).toString());
                // Pairs each part's coefficient with the field of the base pay type that names the
                // pay type to write it on. The field names must match those of tamHHyvitRead and
                // tamPTAlusTasud.
                const struct {
                    const char* koef;
                    const char* tasuLiik;
                } osad[] = {{"KOEF_K", "HAIGUSHYV_TASULIIK"},
                            {"KOEF_V1_APM", "HAIGUSHYV_TASULIIK_V1_APM"},
                            {"KOEF_V2_YPM", "HAIGUSHYV_TASULIIK_V2_YPM"}};
                for (const auto& osa : osad) {
                    const zq::Decimal koef = dec(hyvit, osa.koef);
                    if (koef <= zq::Decimal())
                        continue;
                    // Multiplied first and divided last, so the division does not cut the daily
                    // pay short before it is multiplied. A base of 3640.00 over 182 days, 5 days
                    // and a coefficient of 0.7 give 12740 / 182 = 70.00. The rounding is per base
                    // pay type and part, so the card's total can differ by cents from the total of
                    // the benefit rows.
                    const zq::Decimal summa = k == 0 ? zq::Decimal(0, 2)
                                                     : (baas * zq::Decimal::fromInt(paevi) * koef)
                                                           .divided(zq::Decimal::fromInt(k), 8)
                                                           .roundedHalfEven(2);
                    lisaAlusRida(*kaart, alus, osa.tasuLiik, valuuta, s + lisa, summa);
                    lisatud = true;
                }
            }
        }
        salvestaUusKaart(*kaart, lisatud);
    } catch (const zq::util::EZQError&) {
        // The unfinished card is cancelled before the error goes on to the caller.
        kaart->Cancel();
        throw;
    }
    // The card is handed over here and must not be used afterwards; the result is the number
    // passed back to the caller.
    return suleUusKaart(std::move(kaart), m_kaardiAknad);
}

// A closed, empty or edited list gives false without a message even when teata is set. The message
// belongs to the conditions of the certificate itself: its kind, its handing to the employer and
// its mark for compensation.
bool TdmTooPalkFirma::OnHyvitiseArvutusLubatud(bool teata) {
    zq::db::QueryDataSet& ds = quHaigusLehed();
    if (!ds.isActive() || ds.isEditing() || ds.isEmpty())
        return false;
    const QVariant tyyp = zq::db::selectValue(
        GetTransaction(), QStringLiteral("SELECT HL_LIIK_TYYP FROM HAIGUSLEHE_LIIGID WHERE KOOD = :K"),
        {{QStringLiteral("K"), ds.value(QStringLiteral("HL_LIIK"))}});
    const bool lubatud = !tyyp.isNull() && tyyp.toInt() == 0 &&
                         ds.value(QStringLiteral("HL_TA_ESITATUD")).toInt() > 0 &&
                         ds.value(QStringLiteral("HL_MAKSTA_HAIGUSHYV")).toInt() > 0;
    if (!lubatud && teata)
        getUserDialogs().Error(_("Hüvitist saab arvutada ainult haiguslehele, mis on tööandjale esitatud ja "
                                 "märgitud hüvitamisele kuuluvaks!"),
                               kPealkiri);
    return lubatud;
}

int TdmTooPalkFirma::ArvutaHaiguslehelHyvitis() {
    zq::db::QueryDataSet& ds = quHaigusLehed();
    if (!ds.isActive() || ds.isEmpty())
        return 0;
    // The row is read anew first, because the checks and the computation below take their values
    // from it.
    ds.refreshRecord();
    zq::db::Transaction& tr = GetTransaction();
    const int hlId = ds.value(QStringLiteral("HL_ID")).toInt();
    // The first column is the card of the certificate in its latest version. It is null when that
    // version has state 2, so such a card does not stand in the way of a new one. The second picks
    // the person's record: one with state 0 if there is any, then the highest version.
    zq::db::Query q(tr,
                    QStringLiteral("SELECT (SELECT FIRST 1 IIF(K.STATE = 2, NULL, K.PALGA_AK_HEAD_ID) FROM "
                                   "PALGA_AK_HEAD K WHERE K.PALGA_AK_NR = H.HL_PALGA_AK_NR ORDER BY "
                                   "K.VERSIOON DESC), (SELECT FIRST 1 P.I_K_ID FROM ISIKUTE_POHI P WHERE "
                                   "P.ISIK_ID = H.ISIK_ID ORDER BY IIF(P.STATE = 0, 0, 1), P.I_K_VERSIOON "
                                   "DESC) FROM HAIGUSLEHED H WHERE H.HL_ID = :HL_ID"));
    q.setParam(QStringLiteral("HL_ID"), hlId);
    q.open();
    if (!q.next())
        return 0;
    const int kaardiId = q.value(0).toInt();
    const int iKId = q.value(1).toInt();
    // An existing card ends the command whatever the answer is. It is shown on request, but
    // nothing is computed again.
    if (kaardiId > 0) {
        zq::util::DialogQuestion dq;
        dq.text = _("Haigushüvitise tasuarvestuskaart on juba koostatud.") + u' ' + _("Näitame?");
        dq.caption = kPealkiri;
        dq.buttons = zq::util::DialogButtons::OkCancel;
        dq.icon = zq::util::MessageKind::Question;
        if (getUserDialogs().Ask(dq) == zq::util::DialogAnswer::Ok && m_kaardiAknad)
            m_kaardiAknad->avaKaart(kaardiId);
        return 0;
    }
    if (!OnHyvitiseArvutusLubatud(true))
        return 0;
    const QDate algus = ds.value(QStringLiteral("HL_ALGUS")).toDate();
    const QDate lopp = ds.value(QStringLiteral("HL_LOPP")).toDate();
    const int paevi = ds.value(QStringLiteral("HL_PAEVADE_ARV")).toInt();
    // The checks run in turn and a later one replaces the text of an earlier, so the user gets a
    // single message.
    QString viga;
    if (!algus.isValid())
        viga = _("Haiguslehe töölt vabastuse periood on sisestamata");
    if (!lopp.isValid())
        viga = _("Haiguslehe töölt vabastuse periood on lõpetamata");
    if (paevi < 1)
        viga = _("Sobimatu töölt vabastuse päevade arv");
    if (!viga.isEmpty())
        throw zq::util::EZQError(viga);
    const QDate esitatud = ds.value(QStringLiteral("HL_TA_ESITATUD_KUUP")).toDate();
    // The proposed calculation date is the day the certificate was handed to the employer, or
    // today when that is not known. The user may change it, and an unreadable date raises an
    // error.
    QString tekst = kuup(esitatud.isValid() ? esitatud : QDate::currentDate());
    zq::util::InputRequest request;
    request.caption = kPealkiri;
    request.prompt = _("Mis kuupäeva seisuga arvutada?");
    if (!getUserDialogs().inputQuery(request, tekst))
        return 0;
    const QDate kuupaev = LoeKuupaev(NormaliseeriKuupaev(tekst));
    if (!kuupaev.isValid())
        throw zq::util::EZQError(_("'%1' ei ole sobiv kuupäev").arg(tekst));
    // The end goes before the beginning in this call. Both are dates, so the compiler would not
    // notice them exchanged.
    const int nr = ArvutaHaigushyvitis(iKId, paevi, ds.value(QStringLiteral("ESMANE_JARG")).toInt(), lopp,
                                       algus, kuupaev);
    if (nr > 0 && ds.value(QStringLiteral("HL_PALGA_AK_NR")).toInt() != nr) {
        // The card's id is the list's own column (the number shows only
        // with it); the database does not hand it back with the row.
        const QVariant kaart = zq::db::selectValue(
            tr,
            QStringLiteral("SELECT FIRST 1 PALGA_AK_HEAD_ID FROM PALGA_AK_HEAD WHERE PALGA_AK_NR = :N "
                           "ORDER BY VERSIOON DESC"),
            {{QStringLiteral("N"), nr}});
        ds.edit();
        ds.setValue(QStringLiteral("HL_PALGA_AK_NR"), nr);
        if (Field* f = ds.findField(QStringLiteral("PALGA_AK_HEAD_ID")))
            f->setValue(kaart);
        ds.post();
    }
    return nr;
}

} // namespace zq::payroll
