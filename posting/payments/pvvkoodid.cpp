#include "posting/payments/pvvkoodid.h"

#include "core/util/translation.h"

using namespace zq::util;

namespace zq::posting {

namespace {

const QString kDefaultPrefix = QStringLiteral("!/!/!");

bool partMatches(const QString& part, const QString& value, bool lenient) {
    if (part.isEmpty() || part == QLatin1String("*"))
        return true;
    if (part == QLatin1String("!"))
        return lenient;
    return part == value;
}

} // namespace

bool IsProprietaryPattern(const QString& code) {
    return code.indexOf(u'_', 1) > 0;
}

bool IsDirectionOnlyPattern(const QString& code, bool& isDebit, bool& isCredit) {
    isDebit = code == kDefaultPrefix + QStringLiteral("/D");
    isCredit = code == kDefaultPrefix + QStringLiteral("/C");
    return code.startsWith(kDefaultPrefix);
}

TImpCodePattern TImpCodePattern::parse(const QString& code) {
    TImpCodePattern p;
    int part = 0;
    for (const QChar c : code) {
        if (c == u' ')
            continue;
        if (c == u'/') {
            if (++part >= 4)
                break;
            continue;
        }
        p.parts[part].append(c);
    }
    return p;
}

bool MatchBankTxCode(const QString& code, const QString& tehinguTyyp, const QString& domain,
                     const QString& family, const QString& subFamily, const QString& debKre, bool lenient) {
    if (code.isEmpty())
        return true;
    if (IsProprietaryPattern(code))
        return code == tehinguTyyp;
    const TImpCodePattern p = TImpCodePattern::parse(code);
    return partMatches(p.parts[0], domain, lenient) && partMatches(p.parts[1], family, lenient) &&
           partMatches(p.parts[2], subFamily, lenient) && partMatches(p.parts[3], debKre, lenient);
}

TPvvKoodiKontroll::TPvvKoodiKontroll(const std::vector<TImpMapping>& mapping)
    : m_mapping(mapping) {
    bool debitSet = false, creditSet = false;
    for (const TImpMapping& row : m_mapping) {
        if (row.sysNimi.isEmpty())
            continue;
        m_codesExist = true;
        if (IsProprietaryPattern(row.sysNimi))
            m_operationCodes = true;
        else
            m_patterns = true;
        bool isDebit = false, isCredit = false;
        if (!IsDirectionOnlyPattern(row.sysNimi, isDebit, isCredit) || (debitSet && creditSet))
            continue;
        const TPvvTehLiik type{row.tehLiikKood, row.resOpt};
        if (isDebit || !isCredit) {
            m_debit = type;
            debitSet = true;
        }
        if (isCredit || !isDebit) {
            m_credit = type;
            creditSet = true;
        }
    }
}

const TPvvTehLiik& TPvvKoodiKontroll::defaultFor(const QString& debKre) const {
    return debKre == QLatin1String("D") ? m_debit : m_credit;
}

bool TPvvKoodiKontroll::isRecognised(const TPvvTehingKoodid& t) {
    if (!m_codesExist)
        return true;
    auto matches = [&](const TImpMapping& row) {
        return MatchBankTxCode(row.sysNimi, t.tehinguTyyp, t.domain, t.family, t.subFamily, t.debKre, false);
    };
    // The row of the previous transaction first: statements come in runs.
    if (m_lastMatch >= 0 && matches(m_mapping[size_t(m_lastMatch)]))
        return true;
    for (size_t i = 0; i < m_mapping.size(); ++i)
        if (matches(m_mapping[i])) {
            m_lastMatch = int(i);
            return true;
        }
    return false;
}

void TPvvKoodiKontroll::addUnrecognised(const TPvvTehingKoodid& t, int position) {
    QString key, text;
    if (m_operationCodes && !m_patterns) {
        key = t.tehinguTyyp;
        text = t.operatsioon + QStringLiteral(" (") + t.tehinguTyyp + u')';
    } else {
        text = t.domain + u'/' + t.family + u'/' + t.subFamily;
        if (m_operationCodes && !t.tehinguTyyp.isEmpty())
            text += QStringLiteral(" (") + t.tehinguTyyp + u')';
        key = text;
    }
    const int at = m_codeKeys.indexOf(key);
    if (at < 0) {
        m_codeKeys.append(key);
        m_codeValues.append(text);
    } else {
        m_codeValues[at] = text;
    }
    if ((!m_debit.isEmpty() && t.debKre == QLatin1String("D")) ||
        (!m_credit.isEmpty() && t.debKre == QLatin1String("C"))) {
        ++m_incomplete;
        m_positions.append(position);
    } else {
        ++m_skipped;
    }
}

QStringList TPvvKoodiKontroll::codeTexts() const {
    return m_codeValues;
}

QString TPvvKoodiKontroll::countLine(int incomplete, int skipped) {
    if (incomplete > 0 && skipped > 0)
        return _("Osade sellise tähisega ridade (%1 tk) kohta tehakse mittetäielik kanne, ülejäänuid (%2 tk) "
                 "ei impordita ja need tuleb sisestada käsitsi!")
            .arg(incomplete)
            .arg(skipped);
    if (skipped > 0)
        return _("Sellise tähisega ridu (%1 tk) ei impordita ja need tuleb sisestada käsitsi!").arg(skipped);
    if (incomplete > 0)
        return _("Sellise tähisega ridade (%1 tk) kohta tehakse mittetäielik kanne!").arg(incomplete);
    return {};
}

QString TPvvKoodiKontroll::message() const {
    if (!hasUnrecognised())
        return {};
    QString text = _("Tundmatu pangaoperatsiooni tähis (tehinguliik):");
    for (const QString& code : m_codeValues)
        text += u'\n' + code;
    text += u'\n' + countLine(m_incomplete, m_skipped);
    text += u'\n' +
            _("Probleemi lahendamiseks võtke ühendust %1 kasutajatoega.").arg(QStringLiteral("Morlan OÜ"));
    return text;
}

} // namespace zq::posting
