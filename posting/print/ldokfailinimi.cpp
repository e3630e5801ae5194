/*
 * Builds the file name of a stock document from the document's parts and five stored settings.
 * Each setting is read on first use and then kept, through one shared get and set pair.
 * GetLDokFailiNimi takes the parts from the dataset's row and hands them to KoostaLDokFailiNimi,
 * which orders them by the settings, joins them with dashes and passes the result through
 * MakeValidFileName.
 */
#include "posting/print/ldokfailinimi.h"

#include "core/db/dataset.h"
#include "core/maindata/maindata.h"
#include "core/util/file_names.h"

namespace zq::posting::print {

namespace {

// An empty part is left out together with its dash, so a document without company and partner
// gives "arve-1234" and not "arve---1234".
void addPart(QString& out, const QString& part) {
    if (part.isEmpty())
        return;
    if (!out.isEmpty())
        out += u'-';
    out += part;
}

QString companyFullName(const zq::maindata::TFirmaInfo& f) {
    const QString full = f.FIR_KOGUNIMI.trimmed();
    if (!full.isEmpty())
        return full;
    // Without a full name the parts are put together: NIMI "Näide" with OMVORM "OÜ" and no prefix
    // gives "Näide OÜ".
    QString name = f.NIMI.trimmed();
    if (!f.PREFIKS.trimmed().isEmpty())
        name = f.PREFIKS.trimmed() + u' ' + name;
    if (!f.OMVORM.trimmed().isEmpty())
        name += u' ' + f.OMVORM.trimmed();
    return name;
}

QString text(const zq::db::DataSet& ds, const char* field) {
    return ds.findField(QLatin1String(field)) ? ds.value(QLatin1String(field)).toString().trimmed()
                                              : QString();
}

} // namespace

TLDokFailiNimeSeaded::TLDokFailiNimeSeaded(zq::maindata::TdmMainData& mainData)
    : m_main(mainData) {}

// A negative value means not read yet. A stored negative number is therefore asked for again on
// every call.
int TLDokFailiNimeSeaded::get(Setting& s, bool forceRead) {
    if (forceRead || s.value < 0)
        s.value = m_main.settings().GetSetupParamInt(QLatin1String(s.name), s.def);
    return s.value;
}

void TLDokFailiNimeSeaded::set(Setting& s, int value) {
    // Compared with a forced read, since the kept value may be older than the stored one; an equal
    // value is not written again.
    if (get(s, true) == value)
        return;
    m_main.settings().SetSetupParamInt(QLatin1String(s.name), value, QString());
    s.value = value;
}

int TLDokFailiNimeSeaded::GetLDokFnOmaFirmaInfo(bool forceRead) {
    return get(m_omaFirma, forceRead);
}
int TLDokFailiNimeSeaded::GetLDokFnPartnInfo(bool forceRead) {
    return get(m_partn, forceRead);
}
int TLDokFailiNimeSeaded::GetLDokFnKasutaDokTegNimi(bool forceRead) {
    return get(m_tegNimi, forceRead);
}
int TLDokFailiNimeSeaded::GetLDokFnAltTrykiVorm(bool forceRead) {
    return get(m_altVorm, forceRead);
}
int TLDokFailiNimeSeaded::GetLDokFnJarjestus(bool forceRead) {
    return get(m_jarjestus, forceRead);
}
void TLDokFailiNimeSeaded::SetLDokFnOmaFirmaInfo(int value) {
    set(m_omaFirma, value);
}
void TLDokFailiNimeSeaded::SetLDokFnPartnInfo(int value) {
    set(m_partn, value);
}
void TLDokFailiNimeSeaded::SetLDokFnKasutaDokTegNimi(int value) {
    set(m_tegNimi, value);
}
void TLDokFailiNimeSeaded::SetLDokFnAltTrykiVorm(int value) {
    set(m_altVorm, value);
}
void TLDokFailiNimeSeaded::SetLDokFnJarjestus(int value) {
    set(m_jarjestus, value);
}

QString TLDokFailiNimeSeaded::KoostaLDokFailiNimi(const QString& extension, const QString& dokTyypKood,
                                                  const QString& number, const QString& altTrykiVorm,
                                                  const QString& dokTegNimi, const QString& partNimi,
                                                  const QString& partKood) {
    const int omaFirma = GetLDokFnOmaFirmaInfo();
    const int partn = GetLDokFnPartnInfo();
    const int tegNimi = GetLDokFnKasutaDokTegNimi();
    const int altVorm = GetLDokFnAltTrykiVorm();
    const int order = GetLDokFnJarjestus();

    // altVorm 2 lets altTrykiVorm replace the document part, while altVorm 1 adds it at the very
    // end. A source that is empty falls through to the next, down to dokTyypKood.
    QString docPart;
    if (altVorm == 2 && !altTrykiVorm.isEmpty())
        docPart = altTrykiVorm;
    else if (tegNimi == 1 && !dokTegNimi.isEmpty())
        docPart = dokTegNimi;
    else
        docPart = dokTyypKood;
    docPart = docPart.toLower();

    // With "arve", "1234", company "Näide" and partner "Klient", order 1 gives
    // "arve-Näide-Klient-1234", order 2 gives "arve-1234-Näide-Klient" and any other value gives
    // "Näide-Klient-arve-1234".
    QString out;
    if (order == 1 || order == 2)
        addPart(out, docPart);
    if (order == 2)
        addPart(out, number);
    if (omaFirma == 1)
        addPart(out, m_main.GetFirKood().trimmed().toLower());
    else if (omaFirma == 2)
        addPart(out, companyFullName(m_main.Firma()));
    // Setting 1 asks for the partner's code; a partner without a code appears by name, as with
    // setting 2.
    if (partn == 1 && !partKood.isEmpty())
        addPart(out, partKood.toLower());
    else if (partn == 1 || partn == 2)
        addPart(out, partNimi);
    if (order != 1 && order != 2)
        addPart(out, docPart);
    if (order != 2)
        addPart(out, number);
    if (altVorm == 1)
        addPart(out, altTrykiVorm);
    // The extension brings its own dot, so it bypasses addPart, which would put a dash before it.
    out += extension.toLower();
    if (out.isEmpty())
        return out;
    // A base name only: what the parts bring (slashes, dots-only names)
    // cannot leave the folder the caller joins it to.
    zq::util::MakeValidFileName(out, zq::util::FileNameChars::PunctuationAndBlanks, true);
    out[0] = out.at(0).toUpper();
    return out;
}

QString TLDokFailiNimeSeaded::GetLDokFailiNimi(const zq::db::DataSet& ds, const QString& extension,
                                               const QString& altTrykiVorm) {
    QString number = text(ds, "DOK_TEG_NR");
    if (number.isEmpty())
        number = text(ds, "DOK_NR");
    return KoostaLDokFailiNimi(extension, text(ds, "DOK_TYYP_KOOD"), number, altTrykiVorm,
                               text(ds, "DOK_TEG_NIMI"), text(ds, "PART_NIMI"), text(ds, "PART_KOOD"));
}

} // namespace zq::posting::print
