#pragma once

#include <QString>

namespace zq::maindata {
class TdmMainData;
}
namespace zq::db {
class DataSet;
}

namespace zq::posting::print {

// The five company-wide settings that name the PDF files of stock
// documents, read once per program run (a forced read or a write refreshes
// them) from SETUP_PARAMS.
class TLDokFailiNimeSeaded {
public:
    explicit TLDokFailiNimeSeaded(zq::maindata::TdmMainData& mainData);

    int GetLDokFnOmaFirmaInfo(bool forceRead = false);
    int GetLDokFnPartnInfo(bool forceRead = false);
    int GetLDokFnKasutaDokTegNimi(bool forceRead = false);
    int GetLDokFnAltTrykiVorm(bool forceRead = false);
    int GetLDokFnJarjestus(bool forceRead = false);
    void SetLDokFnOmaFirmaInfo(int value);
    void SetLDokFnPartnInfo(int value);
    void SetLDokFnKasutaDokTegNimi(int value);
    void SetLDokFnAltTrykiVorm(int value);
    void SetLDokFnJarjestus(int value);

    // A file name without folder, from the document's parts:
    // "Arve-Näide_OÜ-Klient_AS-1234.pdf" with the defaults.
    QString KoostaLDokFailiNimi(const QString& extension, const QString& dokTyypKood, const QString& number,
                                const QString& altTrykiVorm, const QString& dokTegNimi,
                                const QString& partNimi, const QString& partKood);
    // The same for the dataset's current row (DOK_TEG_NR, else DOK_NR).
    QString GetLDokFailiNimi(const zq::db::DataSet& ds, const QString& extension,
                             const QString& altTrykiVorm);

private:
    struct Setting {
        const char* name;
        int def;
        int value = -1;
    };
    int get(Setting& s, bool forceRead);
    void set(Setting& s, int value);

    zq::maindata::TdmMainData& m_main;
    Setting m_omaFirma{"L_DOK_FAILINIMI_LISA_OMA_FIRMA_INFO", 2};
    Setting m_partn{"L_DOK_FAILINIMI_LISA_PARTN_INFO", 2};
    Setting m_tegNimi{"L_DOK_FAILINIMI_KASUTA_DOK_TEG_NIMI", 1};
    Setting m_altVorm{"L_DOK_FAILINIMI_LISA_ALT_TRYKIVORM_NIMI", 1};
    Setting m_jarjestus{"L_DOK_FAILINIMI_DOK_NIMI_ALGUSES", 1};
};

} // namespace zq::posting::print
