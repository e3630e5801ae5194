/*
 * Decides which lines and columns of a calculated statement are shown, and builds its titles and
 * captions. Line visibility is the base: the column count and the search for the column-title line
 * both call IsVisible, and the titles and the column filter start from the line found. IsVisible
 * reads values stored in the lines, so its zero test means something only after the sums have been
 * evaluated. The captions are put together from the run parameters and names kept in the
 * statement.
 */
#include "core/util/date_text.h"
#include "core/util/evaluator.h"
#include "core/util/translation.h"
#include "core/util/user_dialogs.h"
#include "finance/statements/calcaruanne.h"
#include "finance/statements/calcvariables.h"

using zq::util::_;

// What a calculated statement shows: visible lines, the column count and
// the captions of the run.

namespace zq::statements {

// The tests run in order: the Naita flag, the hide condition, the always-shown flags, then the
// values. A hide condition that holds therefore hides even a line with NaitaNullid or
// OnVeerutiitel set.
bool TCalcAruanne::IsVisible(int index) const {
    auto* self = const_cast<TCalcAruanne*>(this);
    TCalcAruMasterRida* line =
        index < 0 ? static_cast<TCalcAruMasterRida*>(self->CurrentVisible()) : calcLine(index);
    if (!line || !line->Naita)
        return false;
    const QString hide = line->Filter[static_cast<size_t>(kHideFilter - 1)].trimmed();
    if (!hide.isEmpty()) {
        // The callbacks are given only the statement, so hideLine() is what tells which line is
        // being tested. It is cleared after success and failure alike.
        m_hideLine = line;
        bool hidden = false;
        try {
            TCalcEvalCallbacks callbacks(self);
            zq::util::EvalSyntax syntax;
            // The comma is the decimal sign, so arguments need the semicolon: 1,5 is one number.
            syntax.decimalSeparator = u',';
            syntax.argumentSeparator = u';';
            hidden = zq::util::EvalCondition(hide, callbacks, syntax);
        } catch (const std::exception& e) {
            m_hideLine = nullptr;
            QString text = _("Rea: ") + line->GetListText() + _(" peitmisvajaduse hindamisel avaldise:") +
                           QStringLiteral("\" \n") + hide + QStringLiteral("\" \n");
            if (const auto* ev = dynamic_cast<const zq::util::TEvalExpError*>(&e))
                text += _("alusel tekkis viga:") + u'\n' +
                        zq::util::GetEvalErrorMessage(ev->code(), QString()).trimmed() +
                        QStringLiteral("  : ") + ev->detailText();
            else
                text += _("alusel tekkis tundmatu viga");
            zq::util::getUserDialogs().ShowMessage(zq::util::MessageKind::Error, text, _("Viga"));
            // A condition that cannot be evaluated leaves the line visible, even when its values
            // are zero.
            return true;
        }
        m_hideLine = nullptr;
        if (hidden)
            return false;
    }
    if (line->NaitaNullid || line->OnVeerutiitel)
        return true;
    // The margin keeps tiny residues from showing a line: 0.00005 counts as zero, 0.01 and -0.01
    // do not.
    for (int c = 1; c <= 15; ++c) {
        const double v = line->values.sum(c);
        if (v > 0.0001 || v < -0.0001)
            return true;
    }
    return false;
}

// Takes the highest Sum column with a formula in a visible line and adds two for the number and
// the text. If that is column 4 the result is 6; with no visible line it is 2.
int TCalcAruanne::ColumnCount() const {
    int highest = 0;
    for (int i = 0; i < Count() && highest < 15; ++i) {
        if (!IsVisible(i))
            continue;
        const TCalcAruMasterRida* line = calcLine(i);
        for (int c = 15; c > highest; --c)
            if (!line->GetSumFormula(c).trimmed().isEmpty()) {
                highest = c;
                break;
            }
    }
    return highest + 2;
}

const TCalcAruMasterRida* TCalcAruanne::columnTitleLine() const {
    // The flag is tested first, so hide conditions are evaluated only for flagged lines.
    for (int i = 0; i < Count(); ++i)
        if (calcLine(i)->OnVeerutiitel && IsVisible(i))
            return calcLine(i);
    return nullptr;
}

QString TCalcAruanne::GetTitleString(int column, int) const {
    const TCalcAruMasterRida* line = columnTitleLine();
    if (!line || column < 1)
        return {};
    QString text = line->GetCellText(column);
    // The leading apostrophe marks a formula as text and is not part of the title. Column 1 is the
    // line's own text, so nothing is cut there.
    if (column > 1 && text.startsWith(u'\''))
        text.remove(0, 1);
    return text;
}

bool TCalcAruanne::IsColumnTitleRow(const TAruRida* line) const {
    // Without the null check a null line would match when the statement has no title line.
    return line && line == columnTitleLine();
}

bool TCalcAruanne::IsColumnShown(int column) const {
    if (m_params.vordlus || column < 2)
        return true;
    const TCalcAruMasterRida* line = columnTitleLine();
    if (!line)
        return true;
    // Reads the raw formula because GetCellText would already have replaced the tags. Grid column
    // 2 is Sum column 1, hence the - 1.
    const QString title = line->GetSumFormula(column - 1);
    return !title.contains(QLatin1String("<#V_PER_ALG#>")) &&
           !title.contains(QLatin1String("<#V_PER_LOPP#>"));
}

QString TCalcAruanne::dateText(const QDate& d) const {
    return zq::util::DateText(d);
}

QString TCalcAruanne::GetPeriood() const {
    return _("Periood: ") + GetAlgusKuupStr() + _(" kuni ") + GetLopuKuupStr();
}

QString TCalcAruanne::GetVPeriood() const {
    if (!m_params.vordlus)
        return {};
    return _("Võrdlusperiood: ") + GetVPAlgusKuupStr() + _(" kuni ") + GetVPLopuKuupStr();
}

// The first case that applies wins: only-unset, then a known name (shown with from alone), then
// the range. Projects 5 to 9 without a name give "Projektid: 5 kuni 9", 5 alone "Projektid alates:
// 5", 9 alone "Projektid kuni: 9", and no bounds an empty text.
QString TCalcAruanne::rangeCaption(bool onlyUnset, const QString& name, const QString& from,
                                   const QString& to, const QStringList& words) const {
    // words: only-unset, single, both, from, to
    if (onlyUnset)
        return words[0];
    if (!name.isEmpty())
        return words[1] + from + QStringLiteral(" : ") + name;
    QString text;
    if (!from.isEmpty())
        text = (to.isEmpty() ? words[3] : words[2]) + from;
    if (!to.isEmpty())
        text = text.isEmpty() ? QString(words[4] + to) : QString(text + _(" kuni ") + to);
    return text;
}

QString TCalcAruanne::GetLeping() const {
    return rangeCaption(m_params.ainultMaaramataLeping, m_lepingNimi, m_params.lepingAlates,
                        m_params.lepingKuni,
                        {_("Ainult määramata lepinguga"), _("Leping: "), _("Lepingud: "),
                         _("Lepingud alates: "), _("Lepingud kuni: ")});
}

QString TCalcAruanne::GetProjekt() const {
    return rangeCaption(m_params.ainultMaaramataProjekt, m_projektNimi, m_params.projektAlates,
                        m_params.projektKuni,
                        {_("Ainult määramata projektiga"), _("Projekt: "), _("Projektid: "),
                         _("Projektid alates: "), _("Projektid kuni: ")});
}

QString TCalcAruanne::GetObjekt() const {
    return rangeCaption(m_params.ainultMaaramataObjekt, m_objektNimi, m_params.objektAlates,
                        m_params.objektKuni,
                        {_("Ainult määramata objektiga"), _("Objekt: "), _("Objektid: "),
                         _("Objektid alates: "), _("Objektid kuni: ")});
}

QString TCalcAruanne::GetAruTitle() const {
    return AruTiitel.isEmpty() ? AruNimi : AruTiitel;
}

QString TCalcAruanne::GetEsitusValuuta() const {
    return m_params.esitusValuuta;
}

QString TCalcAruanne::GetEsitusValuutaStr() const {
    return _("Esitusvaluuta: ") + m_params.esitusValuuta;
}

QString TCalcAruanne::GetAlgusKuupStr() const {
    return dateText(m_params.algus);
}
QString TCalcAruanne::GetLopuKuupStr() const {
    return dateText(m_params.lopp);
}
QString TCalcAruanne::GetVPAlgusKuupStr() const {
    return dateText(m_params.vAlgus);
}
QString TCalcAruanne::GetVPLopuKuupStr() const {
    return dateText(m_params.vLopp);
}
QString TCalcAruanne::GetDetRidadeExpSummad() const {
    return DetRidadeExpSummad;
}

} // namespace zq::statements
