// The row filter of an act and the relative shelf-life coefficients.

#include "core/db/dataset_hooks.h"
#include "core/db/field.h"
#include "core/db/memdataset.h"
#include "core/db/querydataset.h"
#include "core/util/error.h"
#include "core/util/filter_sql.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "ledger/maindata/zqmaindata.h"
#include "warehouse/stocktaking/dminvaktdata.h"

using zq::db::DataSet;
using zq::db::Field;
using zq::db::FieldType;
using zq::util::_;
using zq::util::EZQError;

namespace zq::stocktaking {

namespace {

// The conditions in the order they are joined, each after a blank and,
// from the second on, "AND"; the description parts joined by " & ".
class FilterBuilder {
public:
    // The text built here starts with its own blank, because RakendaReaFilter appends it straight
    // after "where" or "and": VAHE <> 0 and DO_REPEAT > 0 become " VAHE <> 0 AND DO_REPEAT > 0". A
    // condition that holds an OR must bring its own brackets, since none are added here.
    void add(const QString& condition, const QString& description) {
        // The description is dropped along with an empty condition, so the text shown to the user
        // names only criteria that are in the statement.
        if (condition.isEmpty())
            return;
        m_condition += m_condition.isEmpty() ? QStringLiteral(" ") : QStringLiteral(" AND ");
        m_condition += condition;
        m_parts << description;
    }
    QString condition() const { return m_condition; }
    QString description() const { return m_parts.join(QStringLiteral(" & ")); }

private:
    QString m_condition;
    QStringList m_parts;
};

// Empty stays empty instead of becoming "()", so that FilterBuilder::add can skip it.
QString bracketed(const QString& condition) {
    return condition.isEmpty() ? QString() : QStringLiteral("(") + condition + QStringLiteral(")");
}

// The exact opposite of kConfirmed: a confirmation that was later cancelled counts as unconfirmed.
// Both use only null tests, so each row meets exactly one of them; a change to one needs the
// matching change to the other.
const QString kUnconfirmed = QStringLiteral("(KOGUS_KINNITATUD IS NULL OR KOGUS_TYHISTATUD IS NOT NULL)");
const QString kConfirmed = QStringLiteral("(KOGUS_KINNITATUD IS NOT NULL AND KOGUS_TYHISTATUD IS NULL)");
// The typed name is bound, never written into the statement. The cast
// gives the value its own length: described from the column, a longer name
// would be refused where it simply matches nothing.
const QString kArtNimiParam = QStringLiteral("FILTER_ART_NIMI");

// One linked document is enough. The outer brackets are needed because the status filter puts NOT
// in front, which would otherwise negate the first test alone.
const QString kActed =
    QStringLiteral("(PEALEKANDMISE_DOK_ID IS NOT NULL OR MAHAKANDMISE_DOK_ID IS NOT NULL)");

} // namespace

// Builds text only and touches no dataset. Both results are assigned at the very end, so an error
// raised on the way leaves the caller's strings unchanged.
void TdmInvAktData::KoostaReaFilter(const InvReaFilter& filter, QString& tingimus, QString& kirjeldus) const {
    FilterBuilder b;
    const bool teine = int(AktiTyyp()) == int(InvAktTyyp::Teine);
    if (!filter.artKood.trimmed().isEmpty()) {
        // The same typed expression is tried on the item code and on the bar code, and a match on
        // either keeps the row. The outer brackets stop the OR from swallowing the criteria joined
        // after it.
        const QString art = zq::util::FilterExprToSql(filter.artKood, QStringLiteral("ART_ID"), true,
                                                      zq::util::fvkText, true);
        const QString ean = zq::util::FilterExprToSql(filter.artKood, QStringLiteral("JOON_KOOD"), true,
                                                      zq::util::fvkText, true);
        b.add(QStringLiteral("(") + bracketed(art) + QStringLiteral(" OR ") + bracketed(ean) +
                  QStringLiteral(")"),
              QStringLiteral("Art.kood='") + filter.artKood + QLatin1Char('\''));
    }
    // The name is not trimmed, unlike the item code, so blanks in it take part in the match.
    if (!filter.artNimi.isEmpty()) {
        const QString collate = m_dm.GetDbCollate(m_dm.GetFirmaBaas());
        b.add(QStringLiteral("ART_NIMI") + (collate.isEmpty() ? QString() : QLatin1Char(' ') + collate) +
                  QStringLiteral(" CONTAINING CAST(:") + kArtNimiParam + QStringLiteral(" AS VARCHAR(8191))"),
              QStringLiteral("Art.nimi='") + filter.artNimi + QLatin1Char('\''));
    }
    if (filter.kogusPuudub)
        b.add(QStringLiteral("LOET_KOGUS IS NULL"), _("kogus puudub"));
    // In a second-kind act a row counted as 0 needs no cost and is left out. IS DISTINCT FROM
    // keeps a row whose LOET_KOGUS is null, which a plain <> 0 would drop.
    if (filter.hindPuudub)
        b.add(teine ? QStringLiteral("(MAARATUD_YHIKU_SOETUS IS NULL AND LOET_KOGUS IS DISTINCT FROM 0)")
                    : QStringLiteral("YHIKU_HIND IS NULL"),
              _("hind puudub"));
    // Ignored for other kinds of act. Two null costs count as equal here, and a null against a
    // value as different.
    if (filter.hindVale && teine)
        b.add(QStringLiteral("MAARATUD_YHIKU_SOETUS IS DISTINCT FROM ARVUTATUD_YHIKU_SOETUS"),
              _("hind vale"));
    // A row whose VAHE is null does not match, as the comparison is then unknown.
    if (filter.kogusVale)
        b.add(QStringLiteral("VAHE <> 0"), _("kogus vale"));
    if (filter.korduslugemine)
        b.add(QStringLiteral("DO_REPEAT > 0"), _("korduslugemine"));
    switch (filter.staatus) {
    // Narrower than kUnconfirmed: the row must also have been counted and not be removed.
    case InvReaStaatus::Kinnitamata:
        b.add(QStringLiteral("(") + kUnconfirmed +
                  QStringLiteral(" AND LOET_KOGUS IS NOT NULL AND DELETED IS NULL)"),
              _("kinnitamata"));
        break;
    case InvReaStaatus::KinnitatudAkteerimata:
        b.add(QStringLiteral("(") + kConfirmed + QStringLiteral(" AND NOT ") + kActed + QStringLiteral(")"),
              _("kinnitatud ja akteerimata"));
        break;
    case InvReaStaatus::Akteeritud:
        b.add(kActed, _("akteeritud"));
        break;
    case InvReaStaatus::Koik:
        break;
    }
    if (!filter.kolblikKuni.trimmed().isEmpty())
        b.add(bracketed(zq::util::FilterExprToSql(filter.kolblikKuni, QStringLiteral("KOLBLIK_KUNI"), true,
                                                  zq::util::fvkDate)),
              QStringLiteral("Kõlblik kuni='") + filter.kolblikKuni + QLatin1Char('\''));
    if (!filter.suhtelineSailivus.trimmed().isEmpty())
        b.add(bracketed(zq::util::FilterExprToSql(
                  filter.suhtelineSailivus, QStringLiteral("SUHTELINE_SAILIVUS"), false, zq::util::fvkReal)),
              QStringLiteral("Suhteline säilivus='") + filter.suhtelineSailivus + QLatin1Char('\''));
    tingimus = b.condition();
    kirjeldus = b.description();
}

// Each call replaces the previous filter, and a filter with no criteria brings back the unfiltered
// statements. Rows that were closed stay closed and merely get the new statement.
void TdmInvAktData::RakendaReaFilter(const InvReaFilter& filter) {
    zq::util::TCursorScope cursor(zq::util::CursorShape::HourGlass);
    // The condition is built first, so that a refused criterion leaves the
    // rows and the statements as they were.
    QString tingimus, kirjeldus;
    KoostaReaFilter(filter, tingimus, kirjeldus);
    zq::db::QueryDataSet& rows = *m_quInvRead;
    const bool wasOpen = rows.isActive();
    if (wasOpen) {
        rows.disableControls();
        rows.close();
    }
    // Runs on every way out, so the controls come back even when setting the statement or
    // reopening the rows throws.
    struct Enable {
        zq::db::QueryDataSet& ds;
        bool on;
        ~Enable() {
            if (on)
                ds.enableControls();
        }
    } enable{rows, wasOpen};
    FiltriKirjeldus.clear();
    // Saved once only. Taken again on a later call, the texts would already hold the earlier
    // filter and the conditions would pile up. A statement set elsewhere after the first filter is
    // therefore overwritten by the next one.
    if (!m_filterKasutatud) {
        m_readSqlAlgne = rows.sql();
        m_kokkuSqlAlgne = m_quReadKokku2->sql();
        m_filterKasutatud = true;
    }
    QString readSql = m_readSqlAlgne;
    QString kokkuSql = m_kokkuSqlAlgne;
    // The rows statement must end where a WHERE can follow, and the totals statement inside an
    // existing WHERE. With kogusVale alone they gain "where VAHE <> 0" and "and VAHE <> 0".
    if (!tingimus.isEmpty()) {
        readSql += QStringLiteral("\nwhere") + tingimus;
        kokkuSql += QStringLiteral("\nand") + tingimus;
    }
    rows.setSql(readSql);
    m_quReadKokku2->setSql(kokkuSql);
    // Both statements get the same name, so that the totals cover the same rows as the list. The
    // totals query is not opened here.
    rows.setParam(kArtNimiParam, filter.artNimi);
    m_quReadKokku2->setParam(kArtNimiParam, filter.artNimi);
    FiltriKirjeldus = kirjeldus;
    if (wasOpen)
        rows.open();
}

// --- relative shelf-life coefficients ------------------------------------------

void TdmInvAktData::installCoefficientRules() {
    zq::db::MemDataSet& koef = *m_tamSuhtSailivusKoef;
    Field& alates = koef.addField(QStringLiteral("SuhtSailivusAlates"), FieldType::Double);
    Field& kuni = koef.addField(QStringLiteral("SuhtSailivusKuni"), FieldType::Double);
    koef.addField(QStringLiteral("Koef"), FieldType::Double);
    alates.setDisplayLabel(_("SuhtSailivusAlates >="));
    kuni.setDisplayLabel(_("SuhtSailivusKuni <"));
    // The returned handler keeps only the pointer to the name, so pass a string literal or other
    // text that outlives the field.
    const auto limitText = [](double limit, const char* name) {
        return [limit, name](Field& f, QString& t, bool display) {
            if (f.isNull()) {
                t.clear();
                return;
            }
            // Exact comparison works because an open end is stored as this very constant.
            if (f.asFloat() == limit) {
                t = QLatin1String(name);
                return;
            }
            t = display ? f.formattedText(f.value(), f.displayFormat()) : f.plainText(f.value());
        };
    };
    alates.onGetText = limitText(kKoefMin, "min");
    kuni.onGetText = limitText(kKoefMax, "max");
    // A freshly opened table holds one range from min to max with coefficient 1, which changes
    // nothing until the user edits it.
    koef.afterOpen = [](DataSet& ds) {
        ds.append();
        ds.setValue(QStringLiteral("SuhtSailivusAlates"), kKoefMin);
        ds.setValue(QStringLiteral("SuhtSailivusKuni"), kKoefMax);
        ds.setValue(QStringLiteral("Koef"), 1.0);
        ds.post();
    };
    // Empty ends are filled in before the check, so a range may be left open on either side. Equal
    // ends are refused too: 50 to 50 would hold no value, as the upper end is exclusive.
    koef.beforePost = [](DataSet& ds) {
        Field& from = ds.fieldByName(QStringLiteral("SuhtSailivusAlates"));
        Field& to = ds.fieldByName(QStringLiteral("SuhtSailivusKuni"));
        if (from.isNull())
            from.setAsFloat(kKoefMin);
        if (to.isNull())
            to.setAsFloat(kKoefMax);
        if (!(from.asFloat() < to.asFloat()))
            throw EZQError(_("Sobimatu suhtelise säilivuse vahemik"));
    };
    koef.afterPost = [](DataSet& ds) {
        // The cast holds because this handler is installed only on the module's own MemDataSet.
        auto& mem = static_cast<zq::db::MemDataSet&>(ds);
        if (mem.sortedField() != QStringLiteral("SuhtSailivusAlates"))
            mem.sortBy(QStringLiteral("SuhtSailivusAlates"));
    };
}

// The lower end belongs to a range and the upper does not: with 0 to 50 and 50 to 100, the value
// 50 takes the second coefficient. Where ranges overlap, the first row that fits decides. A closed
// table gives 1.
zq::Decimal TdmInvAktData::SuhtSailivusKoef(const zq::Decimal& suhtelineSailivus) {
    zq::db::MemDataSet& koef = *m_tamSuhtSailivusKoef;
    if (!koef.isActive())
        return zq::Decimal::fromInt(1);
    const double value = suhtelineSailivus.toDouble();
    for (int row = 0; row < koef.fetchedCount(); ++row) {
        const double from =
            koef.rowValue(row, koef.fieldByName(QStringLiteral("SuhtSailivusAlates"))).toDouble();
        const double to = koef.rowValue(row, koef.fieldByName(QStringLiteral("SuhtSailivusKuni"))).toDouble();
        // The coefficient passes through text with six decimals, so 0.3333333 becomes 0.333333;
        // the 'f' format keeps exponents out of the text.
        if (value >= from && value < to)
            return zq::Decimal::fromString(QString::number(
                koef.rowValue(row, koef.fieldByName(QStringLiteral("Koef"))).toDouble(), 'f', 6));
    }
    return zq::Decimal::fromInt(1);
}

} // namespace zq::stocktaking
