// The calculation-cards list without its window: the filter conditions, the
// confirmation of the listed cards, their PDF files and their e-mail.

#include "payroll/calc/palgaarvestkaardid.h"

#include "core/db/column_captions.h"
#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/maindata/attd_dok.h"
#include "core/maindata/maindata.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "payroll/calc/palgaarvestkaart.h"
#include "payroll/calc/palgadok_saatmine.h"
#include "payroll/calc/palgadokseaded.h"
#include "payroll/calc/palkbaasprinterdata.h"
#include "payroll/calc/registriotsing.h"
#include "payroll/calc/toopalkfirma.h"

#include <vector>

namespace zq::payroll {

using zq::util::_;
using zq::util::getUserDialogs;

namespace {

// The conditions below qualify their columns with this name, so the list's statement must select
// from the table without an alias.
const QString kTabel = QStringLiteral("PALGA_AK_HEAD");

} // namespace

TListiTingimus palgaAkIsikuTingimus(const QString& tekst, bool klass, const QString& collate) {
    return isikKlassFilter(kTabel, tekst, klass, collate);
}

TListiTingimus palgaAkPerioodiTingimus(const QString& tekst) {
    return palgaPerioodiFilter(kTabel, tekst);
}

// A card counts as confirmed when KINNITATUD holds a value, whatever it is. Koik gives an empty
// condition, which leaves the list unrestricted.
TListiTingimus palgaAkKinnitatudTingimus(TKinnitatudFilter kinnitatud) {
    if (kinnitatud == TKinnitatudFilter::Koik)
        return {};
    return {kTabel + QStringLiteral(".KINNITATUD IS ") +
                (kinnitatud == TKinnitatudFilter::Jah ? QStringLiteral("NOT NULL") : QStringLiteral("NULL")),
            {}};
}

// Unlike its neighbours this gives a condition in both cases, so a card in a state outside 0, 2, 4
// and 5 is never listed.
TListiTingimus palgaAkOlekuTingimus(bool ainultKehtivad) {
    return {kTabel + QStringLiteral(".STATE IN ") +
                (ainultKehtivad ? QStringLiteral("(0, 4)") : QStringLiteral("(0, 2, 4, 5)")),
            {}};
}

// A card is empty when it has no row in PALGA_AK_KOKKU; the amounts in the rows are not looked at.
TListiTingimus palgaAkTyhjadTingimus(bool peidaTyhjad) {
    if (!peidaTyhjad)
        return {};
    return {QStringLiteral("EXISTS (SELECT PALGA_AK_KOKKU.VAL_KOOD FROM PALGA_AK_KOKKU WHERE "
                           "PALGA_AK_KOKKU.PALGA_AK_HEAD_ID = PALGA_AK_HEAD.PALGA_AK_HEAD_ID)"),
            {}};
}

TListiTingimus palgaAkTasuLiigiTingimus(const QString& tekst) {
    return readTasuLiigiTingimus(tekst, QStringLiteral("PALGA_AK_READ"), kTabel,
                                 QStringLiteral("PALGA_AK_HEAD_ID"));
}

// Turns a typed filter on pay kinds into an EXISTS over the document's rows. Pieces are split at
// semicolons: plain codes, ranges and comparisons are joined with OR, and exclusions are gathered
// into one NOT IN. "10;20..29;<>25" becomes (code = 10 OR code BETWEEN 20 AND 29) AND code NOT IN
// (25), with each value as a parameter. The whole condition is tested on one row at a time, so a
// document is listed as soon as one of its rows meets it.
TListiTingimus readTasuLiigiTingimus(const QString& tekst, const QString& readTabel, const QString& paisTabel,
                                     const QString& idVeerg) {
    const QString typed = tekst.trimmed();
    if (typed.isEmpty())
        return {};
    const QString col = readTabel + QStringLiteral(".TOOTASU_LIIGID_KOOD");
    TListiTingimus out;
    int n = 0;
    // Each value gets its own numbered parameter, FILT_TASULIIK_1 onwards, and the text returned
    // is put into the condition. Only values go this way; table and column names are joined into
    // the SQL as they are and must come from the code, not from the user.
    auto param = [&](const QString& value) {
        const QString name = QStringLiteral("FILT_TASULIIK_%1").arg(++n);
        out.params.insert(name, value.trimmed());
        return otsinguParam(name);
    };
    QStringList alternatives;
    QStringList excluded;
    for (const QString& raw : typed.split(u';', Qt::SkipEmptyParts)) {
        const QString part = raw.trimmed();
        // Splitting drops empty pieces, but one made of spaces alone is still here until trimmed.
        if (part.isEmpty())
            continue;
        // Must come before the comparisons: "<>25" also begins with "<" and would otherwise be
        // read as less than ">25". A bare "<>" adds nothing.
        if (part.startsWith(QLatin1String("<>"))) {
            if (part.size() > 2)
                excluded << param(part.mid(2));
            continue;
        }
        // Both ends belong to the range. Dots at the very start do not make one.
        if (const qsizetype range = part.indexOf(QLatin1String("..")); range > 0) {
            alternatives << col + QStringLiteral(" BETWEEN ") + param(part.left(range)) +
                                QStringLiteral(" AND ") + param(part.mid(range + 2));
            continue;
        }
        bool compared = false;
        // The two-character operators come first, or "<=5" would be taken as "<" with the value
        // "=5". An operator with nothing after it is not treated as one.
        for (const char* op : {"<=", ">=", "<", ">", "="})
            if (part.startsWith(QLatin1String(op)) && part.size() > qsizetype(qstrlen(op))) {
                alternatives << col + u' ' + QLatin1String(op) + u' ' +
                                    param(part.mid(qsizetype(qstrlen(op))));
                compared = true;
                break;
            }
        if (!compared)
            alternatives << col + QStringLiteral(" = ") + param(part);
    }
    QString condition = alternatives.join(QStringLiteral(" OR "));
    if (!excluded.isEmpty()) {
        const QString notIn = col + QStringLiteral(" NOT IN (") + excluded.join(QStringLiteral(", ")) + u')';
        // The parentheses keep the exclusion valid for every alternative, since AND binds tighter
        // than OR in SQL.
        condition = condition.isEmpty() ? notIn : u'(' + condition + QStringLiteral(") AND ") + notIn;
    }
    // Reached with a text such as "<>" or ";", which holds no usable piece and so filters nothing.
    if (condition.isEmpty())
        return {};
    // Relies on two naming rules: the row table has a key column named after itself with _ID
    // added, and idVeerg has the same name in both tables.
    out.condition = QStringLiteral("EXISTS (SELECT ") + readTabel + QStringLiteral("_ID FROM ") + readTabel +
                    QStringLiteral(" WHERE ") + readTabel + u'.' + idVeerg + u'=' + paisTabel + u'.' +
                    idVeerg + QStringLiteral(" AND (") + condition + QStringLiteral("))");
    return out;
}

void palgaAkListiVeerud(zq::db::DataSet& ds) {
    // The list shows the card heads' own columns; the posting objects are the
    // card's business.
    PalgaDokListiVeerud(ds,
                        {
                            {"PALGA_AK_NR", "KaardiNr"},
                            {"ISIK_KOGUNIMI", "Isik"},
                            {"P_PER_ALGUS", "PalgaPerAlgus"},
                            {"P_PER_LOPP", "PalgaPerLõpp"},
                            {"LISAKAART", "LisaKaart"},
                            {"P_PER_ALGUS_ERI", "PerAlgus_Eri"},
                            {"P_PER_LOPP_ERI", "PerLõpp_Eri"},
                            {"MAKSTA_KUUP", "MakstaKuup"},
                            {"ARVESTATUD_VAL", "ArvestatudVal"},
                            {"VAL_KOOD_MAX", "Val"},
                            {"KORDUB_PERIOODIS", "KordubPerioodides"},
                        },
                        {"PALGA_AK_HEAD_ID", "P_PER_ID", "I_K_ID", "VERSIOON", "KANDE_HEAD_ID",
                         "I_K_VERSIOON", "VAL_KOOD_COUNT", "OBJKL_KOOD", "OBJKL_KOOD_2", "OBJKL_KOOD_3"});
    zq::db::showAsMoney(ds, {"ARVESTATUD_VAL"});
    // These number columns are shown as words: NULL as blank, 0 as "Ei", any other value as "Jah".
    // A column the dataset lacks is skipped.
    for (const char* name : {"LISAKAART", "KORDUB_PERIOODIS"})
        if (zq::db::Field* f = ds.findField(QString::fromLatin1(name)))
            f->onGetText = [](zq::db::Field& x, QString& t, bool) {
                t = x.isNull() ? QString() : (x.asInteger() != 0 ? _("Jah") : _("Ei"));
            };
}

// The references are kept, so their objects must outlive this one. uuendus may be null; then no
// one is told of confirmed cards.
TPalgaArvestKaardid::TPalgaArvestKaardid(TdmTooPalkFirma& palk, dokseaded::TPalgaDokSeaded& dokSeaded,
                                         epost::TPalgaEpost& epost, TPalgaKaardiUuendus* uuendus)
    : m_palk(palk)
    , m_dokSeaded(dokSeaded)
    , m_epost(epost)
    , m_uuendus(uuendus) {}

namespace {

// What KinnitaKaardid needs of a list row, copied so that it no longer depends on the dataset's
// cursor.
struct KaardiRida {
    int id = 0;
    int state = 0;
    bool kinnitatud = false;
};

} // namespace

// Works in two passes: the rows are copied first and the cards confirmed after, so neither the
// confirming nor m_uuendus acts while the dataset is being walked. Returns how many cards ended up
// confirmed.
int TPalgaArvestKaardid::KinnitaKaardid(zq::db::DataSet& ds, bool ainultAktiivne, bool kinnitatud,
                                        bool kinnitamata) {
    zq::util::TMyHourGlass hourGlass;
    std::vector<KaardiRida> read;
    IgaPalgaDokRida(ds, !ainultAktiivne, [&](zq::db::DataSet& r) {
        read.push_back({r.value(QStringLiteral("PALGA_AK_HEAD_ID")).toInt(),
                        r.value(QStringLiteral("STATE")).toInt(),
                        !r.value(QStringLiteral("KINNITATUD")).isNull()});
        return true;
    });
    int arv = 0;
    for (const KaardiRida& r : read) {
        // Only cards in state 0 are taken, and the two flags choose among them: kinnitamata the
        // unconfirmed, kinnitatud those already confirmed. With both false nothing is done.
        if (r.state != 0 || !((kinnitamata && !r.kinnitatud) || (kinnitatud && r.kinnitatud)))
            continue;
        TdmPalgaArvestKaart kaart(m_palk.MainData());
        // The id has to be set before Open.
        kaart.PalgaAkHeadId = r.id;
        kaart.Open();
        kaart.SetKinnitatud(true);
        // The card is asked afterwards whether it is confirmed; one that is not is passed over
        // without being counted or announced, and the loop goes on.
        if (!kaart.IsKinnitatud())
            continue;
        ++arv;
        if (m_uuendus)
            m_uuendus->uuendaKaart(r.id);
    }
    return arv;
}

QString TPalgaArvestKaardid::FailiNimi(const zq::db::DataSet& ds) {
    QString nimi;
    m_dokSeaded.GetPalgaAkFailiNimi(ds, QStringLiteral(".pdf"), nimi);
    return nimi + QStringLiteral(".pdf");
}

int TPalgaArvestKaardid::SalvestaPdf(zq::db::DataSet& ds, bool koik, const QString& kataloog,
                                     TfmPalkBaasPrinterData& data) {
    // The shared routine does the work for the cards; this call adds the column that holds their
    // id and this object.
    return SalvestaPalgaDokPdf(ds, koik, kataloog, data, QStringLiteral("PALGA_AK_HEAD_ID"), *this);
}

int TPalgaArvestKaardid::LisaManused(int palgaAkHeadId, const QStringList& failid, bool yksManus) {
    // The link kind and the id belong together: the id is that of a PALGA_AK_HEAD row.
    return zq::maindata::AddFilesAsAttachments(m_palk.MainData(), zq::maindata::TAttdLinkKind::PalgaAk,
                                               palgaAkHeadId, failid, yksManus);
}

QString TPalgaArvestKaardid::KirjaSisu() const {
    return PalgaKirjaSisu(m_palk);
}

TKaartideSaatmine TPalgaArvestKaardid::SaadaEpostiga(zq::db::DataSet& ds, bool koik,
                                                     TfmPalkBaasPrinterData& data) {
    // The wording and the id column are what make the shared mailing one for cards. A translation
    // of the second text must keep its %1.
    return SaadaPalgaDokEpostiga(m_palk, m_epost, ds, koik, data,
                                 {_("Palgaarvestuskaartide saatmine"), _("Saadetud %1 palgaarvestuskaarti."),
                                  QStringLiteral("PALGA_AK_HEAD_ID"), "card"},
                                 *this);
}

} // namespace zq::payroll
