// What the card's posting description reads of the card: the head's fields
// with the sub-account linked to the person, and in the row group the
// fields of each row in turn with its pay type's liability account.

#include "ledger/autopost/continpvar.h"
#include "payroll/calc/palgaarvestkaart.h"

namespace zq::payroll {

namespace {

// GetExtVar and the table methods compare it with upper-cased names, so it has to stay in upper
// case. With an underscore added it is also the prefix that asks for a row's field.
const QString kReadTabel = QStringLiteral("PALGA_AK_READ");

// An empty text is assigned as a VarData built from the String type alone, so the variable keeps
// its type without being given a text. The date and id helpers below do the same with theirs.
void setText(zq::autopost::ContInpVar& var, const QString& text) {
    if (text.isEmpty())
        var.Assign(zq::util::VarData(zq::util::VarData::String));
    else
        var.SetAsString(text);
}

void setDate(zq::autopost::ContInpVar& var, const QDate& date) {
    // QDateTime turns the invalid QTime beside a valid date into midnight, so a date goes out as
    // the start of its day.
    if (date.isValid())
        var.SetAsDateTime(QDateTime(date, QTime()));
    else
        var.Assign(zq::util::VarData(zq::util::VarData::Date));
}

void setId(zq::autopost::ContInpVar& var, int id) {
    // Ids count from 1 here, so 0 means none and goes out as a typed variable without a number
    // instead of as a real 0.
    if (id > 0)
        var.SetAsInt(id);
    else
        var.Assign(zq::util::VarData(zq::util::VarData::Int));
}

} // namespace

// Answers from the head alone and expects the name in upper case, as GetExtVar passes it. The
// period dates are the raw fields: the special dates have names of their own and do not replace
// P_PER_ALGUS or P_PER_LOPP as algusUse() and loppUse() would.
bool TdmPalgaArvestKaart::paiseMuutuja(const QString& name, zq::autopost::ContInpVar& var) {
    const TPalgaAkHead& h = m_head;
    if (name == QLatin1String("PALGA_AK_HEAD_ID"))
        var.SetAsInt(h.palgaAkHeadId);
    else if (name == QLatin1String("PALGA_AK_NR"))
        var.SetAsInt(h.palgaAkNr);
    else if (name == QLatin1String("I_K_ID"))
        var.SetAsInt(h.iKId);
    else if (name == QLatin1String("P_PER_ID"))
        var.SetAsInt(h.pPerId);
    else if (name == QLatin1String("LISAKAART"))
        var.SetAsInt(h.lisakaart);
    else if (name == QLatin1String("P_PER_ALGUS"))
        setDate(var, h.perAlgus);
    else if (name == QLatin1String("P_PER_LOPP"))
        setDate(var, h.perLopp);
    else if (name == QLatin1String("P_PER_ALGUS_ERI"))
        setDate(var, h.algusEri);
    else if (name == QLatin1String("P_PER_LOPP_ERI"))
        setDate(var, h.loppEri);
    else if (name == QLatin1String("MAKSTA_KUUP"))
        setDate(var, h.makstaKuup);
    else if (name == QLatin1String("ISIK_KOGUNIMI"))
        setText(var, h.isikuNimi.trimmed());
    else if (name == QLatin1String("OBJKL_KOOD"))
        setText(var, h.objKl.trimmed());
    else if (name == QLatin1String("OBJKL_KOOD_2"))
        setText(var, h.objKl2.trimmed());
    else if (name == QLatin1String("OBJKL_KOOD_3"))
        setText(var, h.objKl3.trimmed());
    else if (name == QLatin1String("PROJEKT_ID"))
        setId(var, h.projektId);
    else if (name == QLatin1String("LEPING_ID"))
        setId(var, h.lepingId);
    else if (name == QLatin1String("ISIKU_ALLKONTO_NR"))
        setId(var, isikuAllkonto());
    else
        return false;
    // True means that the name is known, not that it has a value: a card without a project still
    // answers true for PROJEKT_ID.
    return true;
}

// A row's dimensions read as the head's when the row has none.
bool TdmPalgaArvestKaart::reaMuutuja(const TPalgaAkRida& r, const QString& name,
                                     zq::autopost::ContInpVar& var) {
    // A text of blanks counts as none. With "  " on the row and "A1 " on the head the result is
    // "A1". The project and contract ids below follow the same rule with 0: row 0 and head 12 give
    // 12.
    const auto omaVoiPaise = [](const QString& oma, const QString& paise) {
        return oma.trimmed().isEmpty() ? paise.trimmed() : oma.trimmed();
    };
    if (name == QLatin1String("PALGA_AK_READ_ID"))
        var.SetAsInt(r.palgaAkReadId);
    else if (name == QLatin1String("TOOTASU_LIIGID_KOOD"))
        setText(var, r.tasuLiik.trimmed());
    else if (name == QLatin1String("TOOTASU_LIIK_ALUS"))
        setText(var, r.alusTasuLiik.trimmed());
    else if (name == QLatin1String("PALGA_VALEMID_ID"))
        setId(var, r.valemId);
    else if (name == QLatin1String("SELGITUS"))
        setText(var, r.selgitus);
    else if (name == QLatin1String("SUMMA"))
        var.SetAsDouble(r.summa.toDouble());
    else if (name == QLatin1String("KOGUS")) {
        // A quantity that was never set differs from a quantity of 0: the first goes out as a
        // Double without a number, the second as 0.
        if (r.kogus)
            var.SetAsDouble(r.kogus->toDouble());
        else
            var.Assign(zq::util::VarData(zq::util::VarData::Double));
    } else if (name == QLatin1String("VAL_KOOD"))
        setText(var, r.valKood.trimmed());
    else if (name == QLatin1String("TOO_YHIK_KOOD"))
        setText(var, r.tooYhik.trimmed());
    else if (name == QLatin1String("OBJKL_KOOD"))
        setText(var, omaVoiPaise(r.objKl, m_head.objKl));
    else if (name == QLatin1String("OBJKL_KOOD_2"))
        setText(var, omaVoiPaise(r.objKl2, m_head.objKl2));
    else if (name == QLatin1String("OBJKL_KOOD_3"))
        setText(var, omaVoiPaise(r.objKl3, m_head.objKl3));
    else if (name == QLatin1String("PROJEKT_ID"))
        setId(var, r.projektId > 0 ? r.projektId : m_head.projektId);
    else if (name == QLatin1String("LEPING_ID"))
        setId(var, r.lepingId > 0 ? r.lepingId : m_head.lepingId);
    else if (name == QLatin1String("TTLS_VOLAKONTO"))
        setText(var, tasuLiigiVolakonto(r.tasuLiik));
    else
        return false;
    return true;
}

bool TdmPalgaArvestKaart::GetExtVar(zq::autopost::ContInpVar& var) {
    const QString name = var.name().toUpper();
    // The index is checked against the current rows at each read, so a position past the end of
    // m_read reads as no current row instead of reaching outside the vector.
    const TPalgaAkRida* rida =
        m_konteeritavRida && *m_konteeritavRida < m_read.size() ? &m_read[*m_konteeritavRida] : nullptr;
    const QString eesliide = kReadTabel + u'_';
    // PALGA_AK_READ_SUMMA is looked up as SUMMA. PALGA_AK_READ_ID is a column's full name that
    // happens to begin with the prefix; cutting it would leave "ID", which reaMuutuja does not
    // know. A prefixed name without a current row answers false and never falls through to the
    // head.
    if (name.startsWith(eesliide) && name != QLatin1String("PALGA_AK_READ_ID"))
        return rida && reaMuutuja(*rida, name.mid(eesliide.size()), var);
    // The row is asked before the head because both know names such as OBJKL_KOOD and PROJEKT_ID,
    // and inside a row group the row's value must win. A name the row does not know, such as
    // MAKSTA_KUUP, goes on to the head.
    if (rida && reaMuutuja(*rida, name, var))
        return true;
    return paiseMuutuja(name, var);
}

bool TdmPalgaArvestKaart::FirstInTable(const QString& table) {
    if (table.toUpper() != kReadTabel) {
        // Entering another table's group drops the current row, so that unprefixed names read the
        // head again.
        m_konteeritavRida.reset();
        return false;
    }
    if (m_read.empty()) {
        m_konteeritavRida.reset();
        return false;
    }
    m_konteeritavRida = 0;
    return true;
}

bool TdmPalgaArvestKaart::NextInTable(const QString& table) {
    if (table.toUpper() != kReadTabel || !m_konteeritavRida)
        return false;
    // The position moves before it is tested. With two rows, 0 becomes 1 and answers true, then 1
    // becomes 2, which clears the position and answers false. Further calls stay false until
    // FirstInTable starts the rows again.
    if (++*m_konteeritavRida >= m_read.size()) {
        m_konteeritavRida.reset();
        return false;
    }
    return true;
}

} // namespace zq::payroll
