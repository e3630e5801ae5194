/*
 * Fills the placeholder set by pairing two lists of tag names with values from the main data
 * module.
 */
#include "core/maindata/firma_kasutaja_tags.h"

#include "core/maindata/maindata.h"

namespace zq::maindata {

zq::util::TFirmaKasutajaTags firmaKasutajaTags(const TdmMainData& dm) {
    using zq::util::TFirmaKasutajaTags;
    TFirmaKasutajaTags tags;
    const TFirmaInfo& f = dm.Firma();
    // Names and values are paired by position, so the order here must follow firmaTagNames(). The
    // loop runs over the names, so a name added there needs its value here, or the index runs past
    // the end.
    const QStringList firma{f.FIR_KOGUNIMI, f.AADR,      f.POSTAADR,  f.KONTORIAADR, f.EPOST,
                            f.JUHT_NIMI,    f.JUHT_PERE, f.ALLA_NIMI, f.ALLA_PERE,   f.RAAMV_NIMI,
                            f.RAAMV_PERE,   f.TELEFON,   f.FAX,       f.WWW};
    const QStringList& firmaNames = TFirmaKasutajaTags::firmaTagNames();
    for (int i = 0; i < firmaNames.size(); ++i)
        tags.SetValue(firmaNames[i], firma[i]);
    const TKasutajaInfo& k = dm.Kasutaja();
    const QStringList kasutaja{k.EESNIMI, k.PERENIMI, k.TEL, k.FAX, k.E_POST};
    const QStringList& kasutajaNames = TFirmaKasutajaTags::kasutajaTagNames();
    for (int i = 0; i < kasutajaNames.size(); ++i)
        tags.SetValue(kasutajaNames[i], kasutaja[i]);
    return tags;
}

} // namespace zq::maindata
