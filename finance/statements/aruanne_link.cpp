/*
 * Turns one cell of a stored description into a link text, and such a text back into a formula
 * reference. TeeSummaLink gathers name=value lines and hands them to BuildLink; LoeSummaLink
 * parses a text, has summaLinkParts pull out description and cell, then applies the rules on which
 * description may refer to which. Writer and reader share the object name and the parameter names,
 * so a name changed on one side has to change on the other. tokenPrefix stands apart from the
 * links and works on its arguments alone.
 */
#include "finance/statements/aruanne_link.h"

#include "core/ipc/linkchannel.h"
#include "core/util/error.h"
#include "core/util/translation.h"
#include "finance/statements/aru_codes.h"

#include <QStringList>

using zq::util::_;
using zq::util::EZQError;

namespace zq::statements {

namespace {

const QString kLinkObject = QStringLiteral("KUJUARU");

QString param(const QString& name, const QString& value) {
    return name + u'=' + zq::ipc::linkSafeValue(value);
}

// The value of name in "name=value" lines; empty when absent.
QString valueOf(const QStringList& lines, const QString& name) {
    // The equals sign belongs to the prefix, so asking for ARU_ID does not match a longer name
    // that merely begins with it. Case is ignored and the first matching line wins.
    const QString prefix = name + u'=';
    for (const QString& line : lines)
        if (line.startsWith(prefix, Qt::CaseInsensitive))
            return line.mid(prefix.size());
    return {};
}

// An absent, empty or non-numeric value becomes 0. summaLinkParts relies on this: 0 means no
// description for ARU_ID and a general one for OMA_YLD.
int intOf(const QStringList& lines, const QString& name) {
    bool ok = false;
    const int value = valueOf(lines, name).trimmed().toInt(&ok);
    return ok ? value : 0;
}

} // namespace

QString TeeSummaLink(const TAruSource& source, const QString& reaNr, int k, const QString& aruNimi,
                     const QString& reaString) {
    if (source.aruId == -1)
        throw EZQError(_("Aruande peab olema andmebaasi salvestatud"));
    const QString nr = reaNr.trimmed();
    if (nr.isEmpty())
        throw EZQError(_("Ühtegi rida pole valitud"));
    QStringList lines;
    lines << param(QStringLiteral("OMA_YLD"), source.isCompany() ? QStringLiteral("1") : QStringLiteral("0"));
    if (source.isCompany())
        lines << param(QStringLiteral("_OMA_FIR_KOOD"), source.firKood.trimmed());
    lines << param(QStringLiteral("ARU_ID"), QString::number(source.aruId))
          << param(QStringLiteral("!REA_SUM_KOOD"),
                   QStringLiteral("R") + nr + QStringLiteral(":Sum") + QString::number(k))
          << param(QStringLiteral("_SKIP_PARAMS_DIALOG"), QStringLiteral("1"));
    // A null second member means the tag is built from the name itself, so OBJKL_KOOD_ALG is sent
    // as "<#OBJKL_KOOD_ALG#>".
    const std::pair<const char*, const char*> tags[] = {
        {"edPerAlg", "<#PER_ALG#>"},         {"edPerLopp", "<#PER_LOPP#>"},
        {"edVPAlg", "<#VP_ALG#>"},           {"edVPLopp", "<#VP_LOPP#>"},
        {"cbValuuta", "<#VAL_DET#>"},        {"cbVPDet", "<#VP_DET#>"},
        {"rgYmardTapsus", "<#YMARDUS#>"},    {"cbVordlusPeriood", "<#ARVUTA_VP#>"},
        {"edLepAlg", "<#P_LEP_ALG#>"},       {"edLepLopp", "<#P_LEP_LOPP#>"},
        {"cb_P_LEP_NULL", "<#P_LEP_NULL#>"}, {"edProjAlg", "<#PROJEKT_ALG#>"},
        {"edProjLopp", "<#PROJEKT_LOPP#>"},  {"cb_P_PROJ_NULL", "<#P_PROJ_NULL#>"},
        {"OBJKL_KOOD_ALG", nullptr},         {"OBJKL_KOOD_LOPP", nullptr},
        {"OBJKL_KOOD_NULL", nullptr},        {"ESITUS_VAL", nullptr},
    };
    for (const auto& [name, tag] : tags)
        lines << param(QLatin1String(name),
                       tag ? QString::fromLatin1(tag)
                           : QString(QStringLiteral("<#") + QLatin1String(name) + QStringLiteral("#>")));
    lines << param(QString::fromLatin1(zq::ipc::kLinkTitleParam),
                   aruNimi + QStringLiteral("::") + nr + u' ' + reaString);
    return zq::ipc::BuildLink(QStringLiteral("kontiva2"), QStringLiteral("<#FIR_KOOD#>"), kLinkObject,
                              zq::ipc::ParamsToLinkText(lines), true);
}

TSummaLinkParts summaLinkParts(const zq::ipc::TParsedLink& link) {
    if (link.part3 != kLinkObject)
        throw EZQError(_("Ei ole sobiv link"));
    QStringList params, controls;
    zq::ipc::SplitLinkParams(link.params, params, &controls);
    TSummaLinkParts parts;
    parts.cell = valueOf(controls, QStringLiteral("!REA_SUM_KOOD")).trimmed();
    parts.aruId = intOf(params, QStringLiteral("ARU_ID"));
    parts.omaYld = intOf(params, QStringLiteral("OMA_YLD"));
    // A general description leaves firKood empty even if the link carries a company code.
    if (parts.omaYld == 1)
        parts.firKood = valueOf(params, QStringLiteral("_OMA_FIR_KOOD")).trimmed();
    if (parts.aruId == 0 || parts.cell.isEmpty())
        throw EZQError(_("Ei ole sobiv link"));
    return parts;
}

QString LoeSummaLink(const QString& text, const TAruSource& self) {
    const zq::ipc::TParsedLink link = zq::ipc::ParseLink(text.trimmed());
    if (!link.hadScheme || link.program.isEmpty())
        throw EZQError(_("Ei ole sobiv lingi tekst"));
    // The names bind to TSummaLinkParts by position. Swapping aruId and omaYld in the struct would
    // still compile, both being int, and would exchange their meaning here.
    const auto [aruId, omaYld, firKood, cell] = summaLinkParts(link);
    if (omaYld == 1 && self.isCompany() && !firKood.isEmpty() &&
        firKood.compare(self.firKood.trimmed(), Qt::CaseInsensitive) != 0)
        throw EZQError(_("Teise firma aruandele ei linkida"));
    // An id is unique only within its own kind, so both must agree: company description 7 and
    // general description 7 are two different ones.
    if (aruId == self.aruId && (omaYld == 1) == self.isCompany())
        throw EZQError(_("Iseendale ei saa linkida"));
    // What remains allowed is company to company, company to general and general to general.
    if (omaYld == 1 && !self.isCompany())
        throw EZQError(_("Üldisest aruandest ei saa firma aruandele linkida"));
    return (omaYld == 1 ? QStringLiteral("Oma") : QStringLiteral("Yld")) + QString::number(aruId) + u':' +
           cell;
}

QString tokenPrefix(bool intoLineFormula, bool otherLineSelected, int selectedReaNr,
                    const QString& targetText) {
    if (!intoLineFormula || !otherLineSelected)
        return {};
    // A leading apostrophe marks a text cell, where a line reference would be mere text.
    if (!targetText.isEmpty() && targetText.startsWith(u'\''))
        return {};
    return lineRefPrefix(selectedReaNr);
}

} // namespace zq::statements
