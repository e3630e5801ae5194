/*
 * Builds a semicolon-separated text file of employment entries, one line per AddRecord call under
 * a fixed header line. The constructor picks the name, opens the writer and writes the header;
 * Close then commits or discards the whole file. The header names and the values in AddRecord form
 * one table kept in two places, matched by position. An object destroyed while still open commits,
 * so a caller giving up midway has to call Close(false) first.
 */
#include "registers/persons/torregexp.h"

#include "core/util/error.h"
#include "core/util/translation.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace zq::persons {

using zq::util::_;
using zq::util::EZQError;

namespace {

// The order is that of the values in AddRecord, which also uses the index to name a refused field.
// A new column must be added at the same position in both, or values land under the wrong heading
// and the index can run past this array.
const char* const kHeader[] = {"toot_id",
                               "kande_tyyp",
                               "isikukood",
                               "tootaja_synniaeg",
                               "tootaja_perenimi",
                               "tootaja_eesnimi",
                               "tootamise_algus",
                               "tootamise_liik",
                               "leping",
                               "ameti_kood",
                               "tootamise_asukoha_aadressi_id",
                               "tootamise_lopp",
                               "tootamise_lopetamise_aluse_kood",
                               "esmane_peatamise_algus",
                               "peatamise_perioodi_algus",
                               "peatamise_aluse_kood",
                               "peatamise_perioodi_lopp",
                               "tvoim_markus"};

// 30.12.1899 and anything earlier counts as no date and gives an empty field, just like a null
// date; 31.12.1899 is the first day written.
QString dateText(const QDate& date) {
    return date.isValid() && date > QDate(1899, 12, 30) ? date.toString(QStringLiteral("dd.MM.yyyy"))
                                                        : QString();
}

QString kindText(TTorKandeLiik kind) {
    switch (kind) {
    case TTorKandeLiik::Registreerimine:
        return QStringLiteral("R");
    case TTorKandeLiik::Muutmine:
        return QStringLiteral("M");
    case TTorKandeLiik::T:
        return QStringLiteral("T");
    }
    return {};
}

// The separator follows the last value too: "5", "R" and an empty value give "5;R;;" and the line
// end.
QByteArray joinLine(const QStringList& values) {
    QByteArray line;
    for (const QString& v : values)
        line += v.toUtf8() + ';';
    return line + "\r\n";
}

} // namespace

// Code "123 " with 5 March 2024 and number "001" gives "123-tor-20240305-001.txt".
QString TTorRegExp::TorFailiNimi(const QString& firKood, const QDate& date, const QString& number) {
    return firKood.trimmed() + QStringLiteral("-tor-") + date.toString(QStringLiteral("yyyyMMdd")) + u'-' +
           number + QStringLiteral(".txt");
}

TTorRegExp::TTorRegExp(const QString& folder, const QString& firKood, int jrk, const QDate& today)
    : m_koostamiseKuup(today) {
    const QDir dir(folder);
    // A number from the caller is used unpadded and without looking for an existing file: 7 gives
    // "-7.txt", not "-007.txt".
    if (jrk > 0) {
        m_failiNimi = dir.filePath(TorFailiNimi(firKood, today, QString::number(jrk)));
    } else {
        // Padding never cuts digits off, so after 999 the search goes on with 1000.
        for (int n = 1;; ++n) {
            m_failiNimi =
                dir.filePath(TorFailiNimi(firKood, today, QString::number(n).rightJustified(3, u'0')));
            if (!QFileInfo::exists(m_failiNimi))
                break;
        }
    }
    m_file = std::make_unique<zq::util::AtomicFileWriter>(m_failiNimi);
    QStringList header;
    for (const char* name : kHeader)
        header << QString::fromLatin1(name);
    // If this throws, the constructor has not finished and the destructor does not run, so no
    // commit follows.
    write(joinLine(header));
}

TTorRegExp::~TTorRegExp() {
    // An exception leaving a destructor would end the program, so a failed commit is swallowed
    // here. A caller who needs to know about it calls Close(true) directly.
    try {
        Close(true);
    } catch (...) {
    }
}

void TTorRegExp::write(const QByteArray& line) {
    // Both an error result and a partly written line differ from the full size and throw.
    if (m_file->write(line) != line.size())
        throw EZQError(_("Faili '%1' ei saa kirjutada: %2").arg(m_failiNimi, m_file->errorString()));
}

void TTorRegExp::AddRecord(const TTorKirje& k) {
    if (!m_file || !m_file->isOpen())
        return;
    const QStringList values = {
        k.TootId > 0 ? QString::number(k.TootId) : QString(),
        kindText(k.KandeLiik),
        k.Isikukood,
        k.Isikukood.isEmpty() ? dateText(k.Synniaeg) : QString(),
        k.Perenimi,
        k.Eesnimi,
        dateText(k.TootamiseAlgus),
        k.TootamiseLiik,
        k.Leping,
        k.AmetiKood,
        k.AsukohaAadressiId,
        dateText(k.TootamiseLopp),
        k.LopetamiseAluseKood,
        dateText(k.EsmanePeatamiseAlgus),
        dateText(k.PeatamisePerioodiAlgus),
        k.PeatamiseAluseKood,
        dateText(k.PeatamisePerioodiLopp),
        k.TvoimMarkus,
    };
    // All values are checked before the first byte is written, so a refused record leaves no
    // partial line. The file stays open with its earlier records.
    for (int i = 0; i < values.size(); ++i)
        if (values[i].contains(u';') || values[i].contains(u'\r') || values[i].contains(u'\n'))
            throw EZQError(_("Töötamise registri kannet ei koostata: väljal '%1' on semikoolon või "
                             "reavahetus")
                               .arg(QString::fromLatin1(kHeader[i])));
    write(joinLine(values));
    // Reached after a successful write, so Kirjeid counts neither refused records nor the header.
    ++m_kirjeid;
}

void TTorRegExp::Close(bool success) {
    if (!m_file || !m_file->isOpen())
        return;
    if (success)
        m_file->commit();
    else
        m_file->discard();
}

} // namespace zq::persons
