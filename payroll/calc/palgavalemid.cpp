// The pay formulas: the parts a formula is composed of and the checks of a
// formula row before it is saved.

#include "payroll/calc/palgavalemid.h"

#include "core/db/dataset.h"
#include "core/db/field.h"
#include "core/db/query.h"
#include "core/util/error.h"
#include "core/util/evaluator.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"

#include <QDate>

using zq::util::_;
using zq::util::EZQError;

namespace zq::payroll {

namespace {

// A field of blanks alone comes back empty, so the required-field check refuses it and the
// optional texts count as not given.
QString tekst(const zq::db::DataSet& ds, const char* name) {
    return ds.value(QString::fromLatin1(name)).toString().trimmed();
}

// An empty caption is kept, as it is a separator in the menu.
QList<TValemiOsa> nimed(std::initializer_list<const char*> captions) {
    QList<TValemiOsa> out;
    for (const char* c : captions)
        out.append(TValemiOsa{QString::fromLatin1(c)});
    return out;
}

// The statement must give a count in its first column and name its parameter KOOD; no row at all
// counts as not found.
bool onOlemas(zq::db::Transaction& tr, const QString& sql, const QString& kood) {
    zq::db::Query q(tr, sql);
    q.setParam(QStringLiteral("KOOD"), kood);
    q.open();
    return q.next() && q.value(0).toInt() > 0;
}

// The compiled program is thrown away: only whether compiling raises an error matters. An empty
// text passes, which is what makes the quantity formula and the condition optional.
void kompileeri(const QString& text, bool tingimus, const QString& koht) {
    if (text.isEmpty())
        return;
    try {
        if (tingimus)
            zq::util::EvalProgram::compileCondition(text);
        else
            zq::util::EvalProgram::compileExpression(text);
    } catch (const EZQError& e) {
        // The evaluator is given only the text, so the name of the failing field is put in front
        // of its message here.
        throw EZQError(koht + u' ' + e.message(), text);
    }
}

// A plain code: no range, comparison or exclusion around it.
bool lihtneKood(const QString& item) {
    return !item.isEmpty() && !zq::util::HasFilterOperators(item);
}

// First the whole expression must convert to SQL, then each plain code must exist in TOO_YHIKUD.
// With "A1; B1..B9;" A1 is looked up, the range is skipped and so is the empty piece after the
// last semicolon.
void kontrolliTooYhikud(const QString& tingimus, zq::db::Transaction& tr) {
    if (tingimus.isEmpty())
        return;
    try {
        // The resulting SQL is not used; the call is made for the error it raises on a malformed
        // expression.
        zq::util::FilterExprToSql(tingimus, QStringLiteral("TOO_YHIK_KOOD"), true, zq::util::fvkText);
    } catch (const EZQError& e) {
        throw EZQError(_("Sobivate tööühikute tingimus on vigane:") + u' ' + e.message(), tingimus);
    }
    for (const QString& part : tingimus.split(u';')) {
        const QString kood = part.trimmed();
        if (lihtneKood(kood) &&
            !onOlemas(
                tr,
                QStringLiteral(
                    "SELECT COUNT(*) FROM TOO_YHIKUD WHERE TOO_YHIK_KOOD = CAST(:KOOD AS VARCHAR(255))"),
                kood))
            throw EZQError(_("Tundmatu tööühik:") + u' ' + kood);
    }
}

} // namespace

QString valemiSihiVali(TValemiSiht siht) {
    switch (siht) {
    case TValemiSiht::Valem:
        return QStringLiteral("VALEM");
    case TValemiSiht::KoguseValem:
        return QStringLiteral("KOGUSE_VALEM");
    case TValemiSiht::RakendTing:
        return QStringLiteral("VALEMI_RAKEND_TING");
    }
    return {};
}

const QList<TValemiOsa>& valemiMuutujad() {
    // Built on the first call and shared by later ones, so the returned reference stays valid
    // until the program ends.
    static const QList<TValemiOsa> menu = [] {
        QList<TValemiOsa> m = nimed({"TOOYHIKUTE_KOGUS", "KOGUS"});
        // Tag 1 puts the submenu's caption into the inserted text: TG_KOKKU_TUNDE goes in as
        // TOOAEG_KOKKU_TG_KOKKU_TUNDE. The submenus below have tag 0, so their captions are
        // headings only.
        m.append(TValemiOsa{
            QStringLiteral("TOOAEG_KOKKU_"), 1,
            nimed({"TG_KOKKU_TUNDE", "TG_NORM_TUNDE", "", "TA_KOKKU_TUNDE", "TA_PYHAD_TUNDE",
                   "TA_PUHKEP_TUNDE", "TA_OO_TUNDE", "TA_OHTU_TUNDE", "TA_PAEV_TUNDE", "", "TA_YLE_TUNDE",
                   "TA_YLE_TUNDE_TASUDA", "TA_YLE_T_TYHIST", "TA_YLE_T_AJA_KOMP"})});
        m.append(TValemiOsa{
            QStringLiteral("Isiku omadused"), 0,
            nimed({"ISIKUL_KOGUM_PENSION", "ISIKUL_KOGUM_PENS_AVALD_2010",
                   "ISIKUL_KOGUM_PENS_AVALD_2014_2017", "ISIK_ON_PENSIONAR", "ISIK_ON_TOOVOIMETUSPENSIONAR",
                   "ISIKU_TOOVOIMET_PENS_P_PER_PROP", "ISIK_SEOS_LIIK", "ISIK_ON_RESIDENT",
                   "ISIK_ON_TOOKOHT_RIIGIS", "ISIK_ON_JUHATUSE_LIIGE", "ISIK_ON_NOUKOGU_LIIGE",
                   "ISIKU_OSALUSE_MAAR", "ISIKU_VANUS_A", "ISIKU_PALGA_ASTE", "ISIKU_TOOAJA_MAAR",
                   "ISIKU_MAKSUVABA_TULU"})});
        m.append(TValemiOsa{QStringLiteral("Summad"), 0, nimed({"PER_KESKM_TASU_ALUSTASUD_KOKKU"})});
        return m;
    }();
    return menu;
}

bool kogusLubatud(TValemiSiht siht) {
    return siht != TValemiSiht::KoguseValem;
}

QString valemiOsaTekst(const QString& caption, const QString& parentCaption, int parentTag) {
    QString text = caption;
    if (!parentCaption.isEmpty() && parentTag > 0)
        text.prepend(parentCaption);
    // Runs after the prepend, so marks in the parent's caption go too.
    return text.remove(u'&');
}

QString valemiKonstOtsing(const QString& selected, const QString& prefiks) {
    const QString text = selected.trimmed();
    // The comparison is case-sensitive: with the prefix PALGA_MAAR_, PALGA_MAAR_X gives X, while
    // palga_maar_X stays whole.
    return text.startsWith(prefiks) ? text.mid(prefiks.size()) : text;
}

void kontrolliPalgaValem(const zq::db::DataSet& ds, zq::db::Transaction& tr) {
    // The order here decides which gap is named when several fields are empty.
    const std::pair<const char*, const char*> noutud[] = {
        {"PALGA_VALEMID_NIMI", "Nimi"},          {"VALEM", "Valem"},
        {"TOOTASU_LIIGID_KOOD", "Töötasu liik"}, {"VAL_KOOD", "Valuuta"},
        {"KEHTIV_ALATES", "Kehtiv alates"},      {"SELGITUS_AK_REAL", "Selgitus palgaarvestuskaardi real"},
    };
    for (const auto& [field, label] : noutud)
        if (tekst(ds, field).isEmpty())
            throw EZQError(_("Palga valemil on täitmata:") + u' ' + _(label));
    const QDate algus = ds.value(QStringLiteral("KEHTIV_ALATES")).toDate();
    const QDate lopp = ds.value(QStringLiteral("KEHTIV_KUNI")).toDate();
    // An empty end date is invalid and means open-ended; an end equal to the start passes, for a
    // validity of one day.
    if (lopp.isValid() && lopp < algus)
        throw EZQError(_("Valemi kehtivuse lõpp on enne selle algust!"));
    kompileeri(tekst(ds, "VALEM"), false, _("Viga valemis:"));
    kompileeri(tekst(ds, "KOGUSE_VALEM"), false, _("Viga koguse valemis:"));
    kompileeri(tekst(ds, "VALEMI_RAKEND_TING"), true, _("Viga valemi rakendamise tingimuses:"));
    // Blank codes were refused above, so a failed lookup here means a code that is not in the
    // table.
    if (const QString val = tekst(ds, "VAL_KOOD"); !onOlemas(
            tr, QStringLiteral("SELECT COUNT(*) FROM VALUUTAD WHERE VAL_KOOD = CAST(:KOOD AS VARCHAR(255))"),
            val))
        throw EZQError(_("Tundmatu valuuta:") + u' ' + val);
    if (const QString liik = tekst(ds, "TOOTASU_LIIGID_KOOD");
        !onOlemas(tr,
                  QStringLiteral("SELECT COUNT(*) FROM TOOTASU_LIIGID_SISE WHERE TOOTASU_LIIGID_KOOD = "
                                 "CAST(:KOOD AS VARCHAR(255))"),
                  liik))
        throw EZQError(_("Tundmatu töötasu liik:") + u' ' + liik);
    kontrolliTooYhikud(tekst(ds, "SOBIVAD_TOOYHIKUD"), tr);
}

} // namespace zq::payroll
